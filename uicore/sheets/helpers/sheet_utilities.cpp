#include "sheet_utilities.h"

#include "installed_units.h"

#include "model_query.h"
#include "printer_helpers.h"
#include "text_convert.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <vector>

namespace uicore {

namespace {

std::u16string Widened(const char* text, size_t size) {
  const size_t length = BoundedLength(text, size);
  std::string narrow(text, length);
  std::vector<WCHAR> wide(narrow.size() + 1);
  AnsiToWide(wide.data(), narrow.c_str(), static_cast<int>(wide.size()));
  return std::u16string(wide.data());
}

}  // namespace

BOOL ReturnTrue(const void* /*ignored*/) { return TRUE; }

void DoNothing() {}

int SetStringFromAnsi(std::u16string* string, const char* text) {
  if (string == nullptr) return 1;
  string->clear();
  if (text == nullptr) return 1;
  const size_t length = std::char_traits<char>::length(text);
  std::vector<WCHAR> wide(length + 1);
  AnsiToWide(wide.data(), text, static_cast<int>(wide.size()));
  *string = wide.data();
  return 1;
}

BOOL MatchesModelName(const ModelContext* context, std::u16string_view name) {
  if (context == nullptr) return FALSE;
  CModelDataQuery model(context, modeldata::kModelName, 0, 1);
  const auto* text = static_cast<const char*>(model.GetData());
  if (text != nullptr && model.GetSize() > 0) {
    const std::u16string own = Widened(text, model.GetSize());
    if (HoldsToken(name, own, false)) return TRUE;
  }
  CModelDataQuery aliases(context, modeldata::kDeviceQueryInfo, 0, 3);
  DWORD count = 0;
  const auto* records = RecordsOf<modeldata::DeviceAliasRecord>(aliases, &count);
  for (DWORD i = 0; i < count; ++i) {
    const std::u16string alias = Widened(records[i].name, sizeof(records[i].name));
    if (HoldsToken(name, alias, false)) return TRUE;
  }
  return FALSE;
}

WORD CountStandardTrays(const ModelContext* context) {
  if (context == nullptr) return 0;
  CModelDataQuery sources(context, modeldata::kPaperSources, 0, 1);
  DWORD count = 0;
  const auto* records = RecordsOf<modeldata::IdAndNameId>(sources, &count);
  WORD trays = 0;
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].id != DMBIN_MANUAL && records[i].id != DMBIN_AUTO) ++trays;
  }
  return trays;
}

void SplitPath(std::u16string_view path, std::u16string* folder, std::u16string* name) {
  const size_t slash = path.find_last_of(u"\\/:");
  const size_t nameStart = slash == std::u16string_view::npos ? 0 : slash + 1;
  if (folder != nullptr) *folder = std::u16string(path.substr(0, nameStart));
  if (name != nullptr) *name = std::u16string(path.substr(nameStart));
}

int WritePrinterDevmode(HANDLE printer, const DEVMODEW* devmode, int /*unused*/) {
  if (printer == nullptr || devmode == nullptr) return 0;
  DWORD size = 0;
  auto* info = static_cast<PRINTER_INFO_2W*>(GetPrinterInfo(printer, 2, &size));
  if (info == nullptr) return 0;
  info->pDevMode = const_cast<DEVMODEW*>(devmode);
  info->pSecurityDescriptor = nullptr;
  const BOOL stored = SetPrinterW(printer, 2, reinterpret_cast<BYTE*>(info), 0);
  GlobalFree(info);
  return stored ? 1 : 0;
}

}  // namespace uicore
