/*
 * Wraps the caller's device mode in one PrivateDefaults and hands it to ten steps in turn. The
 * public fields must be filled beforehand, because steps copy PrintQuality, DefaultSource and
 * MediaType from them.
 */
#include "defaults.h"
#include "defaults_private.h"

namespace modeldata {

DWORD SetPrivateDefaults(const ModelData* image, const AnsiDevmode& dm, const SystemFacts& facts) {
  PrivateDefaults d{image, dm, dm.privatePart(), facts};
  SetHeaderAndSourceDefaults(d);
  SetPageDefaults(d);
  SetDuplexAndOrderDefaults(d);
  SetFinishingDefaults(d);
  SetJobModeDefaults(d);
  SetLayoutDefaults(d);
  SetColorDefaults(d);
  SetRenderingDefaults(d);
  SetInstalledOptionDefaults(d);
  SetReportingDefaults(d);
  return ERROR_SUCCESS;
}

}  // namespace modeldata
