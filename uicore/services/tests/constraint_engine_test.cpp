// The constraint engine on hand-made tables: rule evaluation, the choice
// of a replacement, the passes of ApplyConstraints and their bound.
#include "constraint_engine.h"
#include "constraint_tables.h"

#include <modeldata/working_devmode.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace uicore {
namespace {

namespace f = feature;

std::unique_ptr<WorkingDevmode> Devmode() {
  auto dm = std::make_unique<WorkingDevmode>();
  std::memset(dm.get(), 0, sizeof(*dm));
  dm->dm.dmSize = sizeof(DEVMODEW);
  dm->dm.dmDriverExtra = modeldata::kPrivateSize1100;
  dm->dm.dmFields = DM_PAPERSIZE | DM_MEDIATYPE | DM_DEFAULTSOURCE | DM_DUPLEX | DM_COLLATE | DM_COPIES;
  const auto p = PrivateOf(dm.get());
  p.SetSignature(modeldata::kPrivateSignature);
  p.SetFeatureFlags1(0x00130000 | 0x200);  // finisher, output bin, sort mode, duplex option
  p.SetFeatureFlags2(0x00080004);          // watermark, booklet
  p.SetFeatureFlags5(0x1);
  dm->dm.dmPaperSize = 9;
  dm->dm.dmMediaType = 1;
  dm->dm.dmDefaultSource = 7;
  dm->dm.dmDuplex = DMDUP_SIMPLEX;
  dm->dm.dmCollate = 1;
  dm->dm.dmCopies = 1;
  return dm;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dm_ = Devmode();
    engine_ = std::make_unique<CConstraintEngine>(nullptr, nullptr, dm_.get());
  }
  CConstraintFeature* Feature(WORD id, std::initializer_list<int32_t> options, std::optional<int32_t> def = {}) {
    CConstraintFeature* feat = engine_->GetOrCreateFeature(id);
    EXPECT_NE(feat, nullptr) << "feature " << id << " is available";
    for (int32_t o : options) feat->AddOption(o, 0, 0);
    if (def) feat->SetDefault(*def);
    return feat;
  }

  std::unique_ptr<WorkingDevmode> dm_;
  std::unique_ptr<CConstraintEngine> engine_;
};

TEST_F(EngineTest, AvailabilityFollowsTheDeviceModeItWasMadeWith) {
  EXPECT_NE(engine_->GetOrCreateFeature(f::kFinisher), nullptr);
  EXPECT_EQ(engine_->GetOrCreateFeature(f::kPunch), nullptr) << "FeatureFlags1 bit 18 is clear";
  EXPECT_EQ(engine_->GetOrCreateFeature(f::kPoster), nullptr);
  EXPECT_EQ(engine_->GetOrCreateFeature(100), nullptr) << "not a feature number";
  EXPECT_EQ(engine_->AddDependency(f::kPosterBit, f::kDuplex), 0) << "poster bit not available";
  EXPECT_EQ(engine_->AddDependency(f::kMediaValue, f::kPaper), 1);
  EXPECT_EQ(engine_->AddDependency(f::kMediaValue, f::kPaper), 1);
  EXPECT_EQ(engine_->HasDependency(f::kMediaValue, f::kPaper), 1);
  EXPECT_EQ(engine_->IsFeatureConstrained(f::kPaper), 1);
  EXPECT_EQ(engine_->GetControlledFeature(f::kPaper, f::kMediaValue), nullptr) << "no paper feature yet";
  Feature(f::kPaper, {1, 9});
  EXPECT_NE(engine_->GetControlledFeature(f::kPaper, f::kMediaValue), nullptr);
  EXPECT_EQ(engine_->GetControlledFeature(f::kPaper, f::kSourceValue), nullptr) << "no dependency";
  engine_->RemoveDependency(f::kMediaValue, f::kPaper);
  EXPECT_EQ(engine_->IsFeatureConstrained(f::kPaper), 0);
}

TEST_F(EngineTest, RuleChoiceForAControllingValue) {
  CConstraintFeature* duplex = Feature(f::kDuplex, {1, 2, 3});
  duplex->AddRuleOption(225, 2, 1);       // (P, 2) lists 1
  duplex->SetRuleAllowAll(225, 3);        // (P, 3) allows all
  duplex->AddRuleOptions(226, 7, nullptr, 0);  // (Q, 7) lists nothing
  duplex->SetFallbackAllowAll(226, 1);    // other Q values allow all
  struct Case {
    WORD p;
    int32_t v;
    int32_t option;
    int blocked;
  };
  const Case cases[] = {
      {225, 2, 1, 0}, {225, 2, 2, 1}, {225, 3, 2, 0},
      {225, 9, 1, 1},  // P has rules, none for 9 and no fallback: everything forbidden
      {226, 7, 1, 1}, {226, 8, 3, 0},  // the fallback
      {227, 0, 2, 0},                  // no rule of that feature: never forbids
  };
  for (const Case& c : cases) {
    EXPECT_EQ(duplex->IsOptionBlockedWith(c.option, c.p, c.v), c.blocked)
        << "option " << c.option << " under (" << c.p << ", " << c.v << ")";
    duplex->Reevaluate(c.p, c.v);
    EXPECT_EQ(duplex->IsOptionBlocked(c.option), c.blocked) << "after re-evaluation of " << c.p;
    duplex->RemoveRulesOf(227);
    for (WORD p : {225, 226}) duplex->Reevaluate(p, p == 225 ? 3 : 8);  // every option free again
  }
  EXPECT_EQ(duplex->IsOptionBlocked(4), 1) << "not an option";
  duplex->Reevaluate(225, 2);
  duplex->Reevaluate(226, 7);
  int16_t blockers[4] = {};
  EXPECT_EQ(duplex->GetBlockers(2, blockers, 4), 2);
  EXPECT_EQ(blockers[0], 225);
  EXPECT_EQ(blockers[1], 226);
  EXPECT_EQ(duplex->GetBlockers(2, nullptr, 0), 2);
  engine_->RemoveControllingFeature(225);
  EXPECT_EQ(duplex->GetBlockers(2, blockers, 4), 1) << "225 is gone from the blocker lists";
  EXPECT_EQ(duplex->IsOptionBlockedWith(2, 225, 2), 0) << "and its rules";
}

TEST_F(EngineTest, ChooseValuePrefersTheRulesValueThenTheDefaultThenTheFirstSelectable) {
  CConstraintFeature* duplex = Feature(f::kDuplex, {1, 2, 3}, 2);
  EXPECT_EQ(duplex->ChooseValue(0, 0), 2) << "the default";
  duplex->SetRulePreferred(220, 5, 3);
  EXPECT_EQ(duplex->ChooseValue(220, 5), 3) << "the preferred value of the rule";
  EXPECT_EQ(duplex->ChooseValue(220, 6), 2) << "no rule for 6";
  duplex->AddRuleOption(221, 0, 1);
  duplex->AddRuleOption(221, 0, 3);
  duplex->Reevaluate(221, 0);
  EXPECT_EQ(duplex->ChooseValue(0, 0), 1) << "the default is blocked: the first selectable";
  duplex->GetValueRule(221, 1);
  duplex->Reevaluate(221, 1);
  EXPECT_EQ(duplex->ChooseValue(0, 0), 2) << "nothing selectable: the default although blocked";
  CConstraintFeature* bin = Feature(f::kOutputBin, {0});
  bin->GetValueRule(221, 1);
  bin->Reevaluate(221, 1);
  EXPECT_EQ(bin->ChooseValue(0, 0), 0) << "no default, nothing selectable: 0";
}

TEST_F(EngineTest, OptionListReflectsTheBlockersAndFollowsOptionChanges) {
  CConstraintFeature* media = Feature(f::kMedia, {1, 2, 3});
  media->AddOption(2, 2302, 7);
  media->AddRuleOption(209, 4, 1);
  media->AddRuleOption(209, 4, 3);
  media->Reevaluate(209, 4);
  OptionNode* list = engine_->GetOptionList(f::kMedia);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->value, 1);
  EXPECT_EQ(list->blocked, 0u);
  EXPECT_EQ(list->next->value, 2);
  EXPECT_EQ(list->next->nameId, 2302u) << "an existing value takes the new name";
  EXPECT_EQ(list->next->extra, 7u);
  EXPECT_EQ(list->next->blocked, 1u);
  ASSERT_NE(list->next->next, nullptr);
  EXPECT_EQ(list->next->next->next, nullptr);
  media->RemoveOption(1);
  list = engine_->GetOptionList(f::kMedia);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->value, 2);
  EXPECT_EQ(engine_->GetOptionList(f::kSource), nullptr) << "no such feature";
}

TEST_F(EngineTest, AChainPropagatesAcrossPasses) {
  // The media decides the sources, the source decides duplex printing.
  Feature(f::kMedia, {1, 2}, 1);
  CConstraintFeature* source = Feature(f::kSource, {7, 1, 4}, 7);
  CConstraintFeature* duplex = Feature(f::kDuplex, {1, 2, 3}, 1);
  ASSERT_TRUE(engine_->AddDependency(f::kMediaValue, f::kSource));
  ASSERT_TRUE(engine_->AddDependency(f::kSourceValue, f::kDuplex));
  source->AddRuleOption(f::kMediaValue, 2, 4);   // media 2 only from the manual feed
  source->SetFallbackAllowAll(f::kMediaValue, 1);
  duplex->AddRuleOption(f::kSourceValue, 4, 1);  // the manual feed prints one side
  duplex->SetFallbackAllowAll(f::kSourceValue, 1);
  dm_->dm.dmMediaType = 2;
  dm_->dm.dmDuplex = DMDUP_VERTICAL;
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(dm_->dm.dmDefaultSource, 4);
  EXPECT_EQ(dm_->dm.dmDuplex, DMDUP_SIMPLEX);
  EXPECT_EQ(PrivateOf(dm_.get()).FeatureFlags5() & 1, 0u) << "simplex clears the duplex feature bit";
  EXPECT_EQ(engine_->GetReplaced(), (std::vector<WORD>{f::kSource, f::kDuplex}));
  EXPECT_EQ(engine_->GetLastPassCount(), 2) << "the duplex follows in the next pass (source 4 propagates at once)";

  const WorkingDevmode settled = *dm_;
  engine_->ApplyConstraints(dm_.get(), 0);
  EXPECT_EQ(engine_->GetLastPassCount(), 0) << "an unchanged device mode costs nothing";
  EXPECT_EQ(std::memcmp(dm_.get(), &settled, sizeof(settled)), 0);
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(engine_->GetLastPassCount(), 1) << "force evaluates again, and nothing is left to replace";
  EXPECT_TRUE(engine_->GetReplaced().empty());
}

TEST_F(EngineTest, ReplacementsOfSpecialFeatures) {
  CConstraintFeature* sort = Feature(f::kSortMode, {0, 1, 4, 5}, 4);
  CConstraintFeature* watermark = Feature(f::kWatermark, {0, 1}, 1);
  Feature(f::kPaper, {1, 9}, 1);
  const auto p = PrivateOf(dm_.get());
  struct Case {
    const char* what;
    WORD sortMode;
    WORD wantSort;
  };
  // Sort mode 3 is no option: 3 AND 1 = 1 is taken when selectable; a value
  // above 5 always takes the default.
  for (const Case& c : {Case{"3 -> 1", 3, 1}, Case{"7 -> default", 7, 4}, Case{"2 -> 0", 2, 0}}) {
    p.SetSortMode(c.sortMode);
    engine_->ApplyConstraints(dm_.get(), 1);
    EXPECT_EQ(p.SortMode(), c.wantSort) << c.what;
  }
  sort->AddRuleOption(f::kCollateValue, 1, 4);
  engine_->AddDependency(f::kCollateValue, f::kSortMode);
  p.SetSortMode(3);
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(p.SortMode(), 4) << "1 is blocked too: the default";

  p.SetWatermarkFlags(0x1);
  watermark->AddRuleOption(f::kBookletBit, 0, 1);
  engine_->AddDependency(f::kBookletBit, f::kWatermark);
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(p.WatermarkFlags(), 0x3u) << "watermark 1 sets bit 1 and keeps the others";

  // A custom size keeps its paper even when the paper is not an option.
  dm_->dm.dmPaperSize = 256;
  dm_->dm.dmFields |= DM_PAPERWIDTH;
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(dm_->dm.dmPaperSize, 256);
  dm_->dm.dmFields &= ~DM_PAPERWIDTH;
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(dm_->dm.dmPaperSize, 1) << "no longer a custom size: the default paper";
}

TEST_F(EngineTest, DuplexBlockedOnlyByTheFinisherTakesTheFinishersPreference) {
  CConstraintFeature* duplex = Feature(f::kDuplex, {1, 2, 3}, 1);
  Feature(f::kFinisher, {0, 1}, 0);
  ASSERT_TRUE(engine_->AddDependency(f::kFinisherValue, f::kDuplex));
  duplex->AddRuleOption(f::kFinisherValue, 1, 2);
  duplex->AddRuleOption(f::kFinisherValue, 1, 3);
  duplex->SetRulePreferred(f::kFinisherValue, 1, 3);
  duplex->SetRuleAllowAll(f::kFinisherValue, 0);
  PrivateOf(dm_.get()).SetFinisherMode(1);
  dm_->dm.dmDuplex = DMDUP_SIMPLEX;
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(dm_->dm.dmDuplex, DMDUP_HORIZONTAL) << "the finisher's preferred edge, not the default 1";
  EXPECT_EQ(PrivateOf(dm_.get()).FeatureFlags5() & 1, 1u);
}

TEST_F(EngineTest, RulesThatNeverSettleStopAtThePassBound) {
  // Source 1 takes only media 2, media 2 only source 4, source 4 only
  // media 1, media 1 only source 1: every repair undoes the one before.
  CConstraintFeature* media = Feature(f::kMedia, {1, 2}, 1);
  CConstraintFeature* source = Feature(f::kSource, {1, 4}, 1);
  ASSERT_TRUE(engine_->AddDependency(f::kSourceValue, f::kMedia));
  ASSERT_TRUE(engine_->AddDependency(f::kMediaValue, f::kSource));
  media->AddRuleOption(f::kSourceValue, 1, 2);
  media->AddRuleOption(f::kSourceValue, 4, 1);
  source->AddRuleOption(f::kMediaValue, 2, 4);
  source->AddRuleOption(f::kMediaValue, 1, 1);
  dm_->dm.dmDefaultSource = 1;
  dm_->dm.dmMediaType = 1;
  engine_->ApplyConstraints(dm_.get(), 1);
  EXPECT_EQ(engine_->GetLastPassCount(), kMaxConstraintPasses);
  EXPECT_EQ(engine_->GetReplaced().size(), 2u * kMaxConstraintPasses) << "both settings replaced on every pass";
  // 44 passes of two swaps each leave the pair as it started.
  EXPECT_EQ(dm_->dm.dmDefaultSource, 1);
  EXPECT_EQ(dm_->dm.dmMediaType, 1);
  engine_->ApplyConstraints(dm_.get(), 0);
  EXPECT_EQ(engine_->GetLastPassCount(), kMaxConstraintPasses) << "a later call stops at the bound again";
}

TEST_F(EngineTest, CustomPapersReplaceTheUserOptionsOfThePaperFeature) {
  Feature(f::kPaper, {1, 9, 456});
  UserPapers papers;
  papers.items = {UserPaperEntry::Make(460, "Card", 1000, 1500), UserPaperEntry::Make(461, "Slip", 800, 2000)};
  ASSERT_EQ(RegisterCustomPapers(nullptr, engine_.get(), &papers), 1);
  ASSERT_EQ(RegisterCustomPapers(nullptr, engine_.get(), &papers), 1);
  const CConstraintFeature* paper = engine_->FindFeature(f::kPaper);
  ASSERT_EQ(paper->GetOptionCount(), 4u) << "456 is dropped; 460 and 461 once each";
  EXPECT_EQ(paper->GetOption(2)->value, 460);
  EXPECT_EQ(paper->GetOption(3)->value, 461);
  EXPECT_EQ(RegisterCustomPapers(nullptr, engine_.get(), nullptr), 0);
  CConstraintEngine empty(nullptr, nullptr, nullptr);
  EXPECT_EQ(RegisterCustomPapers(nullptr, &empty, &papers), 0) << "no paper feature";
}

// The model's lists name user papers only by their size class (456 the
// normal range, 457 the long one); each user paper is tested as its class.
TEST_F(EngineTest, UserPapersAreTestedAsTheirSizeClass) {
  CConstraintFeature* paper = Feature(f::kPaper, {1, 9});
  UserPapers papers;
  papers.items = {UserPaperEntry::Make(460, "Card", 1000, 1500)};
  ASSERT_EQ(RegisterCustomPapers(nullptr, engine_.get(), &papers), 1);
  EXPECT_EQ(paper->FindOption(460)->ruleValue, 456) << "no model, no long range: the normal class";
  paper->AddOption(470, 0, 0);
  paper->SetOptionRuleValue(470, 457);
  paper->AddRuleOptions(209, 7, std::vector<WORD>{1, 456}.data(), 2);  // a tray with Letter and user sizes
  paper->AddRuleOptions(209, 4, std::vector<WORD>{9, 456, 457}.data(), 3);
  struct Case {
    int32_t tray;
    int32_t option;
    int blocked;
  };
  const Case cases[] = {
      {7, 1, 0}, {7, 9, 1}, {7, 460, 0}, {7, 470, 1},
      {4, 1, 1}, {4, 460, 0}, {4, 470, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paper->IsOptionBlockedWith(c.option, 209, c.tray), c.blocked) << c.option << " in tray " << c.tray;
    paper->Reevaluate(209, c.tray);
    EXPECT_EQ(paper->IsOptionBlocked(c.option), c.blocked) << c.option << " in tray " << c.tray;
  }
  EXPECT_EQ(paper->IsOptionBlockedWith(456, 209, 7), 0) << "the class itself, not an option, as listed";
}

TEST(ConstraintHelpersTest, SortBitsAndTrayOrder) {
  const struct {
    uint32_t bit;
    int ok;
    short option;
  } bits[] = {{1, 1, 0}, {2, 1, 1}, {4, 1, 4}, {8, 1, 5}, {16, 1, 2}, {32, 1, 3}, {64, 0, -1}, {3, 0, -1}};
  for (const auto& b : bits) {
    short option = -1;
    EXPECT_EQ(MapSortModeBit(b.bit, &option), b.ok) << b.bit;
    EXPECT_EQ(option, b.option) << b.bit;
  }
  EXPECT_EQ(MapSortModeBit(1, nullptr), 0);

  std::vector<PositionedSource> sources;
  for (WORD id : {1, 4, 258, 7, 2, 4}) {
    PositionedSource s{};
    s.record.id = id;
    s.position = static_cast<int>(sources.size());
    sources.push_back(s);
  }
  std::sort(sources.begin(), sources.end(), CompareTrayRecords);
  std::vector<int> order;
  for (const auto& s : sources) order.push_back(s.position);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 0, 2, 4})) << "automatic, manual feeds in order, then the rest";
}

}  // namespace
}  // namespace uicore
