// The helpers the layout dialogs share, without a window: the output-paper
// choice, the range texts, the conversions of typed and pasted numbers,
// and the lengths kept in dots.
#include "layout_dialog_support.h"

#include "custom_paper_list.h"
#include "test_devmode.h"

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace uicore::testing {
namespace {

namespace f1 = modeldata::feature1;

// Checks that a size and the custom-paper flag are written only for a paper found in the user's
// list, and that both are cleared otherwise. The paper id itself is stored in each case.
TEST(LayoutDialogSupport, AnOutputPaperBringsItsSizeOnlyWhenItHasOne) {
  auto ui = std::make_unique<UiContext>();
  CCustomPaperList papers;
  CustomPaperItem card{};
  std::strncpy(card.name, "Card", sizeof(card.name) - 1);
  card.width = 1270;
  card.length = 2032;
  // The list assigns the id, so the rows below are built from it instead of a fixed number.
  WORD cardId = 0;
  ASSERT_EQ(papers.Add(card, &cardId), 1);
  ui->paperList = &papers;

  struct Row {
    const char* what;
    WORD paper;
    WORD width;
    WORD length;
    bool flag;
  };
  // The list holds a single paper, so cardId + 7 cannot be found in it; that row keeps its id but
  // must lose size and flag.
  const Row rows[] = {
      {"a user paper of the list", cardId, 1270, 2032, true},
      {"a model paper", DMPAPER_A4, 0, 0, false},
      {"none", 0, 0, 0, false},
      {"a user paper no longer in the list", static_cast<WORD>(cardId + 7), 0, 0, false},
  };
  for (const Row& row : rows) {
    // A fresh device mode for each row keeps one row's result from hiding a fault in the next.
    WorkingDevmode dm = PlainDevmode();
    const auto p = PrivateOf(&dm);
    // What an earlier user paper left behind.
    p.SetOutputPaperWidth(999);
    p.SetOutputPaperLength(888);
    // Bit 0x1 stands for the neighbouring features: changing the paper flag must leave it set.
    p.SetFeatureFlags1(f1::kCustomOutputPaper | 0x1);
    SetDialogOutputPaper(ui.get(), row.paper, &dm);
    EXPECT_EQ(p.OutputPaperSize(), row.paper) << row.what;
    EXPECT_EQ(p.OutputPaperWidth(), row.width) << row.what;
    EXPECT_EQ(p.OutputPaperLength(), row.length) << row.what;
    EXPECT_EQ((p.FeatureFlags1() & f1::kCustomOutputPaper) != 0, row.flag) << row.what;
    EXPECT_EQ(p.FeatureFlags1() & 0x1, 0x1u) << row.what << ": other feature bits stay";
  }
  SetDialogOutputPaper(ui.get(), DMPAPER_A4, nullptr);  // no device mode: nothing to do
}

// A format is used only if it has exactly two conversions, both of the kind the integers flag
// announces. Otherwise the text falls back to a plain "(minimum - maximum)", because a mismatched
// printf conversion would read arguments that are not there or are of another type.
TEST(LayoutDialogSupport, RangeTextsTakeOnlyFormatsThatFitTheirArguments) {
  struct Row {
    const char16_t* format;
    bool integers;
    double minimum;
    double maximum;
    const char16_t* separator;
    const char16_t* text;
  };
  // In the flag row, %+05d turns 7 into "+0007" and %-3i pads 12 to "12 ". A doubled percent sign
  // takes no argument. The separator replaces the decimal point, also in the built-in text: 2
  // becomes "2,0".
  const Row rows[] = {
      {u"(%d - %d mm)", true, 0, 50, u".", u"(0 - 50 mm)"},
      {u"(%.1f - %.1f in.)", false, 0, 2, u",", u"(0,0 - 2,0 in.)"},
      {u"(%d - %d %%)", true, 25, 400, u".", u"(25 - 400 %)"},
      {u"%+05d..%-3i|", true, 7, 12, u".", u"+0007..12 |"},
      {u"%.2e / %g", false, 0.5, 2, u".", u"5.00e-01 / 2"},
      // Formats that do not fit: the built-in text.
      {u"(%s - %d mm)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%d mm)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%d - %d - %d)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%.1f - %.1f in.)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%d - %d mm)", false, 0, 2, u",", u"(0,0 - 2,0)"},
      {u"(%999d - %d)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%ld - %ld)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%n - %d)", true, 0, 50, u".", u"(0 - 50)"},
      {u"(%*d - %d)", true, 0, 50, u".", u"(0 - 50)"},
      {u"trailing %", true, 0, 50, u".", u"(0 - 50)"},
      {u"", true, 0, 50, u".", u"(0 - 50)"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatRangeText(row.format, row.integers, row.minimum, row.maximum, row.separator), row.text)
        << std::string(row.format, row.format + std::char_traits<char16_t>::length(row.format));
  }
  // Converting 1e300 to an int is undefined in C++, so the value is first limited to one thousand
  // million either way.
  EXPECT_EQ(FormatRangeText(u"(%d - %d)", true, 1e300, -1e300, u"."), u"(1000000000 - -1000000000)");
  // Not-a-number compares false with every limit and would slip through a plain clamp; here it is
  // shown as 0.
  EXPECT_EQ(FormatRangeText(u"(%.1f - %.1f)", false, std::nan(""), 2, u"."), u"(0.0 - 2.0)");
}

// Results are held within 25 to 400. A text with no number gives nullopt instead of a limit, so a
// caller can tell an empty field from one that is too small.
TEST(LayoutDialogSupport, TypedAndPastedNumbersAreReadAndClamped) {
  struct Row {
    const char16_t* text;
    std::optional<int> value;
  };
  // Numbers too long for an int must end at the limit on their own side, not wrap round: the long
  // positive one gives 400, the long negative one 25.
  const Row rows[] = {
      {u"150", 150}, {u"999", 400}, {u"5", 25}, {u"-5", 25}, {u"+300", 300}, {u" 42", 42},
      {u"9e9", 25},  // the number ends at the letter
      {u"99999999999999999999999", 400}, {u"-99999999999999999999", 25}, {u"", std::nullopt},
      {u"abc", std::nullopt}, {u"-", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReadClampedInteger(row.text, 25, 400), row.value)
        << std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text));
  }
}

// A position is the value, held to its range, times the scale: 1.5 at scale 10 gives 15, and 9e9
// is first cut to 2 and gives 20.
TEST(LayoutDialogSupport, SpinPositionsStayInsideTheControlsRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double value;
    WORD scale;
    double minimum;
    double maximum;
    int16_t position;
  };
  // 0.29999999 times 10 must be rounded to 3, where truncation would give 2. 40000 lies inside its
  // own range but not in 16 bits, so it stops at 32767.
  const Row rows[] = {
      {1.5, 10, 0, 2, 15}, {9e9, 10, 0, 2, 20}, {-5, 1, 0, 50, 0}, {nan, 10, 0, 2, 0},
      {inf, 1, 0, 50, 50}, {-inf, 1, 0, 50, 0}, {0.29999999, 10, 0, 2, 3}, {40000, 1, 0, 1e9, 32767},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SpinPosition(row.value, row.scale, row.minimum, row.maximum), row.position) << row.value;
  }
}

// Resolutions from 72 to 2400 are used as stored, both ends included; 71, 2401 and an unset 0 fall
// back to 600, as does a null device mode.
TEST(LayoutDialogSupport, LengthsAreKeptAtAUsableResolutionAndFitTheirField) {
  struct Row {
    WORD stored;
    WORD used;
  };
  for (const Row& row : {Row{600, 600}, Row{1200, 1200}, Row{72, 72}, Row{2400, 2400}, Row{0, 600}, Row{71, 600},
                         Row{2401, 600}, Row{60000, 600}}) {
    WorkingDevmode dm = PlainDevmode();
    PrivateOf(&dm).SetLayoutResolution(row.stored);
    EXPECT_EQ(UsableLayoutResolution(&dm), row.used) << row.stored;
  }
  EXPECT_EQ(UsableLayoutResolution(nullptr), 600);
  EXPECT_EQ(DotsField(-1), 0);
  EXPECT_EQ(DotsField(100), 100);
  // 40000 dots exceed 0x7FFF, which is 32767, so the field takes that largest value instead of
  // turning negative.
  EXPECT_EQ(DotsField(40000), 0x7FFF);
}

TEST(LayoutDialogSupport, ClampingMovesOnlyALengthOutsideItsRange) {
  const LengthRange millimetres{0, 50, 1};
  CMeasureValue kept;
  // At 600 dots per inch 123 dots are about 5.2 mm. Rounding to the whole millimetre shown would
  // store 118 dots and change a length nobody edited.
  kept.SetDots(123, 1);  // 5.2 mm: not a whole millimetre
  ClampLength(&kept, millimetres, true);
  EXPECT_EQ(kept.GetDots(), 123) << "inside the range: the dots stay";

  CMeasureValue above;
  above.SetValue(99, 1, 1);
  ClampLength(&above, millimetres, true);
  // 99 lies above the range, so the length becomes that of 50 mm, about 1181 dots.
  EXPECT_EQ(above.GetDots(), LengthToDots(50, 600, 1));

  CMeasureValue below;
  below.SetValue(-3, 0, 1);
  ClampLength(&below, LengthRange{0, 2, 10}, false);
  EXPECT_EQ(below.GetDots(), 0);

  CMeasureValue atLimit;
  atLimit.SetValue(2, 0, 1);
  // Read before clamping, so the check compares the value with itself and not with a computed
  // limit.
  const int dots = atLimit.GetDots();
  ClampLength(&atLimit, LengthRange{0, 2, 10}, false);
  EXPECT_EQ(atLimit.GetDots(), dots) << "the limit itself is inside";
  // A null value must simply be ignored; the test passes by getting past this call.
  ClampLength(nullptr, millimetres, true);
}

}  // namespace
}  // namespace uicore::testing
