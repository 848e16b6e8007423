// Opening a printer's property sheet the way the spooler does: the
// printer's configuration file (the spooler entry library) is loaded and
// its DrvDocumentPropertySheets or DrvDevicePropertySheets is run through
// the common property-sheet UI, which shows the pages the driver adds.
#pragma once

#include "failure.h"

#include <modeldata/working_devmode.h>
#include <uicore/sheets/prop_sheet_request.h>

#include <win/comctl.h>
#include <win/windows.h>

#include <string>

namespace printhost {

class SheetSession {
 public:
  SheetSession() = default;
  ~SheetSession();
  SheetSession(const SheetSession&) = delete;
  SheetSession& operator=(const SheetSession&) = delete;

  // Opens the printer and loads its configuration file and interface
  // core; the sheet is made when it runs. `userDefaults` opens the
  // document sheet on the user's own default settings.
  Status Open(const std::u16string& printerName, bool device, bool userDefaults = false);
  // Shows the sheet (the modal responder acts on it). A failure when the
  // driver made no sheet, with the driver's reason.
  Status Run();

  // Whether the sheet was closed with the driver's OK.
  bool confirmed() const { return confirmed_; }
  // The device mode the document sheet handed back on OK.
  const modeldata::WorkingDevmode& result() const { return out_; }
  HANDLE printer() const { return printer_; }
  HMODULE ui() const { return ui_; }

 private:
  static LONG Relay(PROPSHEETUI_INFO* info, LPARAM lParam);

  HANDLE printer_ = nullptr;
  HMODULE entry_ = nullptr;
  HMODULE ui_ = nullptr;
  PFNPROPSHEETUI sheetFunction_ = nullptr;
  std::u16string printerName_;
  bool device_ = false;
  bool userDefaults_ = false;
  bool confirmed_ = false;
  LONG initAnswer_ = 0;
  DWORD initError_ = 0;
  modeldata::WorkingDevmode out_{};
  uicore::DocumentPropertyHeader document_{};
  uicore::DevicePropertyHeader deviceHeader_{};
};

// The printer-driver directory of a printer, ending in a backslash.
std::u16string driver_directory(HANDLE printer);

}  // namespace printhost
