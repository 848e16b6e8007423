// Opens a property sheet of the fixture's printer through the interface
// core's MFCPropPage, as the spooler entry library does, and runs it with
// a stand-in user.
#pragma once

#include "working_devmode.h"

#include <uicore/sheets/prop_sheet_request.h>

#include <win/comctl.h>
#include <win/winplat.h>

#include <functional>
#include <string>
#include <vector>

namespace uicore::testing {

class SheetHarness {
 public:
  SheetHarness(HMODULE ui, HANDLE printer);
  // A sheet of another printer than the fixture's.
  SheetHarness(HMODULE ui, HANDLE printer, std::u16string printerName);
  ~SheetHarness();
  SheetHarness(const SheetHarness&) = delete;
  SheetHarness& operator=(const SheetHarness&) = delete;

  struct Options {
    uint32_t sheetType = kDocumentSheet;
    const WorkingDevmode* in = nullptr;  // the document's device mode
    uint32_t modeFlags = 0;
    bool callback = true;                // the request has pfnComPropSheet
    uint32_t outSize = sizeof(WorkingDevmode);
  };
  // What MFCPropPage answered.
  BOOL Open(const Options& options);
  BOOL Open() { return Open(Options{}); }

  // Runs the sheet modally; `user` acts on the shown sheet (its window),
  // and whatever it leaves open is cancelled. PropertySheet's result.
  INT_PTR Run(const std::function<void(HWND sheet)>& user);
  // Answers the modal runs the sheet's pages open (dialogs at any depth,
  // by their template id, and common dialogs); its result is the
  // responder's. Without it they are cancelled.
  void SetNestedResponder(std::function<BOOL(const WinplatModal& modal)> nested) { nested_ = std::move(nested); }
  // Shows the page of a template id; NULL when the sheet has none.
  static HWND ShowPage(HWND sheet, WORD templateId);

  size_t PageCount() const { return pages_.size(); }
  // The caller's device mode the sheet writes on OK.
  const WorkingDevmode& Result() const { return result_; }
  bool Confirmed() const { return confirmed_; }
  // The message boxes shown while the harness lived ("caption: text").
  const std::vector<std::u16string>& Messages() const { return messages_; }

  // The answers the next message boxes get, in order (then IDOK).
  void QueueAnswer(int answer) { answers_.push_back(answer); }

  static HWND CurrentPage(HWND sheet);
  // The index of the item of a combo box or list whose data is `data`; -1.
  static int ItemWithData(HWND combo, DWORD_PTR data);
  static DWORD_PTR SelectedData(HWND combo);

 private:
  static LONG_PTR Callback(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2);
  static BOOL Respond(void* context, const WinplatModal* modal);
  static int NoteMessage(void* context, HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

  HMODULE ui_;
  HANDLE printer_;
  std::u16string printerName_;
  WorkingDevmode result_{};
  WorkingDevmode documentOut_{};
  DocumentPropertyHeader document_{};
  DevicePropertyHeader device_{};
  std::vector<HPROPSHEETPAGE> pages_;
  bool ran_ = false;
  bool confirmed_ = false;
  const std::function<void(HWND)>* user_ = nullptr;
  std::function<BOOL(const WinplatModal&)> nested_;
  std::vector<std::u16string> messages_;
  std::vector<int> answers_;
};

}  // namespace uicore::testing
