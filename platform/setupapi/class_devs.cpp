// SetupDiGetClassDevs and SetupDiDestroyDeviceInfoList.
#include "setupapi/device_info_sets.h"

#include "kernel/text.h"

#include <win/kernel.h>

using namespace winplat;
using namespace winplat::setupapi;

namespace {

constexpr DWORD kKnownFlags = DIGCF_DEFAULT | DIGCF_PRESENT | DIGCF_ALLCLASSES | DIGCF_PROFILE | DIGCF_DEVICEINTERFACE;

// Every USB printer hangs below the USB enumerator.
bool enumerator_matches(std::u16string_view enumerator) {
  return enumerator.empty() || text::iequals(enumerator, u"USB");
}

HDEVINFO get_class_devs(const GUID* classGuid, std::u16string_view enumerator, DWORD flags) {
  if ((flags & ~kKnownFlags) != 0 || (classGuid == nullptr && !(flags & DIGCF_ALLCLASSES))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto set = std::make_shared<DeviceInfoSet>();
  bool printers = (flags & DIGCF_DEVICEINTERFACE) &&
                  ((flags & DIGCF_ALLCLASSES) || same_guid(*classGuid, GUID_DEVINTERFACE_USBPRINT));
  if (printers && enumerator_matches(enumerator)) {
    for (UsbPrinter& printer : usb_printers()) {
      if ((flags & DIGCF_PRESENT) && !printer.present) continue;
      set->interfaces.push_back(std::move(printer));
    }
  }
  SetLastError(ERROR_SUCCESS);
  return sets::insert(std::move(set));
}

}  // namespace

WINPLAT_API HDEVINFO SetupDiGetClassDevsW(const GUID* classGuid, LPCWSTR enumerator, HWND parent, DWORD flags) {
  (void)parent;  // no user interface
  return get_class_devs(classGuid, enumerator ? text::wview(enumerator) : std::u16string_view(), flags);
}

WINPLAT_API HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, LPCSTR enumerator, HWND parent, DWORD flags) {
  (void)parent;
  std::u16string wide = enumerator ? text::from_utf8(enumerator) : std::u16string();
  return get_class_devs(classGuid, wide, flags);
}

WINPLAT_API BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set) {
  if (!sets::remove(set)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
