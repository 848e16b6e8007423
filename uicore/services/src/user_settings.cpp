#include "user_settings.h"

#include <win/windows.h>

#include <cstring>

namespace uicore {

int GetInstalledTime(const ReviseContext* /*context*/, SYSTEMTIME* time, int /*create*/) {
  if (time != nullptr) std::memset(time, 0, sizeof(*time));
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

int LoadUserSettings(const ReviseContext* /*context*/, modeldata::PrivateDevmodeView /*p*/, DWORD /*mask*/) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

}  // namespace uicore
