// The machine's USB printers, from <machine>/devices/usbprint.ini (the
// format is in win/winplat.h). Read afresh on every call: tests change
// the file between calls.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winplat::setupapi {

struct UsbPrinter {
  std::u16string devicePath;         // "\\?\usb#..." as configured
  std::optional<DWORD> portNumber;   // "Port Number" of the interface key
  std::string deviceId;              // the 1284 id text
  std::optional<WORD> lengthPrefix;  // a claimed length in place of the true one
  BYTE lptStatus = 0;
  bool present = true;
};

// Every printer of the file, in file order; sections without a usable
// DevicePath are left out.
std::vector<UsbPrinter> usb_printers();

// The printer a device path names: "\\?\rest" and "\\.\rest" name the
// same device; the rest is compared without case.
std::optional<UsbPrinter> find_usb_printer(std::u16string_view path);

// True for the device namespaces: "\\.\anything" and "\\?\" followed by
// no drive ("\\?\C:\..." is a file path).
bool is_device_path(std::u16string_view path);

// Appends a printer; false when the file cannot be written.
bool append_usb_printer(const UsbPrinter& printer);

// The default path of a printer made from its port number.
std::u16string default_device_path(DWORD portNumber);

}  // namespace winplat::setupapi
