#include "printer_event.h"

#include "metric_country.h"
#include "model_query.h"
#include "module_list.h"
#include "printer_helpers.h"
#include "profile_import.h"
#include "revise_export.h"

#include "binding/devmode_copy.h"
#include "binding/driver_files.h"
#include "binding/driver_modules.h"

#include <modeldata/le.h>
#include <modeldata/working_devmode.h>

#include <cstring>
#include <string>
#include <utility>

namespace uicore {
namespace {

constexpr WORD kDriverFlagsItem = 79;
constexpr DWORD kPublishesPrinterApi = 0x400;
constexpr WORD kDevmodeInterfaceEntry = 17;
constexpr WORD kDriverInterfaceEntry = 18;
constexpr int kPortChars = 512;

using UpdateRcbFileFn = int (*)(HMODULE module);

class Printer {
 public:
  bool open(LPCWSTR name) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    return OpenPrinterW(name, &handle_, &all) != FALSE;
  }
  ~Printer() {
    if (handle_) ClosePrinter(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The model data image and K9PTSP of a printer, for one event.
class PrinterModel {
 public:
  explicit PrinterModel(HANDLE printer) : image_(pclscript::LoadModelData(printer)) {
    if (image_) library_ = pclscript::LoadDriverModule(printer, image_, pclscript::kModelLibrarySlot);
    context_ = ModelContext{library_, image_};
  }
  ~PrinterModel() {
    if (library_) FreeLibrary(library_);
    pclscript::FreeModelData(image_);
  }
  PrinterModel(const PrinterModel&) = delete;
  PrinterModel& operator=(const PrinterModel&) = delete;
  const ModelData* image() const { return image_; }
  const ModelContext* context() const { return &context_; }

 private:
  ModelData* image_ = nullptr;
  HMODULE library_ = nullptr;
  ModelContext context_{};
};

void setDword(HANDLE printer, const char16_t* name, DWORD value) {
  SetPrinterDataW(printer, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void setModuleName(HANDLE printer, const PrinterModel& model, const char16_t* name, WORD entry) {
  WCHAR file[MAX_PATH] = {};
  if (!GetModelFileName(file, MAX_PATH, model.context(), entry) || file[0] == 0) return;
  const DWORD chars = static_cast<DWORD>(std::char_traits<char16_t>::length(file));
  SetPrinterDataW(printer, name, REG_SZ, reinterpret_cast<const BYTE*>(file), 2 * chars);
}

void writePrinterApi(HANDLE printer, const PrinterModel& model) {
  CModelDataQuery flags(model.context(), kDriverFlagsItem, 0, 1);
  const void* data = flags.GetData();
  const DWORD api = data != nullptr && flags.GetSize() >= 4 &&
                            (modeldata::load_u32(data) & kPublishesPrinterApi) != 0
                        ? 1
                        : 0;
  setDword(printer, kPrinterApiValue, api);
  if (api == 0) return;
  setModuleName(printer, model, kDevmodeInterfaceValue, kDevmodeInterfaceEntry);
  setModuleName(printer, model, kDriverInterfaceValue, kDriverInterfaceEntry);
}

// Stores a device mode as the printer's default (PRINTER_INFO_2).
bool writePrinterDevmode(HANDLE printer, DEVMODEW* devmode) {
  DWORD size = 0;
  void* info = GetPrinterInfo(printer, 2, &size);
  if (info == nullptr) return false;
  auto* level2 = static_cast<PRINTER_INFO_2W*>(info);
  level2->pDevMode = devmode;
  level2->pSecurityDescriptor = nullptr;
  const BOOL stored = SetPrinterW(printer, 2, static_cast<BYTE*>(info), 0);
  GlobalFree(info);
  return stored != FALSE;
}

// The printer's default device mode belongs to every user of the printer:
// it keeps no user's names, and never a password or a department code.
void clearUserFields(HANDLE printer) {
  modeldata::WorkingDevmode dm{};
  if (!ReadPrinterDevmode(printer, &dm, 0)) return;
  modeldata::PrivateDevmodeView pdm(dm.privatePart, modeldata::PrivateLayout::k1100);
  pdm.SetLogonUserName("");
  pdm.SetComputerName("");
  pdm.SetSecurePassword("");
  pdm.SetDeptCode("");
  writePrinterDevmode(printer, &dm.dm);
}

void initialize(LPCWSTR printerName) {
  Printer printer;
  if (!printer.open(printerName)) return;
  {
    PrinterModel model(printer.get());
    if (model.image() != nullptr) {
      writePrinterApi(printer.get(), model);
      ImportProfiles(printer.get(), model.context());
    }
    clearUserFields(printer.get());
    setDword(printer.get(), kMetricCountryValue, static_cast<DWORD>(IsMetricCountry()));
  }
  UpdateRcbFiles(printer.get());
}

bool upgradeDevmode(HANDLE printer) {
  PrinterModel model(printer);
  if (model.image() == nullptr) return false;
  DWORD size = 0;
  void* info = GetPrinterInfo(printer, 8, &size);
  if (info == nullptr) return false;
  const DEVMODEW* stored = static_cast<PRINTER_INFO_8W*>(info)->pDevMode;
  if (stored != nullptr) {
    modeldata::WorkingDevmode given{};
    given.dm.dmSpecVersion = modeldata::kDevmodeSpecVersion;
    given.dm.dmDriverVersion = modeldata::kDevmodeDriverVersion;
    given.dm.dmSize = sizeof(DEVMODEW);
    given.dm.dmDriverExtra = modeldata::kPrivateSize1100;
    pclscript::CopyDevmode(stored, &given.dm);
    modeldata::WorkingDevmode revised;
    std::memcpy(&revised, &given, sizeof(revised));
    ReviseDevmodeForPrinter(printer, model.image(), &given.dm, &revised.dm, 2);
    PRINTER_INFO_8W level8{&revised.dm};
    SetPrinterW(printer, 8, reinterpret_cast<BYTE*>(&level8), 0);
  }
  GlobalFree(info);
  return true;
}

}  // namespace

BOOL PrinterEvent(LPCWSTR printerName, int event, DWORD /*flags*/, LPARAM /*lParam*/) {
  if (event == PRINTER_EVENT_INITIALIZE) initialize(printerName);
  return TRUE;
}

BOOL UpgradePrinter(DWORD level, DRIVER_UPGRADE_INFO_1* info) {
  if (level != 1 || info == nullptr) return TRUE;
  {
    Printer printer;
    if (printer.open(info->pPrinterName)) upgradeDevmode(printer.get());
  }
  Printer printer;
  if (printer.open(info->pPrinterName)) UpdateRcbFiles(printer.get());
  return TRUE;
}

int CallUpdateRcbFile(LPCWSTR libraryPath, LPCWSTR modulePath) {
  HMODULE library = LoadLibraryW(libraryPath);
  if (library == nullptr) return 0;
  HMODULE module = modulePath != nullptr ? LoadLibraryW(modulePath) : nullptr;
  int result = 0;
  if (auto update = GetProcAddressAs<UpdateRcbFileFn>(library, "UpdateRCBFile")) {
    result = update(module != nullptr ? module : library);
  }
  if (module) FreeLibrary(module);
  FreeLibrary(library);
  return result;
}

int UpdateRcbFiles(HANDLE printer) {
  PrinterModel model(printer);
  if (model.image() == nullptr || model.context()->module == nullptr) return 0;
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(model.context()->module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  std::u16string folder(path, length);
  folder.resize(folder.rfind(u'\\') + 1);
  if (folder.empty()) return 0;
  CallUpdateRcbFile((folder + u"K9PTEM.DLL").c_str(), nullptr);
  return CallUpdateRcbFile((folder + u"QVRXWJ32.DLL").c_str(), nullptr);
}

}  // namespace uicore
