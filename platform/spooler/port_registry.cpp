/*
 * Mirrors a TCP/IP port into the registry as a key named after the port, and takes it away again.
 * add_port publishes before it saves the port and withdraws the key if that save fails;
 * delete_port withdraws it after a successful save. Publishing returns a Win32 error, withdrawing
 * reports nothing.
 */
#include "spooler/port_registry.h"

#include <win/registry.h>

#include <string>

namespace winplat::spooler {
namespace {

constexpr char16_t kPortsKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";
// PortRecord has no field for a protocol or port number, so each published port gets these two.
constexpr DWORD kRawProtocol = 1;
constexpr DWORD kRawPortNumber = 9100;

// The size is in bytes and includes the closing NUL, so public takes (6 + 1) * 2 = 14.
LONG set_text(HKEY key, const char16_t* name, const std::u16string& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

LONG set_dword(HKEY key, const char16_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace

DWORD publish_tcp_port(const PortRecord& port) {
  std::u16string path = std::u16string(kPortsKey) + u"\\" + port.name;
  HKEY key = nullptr;
  LONG error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &key, nullptr);
  if (error != ERROR_SUCCESS) return static_cast<DWORD>(error);
  // The values the monitor keeps for a RAW port given by its address.
  const LONG results[] = {
      set_text(key, u"IPAddress", port.address),  set_text(key, u"HostName", u""),
      set_dword(key, u"Protocol", kRawProtocol),  set_dword(key, u"PortNumber", kRawPortNumber),
      set_dword(key, u"Version", 1),              set_text(key, u"SNMP Community", u"public"),
      set_dword(key, u"SNMP Enabled", 1),         set_dword(key, u"SNMP Index", 1),
  };
  // Closed before the results are looked at, so the early return below cannot leave the key open.
  // Each value is tried even after one fails, and the first failure is returned.
  RegCloseKey(key);
  for (LONG result : results) {
    if (result != ERROR_SUCCESS) return static_cast<DWORD>(result);
  }
  return ERROR_SUCCESS;
}

void withdraw_tcp_port(std::u16string_view name) {
  std::u16string path = std::u16string(kPortsKey) + u"\\" + std::u16string(name);
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
}

}  // namespace winplat::spooler
