#include "device_mode.h"

namespace printhost {

Status apply_job_type(uint16_t jobType, DeviceMode& devmode) {
  (void)jobType;
  (void)devmode;
  return failure("--job-type", "the driver-private device-mode layout is not part of this build yet",
                 ERROR_NOT_SUPPORTED);
}

}  // namespace printhost
