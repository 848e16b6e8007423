#include "sheet_session.h"

#include "wide.h"

#include <win/spooler.h>

#include <cstring>
#include <vector>

namespace printhost {
namespace {

constexpr char16_t kInterfaceCore[] = u"K9PTUI2K.DLL";
// fMode of a document sheet: the sheet is shown and the caller's output
// device mode takes its settings on OK.
constexpr DWORD kDmCopy = 2;
constexpr DWORD kDmPrompt = 4;

// The sheet running on this thread; the common property-sheet UI hands
// its function no context of ours.
thread_local SheetSession* running = nullptr;

std::vector<BYTE> driver_info(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> block(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, block.data(), needed, &needed)) return {};
  return block;
}

std::string sheet_error(DWORD error) {
  if (error == ERROR_NOT_SUPPORTED) return "the driver has none of this sheet's pages in this version";
  if (error == ERROR_FILE_NOT_FOUND) return "files of the driver set are missing";
  return "the driver made no sheet";
}

}  // namespace

std::u16string driver_directory(HANDLE printer) {
  const std::vector<BYTE> block = driver_info(printer);
  if (block.empty()) return {};
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(block.data());
  if (info->pDriverPath == nullptr) return {};
  std::u16string path = info->pDriverPath;
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

SheetSession::~SheetSession() {
  if (ui_ != nullptr) FreeLibrary(ui_);
  if (entry_ != nullptr) FreeLibrary(entry_);
  if (printer_ != nullptr) ClosePrinter(printer_);
}

LONG SheetSession::Relay(PROPSHEETUI_INFO* info, LPARAM lParam) {
  SheetSession* self = running;
  if (self == nullptr || self->sheetFunction_ == nullptr) return -1;
  if (info != nullptr && info->Reason == PROPSHEETUI_REASON_INIT) SetLastError(0);
  const LONG answer = self->sheetFunction_(info, lParam);
  if (info != nullptr && info->Reason == PROPSHEETUI_REASON_INIT) {
    self->initAnswer_ = answer;
    self->initError_ = GetLastError();
  }
  return answer;
}

Status SheetSession::Open(const std::u16string& printerName, bool device, bool userDefaults) {
  printerName_ = printerName;
  device_ = device;
  userDefaults_ = userDefaults;
  if (!OpenPrinterW(const_cast<LPWSTR>(printerName.c_str()), &printer_, nullptr)) {
    printer_ = nullptr;
    return win32_failure("OpenPrinterW(\"" + narrow(printerName) + "\")");
  }
  const std::vector<BYTE> block = driver_info(printer_);
  const auto* info = block.empty() ? nullptr : reinterpret_cast<const DRIVER_INFO_2W*>(block.data());
  if (info == nullptr || info->pConfigFile == nullptr || info->pConfigFile[0] == 0) {
    return win32_failure("GetPrinterDriverW", "the printer has no configuration file");
  }
  entry_ = LoadLibraryW(info->pConfigFile);
  if (entry_ == nullptr) return win32_failure("LoadLibraryW(" + narrow(info->pConfigFile) + ")");
  const char* name = device ? "DrvDevicePropertySheets" : "DrvDocumentPropertySheets";
  sheetFunction_ = GetProcAddressAs<PFNPROPSHEETUI>(entry_, name);
  if (sheetFunction_ == nullptr) return win32_failure(std::string("GetProcAddress(") + name + ")");
  // The gallery asks the prompts through the interface core itself.
  const std::u16string folder = driver_directory(printer_);
  if (!folder.empty()) ui_ = LoadLibraryW((folder + kInterfaceCore).c_str());
  return std::nullopt;
}

Status SheetSession::Run() {
  if (sheetFunction_ == nullptr) return failure("the sheet", "it was not opened");
  LPARAM header = 0;
  if (device_) {
    deviceHeader_ = {};
    deviceHeader_.cbSize = sizeof(deviceHeader_);
    deviceHeader_.hPrinter = printer_;
    deviceHeader_.pszPrinterName = printerName_.data();
    header = reinterpret_cast<LPARAM>(&deviceHeader_);
  } else {
    out_ = {};
    document_ = {};
    document_.cbSize = sizeof(document_);
    document_.hPrinter = printer_;
    document_.pszPrinterName = printerName_.data();
    document_.pdmOut = &out_.dm;
    document_.cbOut = sizeof(out_);
    document_.fMode = kDmCopy | kDmPrompt;
    if (userDefaults_) document_.fMode |= uicore::sheet_mode::kDocumentUserDefault;
    header = reinterpret_cast<LPARAM>(&document_);
  }
  DWORD result = 0;
  initAnswer_ = 0;
  initError_ = 0;
  running = this;
  const LONG shown = CommonPropertySheetUIW(nullptr, &SheetSession::Relay, header, &result);
  running = nullptr;
  const char* name = device_ ? "DrvDevicePropertySheets" : "DrvDocumentPropertySheets";
  if (initAnswer_ < 1) {
    SetLastError(initError_);
    return win32_failure(name, sheet_error(initError_));
  }
  if (shown == ERR_CPSUI_GETLASTERROR) return win32_failure("CommonPropertySheetUIW", "the sheet has no page");
  confirmed_ = shown == CPSUI_OK && result == CPSUI_OK;
  return std::nullopt;
}

}  // namespace printhost
