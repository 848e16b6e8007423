// The user's font substitution table (the per-user file written by the
// font substitution dialog):
//
//   header, 20 bytes: u32 magic 0x4D46, u32 header size 20, u32 version 1,
//                     u32 record count, u32 0
//   then count records of 192 bytes, kept as they stand.
//
// Only the magic, the version and a count above 0 are checked. The file is
// read one record at a time: a first pass proves that every record is
// there, a second reads them into the record's heap.
#include "device/device_state.h"
#include "device/pdev_access.h"

#include "binding/file_names.h"
#include "binding/font_substitution_path.h"
#include "binding/global_block.h"
#include "binding/text_convert.h"

#include <modeldata/exports.h>
#include <modeldata/le.h>
#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <win/windows.h>

#include <string>
#include <string_view>

namespace pclscript {
namespace {

constexpr DWORD kMagic = 0x4D46;
constexpr DWORD kVersion = 1;
constexpr DWORD kHeaderSize = 20;
constexpr WORD kFileEntry = 9;


bool readExactly(HANDLE file, void* buffer, DWORD bytes) {
  DWORD read = 0;
  return ReadFile(file, buffer, bytes, &read, nullptr) && read == bytes;
}

// Counts the records present up to `count`; all of them must be there.
bool allRecordsPresent(HANDLE file, DWORD count) {
  BYTE record[kSubstitutionRecordSize];
  for (DWORD i = 0; i < count; ++i) {
    if (!readExactly(file, record, sizeof(record))) return false;
  }
  return true;
}

}  // namespace

std::u16string fontSubstitutionFileName(DriverPdev* pdev) {
  const ModelInfo entry = pdevModelItem(pdev, modeldata::kModuleList, kFileEntry, 1);
  const std::string_view name = entry.text(offsetof(modeldata::ModuleListRecord, name),
                                           sizeof(modeldata::ModuleListRecord::name));
  if (!entry || name.empty()) return kFontSubstitutionFileName;
  if (!isPlainFileName(name)) return {};
  WCHAR wide[sizeof(modeldata::ModuleListRecord::name) + 1] = {};
  const std::string text(name);
  AnsiToWide(wide, text.c_str(), static_cast<int>(text.size()) + 1);
  return std::u16string(wide, wideLength(wide));
}

void loadFontSubstitutions(DriverPdev* pdev) {
  pdev->SubstitutionCount = 0;
  pdev->Substitutions = nullptr;
  auto query = pdev->ModelLibrary
                   ? GetProcAddressAs<modeldata::MdGetMyPrinterInfoFn>(pdev->ModelLibrary, modeldata::kMdGetMyPrinterInfo)
                   : nullptr;
  if (query == nullptr || pdev->ModelData == nullptr) return;
  const std::u16string name = fontSubstitutionFileName(pdev);
  if (name.empty()) return;
  const std::u16string path = fontSubstitutionPath(query, pdev->ModelData, name);
  if (path.empty()) return;

  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.valid()) readFontSubstitutionTable(pdev, file.get());
}

void readFontSubstitutionTable(DriverPdev* pdev, HANDLE file) {
  pdev->SubstitutionCount = 0;
  pdev->Substitutions = nullptr;
  BYTE header[kHeaderSize];
  if (!readExactly(file, header, sizeof(header))) return;
  const DWORD count = modeldata::load_u32(header + 12);
  if (modeldata::load_u32(header) != kMagic || modeldata::load_u32(header + 8) != kVersion || count == 0) return;
  if (!allRecordsPresent(file, count)) return;
  if (SetFilePointer(file, kHeaderSize, nullptr, FILE_BEGIN) != kHeaderSize) return;
  auto* records =
      static_cast<FontSubstitutionRecord*>(pdevAlloc(pdev, static_cast<size_t>(count) * kSubstitutionRecordSize));
  if (records == nullptr) return;
  for (DWORD i = 0; i < count; ++i) {
    if (!readExactly(file, &records[i], kSubstitutionRecordSize)) {
      pdevFree(pdev, records);
      return;
    }
  }
  pdev->SubstitutionCount = count;
  pdev->Substitutions = records;
}

}  // namespace pclscript
