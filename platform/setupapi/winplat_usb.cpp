// winplat_usb_add_printer: a USB printer for tests.
#include "setupapi/usb_printers.h"

#include "kernel/machine.h"
#include "kernel/text.h"

#include <win/kernel.h>
#include <win/winplat.h>

using namespace winplat;
using namespace winplat::setupapi;

namespace {

// One line of the description file each: no line ends inside.
bool one_line(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p == '\r' || *p == '\n') return false;
  }
  return true;
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

WINPLAT_API BOOL winplat_usb_add_printer(const WinplatUsbPrinter* printer) {
  if (printer == nullptr || printer->deviceId == nullptr || !one_line(printer->deviceId) ||
      (printer->devicePath != nullptr && !one_line(printer->devicePath)) ||
      (printer->devicePath == nullptr && printer->portNumber == 0)) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  UsbPrinter entry;
  entry.devicePath = printer->devicePath ? text::from_utf8(printer->devicePath) : default_device_path(printer->portNumber);
  if (!is_device_path(entry.devicePath)) return fail(ERROR_INVALID_PARAMETER);
  if (machine::root().empty()) return fail(ERROR_PATH_NOT_FOUND);
  if (find_usb_printer(entry.devicePath)) return fail(ERROR_ALREADY_EXISTS);
  if (printer->portNumber != 0) entry.portNumber = printer->portNumber;
  entry.deviceId = printer->deviceId;
  entry.lptStatus = printer->lptStatus;
  entry.present = printer->present != FALSE;
  if (!append_usb_printer(entry)) return fail(ERROR_WRITE_FAULT);
  return TRUE;
}
