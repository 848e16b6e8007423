// DeviceIoControl on USB printer handles: the two status requests of the
// USB printing class.
#include "setupapi/usb_device.h"

#include <win/kernel.h>
#include <win/setupapi.h>

#include <algorithm>
#include <cstring>

using namespace winplat;
using namespace winplat::setupapi;

namespace {

// The id as the printer sends it: its length in two big-endian bytes,
// counting those two, then the text, cut to what the buffer holds.
DWORD device_id_bytes(const UsbPrinter& printer, BYTE* out, DWORD size) {
  size_t whole = std::min<size_t>(printer.deviceId.size() + 2, 0xffff);
  WORD claimed = printer.lengthPrefix ? *printer.lengthPrefix : static_cast<WORD>(whole);
  BYTE prefix[2] = {static_cast<BYTE>(claimed >> 8), static_cast<BYTE>(claimed & 0xff)};
  DWORD written = 0;
  for (; written < size && written < 2; ++written) out[written] = prefix[written];
  size_t text = std::min<size_t>(whole - 2, size - written);
  std::memcpy(out + written, printer.deviceId.data(), text);
  return written + static_cast<DWORD>(text);
}

// The printer as it is now: a handle outlives an unplugged device.
bool current_printer(const UsbDeviceHandle& device, UsbPrinter& printer) {
  std::optional<UsbPrinter> now = find_usb_printer(device.printer().devicePath);
  if (!now || !now->present) return false;
  printer = std::move(*now);
  return true;
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

WINPLAT_API BOOL DeviceIoControl(HANDLE handle, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                                 LPVOID outBuffer, DWORD outBufferSize, LPDWORD bytesReturned,
                                 LPOVERLAPPED overlapped) {
  (void)inBuffer;  // neither request reads input
  (void)inBufferSize;
  std::shared_ptr<KernelObject> object = handles::lookup(handle);
  if (!object) return fail(ERROR_INVALID_HANDLE);
  if (overlapped != nullptr || bytesReturned == nullptr) return fail(ERROR_INVALID_PARAMETER);
  auto device = std::dynamic_pointer_cast<UsbDeviceHandle>(object);
  if (!device) return fail(ERROR_INVALID_FUNCTION);
  *bytesReturned = 0;
  if (ioControlCode != IOCTL_USBPRINT_GET_1284_ID && ioControlCode != IOCTL_USBPRINT_GET_LPT_STATUS) {
    return fail(ERROR_INVALID_FUNCTION);
  }
  if (outBuffer == nullptr || outBufferSize == 0) return fail(ERROR_INVALID_PARAMETER);
  UsbPrinter printer;
  if (!current_printer(*device, printer)) return fail(ERROR_DEVICE_NOT_CONNECTED);
  auto* out = static_cast<BYTE*>(outBuffer);
  if (ioControlCode == IOCTL_USBPRINT_GET_LPT_STATUS) {
    out[0] = printer.lptStatus;
    *bytesReturned = 1;
  } else {
    *bytesReturned = device_id_bytes(printer, out, outBufferSize);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
