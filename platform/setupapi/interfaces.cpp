// SetupDiEnumDeviceInterfaces and SetupDiGetDeviceInterfaceDetail.
#include "setupapi/device_info_sets.h"

#include "kernel/text.h"

#include <win/kernel.h>

#include <cstring>

using namespace winplat;
using namespace winplat::setupapi;

namespace {

// Device instance numbers of the printers: stable within a set.
constexpr DWORD kFirstDevInst = 0x100;

void fill_device(HDEVINFO handle, const DeviceInfoSet& set, const UsbPrinter& printer, SP_DEVINFO_DATA& device) {
  size_t index = static_cast<size_t>(&printer - set.interfaces.data());
  device.ClassGuid = GUID_DEVCLASS_USB;
  device.DevInst = kFirstDevInst + static_cast<DWORD>(index);
  device.Reserved = sets::token(handle, index);
}

// The detail for either character width; Char is CHAR or WCHAR.
template <typename Detail, typename Char>
BOOL interface_detail(HDEVINFO handle, PSP_DEVICE_INTERFACE_DATA data, Detail* detail, DWORD detailSize,
                      PDWORD requiredSize, PSP_DEVINFO_DATA device) {
  std::shared_ptr<DeviceInfoSet> set;
  const UsbPrinter* printer = interface_of(handle, data, set);
  if (printer == nullptr) return FALSE;
  if ((detail == nullptr && detailSize != 0) || (detail != nullptr && detail->cbSize != sizeof(Detail)) ||
      (device != nullptr && device->cbSize != sizeof(SP_DEVINFO_DATA))) {
    SetLastError(ERROR_INVALID_USER_BUFFER);
    return FALSE;
  }
  // Device paths are ASCII: the ANSI form is the UTF-8 one.
  std::basic_string<Char> path;
  if constexpr (sizeof(Char) == sizeof(WCHAR)) {
    path = printer->devicePath;
  } else {
    path = text::to_utf8(printer->devicePath);
  }
  DWORD needed = static_cast<DWORD>(offsetof(Detail, DevicePath) + (path.size() + 1) * sizeof(Char));
  if (requiredSize) *requiredSize = needed;
  if (device) fill_device(handle, *set, *printer, *device);
  if (detail == nullptr || detailSize < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(Char));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL SetupDiEnumDeviceInterfaces(HDEVINFO handle, PSP_DEVINFO_DATA device, const GUID* interfaceClassGuid,
                                             DWORD index, PSP_DEVICE_INTERFACE_DATA interfaceData) {
  std::shared_ptr<DeviceInfoSet> set = sets::lookup(handle);
  if (!set) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (interfaceClassGuid == nullptr || interfaceData == nullptr || device != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (interfaceData->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
    SetLastError(ERROR_INVALID_USER_BUFFER);
    return FALSE;
  }
  if (!same_guid(*interfaceClassGuid, GUID_DEVINTERFACE_USBPRINT) || index >= set->interfaces.size()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  const UsbPrinter& printer = set->interfaces[index];
  interfaceData->InterfaceClassGuid = GUID_DEVINTERFACE_USBPRINT;
  interfaceData->Flags = printer.present ? SPINT_ACTIVE : SPINT_REMOVED;
  interfaceData->Reserved = sets::token(handle, index);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

WINPLAT_API BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD detailSize,
                                                  PDWORD requiredSize, PSP_DEVINFO_DATA device) {
  return interface_detail<SP_DEVICE_INTERFACE_DETAIL_DATA_W, char16_t>(set, interfaceData, detail, detailSize,
                                                                       requiredSize, device);
}

WINPLAT_API BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData,
                                                  PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD detailSize,
                                                  PDWORD requiredSize, PSP_DEVINFO_DATA device) {
  return interface_detail<SP_DEVICE_INTERFACE_DETAIL_DATA_A, char>(set, interfaceData, detail, detailSize,
                                                                   requiredSize, device);
}
