// Rules of the rendering switches, of reverse order and covers, of the
// cover media and sources by duplex method, of the halftone and colour
// modes, the job types and the sort modes; and the runner that builds the
// whole table in its fixed order.
#include "constraint_table_helpers.h"
#include "constraint_tables.h"
#include "effective_paper.h"
#include "model_record_list.h"

#include <modeldata/model_data.h>

namespace uicore {
namespace {

namespace f = feature;

// Item 77 flag words: bit 1 forbids feature 36's option, bit 2 feature 35's
// option 1.
constexpr DWORD kItem77NoEnable = 0x2;
constexpr DWORD kItem77NoOption46 = 0x4;
// Print-mode flags.
constexpr DWORD kHalftoneNeedsItem66 = 0x40000;
constexpr DWORD kHalftoneNoEnable42 = 0x20000;

void OnlyWhenOn(const CConstraintEngine* e, WORD id, WORD controlling, int32_t on, WORD option) {
  const RuleTarget t(e, id, controlling);
  t.FallbackAllowAll();
  t.List(on, option);
}

template <typename Records, typename Flags>
void ListByDuplexAndOption(const RuleTarget& t, const Records& records, Flags duplexFlags) {
  for (const auto& r : records) {
    t.List(0x10000, r.id);
    t.List(0x10001, r.id);
    if (duplexFlags(r) & 0x1) {
      t.List(0x20000, r.id);
      t.List(0x30000, r.id);
    }
    if (duplexFlags(r) & 0x2) {
      t.List(0x20001, r.id);
      t.List(0x30001, r.id);
    }
  }
}

}  // namespace

void AddItem77Rules(const ModelContext* c, CConstraintEngine* e) {
  uint32_t record[3] = {};
  if (!ReadFirstRecord(c, modeldata::kBandingMode, 0, 1, &record)) return;
  const WORD p = f::kItem77Value;
  // Without a fallback: a value whose rule does not list the option forbids it.
  const RuleTarget enable(e, f::kItem77Enable, p);
  const RuleTarget item46(e, f::kItem46, p);
  for (int value = 0; value <= 1; ++value) {
    const uint32_t flags = record[1 + value];
    enable.ListNothing(value);
    if (!(flags & kItem77NoEnable)) enable.List(value, 1);
    item46.List(value, 0);
    if (!(flags & kItem77NoOption46)) item46.List(value, 1);
  }
}

void AddReverseOrderRules(const ModelContext* /*c*/, CConstraintEngine* e) {
  for (WORD id : {f::kFrontCover, f::kBackCover}) OnlyWhenOn(e, id, f::kReverseOrderValue, 1, 0);
}

void AddCoverDuplexRules(const ModelContext* /*c*/, CConstraintEngine* e) {
  // A cover sheet printed with the second duplex method allows only simplex.
  const RuleTarget duplex(e, f::kDuplex, f::kCoverDuplexOption);
  duplex.FallbackAllowAll();
  for (int32_t v : {0x10001, 0x20001, 0x30001}) duplex.List(v, DMDUP_SIMPLEX);
}

void AddDuplexMediaSourceRules(const ModelContext* c, CConstraintEngine* e) {
  const WORD p = f::kDuplexAndOption;
  const bool media = e->HasDependency(p, f::kFrontCoverMedia) || e->HasDependency(p, f::kBackCoverMedia);
  const bool sources = e->HasDependency(p, f::kFrontCoverSource) || e->HasDependency(p, f::kBackCoverSource);
  if (media) {
    const auto records = FetchRecords<modeldata::MediaRecord>(c, modeldata::kMediaTypes, 0, 3);
    for (WORD id : {f::kFrontCoverMedia, f::kBackCoverMedia}) {
      ListByDuplexAndOption(RuleTarget(e, id, p), records, [](const auto& r) { return r.values[0]; });
    }
  }
  if (sources) {
    const auto records = AllSourceRecords(c);
    for (WORD id : {f::kFrontCoverSource, f::kBackCoverSource}) {
      ListByDuplexAndOption(RuleTarget(e, id, p), records, [](const auto& r) { return r.values[0]; });
    }
  }
}

void AddItem56Rules(const ModelContext* /*c*/, CConstraintEngine* e) {
  OnlyWhenOn(e, f::kBooklet, f::kItem56Value, 1, 0);
}

void AddHalftoneModeRules(const ModelContext* c, CConstraintEngine* e) {
  const WORD p = f::kHalftoneValue;
  const auto modes = FetchRecords<modeldata::PrintModeFlagsRecord>(c, modeldata::kPrintModes, 0, 4);
  const RuleTarget item66(e, f::kItem66, p);
  item66.FallbackAllowAll();
  const RuleTarget enable42(e, f::kEnable42, p);
  for (const auto& mode : modes) {
    item66.List(mode.id, 1);
    if (!(mode.flags & kHalftoneNeedsItem66)) item66.List(mode.id, 0);
    if (!(mode.flags & kHalftoneNoEnable42)) enable42.List(mode.id, 1);
  }
}

void AddColorModeRules(const ModelContext* c, CConstraintEngine* e) {
  uint8_t record[4] = {};
  if (!ReadFirstRecord(c, modeldata::kOption66, 0, 1, &record)) return;
  const WORD p = f::kColorModeValue;
  const RuleTarget item66(e, f::kItem66, p);
  item66.AllowAll(1);
  for (int32_t mode : {2, 3}) {
    item66.List(mode, 0);
    if (record[0] & 0x2) item66.List(mode, 1);
  }
}

void AddJobTypeRules(const ModelContext* /*c*/, CConstraintEngine* e) {
  // A job kept on the printer is collated by the printer, not the driver.
  const RuleTarget byDriver(e, f::kCollateByDriver, f::kJobTypeValue);
  byDriver.AllowAll(0);
  byDriver.FallbackList(0);
  const RuleTarget collate(e, f::kCollate, f::kJobTypeValue);
  collate.AllowAll(0);
  collate.FallbackList(1);
}

void AddSortModeRules(const ModelContext* /*c*/, CConstraintEngine* e) {
  for (WORD id : {f::kFrontCover, f::kBackCover}) {
    const RuleTarget t(e, id, f::kSortValue);
    t.List(4, 0);
    t.List(5, 0);
    t.FallbackAllowAll();
  }
}

void AddModelConstraintPairs(const ModelContext* c, CConstraintEngine* e) {
  if (e == nullptr) return;
  for (const auto& pair : FetchRecords<modeldata::ConstraintPairRecord>(c, modeldata::kConstraintPairs, 0, 1)) {
    e->AddDependency(pair.itemId, pair.value);
  }
}

int BuildConstraintTables(const ModelContext* c, CConstraintEngine* e, int /*unused*/) {
  if (e == nullptr) return 0;
  BuildFeatureOptions(c, e);
  AddPaperRules(c, e);
  AddUserSizeRules(c, e, 456);
  AddUserSizeRules(c, e, 457);
  AddMediaRules(c, e);
  AddSourceRules(c, e);
  AddBookletRules(c, e);
  AddPosterRules(c, e);
  AddNupRules(c, e);
  AddDuplexRules(c, e);
  AddBookletDuplexOptionRules(c, e);
  AddCollateRules(c, e);
  AddCoverSheetRules(c, e);
  AddItem77Rules(c, e);
  AddReverseOrderRules(c, e);
  AddCoverDuplexRules(c, e);
  AddDuplexMediaSourceRules(c, e);
  AddItem56Rules(c, e);
  AddHalftoneModeRules(c, e);
  AddColorModeRules(c, e);
  AddJobTypeRules(c, e);
  AddSortModeRules(c, e);
  return 1;
}

int RegisterCustomPapers(const ModelContext* c, CConstraintEngine* e, const UserPapers* papers) {
  if (e == nullptr || papers == nullptr) return 0;
  CConstraintFeature* paper = e->FindFeature(f::kPaper);
  if (paper == nullptr) return 0;
  std::vector<int32_t> user;
  for (size_t i = 0; i < paper->GetOptionCount(); ++i) {
    const int32_t value = paper->GetOption(i)->value;
    if (static_cast<uint32_t>(value) > 455) user.push_back(value);
  }
  for (int32_t value : user) paper->RemoveOption(value);
  // The sources and media name user papers by their size class, the same
  // class the paper of a device mode is tested as.
  for (const UserPaperEntry& item : papers->items) {
    paper->AddOption(item.Id(), 0, 0);
    const bool extended = NeedsExtendedPaperRange(c, item.Width() / 10.0, item.Length() / 10.0, 1) != 0;
    paper->SetOptionRuleValue(item.Id(), extended ? 457 : 456);
  }
  return 1;
}

int SetupCustomPaperOptions(const ModelContext* c, CConstraintEngine* e, const UserPapers* papers,
                            int /*unused*/) {
  if (e == nullptr) return 0;
  RegisterCustomPapers(c, e, papers);
  return 1;
}

}  // namespace uicore
