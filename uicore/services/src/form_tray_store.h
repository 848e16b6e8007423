// Which paper and media type are loaded in each input tray of a printer:
// the printer data value "FormTrayEx", a plain array of 16-byte entries
// (no header; count = size / 16, a remainder is ignored):
//
//   +0  u32  field mask, 7 when the driver stores an entry
//   +4  i16  tray id (a paper source id)
//   +6  i16  paper id loaded (0 any paper; 456 and up the user's papers)
//   +8  i16  media type loaded (0 any media)
//   +10      6 bytes, 0
//
// At most one entry per tray. The store keeps a private copy from Load
// until it is destroyed; only Save reaches the printer.
#pragma once

#include "installed_option_store.h"

#include <win/windows.h>

#include <cstdint>
#include <span>
#include <vector>

namespace uicore {

struct TrayAssignmentEntry {
  uint32_t fieldMask = 0;
  int16_t trayId = 0;
  int16_t paperId = 0;
  int16_t mediaType = 0;
  uint8_t reserved[6] = {};
};

inline constexpr size_t kTrayAssignmentSize = 16;
inline constexpr uint32_t kTrayAssignmentFields = 7;

// The entries of a stored value, in stored order; the bytes after the
// last whole entry are ignored.
std::vector<TrayAssignmentEntry> ParseTrayAssignments(const uint8_t* data, size_t size);
void EncodeTrayAssignment(const TrayAssignmentEntry& entry, uint8_t* out);

class CFormTrayExStore {
 public:
  // The printer handle is borrowed; no entries until Load.
  explicit CFormTrayExStore(HANDLE printer) : printer_(printer) {}
  ~CFormTrayExStore();
  CFormTrayExStore(const CFormTrayExStore&) = delete;
  CFormTrayExStore& operator=(const CFormTrayExStore&) = delete;

  // 1 when the value was read; without one the store is empty. User-paper
  // assignments whose paper the user has deleted become "any paper" (not
  // written back) unless `keepUserPapers`: a sheet that may save the
  // entries keeps the papers of other users as they are stored.
  int Load(bool keepUserPapers = false);
  // 1 when the entries were written; an empty store writes an empty value
  // (the trays have no papers any more).
  int Save();

  uint32_t GetCount() const { return count_; }
  TrayAssignmentEntry* GetEntries() const { return count_ ? entries_ : nullptr; }
  // The tray's entry; valid until the next SetEntry, Load or
  // RemoveUninstalledTrays. Callers may change its paper and media.
  TrayAssignmentEntry* FindEntry(int16_t trayId) const;
  // Replaces the tray's entry or appends one; 0 for NULL or without
  // memory (the store is unchanged then).
  int SetEntry(const TrayAssignmentEntry* entry);
  // Drops the entries of optional trays the printer has not installed;
  // standard trays stay. 0 for a NULL store.
  int RemoveUninstalledTrays(const CInstalledOptionStore* options);
  // The user's paper list of the printer's model decides which user
  // papers still exist; 1 when an entry was changed.
  int DropMissingCustomPapers();
  // The same against the ids of the user papers that exist.
  int DropMissingCustomPapers(std::span<const WORD> existingPaperIds);

 private:
  void Release();

  HANDLE printer_;
  TrayAssignmentEntry* entries_ = nullptr;  // GlobalAlloc'ed, owned
  uint32_t count_ = 0;
};

// Tells the directory service that the printer's settings changed
// (SetPrinter level 7, DSPRINT_UPDATE). 1 when the spooler took it.
int PublishPrinterUpdate(HANDLE printer);

}  // namespace uicore
