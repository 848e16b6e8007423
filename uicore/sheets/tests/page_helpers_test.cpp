// The page helpers that answer from the model data and the device mode:
// names, resolution rows, the printed sheet and its paper, job rules.
#include "effective_paper.h"
#include "helper_models.h"
#include "job_type_rules.h"
#include "model_fixture.h"
#include "model_names.h"
#include "paper_helpers.h"
#include "quality_modes.h"
#include "sheet_utilities.h"
#include "test_devmode.h"
#include "working_devmode.h"

#include <modeldata/working_devmode.h>

#include <gtest/gtest.h>

#include <cstring>

namespace uicore::testing {
namespace {

TEST(SheetOrientation, LayoutsThatTurnTheSheet) {
  struct Row {
    short orientation;
    WORD layout, pages, columns, rows;
    uint32_t emfFlags;
    short sheet;
  };
  const Row rows[] = {
      {1, 0, 0, 0, 0, 0, 1},   {2, 0, 0, 0, 0, 0, 2},   {1, 1, 2, 0, 0, 0, 2},  {2, 1, 2, 0, 0, 0, 1},
      {1, 1, 4, 0, 0, 0, 1},   {1, 1, 6, 0, 0, 0, 2},   {1, 1, 8, 0, 0, 0, 2},  {1, 1, 9, 0, 0, 0, 1},
      {1, 2, 0, 0, 0, 0, 2},   {1, 4, 0, 2, 2, 0, 1},   {1, 4, 0, 1, 2, 0, 2},  {1, 8, 0, 0, 0, 0, 1},
      {1, 1, 2, 0, 0, 0x4, 1},  // already imposed: printed as it stands
      {0, 2, 0, 0, 0, 0, 1},   // turned, any orientation but portrait becomes portrait
  };
  for (const Row& row : rows) {
    WorkingDevmode dm = PlainDevmode();
    dm.dm.dmOrientation = row.orientation;
    auto p = PrivateOf(&dm);
    p.SetLayoutMode(row.layout);
    p.SetNupPages(row.pages);
    p.SetPosterColumns(row.columns);
    p.SetPosterRows(row.rows);
    p.SetEmfProcessingFlags(row.emfFlags);
    EXPECT_EQ(GetSheetOrientation(&dm), row.sheet)
        << "orientation " << row.orientation << " layout " << row.layout << " pages " << row.pages;
  }
  EXPECT_EQ(GetSheetOrientation(nullptr), 1);
}

class PageHelpersTest : public ModelContextTest {};

TEST_F(PageHelpersTest, TheEffectivePaperIsTheOutputPaperWhenOneIsSet) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  struct Row {
    const char* what;
    short paper;
    DWORD fields;
    WORD output;
    bool customOutput;
    short width, length;
    int result;
  };
  const Row rows[] = {
      {"model paper", DMPAPER_A4, 0, 0, false, 2100, 2970, 1},
      {"the device mode's own size", DMPAPER_A4, DM_PAPERWIDTH, 0, false, 1234, 2345, 1},
      {"output paper of the model", DMPAPER_A4, DM_PAPERWIDTH, DMPAPER_LETTER, false, 2159, 2794, 1},
      {"custom output paper", DMPAPER_A4, 0, 460, true, 1500, 1600, 1},
      {"a paper the model lacks", 77, 0, 0, false, -1, -1, 0},
  };
  for (const Row& row : rows) {
    WorkingDevmode dm = PlainDevmode();
    dm.dm.dmPaperSize = row.paper;
    dm.dm.dmFields = row.fields;
    dm.dm.dmPaperWidth = 1234;
    dm.dm.dmPaperLength = 2345;
    auto p = PrivateOf(&dm);
    p.SetOutputPaperSize(row.output);
    p.SetOutputPaperWidth(1500);
    p.SetOutputPaperLength(1600);
    if (row.customOutput) p.SetFeatureFlags1(modeldata::feature1::kCustomOutputPaper);
    short w = -1, l = -1;
    EXPECT_EQ(GetEffectivePaperSize(ctx, &dm, &w, &l), row.result) << row.what;
    EXPECT_EQ(w, row.width) << row.what;
    EXPECT_EQ(l, row.length) << row.what;
    EXPECT_EQ(GetEffectivePaperId(&dm), row.output ? row.output : static_cast<WORD>(row.paper)) << row.what;
  }
  WorkingDevmode dm = PlainDevmode();
  short w = -1, l = -1;
  EXPECT_EQ(GetEffectivePaperSize(nullptr, &dm, &w, &l), 0) << "no context lists no paper";
  EXPECT_EQ(w, -1);
  EXPECT_EQ(GetEffectivePaperSize(ctx, nullptr, &w, &l), 0);
  EXPECT_EQ(GetEffectivePaperId(nullptr), 0);
}

TEST_F(PageHelpersTest, NamesOfTraysMediaAndPrintModes) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  EXPECT_EQ(GetTrayNameStringId(ctx, 1), 2501);
  EXPECT_EQ(GetTrayNameStringId(ctx, 7), 2507);
  EXPECT_EQ(GetTrayNameStringId(ctx, 3), 2503) << "a tray of a tray group";
  EXPECT_EQ(GetTrayNameStringId(ctx, 99), 0);
  EXPECT_EQ(GetMediaTypeNameStringId(ctx, 257), 2557);
  EXPECT_EQ(GetMediaTypeNameStringId(ctx, 3), 0);
  EXPECT_EQ(GetPrintModeNameStringId(ctx, WORD{2}), 2952);
  EXPECT_EQ(GetPrintModeNameStringId(ctx, WORD{1}), 4711) << "flag 0x80000: the resource-id table names it";
  EXPECT_EQ(GetPrintModeNameStringId(ctx, WORD{5}), 0);
  const ModelContext* sample = Context(SampleModelBytes("K9PT75C.DAT"));
  EXPECT_EQ(GetPrintModeNameStringId(sample, WORD{1}), 2951) << "without the flag its own name";
  EXPECT_EQ(GetTrayNameStringId(sample, 258), 2758);
  EXPECT_EQ(GetTrayNameStringId(nullptr, 1), 0);
}

TEST_F(PageHelpersTest, ResolutionRowsAndIcons) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  const struct {
    short value;
    WORD row;
  } rows[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {-1, 2}};
  for (const auto& r : rows) {
    EXPECT_EQ(GetResolutionRowId(ctx, static_cast<WORD>(r.value)), r.row) << r.value;
    EXPECT_EQ(GetResolutionOptionValue(r.value), r.row) << r.value;
  }
  modeldata::QualityModeRecord row;
  std::memset(&row, 0xCC, sizeof(row));
  ASSERT_EQ(GetResolutionRow(ctx, 3, &row), 1);
  EXPECT_EQ(row.id, 3);
  EXPECT_EQ(row.xDpi, 1200u);
  EXPECT_EQ(row.yDpi, 1200u);
  EXPECT_EQ(GetResolutionRow(ctx, 4, &row), 0);
  EXPECT_EQ(GetResolutionRow(ctx, 3, nullptr), 0);
  EXPECT_EQ(GetResolutionIconId(2), 2151u);
  EXPECT_EQ(GetResolutionIconId(3), 2152u);
  EXPECT_EQ(GetResolutionIconId(1), 2150u);
  const struct {
    short mode;
    UINT icon;
  } modes[] = {{1, 2173}, {2, 2155}, {3, 2156}, {6, 2174}, {8, 2172}, {4, 2157}, {0, 2157}};
  for (const auto& m : modes) EXPECT_EQ(GetPrintModeIconId(m.mode), m.icon) << m.mode;
}

TEST_F(PageHelpersTest, JobTypeRulesComeFromTheModesItem) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  JobTypeInputRules rules;
  ASSERT_EQ(GetJobTypeInputRules(ctx, 5, &rules), 1);
  EXPECT_EQ(rules.ruleFlags, 0x47u);
  EXPECT_EQ(rules.idAsked, 1u);
  EXPECT_EQ(rules.passwordAsked, 1u);
  EXPECT_EQ(rules.idRule, 0x1021u);
  EXPECT_EQ(rules.idLength, 6);
  EXPECT_STREQ(rules.idCharacters, "-_");
  EXPECT_EQ(rules.passwordRule, 0x1001u);
  EXPECT_EQ(rules.passwordLength, 4);
  EXPECT_TRUE(rules.ruleFlags & job_rule::kClearFirst);

  std::memset(&rules, 0x5A, sizeof(rules));
  EXPECT_EQ(GetJobTypeInputRules(ctx, 1, &rules), 0) << "the model has no mode 1";
  EXPECT_EQ(rules.ruleFlags, 0u) << "cleared";
  EXPECT_EQ(GetJobTypeInputRules(ctx, 0, &rules), 0);
  EXPECT_EQ(GetJobTypeInputRules(ctx, 6, &rules), 0);
  EXPECT_EQ(GetJobTypeInputRules(ctx, 5, nullptr), 0);

  const ModelContext* sample = Context(SampleModelBytes("K9PT75C.DAT"));
  ASSERT_EQ(GetJobTypeInputRules(sample, 5, &rules), 1);
  EXPECT_EQ(rules.idAsked + rules.passwordAsked, 2u) << "the sample's secure print asks an ID and a password";
  EXPECT_EQ(rules.passwordLength, 8);
}

TEST_F(PageHelpersTest, CustomRangesAndTheExtendedRange) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  EXPECT_EQ(NeedsExtendedPaperRange(ctx, 297, 431.8, 1), 0) << "within 4318 tenths";
  EXPECT_EQ(NeedsExtendedPaperRange(ctx, 297, 431.9, 1), 1);
  EXPECT_EQ(NeedsExtendedPaperRange(ctx, 17.0, 11.0, 0), 0) << "10200 dots";
  EXPECT_EQ(NeedsExtendedPaperRange(ctx, 11.0, 17.01, 0), 1);
  EXPECT_EQ(NeedsExtendedPaperRange(ctx, 1e300, 1, 1), 1);
  const ModelContext* plain = Context(SampleModelBytes("K9PT20M.DAT"));
  EXPECT_EQ(NeedsExtendedPaperRange(plain, 297, 2000, 1), 0) << "no extended range in that model";

  short w = 0, l = 0;
  ASSERT_TRUE(GetMinCustomPaperSize(ctx, &w, &l, 0));
  EXPECT_EQ(w, 900);
  EXPECT_EQ(l, 1390);
  ASSERT_TRUE(GetMinCustomPaperSize(ctx, &w, &l, 1));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(l, 1200);
  EXPECT_FALSE(GetMinCustomPaperSize(ctx, nullptr, &l, 0));
}

TEST_F(PageHelpersTest, ModelNamesAndStandardTrays) {
  const ModelContext* ctx = Context(CompiledModel(kHelperModel));
  EXPECT_TRUE(MatchesModelName(ctx, u"Corvane K9PT Helper PCL"));
  EXPECT_TRUE(MatchesModelName(ctx, u"K9PTHLP"));
  EXPECT_FALSE(MatchesModelName(ctx, u"k9pt helper")) << "the letter case counts";
  EXPECT_FALSE(MatchesModelName(ctx, u"Another"));
  // Only whole names count: another model whose name merely begins or ends
  // with this one's is not this model.
  EXPECT_FALSE(MatchesModelName(ctx, u"Corvane K9PTHLP2 PCL"));
  EXPECT_FALSE(MatchesModelName(ctx, u"XK9PTHLP"));
  EXPECT_TRUE(MatchesModelName(ctx, u"(K9PTHLP)"));
  EXPECT_EQ(CountStandardTrays(ctx), 1) << "Tray 1; not manual feed, not automatic";
  EXPECT_EQ(CountStandardTrays(Context(SampleModelBytes("K9PT75C.DAT"))), 2);
  EXPECT_EQ(CountStandardTrays(nullptr), 0);
}

TEST(SheetUtilities, PathPartsAndFileNames) {
  std::u16string folder, name;
  SplitPath(u"C:\\A\\B\\file.dat", &folder, &name);
  EXPECT_EQ(folder, u"C:\\A\\B\\");
  EXPECT_EQ(name, u"file.dat");
  SplitPath(u"file.dat", &folder, &name);
  EXPECT_EQ(folder, u"");
  EXPECT_EQ(name, u"file.dat");
  SplitPath(u"C:file", &folder, nullptr);
  EXPECT_EQ(folder, u"C:");
  std::u16string text = u"old";
  EXPECT_EQ(SetStringFromAnsi(&text, "Gr\xFC\xDF" "e"), 1);
  EXPECT_EQ(text, u"Gr\u00FC\u00DFe");
  EXPECT_EQ(SetStringFromAnsi(&text, nullptr), 1);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(ReturnTrue());
}

}  // namespace
}  // namespace uicore::testing
