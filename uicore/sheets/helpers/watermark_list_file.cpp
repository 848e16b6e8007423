#include "watermark_list_file.h"

#include "model_query.h"
#include "replacement_file.h"
#include "text_convert.h"
#include "user_folder.h"

#include <modeldata/le.h>
#include <modeldata/model_data.h>

#include <win/windows.h>

#include <algorithm>
#include <cstring>

namespace uicore {

namespace {

constexpr char kSignature[4] = {'V', 'R', 'T', 'D'};
constexpr char16_t kDefaultListName[] = u"H5KDWM.PWM";

namespace head_at {
constexpr size_t kSignature = 0;
constexpr size_t kHeaderSize = 4;
constexpr size_t kVersion = 8;
constexpr size_t kCount = 20;
}  // namespace head_at

std::u16string ListFileName(const ModelContext* context) {
  CModelDataQuery query(context, modeldata::kWatermarkFileName, 0, 1);
  const auto* text = static_cast<const char*>(query.GetData());
  if (text != nullptr) {
    const size_t length = BoundedLength(text, std::min<size_t>(query.GetSize(), MAX_PATH - 1));
    const std::string name(text, length);
    WCHAR wide[MAX_PATH] = {};
    AnsiToWide(wide, name.c_str(), MAX_PATH);
    const std::u16string converted(wide);
    if (!converted.empty() && IsSafePathPart(converted)) return converted;
  }
  return kDefaultListName;
}

bool ReadWhole(HANDLE file, std::vector<uint8_t>* bytes) {
  const DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE || size > kMaxWatermarkListBytes) return false;
  bytes->assign(size, 0);
  DWORD read = 0;
  return size == 0 || (ReadFile(file, bytes->data(), size, &read, nullptr) && read == size);
}

}  // namespace

bool ParseWatermarkList(const uint8_t* bytes, size_t size, std::vector<WatermarkRecord>* records) {
  records->clear();
  if (bytes == nullptr || size < kWatermarkListHeaderBytes) return false;
  if (std::memcmp(bytes + head_at::kSignature, kSignature, 4) != 0) return false;
  if (modeldata::load_u32(bytes + head_at::kVersion) != kWatermarkListVersion) return false;
  // The count the file claims, bounded by the records it can hold.
  const size_t claimed = modeldata::load_u32(bytes + head_at::kCount);
  const size_t present = (size - kWatermarkListHeaderBytes) / kWatermarkRecordBytes;
  const size_t count = claimed < present ? claimed : present;
  for (size_t i = 0; i < count; ++i) {
    WatermarkRecord record =
        WatermarkRecord::FromBytes(bytes + kWatermarkListHeaderBytes + i * kWatermarkRecordBytes);
    if (record.version() != 1 || record.size() != kWatermarkRecordBytes) continue;
    record.Sanitize();
    records->push_back(record);
  }
  return true;
}

std::vector<uint8_t> BuildWatermarkList(const std::vector<WatermarkRecord>& records) {
  std::vector<uint8_t> bytes(kWatermarkListHeaderBytes + records.size() * kWatermarkRecordBytes, 0);
  std::memcpy(bytes.data() + head_at::kSignature, kSignature, 4);
  modeldata::store_u32(bytes.data() + head_at::kHeaderSize, kWatermarkListHeaderBytes);
  modeldata::store_u32(bytes.data() + head_at::kVersion, kWatermarkListVersion);
  modeldata::store_u32(bytes.data() + head_at::kCount, static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    WatermarkRecord record = records[i];
    record.SetVersionAndSize();
    std::memcpy(bytes.data() + kWatermarkListHeaderBytes + i * kWatermarkRecordBytes, record.data(),
                kWatermarkRecordBytes);
  }
  return bytes;
}

std::u16string WatermarkListPath(const ModelContext* context) {
  const std::u16string folder = PerUserFolderOf(context);
  if (folder.empty()) return {};
  return folder + ListFileName(context);
}

std::u16string ShippedWatermarkListPath(const ModelContext* context) {
  if (context == nullptr || context->module == nullptr) return {};
  WCHAR module[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(context->module, module, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::u16string path(module, length);
  const size_t slash = path.rfind(u'\\');
  if (slash == std::u16string::npos) return {};
  return path.substr(0, slash + 1) + ListFileName(context);
}

std::vector<WatermarkRecord> LoadWatermarkListFile(const std::u16string& path, const std::u16string& shipped) {
  std::vector<WatermarkRecord> records;
  if (path.empty()) return records;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return records;
    if (error == ERROR_PATH_NOT_FOUND && !CreateDirectoryRecursive(FolderOf(path).c_str())) return records;
    // One copy of the shipped list, never over a file that appeared since.
    if (shipped.empty() || !CopyFileW(shipped.c_str(), path.c_str(), TRUE)) return records;
    file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return records;
  }
  std::vector<uint8_t> bytes;
  const bool read = ReadWhole(file, &bytes);
  CloseHandle(file);
  if (read) ParseWatermarkList(bytes.data(), bytes.size(), &records);
  return records;
}

DWORD SaveWatermarkListFile(const std::u16string& path, const std::vector<WatermarkRecord>& records) {
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  const std::vector<uint8_t> bytes = BuildWatermarkList(records);
  CReplacementFile out;
  if (const DWORD error = out.Open(path, u"PWM", true)) return error;
  if (!out.Write(bytes.data(), static_cast<DWORD>(bytes.size()))) {
    return out.WriteError() != 0 ? out.WriteError() : ERROR_WRITE_FAULT;
  }
  return out.Commit();
}

int FindWatermarkEntryByName(const std::vector<WatermarkRecord>& records, const std::string& name) {
  // Both sides as the bounded texts they are, so that bytes past the end
  // of a name never count.
  const std::string wanted = name.substr(0, AnsiCutLength(name, kWatermarkTextChars));
  for (size_t i = 0; i < records.size(); ++i) {
    if (lstrcmpiA(records[i].name().c_str(), wanted.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace uicore

namespace uicore {

int FindListedWatermark(const std::vector<WatermarkRecord>& records, const WatermarkRecord& record,
                        const WatermarkRestrictions& restrictions) {
  WatermarkRecord wanted = record;
  wanted.Sanitize();
  const int index = FindWatermarkEntryByName(records, wanted.name());
  if (index < 0) return -1;
  WORD flags = wanted.flags();
  if (restrictions.transparent) flags &= static_cast<WORD>(~kWatermarkTransparent);
  if (restrictions.outline) flags &= static_cast<WORD>(~kWatermarkOutline);
  wanted.SetFlags(flags);
  if (restrictions.frame) wanted.SetFrame(0);
  return IsSameWatermark(records[static_cast<size_t>(index)], wanted) ? index : -1;
}

}  // namespace uicore
