// The optional units a printer has installed (duplex unit, paper trays,
// finishers, output bins, hard disk, memory, department code), kept per
// printer in its printer data and merged over the model's defaults.
//
// The printer data value "InstallOption" is a plain array of 16-byte
// entries (layout below, little-endian); "InstallOptionSize" holds its
// byte size. Models whose driver flags offer it also keep a one-byte
// "ChangePaperTray" setting with "ChangePaperTraySize" (1).
#pragma once

#include <uicore/model_context.h>

#include <win/windows.h>

#include <cstddef>
#include <cstdint>

namespace uicore {

// Groups: the model data item id of the unit kind.
namespace option_group {
inline constexpr short kDuplexUnit = 25;
inline constexpr short kTrays = 26;
inline constexpr short kFinishers = 27;
inline constexpr short kPunchUnits = 32;
inline constexpr short kFinishingModes = 33;
inline constexpr short kOutputBins = 34;
inline constexpr short kHardDisk = 35;
inline constexpr short kMemory = 36;
inline constexpr short kDeptCode = 63;
}  // namespace option_group

// The finisher entry that stands for "no finisher installed".
inline constexpr short kNoFinisherId = 99;

// One unit. In memory only; the printer data holds it in the stored form
// (see EncodeEntry / DecodeEntry).
struct InstalledOptionEntry {
  int16_t group = 0;     // +0
  int16_t optionId = 0;  // +2: source id (trays), module id (memory), finisher id ...
  int16_t kind = 0;      // +4: for trays the source group that holds the tray
  int16_t word6 = 0;     // +6: the model's defaults record word +4
  uint32_t value = 0;    // +8: bit 0 installed; finishers 0x10000 punch, 0x20000 stapler
  uint32_t configurable = 0;  // +12: 1 when the user or the device may change the value
};

inline constexpr size_t kStoredEntrySize = 16;
inline constexpr uint32_t kFinisherHasPunch = 0x10000;
inline constexpr uint32_t kFinisherHasStapler = 0x20000;

void EncodeEntry(const InstalledOptionEntry& entry, uint8_t* out);
InstalledOptionEntry DecodeEntry(const uint8_t* in);

// Takes the stored values of a printer's "InstallOption" value into the
// entries: each stored entry sets the value of the configurable entry of
// the same group and option id; units the model does not list are
// ignored. A value whose size is not a whole number of entries lies about
// its count and is refused whole (false, nothing changed).
bool MergeStoredOptions(InstalledOptionEntry* entries, uint32_t count, const uint8_t* stored, size_t size);

// Builds the entries of the model's defaults merged with the printer's
// stored values (printer NULL: the defaults alone). Out NULL: a size query,
// *size = the bytes needed. With out (at least *size bytes): the entries
// and *count. 13 without context, size or count; 127 without the model
// library's query; 122 when a buffer cannot be had; else the model
// query's code.
DWORD LoadInstallOptions(HANDLE printer, InstalledOptionEntry* out, uint32_t* size, uint32_t* count,
                         const ModelContext* context);

// Writes "InstallOptionSize" and then "InstallOption" (one write of the
// whole array); 13 for a NULL array, else the Win32 code of the writes.
DWORD SaveInstallOptions(HANDLE printer, const InstalledOptionEntry* entries, uint32_t count,
                         const ModelContext* context);

InstalledOptionEntry* FindEntryInArray(InstalledOptionEntry* entries, uint32_t count, short group, short id);

// After `installed` (a memory module) was installed: when the memory
// counted with the model's base exceeds its limit, the other installed
// modules are taken out, in array order, until it fits. 1.
int EnforceMemoryLimit(InstalledOptionEntry* entries, uint32_t count, InstalledOptionEntry* installed,
                       const ModelContext* context);

// The entries of one printer in memory. The printer handle and the model
// context are borrowed and must outlive the store.
class CInstalledOptionStore {
 public:
  // Loads the printer's entries at once (printer NULL: the defaults).
  CInstalledOptionStore(HANDLE printer, const ModelContext* context);
  ~CInstalledOptionStore();
  CInstalledOptionStore(const CInstalledOptionStore&) = delete;
  CInstalledOptionStore& operator=(const CInstalledOptionStore&) = delete;

  // 1 when the entries were built; else the store is empty.
  int Load();
  // The model's defaults only, as for a new printer.
  int LoadDefaults();
  // 1 when "InstallOption" was written.
  int Save();

  uint32_t GetCount() const { return count_; }
  InstalledOptionEntry* GetEntries() const { return count_ ? entries_ : nullptr; }
  const ModelContext* GetContext() const { return context_; }
  HANDLE GetPrinter() const { return printer_; }

  uint32_t CountEntries(short group, short kind) const;    // kind -1: any
  uint32_t CountInstalled(short group, short kind) const;  // value non-zero
  InstalledOptionEntry* GetNth(short group, short n) const;  // 1-based
  InstalledOptionEntry* FindOption(short group, short id) const;
  InstalledOptionEntry* FindEntry(short group, short id) const;
  InstalledOptionEntry* FindByKind(short group, short kind, short n) const;
  // Looks through the group from its `start`-th entry on (1-based; 0 is
  // taken as 1) and answers the first one that is installed (value not 0).
  InstalledOptionEntry* FindInstalled(short group, WORD start) const;
  int SetValue(short group, short n, uint32_t value);
  void ClearGroup(short group);

  void SetChangePaperTray(DWORD value);
  DWORD GetChangePaperTray() const { return changePaperTray_; }
  bool SupportsChangePaperTray() const { return changePaperTraySupported_; }

 private:
  int Build(HANDLE printer);
  void Release();

  HANDLE printer_;
  const ModelContext* context_;
  InstalledOptionEntry* entries_ = nullptr;  // GlobalAlloc'ed, owned
  uint32_t count_ = 0;
  DWORD changePaperTray_ = 1;
  DWORD changePaperTrayDefault_ = 1;
  bool changePaperTraySupported_ = false;
};

}  // namespace uicore
