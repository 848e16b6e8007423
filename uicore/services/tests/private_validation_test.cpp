// The interface core's own rules for the private part.
#include "model_fixture.h"
#include "private_validation.h"
#include "working_devmode.h"

#include <modeldata/exports.h>

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

constexpr DWORD kDefaults = modeldata::kReviseModeDefaults;
constexpr DWORD kRevise = modeldata::kReviseModeRevise;

class PrivateValidationTest : public ModelContextTest {
 protected:
  // A device mode as the model library hands it on: signed, colour mode 2,
  // the switch words at their defaults, A4 portrait.
  std::unique_ptr<WorkingDevmode> Devmode() {
    auto dm = EmptyWorkingDevmode();
    dm->dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm->dm.dmOrientation = DMORIENT_PORTRAIT;
    dm->dm.dmPaperSize = DMPAPER_A4;
    dm->dm.dmDuplex = DMDUP_VERTICAL;
    dm->dm.dmMediaType = 1;
    const auto p = PrivateOf(dm.get());
    p.SetSignature(modeldata::kPrivateSignature);
    p.SetColorMode(2);
    p.SetLayoutResolution(600);
    p.SetPosterColumns(2);
    p.SetPosterRows(2);
    p.SetZoomPercent(100);
    modeldata::store_u16(p.ColorAdjust(), 1);
    return dm;
  }
  void Validate(WorkingDevmode* dm, DWORD mode) { ValidatePrivateDevmode(&revise_, dm, mode); }
};

TEST_F(PrivateValidationTest, ColourChoicesComeBackConsistent) {
  const struct {
    WORD mode, quality;
    WORD wantMode, wantQuality, wantMono;
    DWORD wantIcm;
  } rows[] = {
      {0, 1, 2, 0, 0, DMICMMETHOD_NONE},    // mode outside 1..3, quality 1
      {4, 0, 2, 0, 0, DMICMMETHOD_NONE},    //
      {1, 0, 1, 0, 1, DMICMMETHOD_NONE},    // black and white
      {1, 3, 1, 3, 1, DMICMMETHOD_NONE},    //
      {2, 3, 2, 3, 0, DMICMMETHOD_SYSTEM},  // colour with quality 3
      {3, 3, 3, 0, 0, DMICMMETHOD_NONE},    // 3 with mode 3 is not offered
      {2, 2, 2, 0, 0, DMICMMETHOD_NONE},    //
      {2, 0xFFFF, 2, 0, 0, DMICMMETHOD_NONE},
  };
  for (const auto& row : rows) {
    auto dm = Devmode();
    const auto p = PrivateOf(dm.get());
    p.SetColorMode(row.mode);
    p.SetColorQuality(row.quality);
    p.SetMonoQuality(7);
    dm->dm.dmICMMethod = 9;
    Validate(dm.get(), kRevise);
    EXPECT_EQ(p.ColorMode(), row.wantMode) << row.mode << "/" << row.quality;
    EXPECT_EQ(p.ColorQuality(), row.wantQuality) << row.mode << "/" << row.quality;
    EXPECT_EQ(p.MonoQuality(), row.wantMono) << row.mode << "/" << row.quality;
    EXPECT_EQ(dm->dm.dmICMMethod, row.wantIcm) << row.mode << "/" << row.quality;
  }
}

TEST_F(PrivateValidationTest, DuplexMarginIsCutToTheModelLimit) {
  // The model allows 2 inches or 50 mm.
  const struct {
    const char* what;
    bool metric;
    WORD resolution;
    int margin;
    WORD want;
  } rows[] = {
      {"50 mm at 600 dpi is 1181 dots", true, 600, 2000, 1181},
      {"a margin within the limit stays", true, 600, 1000, 1000},
      {"exactly the limit stays", true, 600, 1181, 1181},
      {"a negative margin becomes 0", true, 600, -5, 0},
      {"zero stays zero", true, 600, 0, 0},
      {"2 inches at 600 dpi", false, 600, 2000, 1200},
      {"a resolution of 0 counts as 600", false, 0, 2000, 1200},
      {"50 mm at 1200 dpi", true, 1200, 3000, 2362},
  };
  for (const auto& row : rows) {
    auto dm = Devmode();
    const auto p = PrivateOf(dm.get());
    p.SetUnitFlags(row.metric ? 3 : 0);
    p.SetLayoutResolution(row.resolution);
    p.SetDuplexMargin(static_cast<WORD>(row.margin));
    Validate(dm.get(), kRevise);
    EXPECT_EQ(p.DuplexMargin(), row.want) << row.what;
  }
}

TEST_F(PrivateValidationTest, DuplexLimitsWithoutTheModelRecord) {
  const ModelContext none{nullptr, nullptr};
  ReviseContext context = revise_;
  context.model = &none;
  auto dm = Devmode();
  const auto p = PrivateOf(dm.get());
  p.SetUnitFlags(3);
  p.SetDuplexMargin(5000);
  ValidatePrivateDevmode(&context, dm.get(), kRevise);
  EXPECT_EQ(p.DuplexMargin(), 1181) << "50 mm";
  p.SetUnitFlags(0);
  p.SetDuplexMargin(5000);
  ValidatePrivateDevmode(&context, dm.get(), kRevise);
  EXPECT_EQ(p.DuplexMargin(), 1200) << "2 inches";
}

TEST_F(PrivateValidationTest, DefaultsTakeTheModelsDuplexMargin) {
  auto dm = Devmode();
  const auto p = PrivateOf(dm.get());
  p.SetUnitFlags(3);
  Validate(dm.get(), kDefaults);
  EXPECT_EQ(p.DuplexMargin(), 236) << "10 mm at 600 dpi";
  auto inch = Devmode();
  Validate(inch.get(), kDefaults);
  EXPECT_EQ(PrivateOf(inch.get()).DuplexMargin(), 300) << "half an inch at 600 dpi";
  auto given = Devmode();
  PrivateOf(given.get()).SetDuplexMargin(77);
  Validate(given.get(), kDefaults);
  EXPECT_EQ(PrivateOf(given.get()).DuplexMargin(), 77) << "a margin already set stays";
}

TEST_F(PrivateValidationTest, FinishingChoicesOutsideTheirRangesAreCleared) {
  const struct {
    WORD bin, finisher, punch;
    WORD wantBin, wantFinisher, wantPunch;
  } rows[] = {
      {0x303, 6, 3, 0x303, 6, 3}, {0x102, 1, 1, 0x102, 1, 1}, {3, 7, 4, 0, 0, 0},
      {0x103, 0xFFFF, 0xFFFF, 0, 0, 0},
  };
  for (const auto& row : rows) {
    auto dm = Devmode();
    const auto p = PrivateOf(dm.get());
    p.SetOutputBin(row.bin);
    p.SetFinisherMode(row.finisher);
    p.SetPunchMode(row.punch);
    Validate(dm.get(), kRevise);
    EXPECT_EQ(p.OutputBin(), row.wantBin) << row.bin;
    EXPECT_EQ(p.FinisherMode(), row.wantFinisher) << row.finisher;
    EXPECT_EQ(p.PunchMode(), row.wantPunch) << row.punch;
  }
}

TEST_F(PrivateValidationTest, ColourAdjustSwitchWords) {
  const WORD given[6] = {1, 0, 5, 1, 1, 2};
  const WORD revised[6] = {1, 0, 0, 1, 1, 0};
  const WORD defaults[6] = {0, 1, 0, 1, 0, 0};
  for (DWORD mode : {kRevise, kDefaults}) {
    auto dm = Devmode();
    const auto p = PrivateOf(dm.get());
    modeldata::store_u16(p.ColorAdjust(), 4);
    for (int i = 0; i < 6; ++i) modeldata::store_u16(p.ColorAdjust() + 24 + 2 * i, given[i]);
    Validate(dm.get(), mode);
    EXPECT_EQ(modeldata::load_u16(p.ColorAdjust()), 1) << "adjust kind 4 is not one of 1..3";
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(modeldata::load_u16(dm->privatePart + 328 + 2 * i), mode == kRevise ? revised[i] : defaults[i])
          << "mode " << mode << " word " << i;
    }
  }
}

TEST_F(PrivateValidationTest, LayoutFieldsAreNormalised) {
  const struct {
    short orientation;
    WORD columns, rows;
    WORD wantColumns, wantRows;
  } grids[] = {
      {DMORIENT_PORTRAIT, 3, 3, 3, 3},  {DMORIENT_PORTRAIT, 1, 2, 1, 2},  {DMORIENT_PORTRAIT, 2, 1, 1, 2},
      {DMORIENT_LANDSCAPE, 1, 2, 2, 1}, {DMORIENT_LANDSCAPE, 2, 1, 2, 1}, {DMORIENT_PORTRAIT, 3, 2, 2, 2},
      {DMORIENT_PORTRAIT, 5, 5, 2, 2},  {DMORIENT_PORTRAIT, 0, 0, 2, 2},
  };
  for (const auto& g : grids) {
    auto dm = Devmode();
    dm->dm.dmOrientation = g.orientation;
    const auto p = PrivateOf(dm.get());
    p.SetPosterColumns(g.columns);
    p.SetPosterRows(g.rows);
    Validate(dm.get(), kRevise);
    EXPECT_EQ(p.PosterColumns(), g.wantColumns) << g.columns << "x" << g.rows << " orientation " << g.orientation;
    EXPECT_EQ(p.PosterRows(), g.wantRows) << g.columns << "x" << g.rows << " orientation " << g.orientation;
  }
  // The model zooms from 50 to 200 percent.
  for (auto [zoom, want] : {std::pair<WORD, WORD>{10, 50}, {150, 150}, {500, 200}}) {
    auto dm = Devmode();
    PrivateOf(dm.get()).SetZoomPercent(zoom);
    Validate(dm.get(), kRevise);
    EXPECT_EQ(PrivateOf(dm.get()).ZoomPercent(), want) << zoom;
  }
  // An output paper means fitting to it, and no output paper no fitting.
  auto fit = Devmode();
  PrivateOf(fit.get()).SetOutputPaperSize(1);
  Validate(fit.get(), kRevise);
  EXPECT_EQ(PrivateOf(fit.get()).LayoutMode(), 8);
  PrivateOf(fit.get()).SetOutputPaperSize(0);
  Validate(fit.get(), kRevise);
  EXPECT_EQ(PrivateOf(fit.get()).LayoutMode(), 0);
}

TEST_F(PrivateValidationTest, JobAndCoverFields) {
  auto dm = Devmode();
  const auto p = PrivateOf(dm.get());
  p.SetFeatureFlags1(modeldata::feature1::kDeptCode | modeldata::feature1::kSortMode);
  p.SetSortMode(5);
  dm->dm.dmFields |= DM_COLLATE;
  dm->dm.dmMediaType = 258;
  Validate(dm.get(), kDefaults);
  EXPECT_EQ(p.JobOptionFlags() & 0x6, 0x6) << "revised, and the department code is asked";
  EXPECT_EQ(p.DuplexStateFlags() & 1, 1u) << "duplex long edge is not simplex";
  EXPECT_EQ(p.FrontCoverMediaType(), 258u);
  EXPECT_EQ(p.BackCoverMediaType(), 258u);
  EXPECT_EQ(p.FrontCoverSource(), 4);
  EXPECT_EQ(p.BackCoverSource(), 4);
  EXPECT_EQ(modeldata::load_u16(dm->privatePart + 742), 1) << "the model's watermark support flag 0x400 sets the pass word";
  EXPECT_EQ(p.SortMode(), 4) << "collated copies take the collating sort";

  dm->dm.dmDuplex = DMDUP_SIMPLEX;
  p.SetFrontCoverMediaType(3);
  Validate(dm.get(), kRevise);
  EXPECT_EQ(p.DuplexStateFlags() & 1, 0u);
  EXPECT_EQ(p.FrontCoverMediaType(), 3u) << "a chosen cover media stays";
}

}  // namespace
}  // namespace uicore::testing
