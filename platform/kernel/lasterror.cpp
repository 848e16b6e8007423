#include <win/kernel.h>

namespace {
thread_local DWORD t_lastError = 0;
}

WINPLAT_API DWORD GetLastError() { return t_lastError; }
WINPLAT_API void SetLastError(DWORD error) { t_lastError = error; }
