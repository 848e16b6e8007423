#include "saved_settings_store.h"

#include "devmode_forms.h"
#include "model_query.h"
#include "printer_option_facts.h"
#include "replacement_file.h"
#include "saved_settings_apply.h"
#include "settings_compare.h"
#include "text_convert.h"

#include <modeldata/model_records.h>

#include <win/windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace uicore {
namespace {

using modeldata::AnsiWorkingDevmode;

// A model text cut as the file keeps it (15 characters).
std::string ModelTextCut(const ModelContext* context, WORD id) {
  CModelDataQuery query(context, id, 0, 1);
  const auto* text = static_cast<const char*>(query.GetData());
  if (text == nullptr) return {};
  return std::string(text, BoundedLength(text, std::min<size_t>(query.GetSize(), kSavedModelBytes - 1)));
}

bool SameName(const char* a, const char* b) {
  char left[kSavedNameBytes + 1] = {};
  char right[kSavedNameBytes + 1] = {};
  std::memcpy(left, a, BoundedLength(a, kSavedNameBytes));
  std::memcpy(right, b, BoundedLength(b, kSavedNameBytes));
  return lstrcmpiA(left, right) == 0;
}

void CopyText(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  std::memcpy(to, from, BoundedLength(from, size - 1));
}

bool IsImageOfThisDriver(const DEVMODEA* image) {
  if (image == nullptr || image->dmSize != sizeof(DEVMODEA) || image->dmDriverExtra != modeldata::kPrivateSize1100) {
    return false;
  }
  const auto* bytes = reinterpret_cast<const BYTE*>(image) + image->dmSize;
  return modeldata::load_u32(bytes) == modeldata::kPrivateSignature;
}

// The WorkingDevmode of a stored image, fixed up for its layout, and back.
void FixUp(const ModelContext* context, const ISettingsOptionFacts* facts, HANDLE printer, DWORD layout,
           AnsiWorkingDevmode* image) {
  std::unique_ptr<WorkingDevmode> wide(new (std::nothrow) WorkingDevmode{});
  if (!wide) return;
  std::memset(wide.get(), 0, sizeof(*wide));
  DevmodeAToW(&image->dm, &wide->dm);
  ApplyLayoutFixups(context, facts, printer, wide.get(), layout);
  DevmodeWToA(&wide->dm, &image->dm);
}

}  // namespace

CSavedSettingsStore::CSavedSettingsStore(const ModelContext* context, const WCHAR* path)
    : context_(context), path_(path != nullptr ? path : u"") {}

const ISettingsOptionFacts* CSavedSettingsStore::FixupFacts(std::unique_ptr<ISettingsOptionFacts>* temporary) const {
  if (facts_ != nullptr || printer_ == nullptr) return facts_;
  temporary->reset(new (std::nothrow) CPrinterOptionFacts(context_, nullptr, printer_));
  return temporary->get();
}

BOOL CSavedSettingsStore::Fail(DWORD code, DWORD win32) {
  errorCode_ = code;
  win32Error_ = win32;
  return FALSE;
}

bool CSavedSettingsStore::IsThisModel(const SavedFileContents& contents) const {
  if (std::string(contents.family) != ModelTextCut(context_, modeldata::kPdlName)) return false;
  if (lstrcmpiA(contents.model, ModelTextCut(context_, modeldata::kModelName).c_str()) == 0) return true;
  CModelDataQuery aliases(context_, modeldata::kDeviceQueryInfo, 0, 3);
  DWORD count = 0;
  const auto* records = RecordsOf<modeldata::DeviceAliasRecord>(aliases, &count);
  for (DWORD i = 0; i < count; ++i) {
    char alias[sizeof(records[i].name) + 1] = {};
    std::memcpy(alias, records[i].name, BoundedLength(records[i].name, sizeof(records[i].name)));
    if (lstrcmpiA(contents.model, alias) == 0) return true;
  }
  return false;
}

bool CSavedSettingsStore::ReadFile(SavedFileContents* contents) {
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(saved_error::kOpen, GetLastError());
  const DWORD size = GetFileSize(file, nullptr);
  std::vector<uint8_t> bytes;
  DWORD read = 0;
  bool ok = size != INVALID_FILE_SIZE && size <= kMaxSavedSettingsFileBytes;
  if (ok) {
    bytes.assign(size, 0);
    ok = size == 0 || (::ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
  }
  const DWORD readError = ok ? 0 : GetLastError();
  CloseHandle(file);
  if (!ok) return Fail(saved_error::kRead, readError);
  const DWORD code = ParseSavedSettingsFile(bytes.data(), bytes.size(), contents);
  if (code != saved_error::kNone) return Fail(code, ERROR_INVALID_DATA);
  if (!IsThisModel(*contents)) {
    *contents = SavedFileContents{};
    return Fail(saved_error::kOtherModel, ERROR_INVALID_DATA);
  }
  errorCode_ = contents->entryError;
  win32Error_ = 0;
  return true;
}

bool CSavedSettingsStore::Reload() {
  rows_.clear();
  rowEntries_.clear();
  SavedFileContents contents;
  const bool read = ReadFile(&contents);
  for (size_t at = 0; at < contents.entries.size(); ++at) {
    const SavedFileEntry& entry = contents.entries[at];
    if (!entry.deviceModeValid) continue;
    rowEntries_.push_back(at);
    SavedSettingEntry row{};
    CopyText(row.name, sizeof(row.name), entry.name);
    CopyText(row.comment, sizeof(row.comment), entry.comment);
    row.flags = entry.flags;
    row.size = sizeof(AnsiWorkingDevmode);
    rows_.push_back(row);
  }
  reload_ = false;
  return read;
}

BOOL CSavedSettingsStore::GetEntries(SavedSettingEntry** rows, unsigned* count) {
  bool ok = true;
  if (reload_) ok = Reload();
  if (rows != nullptr) *rows = rows_.empty() ? nullptr : rows_.data();
  if (count != nullptr) *count = static_cast<unsigned>(rows_.size());
  return ok ? TRUE : FALSE;
}

SavedSettingEntry* CSavedSettingsStore::FindEntry(const char* name) {
  if (name == nullptr) return nullptr;
  if (reload_) Reload();
  for (SavedSettingEntry& row : rows_) {
    if (SameName(row.name, name)) return &row;
  }
  return nullptr;
}

SavedSettingEntry* CSavedSettingsStore::FindEntryW(const WCHAR* name) {
  if (name == nullptr) return nullptr;
  char ansi[kSavedNameBytes] = {};
  WideToAnsi(ansi, name, sizeof(ansi));
  return FindEntry(ansi);
}

BOOL CSavedSettingsStore::ReadEntryDevmode(const char* name, AnsiWorkingDevmode* image, DWORD* layout,
                                           SavedSettingEntry* row) {
  if (name == nullptr || image == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  SavedFileContents contents;
  if (!ReadFile(&contents)) return FALSE;
  for (const SavedFileEntry& entry : contents.entries) {
    if (!SameName(entry.name, name)) continue;
    if (!entry.deviceModeValid) return Fail(saved_error::kDeviceMode, ERROR_INVALID_DATA);
    *image = entry.image;
    if (layout != nullptr) *layout = contents.layout;
    if (row != nullptr) {
      CopyText(row->comment, sizeof(row->comment), entry.comment);
      row->flags = entry.flags;
    }
    return TRUE;
  }
  return Fail(saved_error::kRead, ERROR_NOT_FOUND);
}

bool CSavedSettingsStore::CurrentEntries(std::vector<SavedFileEntry>* entries) {
  entries->clear();
  SavedFileContents contents;
  std::unique_ptr<ISettingsOptionFacts> temporary;
  const ISettingsOptionFacts* facts = nullptr;
  if (!ReadFile(&contents)) {
    // No file yet is an empty store; a file that cannot be read as this
    // model's is never overwritten.
    const bool missing = errorCode_ == saved_error::kOpen &&
                         (win32Error_ == ERROR_FILE_NOT_FOUND || win32Error_ == ERROR_PATH_NOT_FOUND);
    return missing;
  }
  if (contents.layout != kCurrentSettingsLayout) facts = FixupFacts(&temporary);
  for (SavedFileEntry& entry : contents.entries) {
    if (!entry.deviceModeValid) continue;
    // Settings of an older layout are brought up to date as they are
    // written again, since the file will say it holds the current layout.
    if (contents.layout != kCurrentSettingsLayout) FixUp(context_, facts, printer_, contents.layout, &entry.image);
    entries->push_back(entry);
  }
  return true;
}

bool CSavedSettingsStore::Rewrite(const std::vector<SavedFileEntry>& entries) {
  reload_ = true;
  CSavedSettingsWriter writer(ModelTextCut(context_, modeldata::kModelName).c_str(),
                              ModelTextCut(context_, modeldata::kPdlName).c_str(), kCurrentSettingsLayout);
  for (const SavedFileEntry& entry : entries) writer.AddEntry(entry.name, entry.comment, entry.flags, entry.image);
  const std::vector<uint8_t> bytes = writer.Finish();
  CReplacementFile out;
  if (const DWORD error = out.Open(path_, u"TRV", true)) return Fail(saved_error::kTempFile, error);
  if (!out.Write(bytes.data(), static_cast<DWORD>(bytes.size()))) return Fail(saved_error::kWrite, out.WriteError());
  if (const DWORD error = out.Commit()) return Fail(saved_error::kWrite, error);
  errorCode_ = saved_error::kNone;
  win32Error_ = 0;
  return true;
}

BOOL CSavedSettingsStore::LoadEntry(DEVMODEW* target, const SavedSettingEntry* row) {
  if (!IsWorkingShape(target) || row == nullptr) return Fail(saved_error::kDeviceMode, ERROR_INVALID_PARAMETER);
  AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored = *row;
  if (!ReadEntryDevmode(row->name, &image, &layout, &stored)) return FALSE;
  std::unique_ptr<WorkingDevmode> saved(new (std::nothrow) WorkingDevmode{});
  if (!saved) return Fail(saved_error::kRead, ERROR_NOT_ENOUGH_MEMORY);
  std::memset(saved.get(), 0, sizeof(*saved));
  DevmodeAToW(&image.dm, &saved->dm);
  std::unique_ptr<ISettingsOptionFacts> temporary;
  ApplyLayoutFixups(context_, FixupFacts(&temporary), printer_, saved.get(), layout);
  CopySavedSettings(saved.get(), AsWorking(target), (stored.flags & kKeepPaperFlag) != 0);
  return TRUE;
}

BOOL CSavedSettingsStore::AddOrReplaceEntry(const DEVMODEA* image, const SavedSettingEntry* row, BOOL putFirst) {
  if (row == nullptr || !IsImageOfThisDriver(image)) return Fail(saved_error::kDeviceMode, ERROR_INVALID_PARAMETER);
  std::vector<SavedFileEntry> entries;
  if (!CurrentEntries(&entries)) return FALSE;
  SavedFileEntry added;
  CopyText(added.name, sizeof(added.name), row->name);
  CopyText(added.comment, sizeof(added.comment), row->comment);
  added.flags = row->flags;
  added.deviceModeValid = true;
  std::memcpy(&added.image, image, sizeof(AnsiWorkingDevmode));
  std::vector<SavedFileEntry> written;
  if (putFirst) written.push_back(added);
  bool placed = putFirst != FALSE;
  for (const SavedFileEntry& entry : entries) {
    if (!SameName(entry.name, added.name)) {
      written.push_back(entry);
    } else if (!placed) {
      written.push_back(added);
      placed = true;
    }
  }
  if (!placed) written.push_back(added);
  return Rewrite(written) ? TRUE : FALSE;
}

BOOL CSavedSettingsStore::DeleteEntry(const char* name) {
  if (name == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  std::vector<SavedFileEntry> entries;
  if (!CurrentEntries(&entries)) return FALSE;
  std::erase_if(entries, [name](const SavedFileEntry& entry) { return SameName(entry.name, name); });
  return Rewrite(entries) ? TRUE : FALSE;
}

BOOL CSavedSettingsStore::DeleteAllEntries() {
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  GetEntries(&rows, &count);
  std::vector<std::string> names;
  for (unsigned i = 0; i < count; ++i) names.emplace_back(rows[i].name, BoundedLength(rows[i].name, kSavedNameBytes));
  BOOL all = TRUE;
  for (const std::string& name : names) {
    if (!DeleteEntry(name.c_str())) {
      all = FALSE;
      break;
    }
  }
  reload_ = true;
  return all;
}

BOOL CSavedSettingsStore::CopyEntryFrom(CSavedSettingsStore* source, const SavedSettingEntry* row,
                                        const SavedSettingEntry* replacement, BOOL putFirst) {
  if (source == nullptr || row == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored = *row;
  if (!source->ReadEntryDevmode(row->name, &image, &layout, &stored)) {
    return Fail(source->GetErrorCode(), source->GetWin32Error());
  }
  std::unique_ptr<ISettingsOptionFacts> temporary;
  FixUp(context_, FixupFacts(&temporary), printer_, layout, &image);
  return AddOrReplaceEntry(&image.dm, replacement != nullptr ? replacement : &stored, putFirst);
}

BOOL CSavedSettingsStore::UpgradeAllEntries() {
  SavedFileContents contents;
  if (!ReadFile(&contents)) return FALSE;
  if (contents.layout == kCurrentSettingsLayout) return TRUE;
  std::vector<SavedFileEntry> entries;
  if (!CurrentEntries(&entries)) return FALSE;
  return Rewrite(entries) ? TRUE : FALSE;
}

BOOL CSavedSettingsStore::ReadEntryDevmodeAt(unsigned row, AnsiWorkingDevmode* image, DWORD* layout,
                                             SavedSettingEntry* stored) {
  if (image == nullptr || stored == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  if (reload_) Reload();
  if (row >= rows_.size()) return Fail(saved_error::kRead, ERROR_NOT_FOUND);
  const SavedSettingEntry listed = rows_[row];
  const size_t at = rowEntries_[row];
  SavedFileContents contents;
  if (!ReadFile(&contents)) return FALSE;
  // The file may have changed since the rows were listed.
  if (at >= contents.entries.size() || !SameName(contents.entries[at].name, listed.name)) {
    reload_ = true;
    return Fail(saved_error::kRead, ERROR_NOT_FOUND);
  }
  const SavedFileEntry& entry = contents.entries[at];
  if (!entry.deviceModeValid) return Fail(saved_error::kDeviceMode, ERROR_INVALID_DATA);
  *image = entry.image;
  if (layout != nullptr) *layout = contents.layout;
  *stored = listed;
  CopyText(stored->comment, sizeof(stored->comment), entry.comment);
  stored->flags = entry.flags;
  return TRUE;
}

BOOL CSavedSettingsStore::LoadEntryAt(DEVMODEW* target, unsigned row) {
  if (!IsWorkingShape(target)) return Fail(saved_error::kDeviceMode, ERROR_INVALID_PARAMETER);
  AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored{};
  if (!ReadEntryDevmodeAt(row, &image, &layout, &stored)) return FALSE;
  std::unique_ptr<WorkingDevmode> saved(new (std::nothrow) WorkingDevmode{});
  if (!saved) return Fail(saved_error::kRead, ERROR_NOT_ENOUGH_MEMORY);
  std::memset(saved.get(), 0, sizeof(*saved));
  DevmodeAToW(&image.dm, &saved->dm);
  std::unique_ptr<ISettingsOptionFacts> temporary;
  ApplyLayoutFixups(context_, FixupFacts(&temporary), printer_, saved.get(), layout);
  CopySavedSettings(saved.get(), AsWorking(target), (stored.flags & kKeepPaperFlag) != 0);
  return TRUE;
}

BOOL CSavedSettingsStore::CopyEntryAt(CSavedSettingsStore* source, unsigned row, const SavedSettingEntry* replacement,
                                      BOOL putFirst) {
  if (source == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored{};
  if (!source->ReadEntryDevmodeAt(row, &image, &layout, &stored)) {
    return Fail(source->GetErrorCode(), source->GetWin32Error());
  }
  std::unique_ptr<ISettingsOptionFacts> temporary;
  FixUp(context_, FixupFacts(&temporary), printer_, layout, &image);
  return AddOrReplaceEntry(&image.dm, replacement != nullptr ? replacement : &stored, putFirst);
}

BOOL CSavedSettingsStore::ReplaceAllEntries(const DEVMODEA* image, const SavedSettingEntry* row) {
  if (row == nullptr || !IsImageOfThisDriver(image)) return Fail(saved_error::kDeviceMode, ERROR_INVALID_PARAMETER);
  // Only a missing file or one of this model's may be replaced.
  std::vector<SavedFileEntry> entries;
  if (!CurrentEntries(&entries)) return FALSE;
  SavedFileEntry only;
  CopyText(only.name, sizeof(only.name), row->name);
  CopyText(only.comment, sizeof(only.comment), row->comment);
  only.flags = row->flags;
  only.deviceModeValid = true;
  std::memcpy(&only.image, image, sizeof(AnsiWorkingDevmode));
  return Rewrite({only}) ? TRUE : FALSE;
}

BOOL CSavedSettingsStore::ReplaceAllEntriesFrom(CSavedSettingsStore* source, unsigned row) {
  if (source == nullptr) return Fail(saved_error::kRead, ERROR_INVALID_PARAMETER);
  AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored{};
  if (!source->ReadEntryDevmodeAt(row, &image, &layout, &stored)) {
    return Fail(source->GetErrorCode(), source->GetWin32Error());
  }
  std::unique_ptr<ISettingsOptionFacts> temporary;
  FixUp(context_, FixupFacts(&temporary), printer_, layout, &image);
  return ReplaceAllEntries(&image.dm, &stored);
}

BOOL CSavedSettingsStore::IsSameSettings(const DEVMODEW* a, const DEVMODEW* b, const SettingsComparison& comparison) {
  if (!IsWorkingShape(a) || !IsWorkingShape(b)) return FALSE;
  return CompareDevmodeSettings(AsWorking(a), AsWorking(b), nullptr, comparison) ? TRUE : FALSE;
}

void CSavedSettingsStore::ListSettingDifferences(const DEVMODEW* a, const DEVMODEW* b,
                                                 const SettingsComparison& comparison, ISettingDifferenceList* list) {
  if (!IsWorkingShape(a) || !IsWorkingShape(b) || list == nullptr) return;
  CompareDevmodeSettings(AsWorking(a), AsWorking(b), list, comparison);
}

}  // namespace uicore
