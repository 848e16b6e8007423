// The body of the uiReviseDevmodeEx export.
#pragma once

#include <modeldata/model_data.h>
#include <win/windows.h>

#include <uicore/model_context.h>

namespace uicore {

// The department-code exchange of the exports: the code travels in the
// device mode itself, so there is nothing to take or give. 1.
int ExchangeDeptCode(const ModelContext* context, DEVMODEW* devmode);

// 87 when out (or, in mode 2, in) is not a WorkingDevmode; 50 for another
// mode; 1157 when K9PTSP cannot be loaded; else the revision's result.
DWORD ReviseDevmodeForPrinter(HANDLE printer, const ModelData* image, DEVMODEW* in, DEVMODEW* out, DWORD mode);

// A new WorkingDevmode: the version fields, the device name when given (32
// characters), the model's defaults. 1 when the defaults were made; 0 for
// a missing image or out.
int FillDefaultDevmode(HANDLE printer, const ModelData* image, DEVMODEW* out, LPCWSTR deviceName);

}  // namespace uicore
