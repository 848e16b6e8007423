// The installed options applied: to the constraint engine (feature 204 and
// the finishing features) and to device modes.
#include "installed_options_map.h"
#include "installed_option_store.h"

#include "layout_helpers.h"
#include "model_record_list.h"
#include "option_value_maps.h"
#include "quality_modes.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

namespace uicore {
namespace {

namespace f = feature;

constexpr WORD kUnitBuiltIn = 1;
constexpr WORD kUnitAbsent = 0xFFFF;
constexpr WORD kAutoSource = 7;
constexpr DWORD kDuplexNotSimplex = 0x1;
// Collation flags: the driver's own collation stays as chosen.
constexpr uint8_t kKeepsDriverCollation = 0x4;

CConstraintFeature* Controlled(CConstraintEngine* e, WORD id) {
  if (e->FindFeature(id) == nullptr) return nullptr;
  e->AddDependency(f::kInstalledOptions, id);
  return e->GetControlledFeature(id, f::kInstalledOptions);
}

struct JobTypeFeature {
  WORD jobType;
  DWORD feature1Bit;
};
constexpr JobTypeFeature kJobTypes[] = {
    {2, DWORD{1} << 25}, {3, DWORD{1} << 26}, {1, DWORD{1} << 24}, {4, DWORD{1} << 28}, {5, DWORD{1} << 29}};

}  // namespace

int CInstalledOptionsMap::InstallFinisher(short finisherId, int punch, int stapler) {
  InstalledOptionEntry* entry = store_ != nullptr ? store_->FindEntry(option_group::kFinishers, finisherId) : nullptr;
  modeldata::FinisherUnitRecord unit{};
  if (entry == nullptr ||
      !FetchRecordById(context_, modeldata::kFinishers, static_cast<WORD>(finisherId), 3, &unit)) {
    return 0;
  }
  uint32_t value = 1;
  const bool hasStapler =
      unit.staplerWord == kUnitBuiltIn || unit.staplerWord == kUnitAbsent ? unit.staplerWord == kUnitBuiltIn
                                                                          : stapler != 0;
  if (unit.punchWord == kUnitBuiltIn || (unit.punchWord != kUnitAbsent && punch)) value |= kFinisherHasPunch;
  if (hasStapler) value |= kFinisherHasStapler;
  entry->value = value;
  return 1;
}

int CInstalledOptionsMap::ApplyInstalledOptions(CConstraintEngine* e) {
  if (e == nullptr) return 0;
  e->RemoveControllingFeature(f::kInstalledOptions);

  if (IsOptionGroupConfigurable(option_group::kTrays)) {
    std::vector<WORD> sources;
    for (const auto& s : FetchRecords<modeldata::SourceRecord>(context_, modeldata::kPaperSources, 0, 3)) {
      sources.push_back(s.id);
    }
    for (const auto& s : FetchRecords<modeldata::SourceRecord>(context_, modeldata::kSourceGroups, 0, 3)) {
      if (IsPaperSourceAvailable(s.id)) sources.push_back(s.id);
    }
    for (WORD id : {f::kSource, f::kFrontCoverSource, f::kBackCoverSource, f::kPrivateSource}) {
      if (CConstraintFeature* feat = Controlled(e, id)) {
        feat->AddRuleOptions(f::kInstalledOptions, 0, sources.data(), static_cast<int>(sources.size()));
      }
    }
  }

  const bool primary = IsPrimaryDuplexAvailable();
  const bool secondary = IsSecondaryDuplexAvailable();
  if (IsOptionGroupConfigurable(option_group::kDuplexUnit)) {
    if (CConstraintFeature* booklet = Controlled(e, f::kBooklet)) {
      if (primary || secondary) {
        booklet->SetRuleAllowAll(f::kInstalledOptions, 0);
      } else {
        booklet->AddRuleOption(f::kInstalledOptions, 0, 0);
      }
    }
    if (CConstraintFeature* duplex = Controlled(e, f::kDuplex)) {
      duplex->AddRuleOption(f::kInstalledOptions, 0, DMDUP_SIMPLEX);
      if (primary || secondary) {
        duplex->AddRuleOption(f::kInstalledOptions, 0, DMDUP_VERTICAL);
        duplex->AddRuleOption(f::kInstalledOptions, 0, DMDUP_HORIZONTAL);
      }
    }
    if (e->IsAvailable(f::kDuplexOption)) {
      if (CConstraintFeature* option = Controlled(e, f::kDuplexOption)) {
        if (primary) option->AddRuleOption(f::kInstalledOptions, 0, 0);
        if (secondary) option->AddRuleOption(f::kInstalledOptions, 0, 1);
      }
    }
  }

  const auto rows = FetchRecords<modeldata::QualityModeRecord>(context_, modeldata::kQualityModes, 0, 1);
  if (!rows.empty()) {
    if (CConstraintFeature* quality = Controlled(e, f::kQualityMode)) {
      const DWORD memory = GetInstalledMemorySize();
      for (const auto& row : rows) {
        if (row.e <= memory) {
          quality->AddRuleOption(f::kInstalledOptions, 0,
                                 static_cast<WORD>(GetResolutionOptionValue(static_cast<short>(row.id))));
        }
      }
    }
  }

  const bool collate = IsCollateAvailable();
  if (CConstraintFeature* byDriver = Controlled(e, f::kCollateByDriver)) {
    byDriver->AddRuleOption(f::kInstalledOptions, 0, 1);
    if (collate) byDriver->AddRuleOption(f::kInstalledOptions, 0, 0);
  }
  if (CConstraintFeature* frontMode = e->GetControlledFeature(f::kFrontCoverMode, f::kCopies)) {
    frontMode->SetFallbackAllowAll(f::kCopies, collate ? 1 : 0);
  }

  RebuildFinisherFeatures(e);
  e->PropagateValue(f::kInstalledOptions, 0);
  return 1;
}

int CInstalledOptionsMap::ApplyDefaultsToDevmode(WorkingDevmode* d) const {
  if (store_ == nullptr || d == nullptr) return 0;
  const auto p = PrivateOf(d);
  const DWORD f1 = p.FeatureFlags1();
  if (f1 & modeldata::feature1::kDuplexOption) p.SetDuplexOption(IsPrimaryDuplexAvailable() ? 0 : 1);
  if (f1 & modeldata::feature1::kCollateByDriver) p.SetCollateByDriver(IsCollateAvailable() ? 0 : 1);
  if (store_->CountEntries(option_group::kDeptCode, -1) > 0) {
    const bool on = store_->CountInstalled(option_group::kDeptCode, -1) > 0;
    p.SetJobOptionFlags((p.JobOptionFlags() & ~1u) | (on ? 1u : 0u));
  }
  if (const InstalledOptionEntry* finisher = store_->FindInstalled(option_group::kFinishers, 0)) {
    modeldata::FinisherUnitRecord unit{};
    if (FetchRecordById(context_, modeldata::kFinishers, static_cast<WORD>(finisher->optionId), 3, &unit)) {
      p.SetOutputBin(GetOutputBinCode(unit.defaultBinIndex));
    }
  }
  return 1;
}

int CInstalledOptionsMap::ReviseDevmodeOptions(const void* /*unused*/, WorkingDevmode* d) const {
  if (store_ == nullptr || d == nullptr) return 0;
  const auto p = PrivateOf(d);
  DEVMODEW& dm = d->dm;
  const DWORD f1 = p.FeatureFlags1();
  const bool primary = IsPrimaryDuplexAvailable();
  const bool secondary = IsSecondaryDuplexAvailable();

  if (f1 & modeldata::feature1::kDuplexOption) {
    const uint32_t duplexUnits = store_->CountInstalled(option_group::kDuplexUnit, -1);
    if (p.DuplexOption() == 0 && !primary) {
      p.SetDuplexOption(1);
    } else if (p.DuplexOption() != 0 && primary && p.InstalledDuplex() == 0 && duplexUnits > 0) {
      // A duplex unit has just been installed: its own method again.
      p.SetDuplexOption(0);
    }
    p.SetInstalledDuplex(duplexUnits);
  }
  if ((dm.dmFields & DM_DUPLEX) && !primary && !secondary) {
    dm.dmDuplex = DMDUP_SIMPLEX;
    p.SetDuplexStateFlags(p.DuplexStateFlags() & ~kDuplexNotSimplex);
  }
  if ((p.FeatureFlags2() & modeldata::feature2::kBooklet) && (p.LayoutMode() & layout::kBooklet) &&
      !IsBookletAvailable()) {
    p.SetLayoutMode(p.LayoutMode() & ~layout::kBooklet);
    SyncLayoutModeWithOutputPaper(d);
  }
  if ((dm.dmFields & DM_DEFAULTSOURCE) && !IsPaperSourceAvailable(static_cast<WORD>(dm.dmDefaultSource))) {
    dm.dmDefaultSource = kAutoSource;
  }
  if ((f1 & modeldata::feature1::kFrontCover) && !IsPaperSourceAvailable(p.FrontCoverSource())) {
    p.SetFrontCoverSource(kAutoSource);
  }
  if ((f1 & modeldata::feature1::kBackCover) && !IsPaperSourceAvailable(p.BackCoverSource())) {
    p.SetBackCoverSource(kAutoSource);
  }
  for (const JobTypeFeature& t : kJobTypes) {
    if (p.JobType() == t.jobType && (f1 & t.feature1Bit) && !IsJobTypeAvailable(t.jobType)) p.SetJobType(0);
  }
  if (store_->CountEntries(option_group::kDeptCode, -1) > 0) {
    const bool on = store_->CountInstalled(option_group::kDeptCode, -1) > 0;
    p.SetJobOptionFlags((p.JobOptionFlags() & ~1u) | (on ? 1u : 0u));
  }
  uint8_t collateFlags[8] = {};
  const bool hasCollate = ReadFirstRecord(context_, modeldata::kCollateSupport, 0, 1, &collateFlags);
  if (!hasCollate || !(collateFlags[0] & kKeepsDriverCollation)) {
    if (IsCollateAvailable() && p.CollateByDriver() != 0) p.SetCollateByDriver(0);
    p.SetInstalledHdd(GetHardDiskSize());
  }

  const InstalledOptionEntry* finisher = store_->FindInstalled(option_group::kFinishers, 0);
  const WORD finisherId = finisher != nullptr ? static_cast<WORD>(finisher->optionId) : 0;
  const uint32_t units = finisher != nullptr ? finisher->value : 0;
  auto mapsTo = [&](DWORD kind, auto map, WORD value) {
    if (finisher == nullptr) return false;
    for (const auto& r : FetchRecords<modeldata::FinisherListEntryRecord>(context_, modeldata::kFinishers, finisherId,
                                                                          kind)) {
      if (r.finisherId == finisherId && map(r.entryId) == value) return true;
    }
    return false;
  };
  if (p.PunchMode() != 0 && !((units & kFinisherHasPunch) && mapsTo(4, GetPunchOptionValue, p.PunchMode()))) {
    p.SetPunchMode(0);
  }
  if (p.FinisherMode() != 0 &&
      !((units & kFinisherHasStapler) && mapsTo(5, GetStapleOptionValue, p.FinisherMode()))) {
    p.SetFinisherMode(0);
  }
  if (p.OutputBin() != 0) {
    bool found = false;
    if (finisher != nullptr) {
      for (const auto& bin : FetchRecords<modeldata::FinisherSubRecordRecord>(context_, modeldata::kFinishers,
                                                                              finisherId, 6)) {
        if (bin.finisherId == finisherId && GetOutputBinCode(bin.subId) == p.OutputBin()) found = true;
      }
    }
    if (!found) p.SetOutputBin(0);
  }
  p.SetInstalledOption768(store_->CountInstalled(option_group::kTrays, -1));
  p.SetInstalledFinisher(finisher != nullptr ? finisherId : static_cast<WORD>(kNoFinisherId));
  if (p.FeatureFlags2() & modeldata::feature2::kChangePaperTray) p.SetChangePaperTray(store_->GetChangePaperTray());
  return 1;
}

}  // namespace uicore
