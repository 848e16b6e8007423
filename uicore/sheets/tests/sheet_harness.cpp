#include "sheet_harness.h"

#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace uicore::testing {

namespace {

void SetVersionFields(WorkingDevmode& dm) {
  dm.dm.dmSpecVersion = modeldata::kDevmodeSpecVersion;
  dm.dm.dmDriverVersion = modeldata::kDevmodeDriverVersion;
  dm.dm.dmSize = sizeof(DEVMODEW);
  dm.dm.dmDriverExtra = modeldata::kPrivateSize1100;
}

}  // namespace

SheetHarness::SheetHarness(HMODULE ui, HANDLE printer) : SheetHarness(ui, printer, kSheetPrinterName) {}

SheetHarness::SheetHarness(HMODULE ui, HANDLE printer, std::u16string printerName)
    : ui_(ui), printer_(printer), printerName_(std::move(printerName)) {
  SetVersionFields(result_);
  SetVersionFields(documentOut_);
  winplat_set_message_box_responder(&SheetHarness::NoteMessage, this);
  winplat_clear_message_boxes();
}

SheetHarness::~SheetHarness() {
  if (!ran_) {
    for (HPROPSHEETPAGE page : pages_) DestroyPropertySheetPage(page);
  }
  winplat_set_modal_responder(nullptr, nullptr);
  winplat_set_message_box_responder(nullptr, nullptr);
}

LONG_PTR SheetHarness::Callback(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2) {
  auto* self = static_cast<SheetHarness*>(sheet);
  if (function == kCpsfuncAddPropSheetPage) {
    self->pages_.push_back(reinterpret_cast<HPROPSHEETPAGE>(lParam1));
    return lParam1;
  }
  if (function == kCpsfuncSetResult && lParam2 == kCpsuiOk) self->confirmed_ = true;
  return 1;
}

int SheetHarness::NoteMessage(void* context, HWND, const WCHAR* text, const WCHAR* caption, UINT) {
  auto* self = static_cast<SheetHarness*>(context);
  self->messages_.push_back(std::u16string(caption ? caption : u"") + u": " + (text ? text : u""));
  if (self->answers_.empty()) return IDOK;
  const int answer = self->answers_.front();
  self->answers_.erase(self->answers_.begin());
  return answer;
}

BOOL SheetHarness::Open(const Options& options) {
  auto open = GetProcAddressAs<MfcPropPageFn>(ui_, kMfcPropPage);
  EXPECT_NE(open, nullptr) << "K9PTUI2K exports no MFCPropPage";
  if (open == nullptr) return FALSE;
  PropSheetRequest request{};
  request.size = sizeof(request);
  request.workingDevmode = &result_.dm;
  request.printerName = printerName_.data();
  request.pfnComPropSheet = options.callback ? &SheetHarness::Callback : nullptr;
  request.hComPropSheet = this;
  request.sheetType = options.sheetType;
  request.modeFlags = options.modeFlags;
  request.word56 = 4;
  request.word58 = 1;
  if (options.sheetType == kDocumentSheet) {
    document_.cbSize = sizeof(document_);
    document_.hPrinter = printer_;
    document_.pszPrinterName = printerName_.data();
    document_.pdmIn = options.in != nullptr ? const_cast<DEVMODEW*>(&options.in->dm) : nullptr;
    document_.pdmOut = &documentOut_.dm;
    document_.cbOut = options.outSize;
    document_.fMode = 6;
    request.inDevmode = document_.pdmIn;
    request.propertyHeader = &document_;
  } else {
    device_.cbSize = sizeof(device_);
    device_.hPrinter = printer_;
    device_.pszPrinterName = printerName_.data();
    request.propertyHeader = &device_;
  }
  return open(&request);
}

BOOL SheetHarness::Respond(void* context, const WinplatModal* modal) {
  auto* self = static_cast<SheetHarness*>(context);
  if (modal->kind == WINPLAT_MODAL_PROPERTY_SHEET && modal->depth == 1 && self->user_ != nullptr) {
    (*self->user_)(modal->window);
    return TRUE;
  }
  if (self->nested_) return self->nested_(*modal);
  return TRUE;
}

INT_PTR SheetHarness::Run(const std::function<void(HWND)>& user) {
  user_ = &user;
  winplat_set_modal_responder(&SheetHarness::Respond, this);
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_NOAPPLYNOW | PSH_PROPTITLE;
  header.pszCaption = printerName_.c_str();
  header.nPages = static_cast<UINT>(pages_.size());
  header.phpage = pages_.data();
  ran_ = true;
  const INT_PTR result = PropertySheetW(&header);
  winplat_set_modal_responder(nullptr, nullptr);
  user_ = nullptr;
  return result;
}

HWND SheetHarness::CurrentPage(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND SheetHarness::ShowPage(HWND sheet, WORD templateId) {
  // Straight to the page, as a click on its tab: only the page shown now
  // checks its values on leaving.
  if (!SendMessageW(sheet, PSM_SETCURSELID, 0, templateId)) return nullptr;
  HWND page = CurrentPage(sheet);
  return page != nullptr && winplat_dialog_template_id(page) == templateId ? page : nullptr;
}

int SheetHarness::ItemWithData(HWND combo, DWORD_PTR data) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == data) return i;
  }
  return -1;
}

DWORD_PTR SheetHarness::SelectedData(HWND combo) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return index < 0 ? static_cast<DWORD_PTR>(-1) : static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, index, 0));
}

}  // namespace uicore::testing

// K9PTUI2K keeps thread-local state (the class library's window hooks); the
// leak checker's walk of a loaded module's thread-local blocks can fault on
// this glibc, whose layout it cannot tell. Leaks are still checked, with
// thread-local blocks not taken as roots; the one block the loader keeps
// only from there is named.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
// The loader's own table of thread-local blocks, grown when a run of many
// tests has loaded enough modules, is kept the same way.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dl_map_object_deps\nleak:_dl_resize_dtv"; }
