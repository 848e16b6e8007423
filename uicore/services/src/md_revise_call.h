// K9PTSP's revision on the wide WorkingDevmode: the device modes are
// converted to the ANSI form for the call and back.
#pragma once

#include "working_devmode.h"

#include <modeldata/model_data.h>
#include <win/windows.h>

namespace uicore {

// 13 without an image, 8 without out, 1157 without the module, 127 when it
// does not export mdReviseDevmode; else the export's result. With an in,
// its ANSI copy gets its custom paper size snapped against the model's
// defaults first (in itself is not changed). When the model has finishers,
// out's feature word 1 gets the finisher, output-bin and punch bits.
DWORD CallMdReviseDevmode(HMODULE module, const ModelData* image, const WorkingDevmode* in, WorkingDevmode* out,
                          DWORD mode);

}  // namespace uicore
