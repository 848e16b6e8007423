// Source re-selection on the sample model with re-selection records: the
// media type and tray follow a new paper or media type where the model
// says so, the duplex method and the feature-41 switch come back, and a
// cover's tray follows its media.
#include "auto_source_selector.h"
#include "model_constraints.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace uicore::testing {
namespace {

// Re-selection records (the papers' and media's alt words: media group,
// source group, flags 0x2 media follows, 0x4 source follows). Letter and
// A4 share a media group; the envelope brings its own media (260) and
// tray; plain paper, envelopes and glossy covers each prefer a tray of
// their own source group. Legal allows only the second duplex method.
std::string SelectorModel() {
  std::string d = sample_description();
  auto addAlt = [&](const std::string& anchor, const std::string& alt) {
    const size_t at = d.find(anchor);
    EXPECT_NE(at, std::string::npos) << anchor;
    d.replace(at, anchor.size(), anchor + " alt=" + alt);
  };
  addAlt("name=\"LETTER\"", "[1, 0, 0x2]");
  addAlt("name=\"A4\"", "[1, 0, 0x2]");
  addAlt("name=\"COM10\"", "[2, 5, 0x6]");
  addAlt("name=\"PLAIN\" name2=\"Plain\"", "[0, 1, 0x4]");
  addAlt("name=\"GLOSSY\" name2=\"Glossy\"", "[0, 4, 0x4]");
  addAlt("name=\"ENVELOPE\" name2=\"Envelope\"", "[0, 3, 0x4]");
  const std::string legal = "values=[3, 0x3, 0, 0, 0, 0x2] s=1 list1=[1, 2, 3, 257, 258, 259] t=7 list2=[7, 4, 1, 2, 3, 258]\n    named_id=0x7 named_value=1";
  const size_t at = d.find(legal);
  EXPECT_NE(at, std::string::npos);
  d.replace(at, 9, "values=[2");
  d = replace_item(d, 25, R"(item 25 DuplexUnit
  flags=0x1A option=1
  mode id=1 x1=2701 x2=0x5 x3=0 x4=0x3 name="OFF"
  mode id=2 x1=2702 x2=0x5 x3=1 x4=0x3 name="ON%rLONGEDGE"
  mode id=3 x1=2703 x2=0x5 x3=0 x4=0x3 name="ON%rSHORTEDGE"
end)");
  d = replace_item(d, 66, "item 66 Option66\n  d0=0x1\nend");
  d = replace_item(d, 47, R"(item 47 PrintModes
  default=1 value2=0
  mode id=1 name_id=2951 value=0 flags=0x8000000 extra=0
  mode id=2 name_id=2952 value=0 flags=0x8040000 extra=0
end)");
  return replace_item(d, 95, R"(item 95 ConstraintPairs
  rule item=205 values=[2, 3, 21]
  rule item=208 values=[1, 3]
  rule item=209 values=[1, 2]
  rule item=239 values=[41]
end)");
}

class AutoSourceSelectorTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    InstallDescription(SelectorModel());
    dm_ = Defaults();
    store_ = std::make_unique<CInstalledOptionStore>(printer(), model());
    map_ = std::make_unique<CInstalledOptionsMap>(model(), store_.get());
    engine_ = BuildModelConstraints(model(), nullptr, nullptr, dm_.get(), map_.get());
    ASSERT_NE(engine_, nullptr);
    engine_->ApplyConstraints(dm_.get(), 1);
    selector_.SetModel(model());
    selector_.SetEngine(engine_.get());
    selector_.SetOptionsMap(map_.get());
  }
  // As the pages do: a setting changes, the selector proposes (and repairs
  // after each proposal), and a new snapshot follows.
  int Change(const std::function<void(WorkingDevmode*)>& edit) {
    selector_.TakeSnapshot(dm_.get());
    edit(dm_.get());
    return selector_.Reselect(dm_.get());
  }

  std::unique_ptr<WorkingDevmode> dm_;
  std::unique_ptr<CInstalledOptionStore> store_;
  std::unique_ptr<CInstalledOptionsMap> map_;
  std::unique_ptr<CConstraintEngine> engine_;
  CAutoSourceSelector selector_;
};

TEST_F(AutoSourceSelectorTest, NothingBeforeTheFirstSnapshot) {
  const WorkingDevmode before = *dm_;
  dm_->dm.dmPaperSize = 20;
  EXPECT_EQ(selector_.Reselect(dm_.get()), 0);
  EXPECT_EQ(selector_.Reselect(nullptr), 0);
  EXPECT_EQ(dm_->dm.dmMediaType, before.dm.dmMediaType);
}

TEST_F(AutoSourceSelectorTest, MediaAndTrayFollowANewPaperUnlessItSharesTheMediaGroup) {
  ASSERT_EQ(dm_->dm.dmPaperSize, 1);
  ASSERT_EQ(dm_->dm.dmMediaType, 1u);
  ASSERT_EQ(dm_->dm.dmDefaultSource, 7);
  EXPECT_EQ(Change([](WorkingDevmode* d) { d->dm.dmMediaType = 3; }), 1);
  EXPECT_EQ(dm_->dm.dmDefaultSource, 4) << "glossy paper's own tray";
  EXPECT_EQ(Change([](WorkingDevmode* d) { d->dm.dmPaperSize = 9; }), 0)
      << "Letter to A4: one media group, the user's glossy stays";
  EXPECT_EQ(dm_->dm.dmMediaType, 3u);

  EXPECT_EQ(Change([](WorkingDevmode* d) { d->dm.dmPaperSize = 20; }), 1);
  EXPECT_EQ(dm_->dm.dmPaperSize, 20);
  EXPECT_EQ(dm_->dm.dmMediaType, 260u) << "the envelope's own media";
  EXPECT_EQ(dm_->dm.dmDefaultSource, 4)
      << "the envelope media's tray wins over the envelope paper's (automatic selection)";
}

TEST_F(AutoSourceSelectorTest, LeavingABookletPrintsOneSide) {
  const auto p = PrivateOf(dm_.get());
  dm_->dm.dmPaperSize = 9;
  p.SetLayoutMode(2);
  dm_->dm.dmDuplex = DMDUP_VERTICAL;
  engine_->ApplyConstraints(dm_.get(), 0);
  EXPECT_EQ(Change([&](WorkingDevmode*) { p.SetLayoutMode(0); }), 1);
  EXPECT_EQ(dm_->dm.dmDuplex, DMDUP_SIMPLEX);
  EXPECT_EQ(p.DuplexStateFlags() & 1, 0u);
}

TEST_F(AutoSourceSelectorTest, ThePrimaryDuplexMethodComesBack) {
  const auto p = PrivateOf(dm_.get());
  dm_->dm.dmPaperSize = 5;  // Legal: only the second method
  engine_->ApplyConstraints(dm_.get(), 0);
  ASSERT_NE(engine_->FindFeature(feature::kDuplexOption), nullptr);
  ASSERT_EQ(p.DuplexOption(), 1) << "the engine moved it to the second method";
  EXPECT_EQ(Change([](WorkingDevmode* d) { d->dm.dmPaperSize = 9; }), 1);
  EXPECT_EQ(p.DuplexOption(), 0);
}

TEST_F(AutoSourceSelectorTest, TheSwitchAHalftoneModeForcedIsReleased) {
  const auto p = PrivateOf(dm_.get());
  p.SetHalftoneMode(2);
  p.SetItem66Switch(0);
  engine_->ApplyConstraints(dm_.get(), 0);
  ASSERT_EQ(p.Item66Switch(), 1) << "mode 2 needs the switch on";
  EXPECT_EQ(Change([&](WorkingDevmode*) { p.SetHalftoneMode(1); }), 1);
  EXPECT_EQ(p.Item66Switch(), 0);
}

TEST_F(AutoSourceSelectorTest, ACoverTrayFollowsItsMediaWhenSelectable) {
  const auto p = PrivateOf(dm_.get());
  selector_.TakeSnapshot(dm_.get());
  p.SetFrontCoverMediaType(3);
  OptionNode* sources = engine_->GetOptionList(feature::kFrontCoverSource);
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(selector_.ReselectCoverSource(dm_.get(), sources, 0), 0) << "the back cover did not change";
  EXPECT_EQ(selector_.ReselectCoverSource(dm_.get(), sources, 1), 1);
  EXPECT_EQ(p.FrontCoverSource(), 4);

  selector_.TakeSnapshot(dm_.get());
  p.SetBackCoverMediaType(3);
  for (OptionNode* n = sources; n != nullptr; n = n->next) n->blocked = n->value == 4 ? 1 : 0;
  EXPECT_EQ(selector_.ReselectCoverSource(dm_.get(), sources, 0), 0) << "the preferred tray is blocked in the list";
  EXPECT_EQ(p.BackCoverSource(), 4) << "unchanged (the defaults' manual feed)";
  EXPECT_EQ(selector_.ReselectCoverSource(dm_.get(), nullptr, 0), 0);
}

TEST_F(AutoSourceSelectorTest, MediaAndSourceSetByADialogAreNoChange) {
  selector_.TakeSnapshot(dm_.get());
  dm_->dm.dmMediaType = 260;
  dm_->dm.dmDefaultSource = 2;
  selector_.UpdateSourceAndMedia(dm_.get());
  EXPECT_EQ(selector_.Reselect(dm_.get()), 0);
  EXPECT_EQ(dm_->dm.dmDefaultSource, 2);
}

}  // namespace
}  // namespace uicore::testing
