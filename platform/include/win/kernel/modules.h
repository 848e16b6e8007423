// Modules: deliverables are ELF shared objects with Windows file names,
// loaded by Windows path. Declarations shared by every area; the loader
// lives in platform/kernel/modules*.cpp.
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
#ifdef __cplusplus
template <typename F>
inline F GetProcAddressAs(HMODULE module, LPCSTR procName) {
  return reinterpret_cast<F>(GetProcAddress(module, procName));
}
#endif
