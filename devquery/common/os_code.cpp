#include "os_code.h"

#include <win/windows.h>

namespace devquery {
namespace {

int codeOf(bool legacy) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return legacy ? kOsXp : kOsOther;
  if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && info.dwMajorVersion == 4) return kOs9x;
  if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    if (info.dwMajorVersion == 4) return kOsNt4;
    if (info.dwMajorVersion == 5) return info.dwMinorVersion == 0 ? kOs2000 : kOsXp;
  }
  return legacy ? kOsXp : kOsOther;
}

}  // namespace

int GetOsCode() { return codeOf(false); }
int GetLegacyOsCode() { return codeOf(true); }

}  // namespace devquery
