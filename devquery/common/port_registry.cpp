// The registry step of the port resolution: the port's key somewhere below
// the print monitors' key, and its address or host-name value.
#include "os_code.h"
#include "port_address.h"
#include "win_handles.h"

#include <win/windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace devquery {
namespace {

constexpr char kMonitorsKey[] = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors";
constexpr DWORD kSubkeyNameChars = 255;

// The value names tried in order; each monitor keeps the address under
// the name its Windows family used.
struct ValueNames {
  const char* names[3] = {};
};

ValueNames valueNamesFor(int code, bool legacy) {
  ValueNames v;
  if (code == kOs9x || code == kOsOther) {
    v.names[0] = "HostName";
  } else if (code == kOsNt4) {
    v.names[0] = "Server Name";
  } else {
    v.names[0] = "IPAddress";
  }
  // From NT 6 on the TCP/IP monitor keeps a port made from an address
  // under IPAddress and leaves HostName empty, so that name comes second.
  v.names[1] = code == kOs9x ? "Host" : code == kOsOther ? "IPAddress" : "HostName";
  const bool third = legacy ? (code == kOs2000 || code == kOsXp) : (code != kOs9x && code != kOsNt4);
  if (third) v.names[2] = "Server Name";
  return v;
}

// Depth-first: the first key anywhere below `path` whose name equals the
// port name exactly (port names are case-sensitive here).
RegKey FindPortKey(const std::string& path, const char* portName) {
  RegKey parent;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, parent.out()) != ERROR_SUCCESS) return {};
  for (DWORD index = 0;; ++index) {
    char name[kSubkeyNameChars + 1] = {};
    DWORD chars = sizeof name;
    if (RegEnumKeyExA(parent.get(), index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return {};
    }
    const std::string child = path + "\\" + name;
    if (std::strcmp(name, portName) == 0) {
      parent.reset();
      RegKey key;
      if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, child.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) return {};
      return key;
    }
    if (RegKey found = FindPortKey(child, portName)) return found;
  }
}

// A text value that fits `outBytes` with its terminator; a missing, empty,
// non-text or too long value counts as not found.
bool readText(HKEY key, const char* valueName, char* out, size_t outBytes) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0) return false;
  std::vector<char> data(size + 1, 0);
  if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  const size_t length = strnlen(data.data(), size);
  if (length == 0 || length >= outBytes) return false;
  std::memcpy(out, data.data(), length);
  out[length] = 0;
  return true;
}

}  // namespace

bool ReadPortAddressFromRegistry(const char* portName, bool legacy, char* out, size_t outBytes) {
  if (portName == nullptr || portName[0] == 0 || outBytes == 0) return false;
  const ValueNames names = valueNamesFor(legacy ? GetLegacyOsCode() : GetOsCode(), legacy);
  RegKey key = FindPortKey(kMonitorsKey, portName);
  if (!key) return false;
  bool found = false;
  for (const char* name : names.names) {
    if (name != nullptr && readText(key.get(), name, out, outBytes)) {
      found = true;
      break;
    }
  }
  key.reset();
  if (!found) return false;
  if (ValidateDottedIPv4(out) == 0) return true;
  // Not dotted: a host name, looked up and given back as dotted text.
  const std::string host(out);
  return ResolveHostToDotted(host.c_str(), out, outBytes);
}

}  // namespace devquery
