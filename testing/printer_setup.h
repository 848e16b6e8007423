// A printer driver and one printer of it, set up through the spooler as an
// installer does: a version-3 driver for "Windows NT x86" whose files are
// already in the driver directory, and a printer that takes RAW data
// through WinPrint.
#pragma once

#include <win/windows.h>

namespace winplat::testing {

struct PrinterSetup {
  const char16_t* driverName = nullptr;
  const char16_t* printerName = nullptr;
  const char16_t* driverPath = u"K9PTGC2K.DLL";  // the graphics driver
  const char16_t* dataFile = nullptr;            // the model data
  const char16_t* configFile = nullptr;          // the interface driver
  const char16_t* port = u"LPT1:";
  DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
};

// Adds the driver, then the printer: the printer's handle, which the
// caller closes; NULL, with the failure recorded in the test, when either
// could not be added.
HANDLE add_printer(const PrinterSetup& setup);

}  // namespace winplat::testing
