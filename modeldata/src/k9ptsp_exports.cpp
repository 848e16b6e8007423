// The exports of K9PTSP.DLL. The library keeps no state: every answer is
// computed from the image and the device modes the caller passes in.
#include "printer_info.h"
#include "revise.h"
#include "system_facts.h"

#include <modeldata/exports.h>

#include <type_traits>

WINPLAT_API DWORD mdGetMyPrinterInfo(const ModelData* image, WORD id, WORD index, DWORD kind, LPVOID out,
                                     LPDWORD pcb, LPDWORD pcount) {
  return modeldata::GetMyPrinterInfo(image, id, index, kind, out, pcb, pcount);
}

WINPLAT_API DWORD mdReviseDevmode(const ModelData* image, const DEVMODEA* in, DEVMODEA* out, DWORD mode) {
  // An unknown mode is refused before anything else is looked at.
  if (mode != modeldata::kReviseModeDefaults && mode != modeldata::kReviseModeRevise) {
    return ERROR_NOT_SUPPORTED;
  }
  return modeldata::ReviseDevmode(image, in, out, mode, modeldata::ReadSystemFacts());
}

// The exported functions and the types callers bind them to stay in step.
static_assert(std::is_same_v<decltype(&mdGetMyPrinterInfo), modeldata::MdGetMyPrinterInfoFn>);
static_assert(std::is_same_v<decltype(&mdReviseDevmode), modeldata::MdReviseDevmodeFn>);
