#include "sheet_session.h"

#include "wide.h"

#include <win/comctl.h>
#include <win/spooler.h>

#include <cstring>

namespace printhost {
namespace {

constexpr char16_t kInterfaceCore[] = u"K9PTUI2K.DLL";
// fMode of DocumentProperties: the sheet is shown and fills an output
// device mode.
constexpr DWORD kDmOutBuffer = 2;
constexpr DWORD kDmInPrompt = 4;

void set_version_fields(modeldata::WorkingDevmode& dm) {
  dm.dm.dmSpecVersion = modeldata::kDevmodeSpecVersion;
  dm.dm.dmDriverVersion = modeldata::kDevmodeDriverVersion;
  dm.dm.dmSize = sizeof(DEVMODEW);
  dm.dm.dmDriverExtra = modeldata::kPrivateSize1100;
}

}  // namespace

std::u16string driver_directory(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> block(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, block.data(), needed, &needed)) return {};
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(block.data());
  if (info->pDriverPath == nullptr) return {};
  std::u16string path = info->pDriverPath;
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

SheetSession::~SheetSession() {
  // Pages no sheet took are the session's to free.
  if (!ran_) {
    for (HPROPSHEETPAGE page : pages_) DestroyPropertySheetPage(page);
  }
  if (ui_ != nullptr) FreeLibrary(ui_);
  if (printer_ != nullptr) ClosePrinter(printer_);
}

LONG_PTR SheetSession::Callback(HANDLE session, UINT function, LPARAM lParam1, LPARAM lParam2) {
  auto* self = static_cast<SheetSession*>(session);
  if (function == uicore::kCpsfuncAddPropSheetPage) {
    auto page = reinterpret_cast<HPROPSHEETPAGE>(lParam1);
    if (page == nullptr) return 0;
    self->pages_.push_back(page);
    return lParam1;
  }
  if (function == uicore::kCpsfuncSetResult) {
    if (lParam2 == uicore::kCpsuiOk) self->confirmed_ = true;
    return 1;
  }
  return 0;
}

Status SheetSession::Open(const std::u16string& printerName, bool device, bool userDefaults) {
  printerName_ = printerName;
  device_ = device;
  if (!OpenPrinterW(const_cast<LPWSTR>(printerName.c_str()), &printer_, nullptr)) {
    printer_ = nullptr;
    return win32_failure("OpenPrinterW(\"" + narrow(printerName) + "\")");
  }
  const std::u16string folder = driver_directory(printer_);
  if (folder.empty()) return win32_failure("GetPrinterDriverW", "the printer has no driver directory");
  ui_ = LoadLibraryW((folder + kInterfaceCore).c_str());
  if (ui_ == nullptr) return win32_failure("LoadLibraryW(K9PTUI2K.DLL)");
  auto open = GetProcAddressAs<uicore::MfcPropPageFn>(ui_, uicore::kMfcPropPage);
  if (open == nullptr) return win32_failure("GetProcAddress(MFCPropPage)");

  set_version_fields(working_);
  set_version_fields(out_);
  uicore::PropSheetRequest request{};
  request.size = sizeof(request);
  request.workingDevmode = &working_.dm;
  request.printerName = printerName_.data();
  request.pfnComPropSheet = &SheetSession::Callback;
  request.hComPropSheet = this;
  request.sheetType = device ? uicore::kDeviceSheet : uicore::kDocumentSheet;
  request.word56 = 4;
  request.word58 = 1;
  if (device) {
    deviceHeader_.cbSize = sizeof(deviceHeader_);
    deviceHeader_.hPrinter = printer_;
    deviceHeader_.pszPrinterName = printerName_.data();
    request.propertyHeader = &deviceHeader_;
  } else {
    document_.cbSize = sizeof(document_);
    document_.hPrinter = printer_;
    document_.pszPrinterName = printerName_.data();
    document_.pdmOut = &out_.dm;
    document_.cbOut = sizeof(out_);
    document_.fMode = kDmOutBuffer | kDmInPrompt;
    request.propertyHeader = &document_;
    request.modeFlags = document_.fMode;
    if (userDefaults) request.modeFlags |= uicore::sheet_mode::kDocumentUserDefault;
  }
  SetLastError(0);
  if (!open(&request)) return win32_failure("MFCPropPage", "the interface core made no sheet");
  if (pages_.empty()) return failure("MFCPropPage", "no page was added to the sheet");
  return std::nullopt;
}

INT_PTR SheetSession::Run() {
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(header);
  header.dwFlags = PSH_NOAPPLYNOW | PSH_PROPTITLE;
  header.pszCaption = printerName_.c_str();
  header.nPages = static_cast<UINT>(pages_.size());
  header.phpage = pages_.data();
  ran_ = true;  // the sheet owns the pages from here on
  return PropertySheetW(&header);
}

}  // namespace printhost
