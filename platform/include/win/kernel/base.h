// Last error and kernel object handles.
#pragma once

#include <win/types.h>
#include <win/errors.h>

WINPLAT_API DWORD GetLastError();
WINPLAT_API void SetLastError(DWORD error);

// Closes any kernel object handle (file, mapping, process, thread, token,
// find handle is closed by FindClose instead, as on Windows).
WINPLAT_API BOOL CloseHandle(HANDLE object);
WINPLAT_API BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess,
                                 LPHANDLE target, DWORD access, BOOL inherit, DWORD options);
#define DUPLICATE_CLOSE_SOURCE 0x00000001
#define DUPLICATE_SAME_ACCESS 0x00000002

WINPLAT_API HANDLE GetCurrentProcess();
WINPLAT_API DWORD GetCurrentProcessId();
WINPLAT_API DWORD GetCurrentThreadId();
