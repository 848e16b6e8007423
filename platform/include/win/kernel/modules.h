// Modules: deliverables are ELF shared objects with Windows file names,
// loaded by Windows path. Declarations shared by every area; the loader
// lives in platform/kernel/modules*.cpp.
//
// How the loader reads names (as Windows does, within one machine folder):
// - A name without an extension gets ".dll"; a trailing '.' means none.
// - A path ("C:\x\a.dll", relative ones from the current directory) names
//   one file, matched case-insensitively.
// - A bare file name is first a library already loaded under that file
//   name, then one of the system DLLs (kernel32.dll, winspool.drv, ...,
//   served by the platform library), then searched in the folder of the
//   main program, C:\WINDOWS\system32, C:\WINDOWS and the current directory.
// - The same file loaded again gives the same handle and one more
//   reference; the last FreeLibrary detaches and unloads it.
// - LOAD_LIBRARY_AS_DATAFILE (and _EXCLUSIVE, AS_IMAGE_RESOURCE) opens the
//   file for its resources only: no code of it runs. Such a handle works
//   with the resource calls; GetProcAddress, GetModuleFileName and
//   GetModuleHandle do not know it, as on Windows.
// - The main program (GetModuleHandle(NULL)) reports its place on the C:
//   drive, or C:\WINDOWS\system32\<file name> when it runs from outside the
//   machine folder.
#pragma once

#include <win/types.h>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040

// A module may export this; it is called on load (DLL_PROCESS_ATTACH,
// a FALSE result fails the load with ERROR_DLL_INIT_FAILED) and on the
// last FreeLibrary (DLL_PROCESS_DETACH).
typedef BOOL (*DllMainProc)(HINSTANCE instance, DWORD reason, LPVOID reserved);

WINPLAT_API HMODULE LoadLibraryW(LPCWSTR fileName);
WINPLAT_API HMODULE LoadLibraryA(LPCSTR fileName);
WINPLAT_API HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
WINPLAT_API HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags);
WINPLAT_API BOOL FreeLibrary(HMODULE module);
WINPLAT_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
WINPLAT_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
WINPLAT_API DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
WINPLAT_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
WINPLAT_API HMODULE GetModuleHandleA(LPCSTR moduleName);

// Typed lookup of an export: GetProcAddressAs<BOOL (*)(int)>(module, "Name").
// The cast goes through void (*)(), the one function type compilers let
// convert to any other without a warning.
#ifdef __cplusplus
template <typename F>
inline F GetProcAddressAs(HMODULE module, LPCSTR procName) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, procName)));
}
#endif

// Ordinal tables and entry points other than DllMain.
#include <win/kernel/exports.h>
