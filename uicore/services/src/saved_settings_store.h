// Named sets of printing settings, kept in one saved-settings file: the
// user's own (H51DPR.DAT in the model's user folder), a profile shipped
// with the driver, or a file the user imports from or exports to.
//
// Nothing is read before the first use. Row pointers are valid until the
// next call that changes the file or reloads the rows. Reading never
// changes the file: a file of the older format is read as it is and
// written in the current format by the first change (or by
// UpgradeAllEntries). Every change writes the whole file anew beside the
// old one and puts it in place only when all of it was written.
//
// Failures return 0 (or NULL) and leave a code (saved_error) and the
// Win32 error of the failing call.
#pragma once

#include "saved_settings_file.h"
#include "working_devmode.h"

#include <uicore/model_context.h>

#include <win/types.h>

#include <memory>
#include <string>
#include <vector>

namespace uicore {

class ISettingsOptionFacts;
class ISettingDifferenceList;
struct SettingsComparison;

// One row of the store, as the page lists it.
struct SavedSettingEntry {
  char name[kSavedNameBytes];
  char comment[kSavedCommentBytes];
  DWORD flags;  // kKeepPaperFlag
  DWORD size;   // of the device-mode image, 1256
};

class CSavedSettingsStore {
 public:
  // The context names the model the file must belong to; it must outlive
  // the store.
  CSavedSettingsStore(const ModelContext* context, const WCHAR* path);

  // Used by the layout fix-ups only; both may stay NULL. Without facts the
  // printer's installed options answer when a printer is set; with
  // neither the duplex and collation choices are left as stored.
  void SetPrinter(HANDLE printer) { printer_ = printer; }
  void SetOptionFacts(const ISettingsOptionFacts* facts) { facts_ = facts; }

  BOOL GetEntries(SavedSettingEntry** rows, unsigned* count);
  // Case-insensitive.
  SavedSettingEntry* FindEntry(const char* name);
  SavedSettingEntry* FindEntryW(const WCHAR* name);

  // Applies the saved settings of a row to a WorkingDevmode.
  BOOL LoadEntry(DEVMODEW* target, const SavedSettingEntry* row);
  // Stores an image (156 + 1100 bytes) under the row's name, comment and
  // flags: in place of an entry of that name, else at the end; with
  // putFirst at the front.
  BOOL AddOrReplaceEntry(const DEVMODEA* image, const SavedSettingEntry* row, BOOL putFirst);
  // Deleting a name that is not there writes the same entries again.
  BOOL DeleteEntry(const char* name);
  BOOL DeleteAllEntries();
  // Copies a row of another store in here (first when putFirst), under
  // `replacement`'s name, comment and flags when given. The source file is
  // never changed.
  BOOL CopyEntryFrom(CSavedSettingsStore* source, const SavedSettingEntry* row, const SavedSettingEntry* replacement,
                     BOOL putFirst);
  // Rewrites every entry of an older layout in the current layout.
  BOOL UpgradeAllEntries();

  // The same by a row's position in GetEntries, so that rows of the same
  // name each keep their own settings. The row must still be the one
  // listed (same name at the same place) or the call fails.
  BOOL LoadEntryAt(DEVMODEW* target, unsigned row);
  BOOL CopyEntryAt(CSavedSettingsStore* source, unsigned row, const SavedSettingEntry* replacement, BOOL putFirst);
  // Makes the file hold this one entry, written in one step. A file that
  // exists but is not a saved-settings file of this model is refused and
  // left as it is.
  BOOL ReplaceAllEntries(const DEVMODEA* image, const SavedSettingEntry* row);
  // The same with the row at a position of another store, its name kept.
  BOOL ReplaceAllEntriesFrom(CSavedSettingsStore* source, unsigned row);
  // The file's entry of the row at this position, as ReadEntryDevmode.
  BOOL ReadEntryDevmodeAt(unsigned row, modeldata::AnsiWorkingDevmode* image, DWORD* layout,
                          SavedSettingEntry* stored);

  // Whether two device modes hold the same settings, and the lines that
  // name the settings of a that differ from b.
  static BOOL IsSameSettings(const DEVMODEW* a, const DEVMODEW* b, const SettingsComparison& comparison);
  static void ListSettingDifferences(const DEVMODEW* a, const DEVMODEW* b, const SettingsComparison& comparison,
                                     ISettingDifferenceList* list);

  // The stored image of an entry (by name) and the file's settings layout.
  BOOL ReadEntryDevmode(const char* name, modeldata::AnsiWorkingDevmode* image, DWORD* layout,
                        SavedSettingEntry* row = nullptr);

  DWORD GetErrorCode() const { return errorCode_; }
  DWORD GetWin32Error() const { return win32Error_; }
  const std::u16string& GetPath() const { return path_; }

 private:
  // The file's contents when it can be read and belongs to the model.
  bool ReadFile(SavedFileContents* contents);
  bool Reload();
  bool IsThisModel(const SavedFileContents& contents) const;
  // Writes the entries given, in order, as the new file.
  bool Rewrite(const std::vector<SavedFileEntry>& entries);
  // The entries of the file as they are to be written again: valid device
  // modes only, in the current layout.
  bool CurrentEntries(std::vector<SavedFileEntry>* entries);
  BOOL Fail(DWORD code, DWORD win32);
  // The facts the fix-ups use: the ones set, or ones of the printer's
  // installed options kept in *temporary; NULL when there are neither.
  const ISettingsOptionFacts* FixupFacts(std::unique_ptr<ISettingsOptionFacts>* temporary) const;

  const ModelContext* context_;
  std::u16string path_;
  HANDLE printer_ = nullptr;
  const ISettingsOptionFacts* facts_ = nullptr;
  bool reload_ = true;
  std::vector<SavedSettingEntry> rows_;
  std::vector<size_t> rowEntries_;  // the file entry of each row
  DWORD errorCode_ = 0;
  DWORD win32Error_ = 0;
};

}  // namespace uicore
