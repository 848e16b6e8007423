// The exports of K9PTSP.DLL. The library keeps no state: every answer is
// computed from the image and device modes the caller passes in.
#include "printer_info.h"

#include <modeldata/exports.h>

WINPLAT_API DWORD mdGetMyPrinterInfo(const ModelData* image, WORD id, WORD index, DWORD kind, LPVOID out,
                                     LPDWORD pcb, LPDWORD pcount) {
  return modeldata::GetMyPrinterInfo(image, id, index, kind, out, pcb, pcount);
}

// Keep the declarations and the exported type in step.
static_assert(std::is_same_v<decltype(&mdGetMyPrinterInfo), modeldata::MdGetMyPrinterInfoFn>);
