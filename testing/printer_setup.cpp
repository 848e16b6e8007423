/*
 * Registers a driver with the spooler and then a printer that refers to it by name, so the driver
 * has to go in first. Failures are recorded as non-fatal test failures, and the caller must still
 * check for a null handle.
 */
#include "testing/printer_setup.h"

#include <gtest/gtest.h>

namespace winplat::testing {

HANDLE add_printer(const PrinterSetup& setup) {
  // Zero-initialised, so members not set below stay null. The level passed with each structure
  // must match its type: 3 here, 2 for PRINTER_INFO_2W.
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(setup.driverName);
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(setup.driverPath);
  driver.pDataFile = const_cast<LPWSTR>(setup.dataFile);
  driver.pConfigFile = const_cast<LPWSTR>(setup.configFile);
  driver.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) {
    ADD_FAILURE() << "AddPrinterDriverW failed: " << GetLastError();
    return nullptr;
  }
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(setup.printerName);
  info.pPortName = const_cast<LPWSTR>(setup.port);
  info.pDriverName = const_cast<LPWSTR>(setup.driverName);
  info.pPrintProcessor = const_cast<LPWSTR>(u"WinPrint");
  info.pDatatype = const_cast<LPWSTR>(u"RAW");
  info.Attributes = setup.attributes;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  EXPECT_NE(printer, nullptr) << "AddPrinterW failed: " << GetLastError();
  return printer;
}

}  // namespace winplat::testing
