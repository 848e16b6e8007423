// SetupDiOpenDeviceInterfaceRegKey: the interface's key below
// DeviceClasses, kept in step with the printer's description.
#include "setupapi/device_info_sets.h"

#include <win/kernel.h>
#include <win/registry.h>

using namespace winplat::setupapi;

namespace {

constexpr std::u16string_view kDeviceClasses =
    u"SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\";

HKEY invalid_key() { return reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE); }

// Windows names the interface's key after its symbolic link with the
// backslashes of "\\?\" turned into '#'; "#" below it is the interface
// with no reference string.
std::u16string key_path(const UsbPrinter& printer) {
  std::u16string link = printer.devicePath;
  for (char16_t& c : link) {
    if (c == u'\\') c = u'#';
  }
  if (link.size() > 2 && link[2] == u'.') link[2] = u'?';  // "\\.\" names the same link
  return std::u16string(kDeviceClasses) + link + u"\\#\\Device Parameters";
}

LONG write_values(const std::u16string& path, const UsbPrinter& printer) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  static const WCHAR kBaseName[] = u"USB";
  status = RegSetValueExW(key, u"Base Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(kBaseName), sizeof kBaseName);
  if (status == ERROR_SUCCESS && printer.portNumber) {
    DWORD port = *printer.portNumber;
    status = RegSetValueExW(key, u"Port Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), sizeof port);
  } else if (status == ERROR_SUCCESS) {
    LONG deleted = RegDeleteValueW(key, u"Port Number");
    if (deleted != ERROR_FILE_NOT_FOUND) status = deleted;
  }
  RegCloseKey(key);
  return status;
}

}  // namespace

WINPLAT_API HKEY SetupDiOpenDeviceInterfaceRegKey(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  DWORD reserved, REGSAM desired) {
  std::shared_ptr<DeviceInfoSet> owner;
  const UsbPrinter* printer = interface_of(set, interfaceData, owner);
  if (printer == nullptr) return invalid_key();
  if (reserved != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return invalid_key();
  }
  std::u16string path = key_path(*printer);
  LONG status = write_values(path, *printer);
  HKEY key = nullptr;
  if (status == ERROR_SUCCESS) status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, desired, &key);
  if (status != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(status));
    return invalid_key();
  }
  SetLastError(ERROR_SUCCESS);
  return key;
}
