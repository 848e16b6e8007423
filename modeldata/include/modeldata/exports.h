// The exports of K9PTSP.DLL, found by name at run time:
//
//   HMODULE sp = LoadLibraryW(L"...\\K9PTSP.DLL");
//   auto info = GetProcAddressAs<modeldata::MdGetMyPrinterInfoFn>(sp, modeldata::kMdGetMyPrinterInfo);
//
// Both return Win32 error codes: 0 success; 87 bad parameter; 13 bad model
// data; 50 not answered or unknown mode; 122 buffer too small (the needed
// size is returned in *pcb); 1168 no record with that index; 14 no memory.
#pragma once

#include <modeldata/model_data.h>
#include <win/devmode.h>
#include <win/types.h>

namespace modeldata {

// Item `id` of `image` in view `kind`; index 0 = every record, otherwise the
// record whose own id (for some items: 1-based position) is `index`. With
// out null, *pcb receives the needed size. *pcount (may be null) receives
// the number of records written.
using MdGetMyPrinterInfoFn = DWORD (*)(const ModelData* image, WORD id, WORD index, DWORD kind,
                                       LPVOID out, LPDWORD pcb, LPDWORD pcount);

// Mode 1 writes the model's default ANSI device mode into out (the caller
// sets dmDeviceName, dmSpecVersion, dmDriverVersion, dmSize and
// dmDriverExtra first); mode 2 revises `in` into out field by field. Both
// device modes are blocks of dmSize + dmDriverExtra bytes, dmDriverExtra
// 908 or 1100 and equal.
using MdReviseDevmodeFn = DWORD (*)(const ModelData* image, const DEVMODEA* in, DEVMODEA* out,
                                    DWORD mode);

inline constexpr char kMdGetMyPrinterInfo[] = "mdGetMyPrinterInfo";
inline constexpr char kMdReviseDevmode[] = "mdReviseDevmode";

inline constexpr DWORD kReviseModeDefaults = 1;
inline constexpr DWORD kReviseModeRevise = 2;

}  // namespace modeldata
