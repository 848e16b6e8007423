// Opening a printer's property sheet the way the spooler entry library
// does: the interface core hands its pages to a common property-sheet
// callback, and the sheet is run with them.
#pragma once

#include "failure.h"

#include <modeldata/working_devmode.h>
#include <uicore/sheets/prop_sheet_request.h>

#include <win/windows.h>

#include <string>
#include <vector>

namespace printhost {

class SheetSession {
 public:
  SheetSession() = default;
  ~SheetSession();
  SheetSession(const SheetSession&) = delete;
  SheetSession& operator=(const SheetSession&) = delete;

  // Opens the printer, loads its interface core and asks it for the pages
  // of the document sheet (or the device sheet); `userDefaults` opens the
  // document sheet on the user's own default settings.
  Status Open(const std::u16string& printerName, bool device, bool userDefaults = false);
  // Runs the sheet with the pages; what PropertySheetW returned.
  INT_PTR Run();

  const std::vector<HPROPSHEETPAGE>& pages() const { return pages_; }
  // Whether a page said OK through the callback.
  bool confirmed() const { return confirmed_; }
  // The device mode the sheet hands back on OK (the document sheet's).
  const modeldata::WorkingDevmode& result() const { return working_; }
  HANDLE printer() const { return printer_; }
  HMODULE ui() const { return ui_; }

 private:
  static LONG_PTR Callback(HANDLE session, UINT function, LPARAM lParam1, LPARAM lParam2);

  HANDLE printer_ = nullptr;
  HMODULE ui_ = nullptr;
  std::u16string printerName_;
  bool device_ = false;
  std::vector<HPROPSHEETPAGE> pages_;
  bool confirmed_ = false;
  bool ran_ = false;
  modeldata::WorkingDevmode working_{};
  modeldata::WorkingDevmode out_{};
  uicore::DocumentPropertyHeader document_{};
  uicore::DevicePropertyHeader deviceHeader_{};
};

// The printer-driver directory of a printer, ending in a backslash.
std::u16string driver_directory(HANDLE printer);

}  // namespace printhost
