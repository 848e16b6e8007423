// The device-state hooks until the device record is built: enabling fails
// (NULL) after SetLastError.
#include "ddi_hooks.h"

#include <win/windows.h>

namespace pclscript {

DHPDEV DrvEnablePDEV(DEVMODEW*, LPWSTR, ULONG, HSURF*, ULONG, ULONG*, ULONG, DEVINFO*, HDEV, LPWSTR, HANDLE) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
BOOL DrvResetPDEV(DHPDEV, DHPDEV) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
void DrvCompletePDEV(DHPDEV, HDEV) {}
void DrvDisablePDEV(DHPDEV) {}
HSURF DrvEnableSurface(DHPDEV) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
void DrvDisableSurface(DHPDEV) {}

}  // namespace pclscript
