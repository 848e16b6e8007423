#include "printer_options_setup.h"

#include "device_option_answers.h"
#include "device_schema.h"
#include "model_query.h"
#include "module_list.h"
#include "owned_handles.h"
#include "port_info.h"
#include "printer_event.h"
#include "printer_helpers.h"

#include "binding/driver_files.h"
#include "binding/driver_modules.h"

#include <devquery/exports.h>
#include <modeldata/model_data.h>

#include <string>
#include <vector>

namespace uicore {
namespace {

constexpr int kPortChars = 512;
constexpr DWORD kMaxMirrorBytes = 64 * 1024;

// The printer, its model data image and K9PTSP for one event.
class EventPrinter {
 public:
  explicit EventPrinter(LPCWSTR name) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(name, &printer_, &all)) printer_ = nullptr;
    if (printer_) image_ = pclscript::LoadModelData(printer_);
    if (image_) library_.reset(pclscript::LoadDriverModule(printer_, image_, pclscript::kModelLibrarySlot));
    context_ = ModelContext{library_.get(), image_};
    if (printer_) GetPrinterPortName(printer_, port_, kPortChars);
  }
  ~EventPrinter() {
    library_.reset();
    pclscript::FreeModelData(image_);
    if (printer_) ClosePrinter(printer_);
  }
  EventPrinter(const EventPrinter&) = delete;
  EventPrinter& operator=(const EventPrinter&) = delete;

  bool ready() const { return printer_ != nullptr && image_ != nullptr && library_ != nullptr; }
  HANDLE printer() const { return printer_; }
  const ModelContext* context() const { return &context_; }
  LPCWSTR port() const { return port_; }

 private:
  HANDLE printer_ = nullptr;
  ModelData* image_ = nullptr;
  LoadedModule library_;
  ModelContext context_{};
  WCHAR port_[kPortChars] = {};
};

std::u16string modelName(const ModelContext* context) {
  CModelDataQuery name(context, modeldata::kModelName, 0, 1);
  const auto* text = static_cast<const char*>(name.GetData());
  if (text == nullptr || name.GetSize() == 0) return {};
  std::u16string wide;
  for (DWORD i = 0; i < name.GetSize() && text[i] != 0; ++i) wide.push_back(static_cast<unsigned char>(text[i]));
  return wide;
}

void setUpOptions(const EventPrinter& p, LPCWSTR printerName) {
  CInstalledOptionStore store(p.printer(), p.context());
  store.LoadDefaults();
  if (IsVistaOrLater()) UpdateFromDeviceSchema(p.context(), printerName, &store, p.port());
  if (QueryDeviceOptions(p.context(), &store, p.port()) != 0) ReadOptionMirror(p.context(), &store);
  DeleteOptionMirror(p.context());
  store.Save();
}

void updateOption(const EventPrinter& p, LPCWSTR printerName, LPARAM lParam) {
  CInstalledOptionStore store(p.printer(), p.context());
  UpdateFromDeviceConfig(p.printer(), reinterpret_cast<LPCWSTR>(lParam), p.context(), printerName, &store, p.port());
  store.Save();
}

}  // namespace

bool IsVistaOrLater() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

int QueryDeviceOptions(const ModelContext* context, CInstalledOptionStore* store, LPCWSTR port) {
  if (store == nullptr) return 1;
  SelectedPortInfo info;
  BuildSelectedPortInfo(context, port, &info);
  // The same reading of the answers as the device options page: into a
  // copy, kept whole only when the device of this model answered it all.
  const DeviceQueryResult result = QueryDeviceIntoStore(context, info.record, store, nullptr);
  FreeSelectedPortInfo(&info);
  return result == DeviceQueryResult::kTaken ? 0 : 1;
}

int ReadOptionMirror(const ModelContext* context, CInstalledOptionStore* store) {
  if (store == nullptr || store->GetEntries() == nullptr) return 0;
  const std::u16string name = modelName(context);
  HKEY key = nullptr;
  if (name.empty() || RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOptionMirrorKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD type = 0, size = 0;
  std::vector<uint8_t> bytes;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY &&
      size > 0 && size <= kMaxMirrorBytes) {
    bytes.resize(size);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) bytes.clear();
    bytes.resize(size);
  }
  RegCloseKey(key);
  if (bytes.empty()) return 0;
  return MergeStoredOptions(store->GetEntries(), store->GetCount(), bytes.data(), bytes.size()) ? 1 : 0;
}

void DeleteOptionMirror(const ModelContext* context) {
  const std::u16string name = modelName(context);
  HKEY key = nullptr;
  if (name.empty() || RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOptionMirrorKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteValueW(key, name.c_str());
  RegCloseKey(key);
}

BOOL PrinterEventWithOptions(LPCWSTR printerName, int event, DWORD flags, LPARAM lParam) {
  if (event == PRINTER_EVENT_INITIALIZE) {
    const EventPrinter p(printerName);
    if (p.ready()) setUpOptions(p, printerName);
  } else if (event == PRINTER_EVENT_CONFIGURATION_UPDATE && IsVistaOrLater() && lParam != 0) {
    const EventPrinter p(printerName);
    if (p.ready()) updateOption(p, printerName, lParam);
  }
  return PrinterEvent(printerName, event, flags, lParam);
}

}  // namespace uicore
