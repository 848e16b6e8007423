// The body of the export mdGetMyPrinterInfo: dispatch by item id.
#pragma once

#include <modeldata/model_data.h>
#include <win/errors.h>
#include <win/types.h>

namespace modeldata {

// Every answer is computed from the caller's image; nothing is kept
// between calls, so any number of threads may query one image at once.
DWORD GetMyPrinterInfo(const ModelData* image, WORD id, WORD index, DWORD kind, void* out,
                       DWORD* pcb, DWORD* pcount);

}  // namespace modeldata
