#include "spooler/driver_calls.h"

#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/drivers.h"

#include <win/kernel.h>

#include <cstring>

namespace winplat::spooler {
namespace {

constexpr DWORD kCdmDriverDefault = 4;
// Bounds an answer of the driver before the buffer is made.
constexpr LONG kMaxDevmodeBytes = 0x10000;

using ConvertDevMode = BOOL (*)(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* pcbNeeded, DWORD mode);
using PrinterEvent = BOOL (*)(LPWSTR printerName, int event, DWORD flags, LPARAM param);

// The printer whose default device mode is being asked for on this
// thread: the driver may ask the spooler for that printer's info while it
// answers, and must then see "no device mode" rather than recurse.
thread_local DWORD askingPrinter = 0;

class InterfaceDriver {
 public:
  explicit InterfaceDriver(const PrinterRecord& printer) {
    auto driver = find_driver(printer.driver);
    if (!driver || driver->configFile.empty()) return;
    DWORD saved = GetLastError();
    module_ = LoadLibraryW(driver_file_path(driver->configFile).c_str());
    SetLastError(saved);
  }
  ~InterfaceDriver() {
    if (module_) FreeLibrary(module_);
  }
  InterfaceDriver(const InterfaceDriver&) = delete;
  InterfaceDriver& operator=(const InterfaceDriver&) = delete;

  template <typename F>
  F find(const char* name) const {
    return module_ ? GetProcAddressAs<F>(module_, name) : nullptr;
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace

std::vector<BYTE> driver_default_devmode(const PrinterRecord& printer) {
  if (askingPrinter == printer.id) return {};
  InterfaceDriver driver(printer);
  auto convert = driver.find<ConvertDevMode>("DrvConvertDevMode");
  if (convert == nullptr) return {};
  DWORD saved = GetLastError();
  DWORD outer = askingPrinter;
  askingPrinter = printer.id;
  std::u16string name = printer.name;
  std::vector<BYTE> out;
  LONG needed = 0;
  convert(name.data(), nullptr, nullptr, &needed, kCdmDriverDefault);
  if (needed >= static_cast<LONG>(devmodes::kMinWideSize) && needed <= kMaxDevmodeBytes) {
    std::vector<BYTE> buffer(static_cast<size_t>(needed), 0);
    LONG size = needed;
    if (convert(name.data(), nullptr, reinterpret_cast<DEVMODEW*>(buffer.data()), &size, kCdmDriverDefault)) {
      const auto* dm = reinterpret_cast<const DEVMODEW*>(buffer.data());
      size_t whole = static_cast<size_t>(dm->dmSize) + dm->dmDriverExtra;
      if (whole <= buffer.size()) {
        buffer.resize(whole);
        if (devmodes::well_formed(buffer)) out = std::move(buffer);
      }
    }
  }
  askingPrinter = outer;
  SetLastError(saved);
  return out;
}

BOOL send_printer_event(const PrinterRecord& printer, int event, DWORD flags) {
  InterfaceDriver driver(printer);
  auto send = driver.find<PrinterEvent>("DrvPrinterEvent");
  if (send == nullptr) return TRUE;
  std::u16string name = printer.name;
  return send(name.data(), event, flags, 0);
}

}  // namespace winplat::spooler
