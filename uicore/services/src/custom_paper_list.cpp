#include "custom_paper_list.h"

#include "replacement_file.h"
#include "text_convert.h"
#include "user_folder.h"

#include <win/windows.h>

#include <algorithm>
#include <memory>

namespace uicore {
namespace {

constexpr size_t kMaxItems = 0xFFFF;

// The whole file, when it can be opened and is not larger than a paper
// file can be.
bool ReadWholeFile(const std::u16string& path, std::vector<uint8_t>* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  bool ok = size != INVALID_FILE_SIZE && size <= kMaxCustomPaperFileBytes;
  if (ok) {
    bytes->assign(size, 0);
    DWORD read = 0;
    ok = size == 0 || (ReadFile(file, bytes->data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

void CCustomPaperList::SetFolder(const WCHAR* folder) {
  path_.clear();
  if (folder == nullptr || folder[0] == 0) return;
  path_ = folder;
  if (path_.back() != u'\\') path_ += u'\\';
  path_ += kCustomPaperFileName;
}

void CCustomPaperList::SetFolderForModel(const ModelContext* context) {
  const std::u16string folder = PerUserFolderOf(context);
  SetFolder(folder.c_str());
}

int CCustomPaperList::Load() {
  items_.clear();
  nextId_ = 0;
  if (path_.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path_, &bytes)) return 0;
  CustomPaperFile file;
  if (!ParseCustomPaperFile(bytes.data(), bytes.size(), &file)) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  items_ = std::move(file.items);
  nextId_ = file.nextId;
  return 1;
}

int CCustomPaperList::Save() {
  if (path_.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  CustomPaperFile file;
  file.nextId = nextId_;
  file.items = items_;
  const std::vector<uint8_t> bytes = SerializeCustomPaperFile(file);
  CReplacementFile out;
  DWORD error = out.Open(path_, u"UDP", true);
  if (error == 0 && !out.Write(bytes.data(), static_cast<DWORD>(bytes.size()))) error = out.WriteError();
  if (error == 0) error = out.Commit();
  if (error != 0) {
    SetLastError(error);
    return 0;
  }
  return 1;
}

const CustomPaperItem* CCustomPaperList::GetItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

int CCustomPaperList::Add(const CustomPaperItem& item, WORD* id) {
  if (items_.size() >= kMaxItems) return 0;
  const WORD newId = NextId();
  if (newId == 0) return 0;
  CustomPaperItem copy = item;
  copy.paperId = static_cast<int16_t>(newId);
  items_.push_back(copy);
  if (id != nullptr) *id = newId;
  return 1;
}

int CCustomPaperList::Remove(int index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return 0;
  items_.erase(items_.begin() + index);
  return 1;
}

int CCustomPaperList::Replace(int index, const CustomPaperItem& item) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return 0;
  const int16_t id = items_[static_cast<size_t>(index)].paperId;
  items_[static_cast<size_t>(index)] = item;
  items_[static_cast<size_t>(index)].paperId = id;
  return 1;
}

const CustomPaperItem* CCustomPaperList::FindByName(const WCHAR* name) const {
  if (name == nullptr) return nullptr;
  char ansi[kCustomPaperNameBytes] = {};
  WideToAnsi(ansi, name, sizeof(ansi));
  for (const CustomPaperItem& item : items_) {
    char stored[kCustomPaperNameBytes + 1] = {};
    std::copy(item.name, item.name + kCustomPaperNameBytes, stored);
    if (lstrcmpiA(stored, ansi) == 0) return &item;
  }
  return nullptr;
}

const CustomPaperItem* CCustomPaperList::FindById(WORD id) const {
  for (const CustomPaperItem& item : items_) {
    if (static_cast<WORD>(item.paperId) == id) return &item;
  }
  return nullptr;
}

int CCustomPaperList::GetSize(WORD id, short* width, short* length) const {
  if (width == nullptr || length == nullptr) return 0;
  const CustomPaperItem* item = FindById(id);
  if (item == nullptr) return 0;
  *width = item->width;
  *length = item->length;
  return 1;
}

WORD CCustomPaperList::NextId() {
  std::vector<bool> used(kLastCustomPaperCounter + 1, false);
  for (const CustomPaperItem& item : items_) {
    const WORD id = static_cast<WORD>(item.paperId);
    if (id <= kLastCustomPaperCounter) used[id] = true;
  }
  if (nextId_ < kFirstCustomPaperId) nextId_ = kFirstCustomPaperId;
  // Counting up skips ids that papers of the file already use, so a file
  // whose counter lags behind its papers never gives an id twice.
  while (nextId_ < kLastCustomPaperCounter) {
    const WORD id = nextId_++;
    if (!used[id]) return id;
  }
  nextId_ = kLastCustomPaperCounter;
  for (WORD id = kFirstCustomPaperId; id < kLastCustomPaperCounter; ++id) {
    if (!used[id]) return id;
  }
  return 0;
}

std::vector<WORD> CCustomPaperList::ListIds() const {
  std::vector<WORD> ids;
  ids.reserve(items_.size());
  for (const CustomPaperItem& item : items_) ids.push_back(static_cast<WORD>(item.paperId));
  return ids;
}

}  // namespace uicore
