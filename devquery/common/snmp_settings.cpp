#include "snmp_settings.h"

#include "snmp_pdu.h"
#include "win_handles.h"

#include <win/windows.h>

#include <cstring>

namespace devquery {
namespace {

RegKey openSettings() {
  RegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDeviceQueryKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS) return {};
  return key;
}

}  // namespace

std::string ConfiguredCommunity() {
  RegKey key = openSettings();
  if (!key) return kDefaultCommunity;
  char text[kSnmpCommunityLimit + 1] = {};
  DWORD type = 0;
  DWORD size = sizeof text - 1;
  if (RegQueryValueExA(key.get(), kCommunityValue, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return kDefaultCommunity;
  }
  const size_t length = strnlen(text, size);
  if (length == 0 || length >= kSnmpCommunityLimit) return kDefaultCommunity;
  return std::string(text, length);
}

DWORD ConfiguredTimeoutMs() {
  RegKey key = openSettings();
  if (!key) return kDefaultTimeoutMs;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key.get(), kTimeoutValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value) {
    return kDefaultTimeoutMs;
  }
  return value >= 1 && value <= kDefaultTimeoutMs ? value : kDefaultTimeoutMs;
}

}  // namespace devquery
