#include "font_substitution_file.h"

#include "model_query.h"
#include "module_list.h"
#include "sheet_utilities.h"
#include "user_folder.h"

#include "binding/font_substitution_path.h"

#include <modeldata/le.h>

#include <win/windows.h>

#include <algorithm>
#include <cstring>

namespace uicore {

namespace {

using modeldata::load_u32;
using modeldata::store_u32;

constexpr WORD kFontFileEntry = 9;

std::string_view Field(const char* field, size_t size) {
  const void* nul = std::memchr(field, 0, size);
  return std::string_view(field, nul ? static_cast<const char*>(nul) - field : size);
}

void EncodeRecord(const FontSubstitutionRecord& r, uint8_t* p) {
  std::memcpy(p, r.face, 64);
  std::memcpy(p + 64, r.deviceFont, 64);
  store_u32(p + 128, static_cast<uint32_t>(r.weight));
  p[132] = r.italic;
  p[133] = r.underline;
  p[134] = r.strikeOut;
  p[135] = r.charSet;
  store_u32(p + 136, r.position);
  store_u32(p + 140, r.flags);
  std::memcpy(p + 144, r.reserved, 48);
}

FontSubstitutionRecord DecodeRecord(const uint8_t* p) {
  FontSubstitutionRecord r;
  std::memcpy(r.face, p, 64);
  std::memcpy(r.deviceFont, p + 64, 64);
  r.weight = static_cast<int32_t>(load_u32(p + 128));
  r.italic = p[132];
  r.underline = p[133];
  r.strikeOut = p[134];
  r.charSet = p[135];
  r.position = load_u32(p + 136);
  r.flags = load_u32(p + 140);
  std::memcpy(r.reserved, p + 144, 48);
  return r;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (valid()) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  void Close() {
    if (valid()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

}  // namespace

std::string_view FontSubstitutionRecord::Face() const { return Field(face, sizeof(face)); }
std::string_view FontSubstitutionRecord::DeviceFont() const { return Field(deviceFont, sizeof(deviceFont)); }

void FontSubstitutionRecord::SetDeviceFont(std::string_view name) {
  std::memset(deviceFont, 0, sizeof(deviceFont));
  if (!name.empty()) std::memcpy(deviceFont, name.data(), std::min(name.size(), sizeof(deviceFont) - 1));
}

static_assert(sizeof(FontSubstitutionRecord) == kFontSubstitutionRecordSize);

std::vector<uint8_t> EncodeFontSubstitutionFile(std::span<const FontSubstitutionRecord> records) {
  std::vector<uint8_t> bytes(kFontSubstitutionHeaderSize + records.size() * kFontSubstitutionRecordSize, 0);
  store_u32(bytes.data(), kFontSubstitutionMagic);
  store_u32(bytes.data() + 4, kFontSubstitutionHeaderSize);
  store_u32(bytes.data() + 8, kFontSubstitutionVersion);
  store_u32(bytes.data() + 12, static_cast<uint32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    EncodeRecord(records[i], bytes.data() + kFontSubstitutionHeaderSize + i * kFontSubstitutionRecordSize);
  }
  return bytes;
}

std::optional<std::vector<FontSubstitutionRecord>> DecodeFontSubstitutionFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < kFontSubstitutionHeaderSize) return std::nullopt;
  if (load_u32(bytes.data()) != kFontSubstitutionMagic || load_u32(bytes.data() + 8) != kFontSubstitutionVersion) {
    return std::nullopt;
  }
  const uint64_t count = load_u32(bytes.data() + 12);
  const uint64_t room = (bytes.size() - kFontSubstitutionHeaderSize) / kFontSubstitutionRecordSize;
  if (count > room) return std::nullopt;  // the file holds fewer records than it says
  std::vector<FontSubstitutionRecord> records;
  records.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    records.push_back(DecodeRecord(bytes.data() + kFontSubstitutionHeaderSize + i * kFontSubstitutionRecordSize));
  }
  return records;
}

FontFileRead ReadFontSubstitutionTable(const std::u16string& path, std::vector<FontSubstitutionRecord>* records) {
  if (records != nullptr) records->clear();
  if (records == nullptr) return FontFileRead::kUnreadable;
  FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FontFileRead::kMissing
                                                                          : FontFileRead::kUnreadable;
  }
  LARGE_INTEGER size{};
  // A table of many thousands of fonts is not a table.
  constexpr LONGLONG kLongestFile = kFontSubstitutionHeaderSize + 65536LL * kFontSubstitutionRecordSize;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || size.QuadPart > kLongestFile) {
    return FontFileRead::kUnreadable;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                         read != bytes.size())) {
    return FontFileRead::kUnreadable;
  }
  auto decoded = DecodeFontSubstitutionFile(bytes);
  if (!decoded) return FontFileRead::kIgnored;
  *records = std::move(*decoded);
  return FontFileRead::kRead;
}

int ReadFontSubstitutionFile(const std::u16string& path, std::vector<FontSubstitutionRecord>* records) {
  return ReadFontSubstitutionTable(path, records) == FontFileRead::kRead ? 1 : 0;
}

int WriteFontSubstitutionFile(const std::u16string& path, std::span<const FontSubstitutionRecord> records) {
  std::u16string folder;
  SplitPath(path, &folder, nullptr);
  if (folder.empty()) folder.assign(1, u'.');
  // The user's data folder of the model may not be there yet.
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryRecursive(folder.c_str());
  WCHAR temporary[MAX_PATH] = {};
  if (GetTempFileNameW(folder.c_str(), u"QFN", 0, temporary) == 0) return 0;
  FileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::vector<uint8_t> bytes = EncodeFontSubstitutionFile(records);
  DWORD written = 0;
  const bool complete = file.valid() &&
                        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
  file.Close();
  if (!complete || !MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(temporary);
    return 0;
  }
  return 1;
}

void MergeFontSubstitutions(std::vector<FontSubstitutionRecord>& table,
                            std::span<const FontSubstitutionRecord> fromFile) {
  for (FontSubstitutionRecord& entry : table) {
    for (const FontSubstitutionRecord& record : fromFile) {
      if (record.Face() == entry.Face()) entry.SetDeviceFont(record.DeviceFont());
    }
  }
}

std::vector<FontSubstitutionRecord> SelectFontSubstitutionsToStore(
    std::span<const FontSubstitutionRecord> table, std::span<const std::string> deviceFonts,
    std::span<const FontSubstitutionRecord> fromFile, std::string_view noSubstitutionText) {
  auto isDeviceFont = [&](std::string_view name) {
    return std::find(deviceFonts.begin(), deviceFonts.end(), name) != deviceFonts.end();
  };
  // The "no substitution" text as it would stand in a 64-byte field.
  const std::string_view none = noSubstitutionText.substr(0, std::min<size_t>(noSubstitutionText.size(), 63));
  std::vector<FontSubstitutionRecord> out;
  for (const FontSubstitutionRecord& entry : table) {
    if (entry.Face().empty()) continue;
    const bool store = isDeviceFont(entry.Face()) ? entry.DeviceFont() != entry.Face() : !entry.DeviceFont().empty();
    if (!store) continue;
    FontSubstitutionRecord copy = entry;
    if (copy.DeviceFont() == none) copy.SetDeviceFont({});
    out.push_back(copy);
  }
  for (const FontSubstitutionRecord& record : fromFile) {
    const bool installed = std::any_of(table.begin(), table.end(),
                                       [&](const FontSubstitutionRecord& e) { return e.Face() == record.Face(); });
    if (installed || record.Face().empty() || record.DeviceFont().empty()) continue;
    const bool differs = std::any_of(deviceFonts.begin(), deviceFonts.end(),
                                     [&](const std::string& name) { return name != record.DeviceFont(); });
    if (differs) out.push_back(record);
  }
  return out;
}

std::u16string FontSubstitutionFileName(const ModelContext* context) {
  WCHAR name[MAX_PATH] = {};
  if (context == nullptr || !GetModelFileName(name, MAX_PATH, context, kFontFileEntry)) return pclscript::kFontSubstitutionFileName;
  const std::u16string fileName(name);
  return IsSafePathPart(fileName) ? fileName : std::u16string();
}

std::u16string FontSubstitutionFilePath(const ModelContext* context) {
  const std::u16string name = FontSubstitutionFileName(context);
  if (name.empty()) return {};
  const ModelInfoBinding binding(context);
  return pclscript::fontSubstitutionPath(binding.entry, binding.image, name);
}

}  // namespace uicore
