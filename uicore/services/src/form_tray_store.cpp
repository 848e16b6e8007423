#include "form_tray_store.h"

#include "custom_paper_list.h"
#include "printer_model.h"

#include <modeldata/le.h>

#include <algorithm>
#include <cstring>

namespace uicore {
namespace {

using modeldata::load_u16;
using modeldata::load_u32;
using modeldata::store_u16;
using modeldata::store_u32;

constexpr char16_t kFormTrayExValue[] = u"FormTrayEx";
constexpr int16_t kFirstUserPaper = 456;

static_assert(sizeof(TrayAssignmentEntry) == kTrayAssignmentSize, "the array holds whole stored entries");

TrayAssignmentEntry DecodeTrayAssignment(const uint8_t* in) {
  TrayAssignmentEntry e;
  e.fieldMask = load_u32(in + 0);
  e.trayId = static_cast<int16_t>(load_u16(in + 4));
  e.paperId = static_cast<int16_t>(load_u16(in + 6));
  e.mediaType = static_cast<int16_t>(load_u16(in + 8));
  std::memcpy(e.reserved, in + 10, sizeof(e.reserved));
  return e;
}

}  // namespace

std::vector<TrayAssignmentEntry> ParseTrayAssignments(const uint8_t* data, size_t size) {
  std::vector<TrayAssignmentEntry> entries;
  if (data == nullptr) return entries;
  for (size_t at = 0; at + kTrayAssignmentSize <= size; at += kTrayAssignmentSize) {
    entries.push_back(DecodeTrayAssignment(data + at));
  }
  return entries;
}

void EncodeTrayAssignment(const TrayAssignmentEntry& entry, uint8_t* out) {
  store_u32(out + 0, entry.fieldMask);
  store_u16(out + 4, static_cast<uint16_t>(entry.trayId));
  store_u16(out + 6, static_cast<uint16_t>(entry.paperId));
  store_u16(out + 8, static_cast<uint16_t>(entry.mediaType));
  std::memcpy(out + 10, entry.reserved, sizeof(entry.reserved));
}

CFormTrayExStore::~CFormTrayExStore() { Release(); }

void CFormTrayExStore::Release() {
  if (entries_ != nullptr) GlobalFree(entries_);
  entries_ = nullptr;
  count_ = 0;
}

int CFormTrayExStore::Load(bool keepUserPapers) {
  Release();
  int loaded = 0;
  DWORD type = 0;
  DWORD needed = 0;
  if (GetPrinterDataW(printer_, kFormTrayExValue, &type, nullptr, 0, &needed) == ERROR_MORE_DATA && needed != 0) {
    std::vector<uint8_t> bytes(needed);
    DWORD read = 0;
    if (GetPrinterDataW(printer_, kFormTrayExValue, &type, bytes.data(), needed, &read) == ERROR_SUCCESS &&
        read <= needed) {
      const std::vector<TrayAssignmentEntry> parsed = ParseTrayAssignments(bytes.data(), read);
      if (!parsed.empty()) {
        entries_ = static_cast<TrayAssignmentEntry*>(GlobalAlloc(GPTR, parsed.size() * kTrayAssignmentSize));
      }
      if (entries_ != nullptr) {
        std::copy(parsed.begin(), parsed.end(), entries_);
        count_ = static_cast<uint32_t>(parsed.size());
      }
      loaded = entries_ != nullptr || parsed.empty() ? 1 : 0;
    }
  }
  if (!keepUserPapers) DropMissingCustomPapers();
  return loaded;
}

int CFormTrayExStore::Save() {
  const uint32_t count = entries_ != nullptr ? count_ : 0;
  std::vector<uint8_t> bytes(size_t{count} * kTrayAssignmentSize);
  for (uint32_t i = 0; i < count; ++i) EncodeTrayAssignment(entries_[i], bytes.data() + i * kTrayAssignmentSize);
  return SetPrinterDataW(printer_, kFormTrayExValue, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())) ==
                 ERROR_SUCCESS
             ? 1
             : 0;
}

TrayAssignmentEntry* CFormTrayExStore::FindEntry(int16_t trayId) const {
  for (uint32_t i = 0; entries_ != nullptr && i < count_; ++i) {
    if (entries_[i].trayId == trayId) return &entries_[i];
  }
  return nullptr;
}

int CFormTrayExStore::SetEntry(const TrayAssignmentEntry* entry) {
  if (entry == nullptr) return 0;
  TrayAssignmentEntry* stored = FindEntry(entry->trayId);
  if (stored == nullptr) {
    auto* grown = static_cast<TrayAssignmentEntry*>(GlobalAlloc(GPTR, (size_t{count_} + 1) * kTrayAssignmentSize));
    if (grown == nullptr) return 0;
    if (entries_ != nullptr) std::copy(entries_, entries_ + count_, grown);
    if (entries_ != nullptr) GlobalFree(entries_);
    entries_ = grown;
    stored = &entries_[count_++];
  }
  *stored = *entry;
  stored->fieldMask = kTrayAssignmentFields;
  return 1;
}

int CFormTrayExStore::RemoveUninstalledTrays(const CInstalledOptionStore* options) {
  if (options == nullptr) return 0;
  for (uint32_t i = count_; i-- > 0;) {
    const InstalledOptionEntry* tray = options->FindEntry(option_group::kTrays, entries_[i].trayId);
    if (tray == nullptr || tray->value != 0) continue;
    std::copy(entries_ + i + 1, entries_ + count_, entries_ + i);
    --count_;
  }
  return 1;
}

int CFormTrayExStore::DropMissingCustomPapers(std::span<const WORD> existingPaperIds) {
  int changed = 0;
  for (uint32_t i = 0; entries_ != nullptr && i < count_; ++i) {
    TrayAssignmentEntry& e = entries_[i];
    if (e.paperId < kFirstUserPaper) continue;
    if (std::find(existingPaperIds.begin(), existingPaperIds.end(), static_cast<WORD>(e.paperId)) !=
        existingPaperIds.end()) {
      continue;
    }
    e.paperId = 0;
    changed = 1;
  }
  return changed;
}

int CFormTrayExStore::DropMissingCustomPapers() {
  if (entries_ == nullptr || count_ == 0) return 0;
  const PrinterModel model(printer_);
  if (!model.HasImage() || !model.HasLibrary()) return 0;
  // A user without a readable paper list has no user papers: every
  // assignment of one becomes "any paper".
  CCustomPaperList papers;
  papers.SetFolderForModel(model.Context());
  papers.Load();
  return DropMissingCustomPapers(papers.ListIds());
}

int PublishPrinterUpdate(HANDLE printer) {
  PRINTER_INFO_7W info{};
  info.pszObjectGUID = nullptr;
  info.dwAction = DSPRINT_UPDATE;
  return SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&info), 0) ? 1 : 0;
}

}  // namespace uicore
