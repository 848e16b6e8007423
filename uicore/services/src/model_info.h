// Model questions of the exports: the forwarded item query and the
// enumerations.
#pragma once

#include <modeldata/model_data.h>
#include <win/windows.h>

namespace uicore {

// mdGetMyPrinterInfo of the printer's K9PTSP, loaded for the call; 127
// when the library or its export is missing.
DWORD GetPrinterModelInfo(HANDLE printer, const ModelData* image, WORD id, WORD index, DWORD kind, LPVOID out,
                          LPDWORD pcb, LPDWORD pcount);

// The enumerations by kind (low 16 bits, signed). *pcReturned = 0 and,
// without a buffer, *pcbNeeded = 0 first; 13 without an image; 87 without
// pcbNeeded; 120 for a kind that is not answered.
DWORD EnumPrinterModelInfo(HANDLE printer, const ModelData* image, DWORD kind, LPVOID buffer, LPDWORD pcbNeeded,
                           LPDWORD pcReturned);

}  // namespace uicore
