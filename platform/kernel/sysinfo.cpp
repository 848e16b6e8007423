// OS version, user name and computer name from machine.ini.
#include "kernel/codepage.h"
#include "kernel/machine.h"

#include <win/kernel.h>

#include <cstring>
#include <string>

using namespace winplat;

namespace {

// "Service Pack 3" -> 3; 0 when the text holds no number.
WORD service_pack_major(const std::u16string& text) {
  WORD n = 0;
  bool seen = false;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      n = static_cast<WORD>(n * 10 + (c - u'0'));
      seen = true;
    } else if (seen) {
      break;
    }
  }
  return n;
}

template <typename Info>
void fill_numbers(Info* info, const machine::Config& c) {
  info->dwMajorVersion = c.majorVersion;
  info->dwMinorVersion = c.minorVersion;
  info->dwBuildNumber = c.buildNumber;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
}

template <typename Ex>
void fill_ex(Ex* ex, const machine::Config& c) {
  ex->wServicePackMajor = service_pack_major(c.servicePack);
  ex->wServicePackMinor = 0;
  ex->wSuiteMask = VER_SUITE_SINGLEUSERTS;
  ex->wProductType = VER_NT_WORKSTATION;
  ex->wReserved = 0;
}

// The two-call size protocol of GetUserName: sizes count the terminator.
template <typename T>
BOOL user_name_out(const std::basic_string<T>& name, T* buffer, LPDWORD size) {
  if (size == nullptr || (buffer == nullptr && *size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto needed = static_cast<DWORD>(name.size() + 1);
  if (*size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed * sizeof(T));
  *size = needed;
  return TRUE;
}

// GetComputerName's protocol differs: success gives the length without the
// terminator, and a short buffer is ERROR_BUFFER_OVERFLOW.
template <typename T>
BOOL computer_name_out(const std::basic_string<T>& name, T* buffer, LPDWORD size) {
  if (size == nullptr || (buffer == nullptr && *size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto length = static_cast<DWORD>(name.size());
  if (*size < length + 1) {
    *size = length + 1;
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), (length + 1) * sizeof(T));
  *size = length;
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  machine::Config c = machine::config();
  fill_numbers(info, c);
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::u16string pack = c.servicePack.substr(0, 127);
  std::memcpy(info->szCSDVersion, pack.data(), pack.size() * sizeof(WCHAR));
  if (size == sizeof(OSVERSIONINFOEXW)) fill_ex(reinterpret_cast<LPOSVERSIONINFOEXW>(info), c);
  return TRUE;
}

WINPLAT_API BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  machine::Config c = machine::config();
  fill_numbers(info, c);
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::string pack = codepage::from_wide(std::u16string_view(c.servicePack), CP_ACP).substr(0, 127);
  std::memcpy(info->szCSDVersion, pack.data(), pack.size());
  if (size == sizeof(OSVERSIONINFOEXA)) fill_ex(reinterpret_cast<LPOSVERSIONINFOEXA>(info), c);
  return TRUE;
}

WINPLAT_API DWORD GetVersion() {
  machine::Config c = machine::config();
  return ((c.buildNumber & 0x7FFF) << 16) | ((c.minorVersion & 0xFF) << 8) | (c.majorVersion & 0xFF);
}

WINPLAT_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  return user_name_out(machine::config().userName, buffer, size);
}

WINPLAT_API BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  return user_name_out(codepage::from_wide(std::u16string_view(machine::config().userName), CP_ACP), buffer, size);
}

WINPLAT_API BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
  return computer_name_out(machine::config().computerName, buffer, size);
}

WINPLAT_API BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  return computer_name_out(codepage::from_wide(std::u16string_view(machine::config().computerName), CP_ACP),
                           buffer, size);
}
