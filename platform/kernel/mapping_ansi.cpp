// The A forms of the mapping calls: names in the ANSI code page.
#include "kernel/ansi_args.h"

#include <win/kernel.h>

using namespace winplat;

WINPLAT_API HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes,
                                      DWORD flProtect, DWORD dwMaximumSizeHigh,
                                      DWORD dwMaximumSizeLow, LPCSTR lpName) {
  ansi::Arg name(lpName);
  return CreateFileMappingW(hFile, lpAttributes, flProtect, dwMaximumSizeHigh, dwMaximumSizeLow, name.c_str());
}

WINPLAT_API HANDLE OpenFileMappingA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName) {
  ansi::Arg name(lpName);
  return OpenFileMappingW(dwDesiredAccess, bInheritHandle, name.c_str());
}
