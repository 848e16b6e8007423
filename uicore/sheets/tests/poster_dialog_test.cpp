// The poster dialog through the paper page of the real K9PTUI2K.DLL: the
// grids offered for the paper, the two-tile grid by the orientation, the
// overlap kept in dots, and an OK that takes only a grid that fits.
#include "layout_dialog_fixture.h"

#include "measure_units.h"
#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

class PosterDialogTest : public LayoutDialogTest {
 protected:
  WorkingDevmode WithGrid(short columns, short rows, short orientation = DMORIENT_PORTRAIT) {
    WorkingDevmode in = Defaults();
    in.dm.dmOrientation = orientation;
    PrivateOf(&in).SetPosterColumns(static_cast<WORD>(columns));
    PrivateOf(&in).SetPosterRows(static_cast<WORD>(rows));
    return in;
  }
  static void ExpectGrid(const WorkingDevmode& dm, WORD columns, WORD rows, const char* what) {
    EXPECT_EQ(PrivateOf(&dm).PosterColumns(), columns) << what;
    EXPECT_EQ(PrivateOf(&dm).PosterRows(), rows) << what;
  }
};

// Ledger made 900 mm long: no column of two tiles fits the printer's
// largest span.
class BannerPosterDialogTest : public PosterDialogTest {
 protected:
  std::vector<uint8_t> Model() override {
    return SampleVariant({{"width=2794 length=4318 {   # Ledger", "width=2794 length=9000 {   # Ledger"}});
  }
};

class MetricPosterDialogTest : public PosterDialogTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.country = 49; }
};

TEST_F(PosterDialogTest, GridsComeBackAsClickedAndTheTwoTileGridFollowsTheOrientation) {
  struct Row {
    const char* what;
    short orientation;
    int radio;
    WORD columns;
    WORD rows;
  };
  const Row rows[] = {
      {"two tiles in portrait", DMORIENT_PORTRAIT, IDC_POSTER_2, 1, 2},
      {"two tiles in landscape", DMORIENT_LANDSCAPE, IDC_POSTER_2, 2, 1},
      {"3 x 3", DMORIENT_PORTRAIT, IDC_POSTER_3X3, 3, 3},
      {"4 x 4", DMORIENT_LANDSCAPE, IDC_POSTER_4X4, 4, 4},
  };
  for (const Row& row : rows) {
    const WorkingDevmode in = WithGrid(2, 2, row.orientation);
    const DialogRun run = Run(&in, IDC_LAYOUT_POSTER, [&](HWND dialog) {
      Click(dialog, row.radio);
      EXPECT_TRUE(Checked(dialog, row.radio)) << row.what;
      Click(dialog, IDOK);
    });
    ASSERT_EQ(run.templateId, IDD_POSTER) << row.what;
    EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), 4) << row.what;
    ExpectGrid(run.result, row.columns, row.rows, row.what);
  }
}

TEST_F(PosterDialogTest, AGridThePrinterDoesNotPrintOpensAsTwoByTwo) {
  const WorkingDevmode in = WithGrid(3, 2);
  const DialogRun run = Run(&in, IDC_LAYOUT_POSTER, [](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_POSTER_2X2));
    Click(dialog, IDOK);
  });
  ExpectGrid(run.result, 2, 2, "3 x 2");
}

TEST_F(PosterDialogTest, TheGridIsClampedToWhatThePaperAllows) {
  // Three Ledger tiles down fill the largest span the printer takes.
  WorkingDevmode in = WithGrid(4, 4);
  in.dm.dmPaperSize = 3;  // Ledger
  const DialogRun run = Run(&in, IDC_LAYOUT_POSTER, [](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_POSTER_4X4));
    EXPECT_TRUE(Enabled(dialog, IDC_POSTER_3X3));
    EXPECT_TRUE(Checked(dialog, IDC_POSTER_3X3));
    EXPECT_TRUE(Enabled(dialog, IDOK));
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.result.dm.dmPaperSize, 3);
  ExpectGrid(run.result, 3, 3, "4 x 4 on Ledger");
}

TEST_F(BannerPosterDialogTest, APaperWithoutAPrintableGridDisablesOkAndOkRefuses) {
  WorkingDevmode in = WithGrid(2, 2);
  in.dm.dmPaperSize = 3;  // Ledger
  PrivateOf(&in).SetLayoutMode(0);
  const DialogRun run = Run(&in, IDC_LAYOUT_POSTER, [](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_FALSE(Enabled(dialog, IDC_POSTER_2X2));
    // The button's state is not the only guard.
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
  });
  ASSERT_EQ(run.templateId, IDD_POSTER);
  EXPECT_EQ(run.dialogResult, IDCANCEL);
  EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), 0) << "nothing was taken";
}

TEST_F(MetricPosterDialogTest, AnOverlapAboveTheMaximumIsClampedAndStoredInDots) {
  // The sample model's poster item allows 20 mm.
  const DialogRun run = Run(nullptr, IDC_LAYOUT_POSTER, [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_POSTER_OVERLAP_RANGE), u"(0 - 20 mm)");
    Type(dialog, IDC_POSTER_OVERLAP, u"45");
    Focus(dialog, IDC_OUTPUT_PAPER);
    EXPECT_EQ(Text(dialog, IDC_POSTER_OVERLAP), u"20");
    Click(dialog, IDOK);
  });
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.PosterOverlap(), LengthToDots(20.0, p.LayoutResolution(), 1));
}

TEST_F(PosterDialogTest, AHugeLayoutResolutionIsReplacedAndTheOverlapFitsItsField) {
  WorkingDevmode in = Defaults();
  PrivateOf(&in).SetLayoutResolution(60000);
  PrivateOf(&in).SetPosterOverlap(0xFFFF);
  const DialogRun run = Run(&in, IDC_LAYOUT_POSTER, [](HWND dialog) {
    Type(dialog, IDC_POSTER_OVERLAP, u"0.5");
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_POSTER);
  const auto p = PrivateOf(&run.result);
  EXPECT_GE(p.LayoutResolution(), 72);
  EXPECT_LE(p.LayoutResolution(), 2400);
  EXPECT_EQ(p.PosterOverlap(), LengthToDots(0.5, p.LayoutResolution(), 0));
  ExpectPassesRevision(run.result, "a huge layout resolution");
}

}  // namespace
}  // namespace uicore::testing
