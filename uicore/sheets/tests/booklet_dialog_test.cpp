// The booklet dialog through the paper page of the real K9PTUI2K.DLL: the
// gutter typed in millimetres or inches comes back in dots, clamped to its
// range; an untouched gutter keeps its dots.
#include "layout_dialog_fixture.h"

#include "measure_units.h"
#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace uicore::testing {
namespace {

// A machine of an inch country (the device mode's unit follows it).
class BookletDialogTest : public LayoutDialogTest {
 protected:
  void UseSeparator(const char* separator) {
    std::ofstream(machine().root() / "machine.ini", std::ios::app) << "DecimalSeparator=" << separator << "\n";
  }
  struct GutterRow {
    const char* what;
    const char* separator;
    const char16_t* typed;
    const char16_t* shown;  // after leaving the field
    const char16_t* range;
    double stored;          // in the unit
  };
  void ExpectGutters(const GutterRow* rows, size_t count, bool metric);
};

// A machine of a metric country.
class MetricBookletDialogTest : public BookletDialogTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.country = 49; }
};

void BookletDialogTest::ExpectGutters(const GutterRow* rows, size_t count, bool metric) {
  for (size_t i = 0; i < count; ++i) {
    const GutterRow& row = rows[i];
    UseSeparator(row.separator);
    const DialogRun run = Run(nullptr, IDC_LAYOUT_BOOKLET, [&](HWND dialog) {
      EXPECT_EQ(Text(dialog, IDC_BOOKLET_GUTTER_RANGE), row.range) << row.what;
      Type(dialog, IDC_BOOKLET_GUTTER, row.typed);
      Focus(dialog, IDC_BOOKLET_SIGNATURE);
      EXPECT_EQ(Text(dialog, IDC_BOOKLET_GUTTER), row.shown) << row.what;
      Click(dialog, IDOK);
    });
    ASSERT_EQ(run.templateId, IDD_BOOKLET) << row.what;
    const auto p = PrivateOf(&run.result);
    EXPECT_EQ(ShowsMillimetres(&run.result), metric) << row.what;
    EXPECT_EQ(p.LayoutMode(), 2) << row.what;
    EXPECT_EQ(p.BookletGutter(), LengthToDots(row.stored, p.LayoutResolution(), metric ? 1 : 0)) << row.what;
  }
}

TEST_F(MetricBookletDialogTest, AGutterAboveTheMaximumIsClampedAndStoredInDots) {
  const GutterRow rows[] = {
      {"above the maximum", ".", u"99", u"50", u"(0 - 50 mm)", 50.0},
      {"inside the range", ",", u"12", u"12", u"(0 - 50 mm)", 12.0},
  };
  ExpectGutters(rows, std::size(rows), true);
}

TEST_F(BookletDialogTest, AGutterInInchesWithADecimalCommaIsClampedAndStoredInDots) {
  const GutterRow rows[] = {
      {"above the maximum", ",", u"9,5", u"2,0", u"(0,0 - 2,0 in.)", 2.0},
      {"inside the range", ",", u"1,5", u"1,5", u"(0,0 - 2,0 in.)", 1.5},
      {"with a point", ".", u"0.5", u"0.5", u"(0.0 - 2.0 in.)", 0.5},
  };
  ExpectGutters(rows, std::size(rows), false);
}

TEST_F(MetricBookletDialogTest, OkWithoutLeavingTheFieldStillClampsTheGutter) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_BOOKLET, [](HWND dialog) {
    Type(dialog, IDC_BOOKLET_GUTTER, u"77");
    // OK straight from the field: the value is checked again there.
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.BookletGutter(), LengthToDots(50.0, p.LayoutResolution(), 1));
}

TEST_F(BookletDialogTest, OpeningAndConfirmingKeepsAGutterThatDoesNotRoundTrip) {
  WorkingDevmode in = Defaults();
  PrivateOf(&in).SetBookletGutter(123);  // 0.205 in: not shown exactly
  const DialogRun run = Run(&in, IDC_LAYOUT_BOOKLET, [](HWND dialog) { Click(dialog, IDOK); });
  EXPECT_EQ(PrivateOf(&run.result).BookletGutter(), 123);
  EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), 2);
}

TEST_F(BookletDialogTest, BindingSignatureAndChoiceAreStored) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_BOOKLET, [](HWND dialog) {
    // The sample model's booklet has one binding side.
    EXPECT_FALSE(Visible(dialog, IDC_BOOKLET_BINDING2));
    EXPECT_TRUE(Checked(dialog, IDC_BOOKLET_BINDING1));
    HWND signatures = GetDlgItem(dialog, IDC_BOOKLET_SIGNATURE);
    std::vector<DWORD_PTR> values;
    for (int i = 0; i < static_cast<int>(SendMessageW(signatures, CB_GETCOUNT, 0, 0)); ++i) {
      values.push_back(static_cast<DWORD_PTR>(SendMessageW(signatures, CB_GETITEMDATA, i, 0)));
    }
    EXPECT_EQ(values, (std::vector<DWORD_PTR>{0, 1, 2, 4, 8}));
    Choose(dialog, IDC_BOOKLET_SIGNATURE, 4);
    Choose(dialog, IDC_BOOKLET_CHOICE, 1);
    Click(dialog, IDOK);
  });
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.BookletBinding(), 1);
  EXPECT_EQ(p.BookletSheetsPerSignature(), 4);
  EXPECT_EQ(p.BookletItem29Choice(), 1);
}

TEST_F(MetricBookletDialogTest, SpinStepsMoveTheGutterByOneUnit) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_BOOKLET, [](HWND dialog) {
    Type(dialog, IDC_BOOKLET_GUTTER, u"10");
    ASSERT_TRUE(winplat_user_spin(GetDlgItem(dialog, IDC_BOOKLET_GUTTER_SPIN), 1));
    EXPECT_EQ(Text(dialog, IDC_BOOKLET_GUTTER), u"11");
    Click(dialog, IDOK);
  });
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.BookletGutter(), LengthToDots(11.0, p.LayoutResolution(), 1));
}

}  // namespace
}  // namespace uicore::testing
