// What a module declares about its exports beyond the names themselves.
//
// Ordinals. A Windows export directory numbers every export, and
// GetProcAddress(module, MAKEINTRESOURCEA(n)) finds export n. An ELF file
// has no such numbers, so a module whose callers may bind by ordinal lists
// them once in one of its sources:
//
//   WIN_EXPORT_ORDINALS(
//       WIN_EXPORT_ORDINAL(3, "MFCPropPage"),
//       WIN_EXPORT_ORDINAL(4, "_PropPageCallback@12"));
//
// Each name is then looked up exactly as GetProcAddress looks up a name,
// so a decorated stdcall name finds the plain C function (PropPageCallback).
// A module without the table has no ordinals: binding by ordinal fails with
// ERROR_PROC_NOT_FOUND.
//
// Entry point. The loader calls the module's entry point with
// DLL_PROCESS_ATTACH after the file is loaded and with DLL_PROCESS_DETACH
// before it is unloaded. It is the export `DllMain`, or the function named
// by WIN_DLL_ENTRY_POINT(name) for a module whose entry point has another
// name (DllInitialize, DllEntryPoint). Like every export, it must be
// declared with WINPLAT_API.
#pragma once

#include <win/types.h>

struct WinplatExportOrdinal {
  WORD ordinal;      // 1..65535
  const char* name;  // export name, looked up as GetProcAddress does
};

// Names of the symbols the loader reads; modules use the macros below.
#define WINPLAT_EXPORT_ORDINALS_SYMBOL "winplat_export_ordinals"
#define WINPLAT_DLL_ENTRY_POINT_SYMBOL "winplat_dll_entry_point"

#define WIN_EXPORT_ORDINAL(ordinal, name) \
  WinplatExportOrdinal { static_cast<WORD>(ordinal), name }

// The table ends with an entry whose name is null, added here.
#define WIN_EXPORT_ORDINALS(...)                                                   \
  extern "C" __attribute__((visibility("default"))) const WinplatExportOrdinal \
      winplat_export_ordinals[] = {__VA_ARGS__, WinplatExportOrdinal{0, nullptr}}

#define WIN_DLL_ENTRY_POINT(function)                                                  \
  extern "C" __attribute__((visibility("default"))) BOOL (*const winplat_dll_entry_point)( \
      HINSTANCE, DWORD, LPVOID) = &function
