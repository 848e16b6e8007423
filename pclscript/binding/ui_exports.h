// The exports of the interface core K9PTUI2K and the model data library
// K9PTSP that the driver binds by name (GetProcAddress with these names).
// All return Win32 error codes and follow the two-call size protocol.
#pragma once

#include <win/windows.h>

struct ModelData;

namespace pclscript {

using UiGetMyPrinterInfoFn = DWORD (*)(HANDLE printer, ModelData* image, WORD id, WORD index, DWORD kind,
                                       void* out, DWORD* pcb, DWORD* pcount);
using UiEnumMyPrinterInfoFn = DWORD (*)(HANDLE printer, ModelData* image, int kind, void* buffer, DWORD* pcbNeeded,
                                        DWORD* pcReturned);
// mode 1: the model's default device mode into out (in ignored); mode 2:
// in revised into out. Both 1320-byte WorkingDevmodes.
using UiReviseDevmodeExFn = DWORD (*)(HANDLE printer, ModelData* image, DEVMODEW* in, DEVMODEW* out, int mode);
// K9PTSP's own query, the same as uiGetMyPrinterInfo without the printer.
using MdGetMyPrinterInfoFn = DWORD (*)(const ModelData* image, WORD id, WORD index, DWORD kind, LPVOID out,
                                       LPDWORD pcb, LPDWORD pcount);

inline constexpr char kUiGetMyPrinterInfo[] = "uiGetMyPrinterInfo";
inline constexpr char kUiEnumMyPrinterInfo[] = "uiEnumMyPrinterInfo";
inline constexpr char kUiReviseDevmodeEx[] = "uiReviseDevmodeEx";
inline constexpr char kMdGetMyPrinterInfo[] = "mdGetMyPrinterInfo";

inline constexpr int kReviseDefaults = 1;
inline constexpr int kReviseMerge = 2;

}  // namespace pclscript
