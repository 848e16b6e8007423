#include "device_mode.h"

#include <modeldata/private_devmode.h>

namespace printhost {

Status apply_job_type(uint16_t jobType, DeviceMode& devmode) {
  modeldata::PrivateLayout layout;
  if (!modeldata::PrivateLayoutForSize(devmode.private_size(), &layout)) {
    // The driver's private part comes with the printer's default device
    // mode, which the printer interface driver makes.
    return failure("--job-type",
                   "the printer's device mode has no private part of the driver (" +
                       std::to_string(devmode.private_size()) + " private bytes)",
                   ERROR_INVALID_DATA);
  }
  modeldata::PrivateDevmodeView view(devmode.private_part(), layout);
  if (!view.HasSignature()) {
    return failure("--job-type", "the device mode's private part is not the driver's", ERROR_INVALID_DATA);
  }
  view.SetJobType(jobType);
  return std::nullopt;
}

}  // namespace printhost
