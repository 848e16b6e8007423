// The finishing features rebuilt for the finisher actually installed: its
// output bins, staple and punch options, and the rules its model records
// give them.
#include "installed_options_map.h"
#include "installed_option_store.h"

#include "constraint_table_helpers.h"
#include "model_record_list.h"
#include "option_value_maps.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

namespace uicore {
namespace {

namespace f = feature;
namespace cond = finisher_condition;


// Rule flags of the finisher record (its byte +4).
constexpr uint32_t kPunchPerPaper = 0x10;
constexpr uint32_t kFinishingPerPaper = 0x20;
// Staple record flags.
constexpr uint32_t kStapleNeedsDuplexUnit = 0x10000;
constexpr uint32_t kStapleNeedsDuplex = 0x20000;
constexpr uint32_t kStapleLongEdge = 0x40000;

struct SortBit {
  uint32_t bit;
  WORD mode;
};
constexpr SortBit kSortBits[] = {{0x1, 0}, {0x2, 1}, {0x4, 4}, {0x8, 5}, {0x10, 2}, {0x20, 3}};

// The PunchMode values of one half of a punch bit set (portrait: the low
// four bits, landscape: the next four).
std::vector<WORD> PunchValues(uint32_t bits, int half) {
  const uint32_t b = (bits >> (4 * half)) & 0xF;
  std::vector<WORD> values;
  if (!(b & 0x8)) values.push_back(0);
  if (b & 0x1) values.push_back(2);
  if (b & 0x2) values.push_back(3);
  if (b & 0x4) values.push_back(1);
  return values;
}

// The FinisherMode values of one byte of a finishing bit set.
std::vector<WORD> FinishingValues(uint32_t bits, int half) {
  const uint32_t b = (bits >> (8 * half)) & 0xFF;
  std::vector<WORD> values;
  if (!(b & 0x80)) values.push_back(0);
  for (WORD mode = 1; mode <= 6; ++mode) {
    if (b & (1u << (mode - 1))) values.push_back(mode);
  }
  return values;
}

std::vector<WORD> SortValues(uint32_t bits) {
  std::vector<WORD> values;
  for (const SortBit& s : kSortBits) {
    if (bits & s.bit) values.push_back(s.mode);
  }
  return values;
}

std::vector<WORD> SheetsValues(uint32_t bits) {
  std::vector<WORD> values;
  if (bits & 0x1) values.push_back(1);
  if (bits & 0x2) values.push_back(2);
  if (bits & 0x4) values.push_back(4);
  if (bits & 0x8) values.push_back(8);
  if (bits & 0x1000) values.push_back(0);
  return values;
}

// Lists `option` under (controlling, v) for each v of the values.
void ListUnderEach(const RuleTarget& t, const std::vector<WORD>& values, WORD option) {
  for (WORD v : values) t.List(v, option);
}

void ListEach(const RuleTarget& t, int32_t v, const std::vector<WORD>& options) {
  for (WORD o : options) t.List(v, o);
}

int32_t PerPaper(WORD paper, uint32_t orientation, WORD mode) {
  return static_cast<int32_t>(paper + (orientation * 256 + mode) * 65536u);
}

struct BinRuleInput {
  uint32_t mask;        // the finisher's dependency mask
  uint32_t ruleFlags;   // its rule flags
  WORD bin;             // OutputBin value
  WORD paper;           // paper id or user-size class
  uint32_t sortBits, punchBits, finishingBits;
};

void AddBinRules(const CConstraintEngine* e, const BinRuleInput& in) {
  const RuleTarget bin207(e, f::kOutputBin, f::kPaperForBin);
  if (in.mask & 0x80000) bin207.List(in.paper, in.bin);
  if (in.mask & 0x20) ListUnderEach(RuleTarget(e, f::kOutputBin, f::kSortValue), SortValues(in.sortBits), in.bin);
  if ((in.mask & 0x4) && e->FindFeature(f::kPunch) != nullptr) {
    if (in.ruleFlags & kPunchPerPaper) {
      const RuleTarget t(e, f::kOutputBin, f::kPaperPunch);
      for (uint32_t orientation = 1; orientation <= 2; ++orientation) {
        for (WORD mode : PunchValues(in.punchBits, static_cast<int>(orientation - 1))) {
          t.List(PerPaper(in.paper, orientation, mode), in.bin);
        }
      }
    } else {
      const RuleTarget t(e, f::kOutputBin, f::kPunchValue);
      ListUnderEach(t, PunchValues(in.punchBits, 0), in.bin);
      ListUnderEach(t, PunchValues(in.punchBits, 1), in.bin);
    }
  }
  if ((in.mask & 0x10) && e->FindFeature(f::kFinisher) != nullptr) {
    if (in.ruleFlags & kFinishingPerPaper) {
      const RuleTarget t(e, f::kOutputBin, f::kPaperFinisher);
      for (uint32_t orientation = 1; orientation <= 2; ++orientation) {
        for (WORD mode : FinishingValues(in.finishingBits, static_cast<int>(orientation - 1))) {
          t.List(PerPaper(in.paper, orientation, mode), in.bin);
        }
      }
    } else {
      const RuleTarget t(e, f::kOutputBin, f::kFinisherValue);
      ListUnderEach(t, FinishingValues(in.finishingBits, 0), in.bin);
      ListUnderEach(t, FinishingValues(in.finishingBits, 1), in.bin);
    }
  }
  if (in.mask & 0x40000) ListEach(RuleTarget(e, f::kSortMode, f::kPaperForBin), in.paper, SortValues(in.sortBits));
  if (in.mask & 0x2000) ListEach(RuleTarget(e, f::kSortMode, f::kOutputBinValue), in.bin, SortValues(in.sortBits));
  const RuleTarget punch206(e, f::kPunch, f::kPaperOrientation);
  const RuleTarget punch221(e, f::kPunch, f::kOutputBinValue);
  for (int half = 0; half < 2; ++half) {
    const int32_t paperAndOrientation = in.paper + (half + 1) * 65536;
    if (in.mask & 0x10000) ListEach(punch206, paperAndOrientation, PunchValues(in.punchBits, half));
    if (in.mask & 0x400) ListEach(punch221, in.bin, PunchValues(in.punchBits, half));
  }
  const RuleTarget finisher206(e, f::kFinisher, f::kPaperOrientation);
  const RuleTarget finisher221(e, f::kFinisher, f::kOutputBinValue);
  for (int half = 0; half < 2; ++half) {
    const int32_t paperAndOrientation = in.paper + (half + 1) * 65536;
    if (in.mask & 0x20000) ListEach(finisher206, paperAndOrientation, FinishingValues(in.finishingBits, half));
    if (in.mask & 0x1000) ListEach(finisher221, in.bin, FinishingValues(in.finishingBits, half));
  }
}

bool ConditionsHold(uint32_t conditions, uint32_t units, uint32_t ruleFlags) {
  if ((conditions & cond::kPunch) && !(units & kFinisherHasPunch)) return false;
  if ((conditions & cond::kStapler) && !(units & kFinisherHasStapler)) return false;
  if ((conditions & cond::kBit4Set) && !(ruleFlags & 0x10)) return false;
  if ((conditions & cond::kBit4Clear) && (ruleFlags & 0x10)) return false;
  if ((conditions & cond::kBit5Set) && !(ruleFlags & 0x20)) return false;
  if ((conditions & cond::kBit5Clear) && (ruleFlags & 0x20)) return false;
  return true;
}

// Booklet bits of a staple or punch record: bit 13 allows the record
// without a booklet, bit 14 with one.
void ListByBooklet(const RuleTarget& t, uint32_t bits, WORD option) {
  if (bits & (1u << 13)) t.List(0, option);
  if (bits & (1u << 14)) t.List(2, option);
}

}  // namespace

bool CInstalledOptionsMap::BinUsable(WORD binIndex) const {
  const InstalledOptionEntry* e =
      store_ != nullptr ? store_->FindEntry(option_group::kOutputBins, static_cast<short>(binIndex)) : nullptr;
  return e == nullptr || e->value != 0;
}

void CInstalledOptionsMap::RebuildFinisherFeatures(CConstraintEngine* e) {
  for (WORD id : {f::kPunch, f::kFinisher, f::kOutputBin}) e->RemoveFeature(id);
  for (const FinisherDependency& row : FinisherDependencies()) {
    e->RemoveDependency(row.controlling, row.controlled);
    if (CConstraintFeature* feat = e->FindFeature(row.controlled)) feat->RemoveRulesOf(row.controlling);
  }
  if (store_ == nullptr) return;
  if (store_->FindInstalled(option_group::kFinishers, 0) == nullptr) InstallFinisher(kNoFinisherId, 0, 0);
  const InstalledOptionEntry* finisher = store_->FindInstalled(option_group::kFinishers, 0);
  if (finisher == nullptr) return;
  const InstalledOptionEntry f = *finisher;
  BuildOutputBinOptions(e, f);
  BuildStapleOptions(e, f);
  BuildPunchOptions(e, f);
  AddFinisherRules(e, f);
}

void CInstalledOptionsMap::BuildOutputBinOptions(CConstraintEngine* e, const InstalledOptionEntry& fin) const {
  const WORD id = static_cast<WORD>(fin.optionId);
  const auto bins = FetchRecords<modeldata::FinisherSubRecordRecord>(context_, modeldata::kFinishers, id, 6);
  if (bins.empty()) return;
  CConstraintFeature* feat = e->GetOrCreateFeature(f::kOutputBin);
  if (feat == nullptr) return;
  for (const auto& bin : bins) {
    if (bin.finisherId != id || !BinUsable(bin.subId)) continue;
    if (const OptionRow* row = FindOptionRow(OutputBinOptionRows(), GetOutputBinCode(bin.subId))) {
      feat->AddOption(static_cast<int32_t>(row->value), bin.nameId, row->iconId);
    }
  }
  modeldata::FinisherUnitRecord unit{};
  if (FetchRecordById(context_, modeldata::kFinishers, id, 3, &unit)) {
    feat->SetDefault(GetOutputBinCode(unit.defaultBinIndex));
  }
}

void CInstalledOptionsMap::BuildStapleOptions(CConstraintEngine* e, const InstalledOptionEntry& fin) const {
  if (!(fin.value & kFinisherHasStapler)) return;
  CConstraintFeature* feat = e->GetOrCreateFeature(f::kFinisher);
  if (feat == nullptr) return;
  const WORD id = static_cast<WORD>(fin.optionId);
  for (const auto& r : FetchRecords<modeldata::FinisherListEntryRecord>(context_, modeldata::kFinishers, id, 5)) {
    if (r.finisherId == id) feat->AddOption(GetStapleOptionValue(r.entryId), r.entryNameId, 0);
  }
  feat->SetDefault(0);
}

void CInstalledOptionsMap::BuildPunchOptions(CConstraintEngine* e, const InstalledOptionEntry& fin) const {
  if (!(fin.value & kFinisherHasPunch)) return;
  CConstraintFeature* feat = e->GetOrCreateFeature(f::kPunch);
  if (feat == nullptr) return;
  const WORD id = static_cast<WORD>(fin.optionId);
  for (const auto& r : FetchRecords<modeldata::FinisherL1ValuesRecord>(context_, modeldata::kFinishers, id, 10)) {
    if (r.finisherId != id) continue;
    if (const OptionRow* row = FindOptionRow(PunchOptionRows(), GetPunchOptionValue(r.entryId))) {
      feat->AddOption(static_cast<int32_t>(row->value), r.entryNameId, row->iconId);
    }
  }
  feat->SetDefault(0);
}

void CInstalledOptionsMap::AddFinisherRules(CConstraintEngine* e, const InstalledOptionEntry& fin) const {
  const WORD id = static_cast<WORD>(fin.optionId);
  modeldata::FinisherInfoRecord info{};
  FetchRecordById(context_, modeldata::kFinishers, id, 11, &info);
  const uint32_t mask = info.f2;
  const uint32_t ruleFlags = info.f1 & 0xFF;
  for (const FinisherDependency& row : FinisherDependencies()) {
    if ((row.mask & mask) && ConditionsHold(row.conditions, fin.value, ruleFlags)) {
      e->AddDependency(row.controlling, row.controlled);
    }
  }

  for (const auto& r : FetchRecords<modeldata::FinisherSubEntryRecord>(context_, modeldata::kFinishers, id, 7)) {
    if (r.finisherId != id || !BinUsable(r.subId)) continue;
    AddBinRules(e, {mask, ruleFlags, GetOutputBinCode(r.subId), r.entryId, r.values[2], r.values[0], r.values[1]});
  }
  // The bins of user sizes are not read from the finisher's kind 9
  // records: the model library builds those from the staple list, whose
  // entries are staple kinds, not bins, and reading them as bins would let
  // stapled jobs into trays that cannot staple. User sizes get the rules
  // their paper rows give.
  if (fin.value & kFinisherHasPunch) {
    for (const auto& r : FetchRecords<modeldata::FinisherL1ValuesRecord>(context_, modeldata::kFinishers, id, 10)) {
      if (r.finisherId != id) continue;
      const WORD c = GetPunchOptionValue(r.entryId);
      const uint32_t finishing = r.values[1];
      const uint32_t sort = r.values[4];
      const uint32_t booklet = r.values[5];
      ListByBooklet(RuleTarget(e, f::kPunch, f::kBookletBit), booklet, c);
      ListUnderEach(RuleTarget(e, f::kPunch, f::kSortValue), SortValues(sort), c);
      const RuleTarget byFinisher(e, f::kPunch, f::kFinisherValue);
      ListUnderEach(byFinisher, FinishingValues(finishing, 0), c);
      ListUnderEach(byFinisher, FinishingValues(finishing, 1), c);
      ListEach(RuleTarget(e, f::kSortMode, f::kPunchValue), c, SortValues(sort));
      const RuleTarget finisherByPunch(e, f::kFinisher, f::kPunchValue);
      ListEach(finisherByPunch, c, FinishingValues(finishing, 0));
      ListEach(finisherByPunch, c, FinishingValues(finishing, 1));
    }
    const RuleTarget poster(e, f::kPunch, f::kPosterBit);
    poster.FallbackAllowAll();
    poster.List(4, 0);
  }

  if (fin.value & kFinisherHasStapler) {
    const auto staples = FetchRecords<modeldata::FinisherListEntryRecord>(context_, modeldata::kFinishers, id, 5);
    const bool duplexUnit = IsDuplexUnitAvailable();
    const RuleTarget byBooklet(e, f::kFinisher, f::kBookletBit);
    const RuleTarget bySort(e, f::kFinisher, f::kSortValue);
    const RuleTarget sortByFinisher(e, f::kSortMode, f::kFinisherValue);
    const RuleTarget sheets(e, f::kSheetsPerSignature, f::kFinisherBooklet);
    const RuleTarget installed(e, f::kFinisher, f::kInstalledOptions);
    const RuleTarget duplex(e, f::kDuplex, f::kFinisherValue);
    for (const auto& r : staples) {
      if (r.finisherId != id) continue;
      const WORD v = GetStapleOptionValue(r.entryId);
      const uint32_t sort = r.more[0];
      const uint32_t flags = r.more[1];
      ListByBooklet(byBooklet, flags, v);
      ListUnderEach(bySort, SortValues(sort), v);
      ListEach(sortByFinisher, v, SortValues(sort));
      ListEach(sheets, static_cast<int32_t>(v * 65536u + 2), SheetsValues(flags));
      if (!((flags & kStapleNeedsDuplexUnit) && !duplexUnit)) installed.List(0, v);
      if (flags & kStapleNeedsDuplex) {
        duplex.List(v, DMDUP_VERTICAL);
        duplex.List(v, DMDUP_HORIZONTAL);
        duplex.Preferred(v, (flags & kStapleLongEdge) ? DMDUP_VERTICAL : DMDUP_HORIZONTAL);
      } else {
        duplex.AllowAll(v);
      }
    }
    const RuleTarget poster(e, f::kFinisher, f::kPosterBit);
    poster.FallbackAllowAll();
    poster.List(4, 0);
    const RuleTarget collate(e, f::kCollate, f::kFinisherValue);
    collate.FallbackList(1);
    collate.AllowAll(0);
  }
}

}  // namespace uicore
