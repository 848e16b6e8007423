// The availability and size questions of the installed-options map.
#include "installed_options_map.h"
#include "installed_option_store.h"

#include "model_record_list.h"
#include "text_convert.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cstring>

namespace uicore {
namespace {

constexpr DWORD kOptional = 0x1;
constexpr DWORD kStandard = 0x2;
constexpr WORD kManualSource = 4;
constexpr WORD kSourceGroup5 = 5;
// Duplex unit flags.
constexpr DWORD kPrimaryDuplex = 0x3;
constexpr DWORD kSecondaryDuplex = 0xC;
constexpr DWORD kDuplexExtraSwitch = 0x10;
constexpr DWORD kDuplexMargin = 0x100;
constexpr int kDefaultMarginLimitInch100 = 200;
constexpr int kDefaultMarginLimitMm10 = 500;

struct OfferRecord {  // kind 1 of the collation and job-type items
  uint32_t flags;
  uint32_t requirements;
};

struct BookletRecord {  // item 29 kind 1
  uint32_t flags;
  uint32_t sortBits;
  uint32_t needs;  // bits 0-1: a duplex method, bit 2: N-up
  uint32_t requirements;
};

bool Offered(const ModelContext* c, WORD item, OfferRecord* out) {
  return ReadFirstRecord(c, item, 0, 1, out) && (out->flags & 0x1);
}

// Sums sizes in 64 bits and caps them to the dword the answer holds.
DWORD Capped(uint64_t total) { return static_cast<DWORD>(std::min<uint64_t>(total, 0xFFFFFFFFu)); }

}  // namespace

CInstalledOptionsMap::CInstalledOptionsMap(const ModelContext* context, CInstalledOptionStore* store) {
  Init(context, store);
}

void CInstalledOptionsMap::Init(const ModelContext* context, CInstalledOptionStore* store) {
  context_ = context;
  store_ = store;
}

bool CInstalledOptionsMap::EntryInstalled(short group, short id) const {
  const InstalledOptionEntry* e = store_ != nullptr ? store_->FindEntry(group, id) : nullptr;
  return e != nullptr && e->value != 0;
}

bool CInstalledOptionsMap::IsDuplexUnitAvailable() const {
  modeldata::DuplexUnitRecord unit{};
  if (!ReadFirstRecord(context_, modeldata::kDuplexUnit, 0, 1, &unit)) return false;
  const bool installed = store_ != nullptr && store_->CountInstalled(option_group::kDuplexUnit, -1) > 0;
  return ((unit.flags & kOptional) && installed) || (unit.flags & kStandard);
}

bool CInstalledOptionsMap::IsFinisherAvailable() const {
  for (const auto& f : FetchRecords<modeldata::FinisherRecord>(context_, modeldata::kFinishers, 0, 1)) {
    if (f.id == kNoFinisherId) continue;
    const InstalledOptionEntry* e =
        store_ != nullptr ? store_->FindEntry(option_group::kFinishers, static_cast<short>(f.id)) : nullptr;
    if (((f.value2 & kOptional) && e != nullptr && (e->value & 0x1)) || (f.value2 & kStandard)) return true;
  }
  return false;
}

bool CInstalledOptionsMap::IsHardDiskAvailable() const {
  const bool installed = store_ != nullptr && store_->CountInstalled(option_group::kHardDisk, -1) > 0;
  for (const auto& d : FetchRecords<modeldata::HardDiskOptionRecord>(context_, modeldata::kHardDisk, 0, 2)) {
    if (((d.a & kOptional) && installed) || (d.a & kStandard)) return true;
  }
  return false;
}

bool CInstalledOptionsMap::IsMemoryModuleAvailable() const {
  const bool installed = store_ != nullptr && store_->CountInstalled(option_group::kMemory, -1) > 0;
  for (const auto& m : FetchRecords<modeldata::MemoryModuleRecord>(context_, modeldata::kMemoryModules, 0, 2)) {
    if (((m.b & kOptional) && installed) || (m.b & kStandard)) return true;
  }
  return false;
}

DWORD CInstalledOptionsMap::GetHardDiskSize() const {
  DWORD base = 0;
  ReadFirstDword(context_, modeldata::kHardDisk, 1, &base);
  uint64_t total = base;
  for (const auto& d : FetchRecords<modeldata::HardDiskOptionRecord>(context_, modeldata::kHardDisk, 0, 2)) {
    const bool counted = ((d.a & kOptional) && EntryInstalled(option_group::kHardDisk, static_cast<short>(d.id))) ||
                         (d.a & kStandard);
    if (counted) total += d.b;
  }
  return Capped(total);
}

DWORD CInstalledOptionsMap::GetStandardMemorySize() const {
  modeldata::MemoryInfoRecord info{};
  ReadFirstRecord(context_, modeldata::kMemoryModules, 0, 1, &info);
  uint64_t total = info.values[0];
  for (const auto& m : FetchRecords<modeldata::MemoryModuleRecord>(context_, modeldata::kMemoryModules, 0, 2)) {
    if ((m.b & 0x3) == kStandard) total += m.a;
  }
  return Capped(total);
}

DWORD CInstalledOptionsMap::GetExpandedMemorySize() const {
  modeldata::MemoryInfoRecord info{};
  return ReadFirstRecord(context_, modeldata::kMemoryModules, 0, 1, &info) ? info.values[3] : 0;
}

DWORD CInstalledOptionsMap::GetInstalledMemorySize() const {
  modeldata::MemoryInfoRecord info{};
  ReadFirstRecord(context_, modeldata::kMemoryModules, 0, 1, &info);
  uint64_t total = info.values[0];
  for (const auto& m : FetchRecords<modeldata::MemoryModuleRecord>(context_, modeldata::kMemoryModules, 0, 2)) {
    const bool counted = ((m.b & kOptional) && EntryInstalled(option_group::kMemory, static_cast<short>(m.id))) ||
                         (m.b & kStandard);
    if (counted) total += m.a;
  }
  return Capped(total);
}

bool CInstalledOptionsMap::MeetsRequirements(DWORD mask, const RequirementMinimums* minimums) const {
  const DWORD flags = minimums != nullptr ? minimums->flags : 0;
  if ((mask & requirement::kDuplexUnit) && !IsDuplexUnitAvailable()) return false;
  if (mask & requirement::kHardDisk) {
    const bool ok = (flags & 0x1) ? GetHardDiskSize() >= minimums->hardDisk : IsHardDiskAvailable();
    if (!ok) return false;
  }
  if (mask & requirement::kMemory) {
    const bool ok = (flags & 0x2) ? GetInstalledMemorySize() >= minimums->memory : IsMemoryModuleAvailable();
    if (!ok) return false;
  }
  if ((mask & requirement::kFinisher) && !IsFinisherAvailable()) return false;
  return true;
}

bool CInstalledOptionsMap::HasPrimaryDuplex() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDuplexUnit, 1, &flags) && (flags & kPrimaryDuplex);
}

bool CInstalledOptionsMap::HasSecondaryDuplex() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDuplexUnit, 1, &flags) && (flags & kSecondaryDuplex);
}

bool CInstalledOptionsMap::IsPrimaryDuplexAvailable() const {
  modeldata::DuplexUnitRecord unit{};
  if (!ReadFirstRecord(context_, modeldata::kDuplexUnit, 0, 1, &unit) || !(unit.flags & kPrimaryDuplex)) return false;
  // A memory minimum of 0 means none: the memory unit itself is asked then.
  const RequirementMinimums minimums{unit.values[2] != 0 ? 0x2u : 0u, unit.values[2], 0};
  return MeetsRequirements(unit.values[0], &minimums);
}

bool CInstalledOptionsMap::IsSecondaryDuplexAvailable() const {
  modeldata::DuplexUnitRecord unit{};
  if (!ReadFirstRecord(context_, modeldata::kDuplexUnit, 0, 1, &unit) || !(unit.flags & kSecondaryDuplex)) {
    return false;
  }
  const RequirementMinimums minimums{unit.values[3] != 0 ? 0x2u : 0u, unit.values[3], 0};
  return MeetsRequirements(unit.values[1], &minimums);
}

bool CInstalledOptionsMap::IsNupSupported() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kNupSupport, 1, &flags) && (flags & 0x1);
}

bool CInstalledOptionsMap::IsBookletAvailable() const {
  BookletRecord booklet{};
  if (!ReadFirstRecord(context_, modeldata::kBookletSupport, 0, 1, &booklet) || !(booklet.flags & 0x1)) return false;
  if ((booklet.needs & 0x3) && !IsPrimaryDuplexAvailable() && !IsSecondaryDuplexAvailable()) return false;
  if ((booklet.needs & 0x4) && !IsNupSupported()) return false;
  return MeetsRequirements(booklet.requirements, nullptr);
}

bool CInstalledOptionsMap::IsCollateAvailable() const {
  OfferRecord collate{};
  return Offered(context_, modeldata::kCollateSupport, &collate) && MeetsRequirements(collate.requirements, nullptr);
}

bool CInstalledOptionsMap::IsJobTypeAvailable(WORD jobType) const {
  static constexpr WORD kItems[] = {0, modeldata::kJobMode1, modeldata::kJobMode2, modeldata::kJobMode3,
                                    modeldata::kJobMode4, modeldata::kJobMode5};
  if (jobType < 1 || jobType > 5) return false;
  OfferRecord mode{};
  return Offered(context_, kItems[jobType], &mode) && MeetsRequirements(mode.requirements, nullptr);
}

bool CInstalledOptionsMap::IsJobType1Available() const { return IsJobTypeAvailable(1); }
bool CInstalledOptionsMap::IsJobType2Available() const { return IsJobTypeAvailable(2); }
bool CInstalledOptionsMap::IsJobType3Available() const { return IsJobTypeAvailable(3); }
bool CInstalledOptionsMap::IsJobType4Available() const { return IsJobTypeAvailable(4); }
bool CInstalledOptionsMap::IsJobType5Available() const { return IsJobTypeAvailable(5); }

bool CInstalledOptionsMap::IsPaperSourceAvailable(WORD source) const {
  for (const auto& s : FetchRecords<modeldata::IdAndNameId>(context_, modeldata::kPaperSources, 0, 1)) {
    if (s.id == source) return true;
  }
  return EntryInstalled(option_group::kTrays, static_cast<short>(source));
}

bool CInstalledOptionsMap::HasManualFeedSource() const {
  for (const auto& s : FetchRecords<modeldata::IdAndNameId>(context_, modeldata::kPaperSources, 0, 1)) {
    if (s.id == kManualSource) return true;
  }
  return false;
}

bool CInstalledOptionsMap::HasSourceGroup5() const {
  for (const auto& g : FetchRecords<modeldata::TrayGroupRecord>(context_, modeldata::kSourceGroups, 0, 2)) {
    if (g.id == kSourceGroup5) return true;
  }
  return false;
}

bool CInstalledOptionsMap::HasOptionalPunchUnit() const {
  for (const auto& u : FetchRecords<modeldata::FinisherUnitRecord>(context_, modeldata::kFinishers, 0, 3)) {
    if (u.punchWord == 0 || u.punchWord == 2) return true;
  }
  return false;
}

bool CInstalledOptionsMap::HasOptionalStapler() const {
  for (const auto& u : FetchRecords<modeldata::FinisherUnitRecord>(context_, modeldata::kFinishers, 0, 3)) {
    if (u.staplerWord == 0) return true;
  }
  return false;
}

bool CInstalledOptionsMap::HasOptionalOutputBin() const {
  for (const auto& b : FetchRecords<modeldata::OutputBinDetailRecord>(context_, modeldata::kOutputBins, 0, 3)) {
    const uint8_t at8 = static_cast<uint8_t>(b.tail[0]);
    const uint8_t at20 = static_cast<uint8_t>(b.headWords[0]);
    if ((at8 & 0x1) && (at20 & 0x6)) return true;
  }
  return false;
}

bool CInstalledOptionsMap::IsOptionGroupConfigurable(short group) const {
  for (const auto& d : FetchRecords<modeldata::InstalledOptionEntry>(context_, modeldata::kInstalledOptionDefaults,
                                                                       static_cast<WORD>(group), 2)) {
    if (d.itemId == static_cast<WORD>(group) && (d.value & 0x1)) return true;
  }
  return false;
}

bool CInstalledOptionsMap::IsOptionGroupPresent(short group) const {
  for (const auto& d : FetchRecords<modeldata::InstalledOptionEntry>(context_, modeldata::kInstalledOptionDefaults,
                                                                       static_cast<WORD>(group), 2)) {
    if (d.itemId == static_cast<WORD>(group) && (d.value & 0x3)) return true;
  }
  return false;
}

bool CInstalledOptionsMap::HasDuplexExtraSwitch() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDuplexUnit, 1, &flags) && (flags & kDuplexExtraSwitch);
}

bool CInstalledOptionsMap::HasDuplexMargin() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDuplexUnit, 1, &flags) && (flags & kDuplexMargin);
}

int CInstalledOptionsMap::GetDuplexMarginLimit(int inch) const {
  modeldata::DuplexLimitsRecord limits{};
  if (!ReadFirstRecord(context_, modeldata::kDuplexUnit, 0, 4, &limits)) {
    return inch ? kDefaultMarginLimitInch100 : kDefaultMarginLimitMm10;
  }
  return inch ? limits.limits[1] : limits.limits[3];
}

bool CInstalledOptionsMap::IsMediaTypeSelectable() const {
  DWORD flags = 0;
  return !ReadFirstDword(context_, modeldata::kMediaTypes, 8, &flags) || !(flags & 0x1);
}

bool CInstalledOptionsMap::HasCoverSheets() const { return HasRecords(context_, modeldata::kCoverSheets, 2); }

bool CInstalledOptionsMap::TestCoverSheetMask1(DWORD mask) const {
  uint32_t covers[5] = {};
  return ReadFirstRecord(context_, modeldata::kCoverSheets, 0, 2, &covers) && (covers[2] & mask);
}

bool CInstalledOptionsMap::TestCoverSheetMask2(DWORD mask) const {
  uint32_t covers[5] = {};
  return ReadFirstRecord(context_, modeldata::kCoverSheets, 0, 2, &covers) && (covers[4] & mask);
}

bool CInstalledOptionsMap::SupportsCustomPaperSize() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kCustomSizeRange, 1, &flags) && flags != 0;
}

bool CInstalledOptionsMap::HasJobInformation() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDriverFlags, 1, &flags) && (flags & 0x7);
}

bool CInstalledOptionsMap::HasDeviceWebPage() const {
  DWORD flags = 0;
  return ReadFirstDword(context_, modeldata::kDriverFlags, 1, &flags) && (flags & 0x8);
}

int CInstalledOptionsMap::GetDataFileName(WORD entry, std::u16string* name) const {
  if (name == nullptr) return 0;
  name->clear();
  modeldata::ModuleListRecord record{};
  if (!FetchRecordById(context_, modeldata::kModuleList, entry, 1, &record)) return 0;
  WCHAR wide[sizeof(record.name) + 1] = {};
  char ansi[sizeof(record.name) + 1] = {};
  std::memcpy(ansi, record.name, sizeof(record.name));
  AnsiToWide(wide, ansi, static_cast<int>(sizeof(wide) / sizeof(wide[0])));
  *name = wide;
  return 1;
}

}  // namespace uicore
