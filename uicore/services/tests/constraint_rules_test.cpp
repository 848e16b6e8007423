// The model's constraint pairs and rules at work in uiReviseDevmodeEx
// (the real K9PTUI2K and K9PTSP): each case starts from the model's
// defaults, breaks a rule and names what the revision repaired.
#include "model_constraints.h"
#include "options_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace uicore::testing {
namespace {

using Edit = std::function<void(WorkingDevmode*)>;
using Check = std::function<void(const WorkingDevmode&)>;

struct RuleCase {
  const char* family;
  Edit edit;
  Check check;
};

class ConstraintRulesTest : public OptionsTest {
 protected:
  void Run(const std::vector<RuleCase>& cases) {
    const auto defaults = Defaults();
    for (const RuleCase& c : cases) {
      auto before = std::make_unique<WorkingDevmode>(*defaults);
      c.edit(before.get());
      const auto after = Revised(*before);
      SCOPED_TRACE(std::string(c.family) + "; changed:" + DescribeChanges(*before, *after));
      c.check(*after);
    }
  }
};

modeldata::PrivateDevmodeView P(WorkingDevmode* d) { return PrivateOf(d); }
modeldata::ConstPrivateDevmodeView P(const WorkingDevmode& d) { return PrivateOf(&d); }

TEST_F(ConstraintRulesTest, SampleModelRules) {
  InstallSample();
  Run({
      {"media 208 -> paper, source and duplex: transparency takes its preferred A4, tray and one side",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 8;  // A3
         d->dm.dmMediaType = 2;
         d->dm.dmDuplex = DMDUP_VERTICAL;
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmPaperSize, 9);
         EXPECT_EQ(d.dm.dmPaperWidth, 2100) << "the new paper's size";
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX);
         EXPECT_EQ(d.dm.dmMediaType, 2u);
         EXPECT_EQ(d.dm.dmDefaultSource, 4) << "not from automatic selection: the media's preferred tray";
       }},
      {"paper 205 -> layouts and duplex: an envelope takes neither N-up nor duplex",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 20;
         P(d).SetLayoutMode(1);
         P(d).SetNupPages(2);
         d->dm.dmDuplex = DMDUP_VERTICAL;
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmPaperSize, 20);
         EXPECT_EQ(P(d).LayoutMode(), 0);
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX);
       }},
      {"source 209 -> media: labels do not feed from Tray 2; A4's preferred media is taken",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 9;
         d->dm.dmMediaType = 258;
         d->dm.dmDefaultSource = 2;
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDefaultSource, 2);
         EXPECT_EQ(d.dm.dmMediaType, 1u);
       }},
      {"user size 457 -> source: a banner feeds only from the bypass tray",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = DMPAPER_USER;
         d->dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
         d->dm.dmPaperWidth = 2970;
         d->dm.dmPaperLength = 10000;
         d->dm.dmDefaultSource = 2;
         d->dm.dmDuplex = DMDUP_VERTICAL;
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmPaperSize, DMPAPER_USER);
         EXPECT_EQ(d.dm.dmPaperLength, 10000);
         EXPECT_EQ(d.dm.dmDefaultSource, 4) << "the range's preferred source";
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX);
       }},
      {"duplex 225 -> collation and back cover mode",
       [](WorkingDevmode* d) {
         d->dm.dmDuplex = DMDUP_VERTICAL;
         d->dm.dmCollate = DMCOLLATE_FALSE;
         P(d).SetBackCoverMode(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_VERTICAL);
         EXPECT_EQ(d.dm.dmCollate, DMCOLLATE_TRUE);
         EXPECT_EQ(P(d).BackCoverMode(), 0);
       }},
      {"booklet 213 -> duplex, collation, back cover",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 9;
         P(d).SetLayoutMode(2);
         d->dm.dmCollate = DMCOLLATE_FALSE;
         P(d).SetCoverFlags(2);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).LayoutMode(), 2);
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_HORIZONTAL) << "the sample's booklet turns at the short edge";
         EXPECT_EQ(d.dm.dmCollate, DMCOLLATE_TRUE);
         EXPECT_EQ(P(d).CoverFlags() & 2, 0);
       }},
      {"poster 215 -> duplex, watermark, overlay, covers",
       [](WorkingDevmode* d) {
         P(d).SetLayoutMode(4);
         d->dm.dmDuplex = DMDUP_HORIZONTAL;
         P(d).SetWatermarkFlags(0x3);
         P(d).SetOverlayFlags(0x1);
         P(d).SetCoverFlags(0x1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).LayoutMode(), 4);
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX);
         EXPECT_EQ(P(d).WatermarkFlags(), 0x1u) << "bit 1 cleared, the others kept";
         EXPECT_EQ(P(d).OverlayFlags() & 3, 0u);
         EXPECT_EQ(P(d).CoverFlags(), 0);
       }},
      {"reverse order 229 -> covers",
       [](WorkingDevmode* d) {
         P(d).SetReverseOrder(1);
         P(d).SetCoverFlags(0x3);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).ReverseOrder(), 1);
         EXPECT_EQ(P(d).CoverFlags(), 0);
       }},
      {"job type 241 -> collation by the printer",
       [](WorkingDevmode* d) {
         P(d).SetJobType(1);
         d->dm.dmCollate = DMCOLLATE_FALSE;
         P(d).SetCollateByDriver(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).JobType(), 1);
         EXPECT_EQ(d.dm.dmCollate, DMCOLLATE_TRUE);
         EXPECT_EQ(P(d).CollateByDriver(), 0);
       }},
      {"installed options 204 -> source: an optional tray that is not installed",
       [](WorkingDevmode* d) { P(d).SetFrontCoverSource(3); },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).FrontCoverSource(), 7) << "automatic selection instead"; }},
  });
}

// The sample with the units and items that the remaining rule families
// read: both duplex methods, the switches of items 46, 56, 66, 77 and 78,
// print modes with their own rules, quality modes that need memory or that
// a paper excludes, and the dependencies of those families.
std::string RulesModel() {
  std::string d = SampleDescription();
  d = ReplaceItem(d, 25, R"(item 25 DuplexUnit
  flags=0x1A option=1
  mode id=1 x1=2701 x2=0x5 x3=0 x4=0x3 name="OFF"
  mode id=2 x1=2702 x2=0x5 x3=1 x4=0x3 name="ON%rLONGEDGE"
  mode id=3 x1=2703 x2=0x5 x3=0 x4=0x2 name="ON%rSHORTEDGE"
end)");
  d = ReplaceItem(d, 28, "item 28 NupSupport\n  d0=0x5 d4=1 d8=1 d24=1\nend");
  d = ReplaceItem(d, 38, "item 38 CollateSupport\n  d0=0x9 d4=0\nend");
  d = ReplaceItem(d, 42, R"(item 42 QualityModes
  default=2
  mode id=2 name_id=2902 x_dpi=600 y_dpi=600
  mode id=3 name_id=2903 e=1024 x_dpi=1200 y_dpi=1200
end)");
  d = ReplaceItem(d, 46, "item 46 Option46\n  value=1 values=[0, 1]\nend");
  d = ReplaceItem(d, 47, R"(item 47 PrintModes
  default=1 value2=0
  mode id=1 name_id=2951 value=0 flags=0x8000000 extra=0
  mode id=2 name_id=2952 value=0 flags=0x8040000 extra=0
  mode id=3 name_id=2953 value=0 flags=0x8020000 extra=0
end)");
  d = ReplaceItem(d, 56, "item 56 Option56\n  d0=1 d4=0\nend");
  d = ReplaceItem(d, 57, "item 57 CoverSheets\n  d0=0x3 d8=0x200 d16=0x200\nend");
  d = ReplaceItem(d, 66, "item 66 Option66\n  d0=0x1\nend");
  d = ReplaceItem(d, 77, "item 77 BandingMode\n  d0=0x3 d4=0x2 d8=0x4 d12=0\nend");
  d = ReplaceItem(d, 78, "item 78 LevelRange78\n  d0=1 d4=0 d8=10 d12=0 d16=0 d20=5\nend");
  // A4 excludes the 1200 dpi mode (its third list).
  const std::string a4 = "named_id=0x7 named_value=2 name=\"A4\"";
  d.replace(d.find(a4), a4.size(), a4 + " list3=[3]");
  return ReplaceItem(d, 95, R"(item 95 ConstraintPairs
  rule item=205 values=[2, 3, 22, 10, 11, 9, 34]
  rule item=208 values=[1, 3, 22]
  rule item=209 values=[1, 2]
  rule item=216 values=[15, 31]
  rule item=214 values=[18]
  rule item=211 values=[23]
  rule item=223 values=[23]
  rule item=225 values=[15, 31, 40]
  rule item=226 values=[36, 35]
  rule item=230 values=[28]
  rule item=234 values=[22]
  rule item=235 values=[27]
  rule item=238 values=[10]
  rule item=239 values=[41, 42]
  rule item=240 values=[41]
end)");
}

TEST_F(ConstraintRulesTest, RuleFamiliesOfTheOtherUnits) {
  InstallDescription(RulesModel());
  Run({
      {"paper 205 -> quality 34: A4 excludes the fine mode; the row's resolution follows",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 9;
         P(d).SetQualityMode(3);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).QualityMode(), 2);
         EXPECT_EQ(d.dm.dmPrintQuality, 600);
         EXPECT_EQ(d.dm.dmYResolution, 600);
       }},
      {"installed memory 204 -> quality 34: 1200 dpi needs 1024 MB, 512 are installed",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 1;
         P(d).SetQualityMode(3);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).QualityMode(), 2); }},
      {"N-up 216 -> reverse order and item 56",
       [](WorkingDevmode* d) {
         P(d).SetLayoutMode(1);
         P(d).SetNupPages(4);
         P(d).SetReverseOrder(1);
         P(d).SetItem56Option(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).LayoutMode(), 1);
         EXPECT_EQ(P(d).ReverseOrder(), 0);
         EXPECT_EQ(P(d).Item56Option(), 0);
       }},
      {"duplex 225 -> reverse order by the mode's flags, item 56, feature 40 (enable state only)",
       [](WorkingDevmode* d) {
         d->dm.dmDuplex = DMDUP_HORIZONTAL;
         P(d).SetReverseOrder(0);
         P(d).SetItem56Option(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(d.dm.dmDuplex, DMDUP_HORIZONTAL);
         EXPECT_EQ(P(d).ReverseOrder(), 1) << "short edge allows only reverse order";
         EXPECT_EQ(P(d).Item56Option(), 0);
       }},
      {"booklet with the second method 214 -> front cover",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 9;
         P(d).SetLayoutMode(2);
         P(d).SetDuplexOption(1);
         P(d).SetCoverFlags(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).DuplexOption(), 1);
         EXPECT_EQ(P(d).CoverFlags() & 1, 0);
       }},
      {"cover with the second method 234 -> simplex",
       [](WorkingDevmode* d) {
         P(d).SetCoverFlags(2);
         P(d).SetDuplexOption(1);
         d->dm.dmDuplex = DMDUP_VERTICAL;
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(d.dm.dmDuplex, DMDUP_SIMPLEX); }},
      {"collation 211 and front cover 223 -> collation by the driver",
       [](WorkingDevmode* d) {
         d->dm.dmCollate = DMCOLLATE_FALSE;
         P(d).SetCollateByDriver(1);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).CollateByDriver(), 0); }},
      {"front cover 223 -> collation by the driver",
       [](WorkingDevmode* d) {
         P(d).SetCoverFlags(1);
         P(d).SetCollateByDriver(1);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).CollateByDriver(), 0); }},
      {"item 77 226 -> item 46: value 1 forbids option 1",
       [](WorkingDevmode* d) {
         P(d).SetItem77Switch(1);
         P(d).SetItem46Option(1);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).Item77Switch(), 1);
         EXPECT_EQ(P(d).Item46Option(), 0);
       }},
      {"cover media 230 -> cover source: glossy covers feed from their preferred tray",
       [](WorkingDevmode* d) {
         P(d).SetFrontCoverMode(1);
         P(d).SetFrontCoverMediaType(3);
         P(d).SetFrontCoverSource(7);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).FrontCoverSource(), 4); }},
      {"duplex and method 235 -> cover media: thick covers only with the first method",
       [](WorkingDevmode* d) {
         d->dm.dmDuplex = DMDUP_VERTICAL;
         P(d).SetDuplexOption(1);
         P(d).SetFrontCoverMediaType(257);
       },
       [](const WorkingDevmode& d) {
         EXPECT_EQ(P(d).FrontCoverMediaType(), 1u) << "the cover media's default";
       }},
      {"item 56 238 -> booklet",
       [](WorkingDevmode* d) {
         d->dm.dmPaperSize = 9;
         P(d).SetItem56Option(1);
         P(d).SetLayoutMode(2);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).LayoutMode() & 2, 0); }},
      {"halftone 239 -> item 66: mode 2 needs the switch on",
       [](WorkingDevmode* d) {
         P(d).SetHalftoneMode(2);
         P(d).SetItem66Switch(0);
         P(d).SetColorMode(1);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).Item66Switch(), 1); }},
      {"colour mode 240 -> item 66: colour printing forbids the switch",
       [](WorkingDevmode* d) {
         P(d).SetColorMode(2);
         P(d).SetItem66Switch(1);
       },
       [](const WorkingDevmode& d) { EXPECT_EQ(P(d).Item66Switch(), 0); }},
  });
}

// Media 1 feeds only from tray 1, which holds only media 2; media 2 feeds
// only from tray 4, which holds only media 1: no device mode satisfies both.
constexpr char kTradingModel[] = R"(
format 0x012F
item 1 ModelLibraryName
  text="K9PTSP.DLL"
end
item 2 UiLibraryBaseName
  text="K9PTUI"
end
item 20 PaperSizes
  value=0 metric_default=9 inch_default=9 resolution=600
  paper id=9 name_id=2009 p=1 width=2100 length=2970 {
    width_dots=4961 length_dots=7016 values=[3, 0x3, 0, 0, 0, 0x2] s=1 list1=[1, 2] t=1 list2=[1, 4]
  }
end
item 22 MediaTypes
  default=1 flags=0
  media id=1 name_id=2301 value=9 value2=1 list1=[9] list2=[1]
  media id=2 name_id=2302 value=9 value2=4 list1=[9] list2=[4]
end
item 24 PaperSources
  default=1
  source id=1 name_id=2501 value=9 value2=2 list1=[9] list2=[2]
  source id=4 name_id=2504 value=9 value2=1 list1=[9] list2=[1]
end
item 95 ConstraintPairs
  rule item=208 values=[3]
  rule item=209 values=[2]
end
)";

TEST_F(ConstraintRulesTest, RulesThatTradeTwoSettingsStopAtThePassBound) {
  InstallDescription(kTradingModel);
  auto before = Defaults();
  ASSERT_EQ(before->dm.dmMediaType, 1u);
  ASSERT_EQ(before->dm.dmDefaultSource, 1);
  const auto after = Revised(*before);
  // Each pass swaps both settings; an even number of passes leaves them as
  // they came.
  static_assert(kMaxConstraintPasses % 2 == 0);
  EXPECT_EQ(after->dm.dmMediaType, 1u) << DescribeChanges(*before, *after);
  EXPECT_EQ(after->dm.dmDefaultSource, 1);

  // The same engine in this process counts its passes.
  CInstalledOptionStore store(printer(), model());
  CInstalledOptionsMap options(model(), &store);
  auto engine = BuildModelConstraints(model(), nullptr, nullptr, before.get(), &options);
  ASSERT_NE(engine, nullptr);
  WorkingDevmode d = *before;
  engine->ApplyConstraints(&d, 1);
  EXPECT_EQ(engine->GetLastPassCount(), kMaxConstraintPasses);
  const auto& replaced = engine->GetReplaced();
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), feature::kMedia), kMaxConstraintPasses);
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), feature::kSource), kMaxConstraintPasses);
}

}  // namespace
}  // namespace uicore::testing
