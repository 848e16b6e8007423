// The device id of a USB printer: its device path (from the USB printing
// class's device interfaces, or from the maker's own USB port monitor),
// then IOCTL_USBPRINT_GET_1284_ID on the opened device.
#include "usb_device_status.h"

#include "win_handles.h"

#include <win/windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace devquery::config {
namespace {

constexpr size_t kMaxDevicePathChars = 259;
constexpr char kMakerUsbMonitorKey[] = "SOFTWARE\\Corvane\\USBQW\\";
constexpr DWORD kSymbolicLinkBytes = 256;

using GetClassDevsFn = HDEVINFO (*)(const GUID*, LPCSTR, HWND, DWORD);
using EnumInterfacesFn = BOOL (*)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA);
using InterfaceDetailFn = BOOL (*)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD,
                                   PDWORD, PSP_DEVINFO_DATA);
using OpenInterfaceKeyFn = HKEY (*)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, DWORD, REGSAM);
using DestroyListFn = BOOL (*)(HDEVINFO);

// SetupAPI bound by name: a system without one of the calls has no path.
struct SetupApi {
  LoadedLibrary library{LoadLibraryW(u"setupapi.dll")};
  GetClassDevsFn getClassDevs = nullptr;
  EnumInterfacesFn enumInterfaces = nullptr;
  InterfaceDetailFn interfaceDetail = nullptr;
  OpenInterfaceKeyFn openInterfaceKey = nullptr;
  DestroyListFn destroyList = nullptr;

  bool bind() {
    if (!library) return false;
    getClassDevs = GetProcAddressAs<GetClassDevsFn>(library.get(), "SetupDiGetClassDevsA");
    enumInterfaces = GetProcAddressAs<EnumInterfacesFn>(library.get(), "SetupDiEnumDeviceInterfaces");
    interfaceDetail = GetProcAddressAs<InterfaceDetailFn>(library.get(), "SetupDiGetDeviceInterfaceDetailA");
    openInterfaceKey = GetProcAddressAs<OpenInterfaceKeyFn>(library.get(), "SetupDiOpenDeviceInterfaceRegKey");
    destroyList = GetProcAddressAs<DestroyListFn>(library.get(), "SetupDiDestroyDeviceInfoList");
    return getClassDevs && enumInterfaces && interfaceDetail && openInterfaceKey && destroyList;
  }
};

// The device path of one interface; empty when it cannot be read or is
// longer than a path may be.
std::string interfacePath(const SetupApi& api, HDEVINFO set, SP_DEVICE_INTERFACE_DATA* iface) {
  DWORD required = 0;
  api.interfaceDetail(set, iface, nullptr, 0, &required, nullptr);
  if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A) || required > 4096) return {};
  std::vector<uint8_t> bytes(required, 0);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(bytes.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
  if (!api.interfaceDetail(set, iface, detail, required, &required, nullptr)) return {};
  const size_t pathBytes = bytes.size() - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
  const std::string path(detail->DevicePath, strnlen(detail->DevicePath, pathBytes));
  return path.size() <= kMaxDevicePathChars ? path : std::string();
}

bool portNumberOf(const SetupApi& api, HDEVINFO set, SP_DEVICE_INTERFACE_DATA* iface, DWORD* number) {
  HKEY opened = api.openInterfaceKey(set, iface, 0, KEY_READ);
  if (opened == nullptr || opened == reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE)) return false;
  RegKey key(opened);
  DWORD type = 0;
  DWORD size = sizeof *number;
  return RegQueryValueExA(key.get(), "Port Number", nullptr, &type, reinterpret_cast<BYTE*>(number), &size) ==
             ERROR_SUCCESS &&
         type == REG_DWORD && size == sizeof *number;
}

// Every present interface is visited; when several serve the port, the
// last one wins.
std::string FindUsbPrintDevicePath(DWORD portNumber) {
  SetupApi api;
  if (!api.bind()) return {};
  HDEVINFO set = api.getClassDevs(&GUID_DEVINTERFACE_USBPRINT, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == nullptr || set == INVALID_HANDLE_VALUE) return {};
  std::string found;
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA iface{};
    iface.cbSize = sizeof iface;
    if (!api.enumInterfaces(set, nullptr, &GUID_DEVINTERFACE_USBPRINT, index, &iface)) break;
    if ((iface.Flags & SPINT_ACTIVE) == 0) continue;
    const std::string path = interfacePath(api, set, &iface);
    DWORD number = 0;
    if (!path.empty() && portNumberOf(api, set, &iface, &number) && number == portNumber) found = path;
  }
  api.destroyList(set);
  return found;
}

// Ports of the maker's USB port monitor name their device in its key.
std::string ReadUsbPortSymbolicLink(const char* portName) {
  RegKey monitor;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMakerUsbMonitorKey, 0, KEY_READ, monitor.out()) != ERROR_SUCCESS) return {};
  RegKey port;
  if (RegOpenKeyExA(monitor.get(), portName, 0, KEY_READ, port.out()) != ERROR_SUCCESS) return {};
  char link[kSymbolicLinkBytes + 1] = {};
  DWORD type = 0;
  DWORD size = kSymbolicLinkBytes;
  if (RegQueryValueExA(port.get(), "SymbolicLink", nullptr, &type, reinterpret_cast<BYTE*>(link), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  const std::string path = std::string("\\\\.\\") + std::string(link, strnlen(link, size));
  return path.size() > 4 && path.size() <= kMaxDevicePathChars ? path : std::string();
}

// "USB001" -> 1; false without digits after "USB".
bool portNumberOfName(const char* portName, DWORD* number) {
  const char* digits = portName + 3;
  if (*digits < '0' || *digits > '9') return false;
  uint64_t value = 0;
  for (const char* p = digits; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > UINT32_MAX) return false;
  }
  *number = static_cast<DWORD>(value);
  return true;
}

}  // namespace

bool ReadUsbDeviceStatus(const char* portName, UsbStatus* status) {
  if (portName == nullptr || std::strlen(portName) <= 3 || std::strncmp(portName, "USB", 3) != 0) return false;
  std::string path;
  if (std::strncmp(portName, "USBQW", 5) == 0) {
    path = ReadUsbPortSymbolicLink(portName);
  } else if (DWORD number = 0; portNumberOfName(portName, &number)) {
    path = FindUsbPrintDevicePath(number);
  }
  if (path.empty()) return false;

  FileHandle device(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!device.valid()) return false;
  uint8_t buffer[kDeviceIdBufferBytes] = {};
  DWORD returned = 0;
  if (!DeviceIoControl(device.get(), IOCTL_USBPRINT_GET_1284_ID, nullptr, 0, buffer, sizeof buffer, &returned,
                       nullptr)) {
    return false;
  }
  return StatusFromDeviceId(buffer, returned, status);
}

}  // namespace devquery::config
