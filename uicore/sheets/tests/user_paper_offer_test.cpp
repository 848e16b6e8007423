// A paper the user defined, offered on the paper and layout page of the
// real K9PTUI2K.DLL beside the model's papers, and the device mode the
// sheet gives back once it is chosen.
#include "layout_dialog_fixture.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

class UserPaperOfferTest : public LayoutDialogTest {
 protected:
  static bool Offered(HWND page, WORD paper) {
    return SheetHarness::ItemWithData(GetDlgItem(page, IDC_PAPER_SIZE), paper) >= 0;
  }
};

TEST_F(UserPaperOfferTest, AUserPaperIsOfferedChosenAndCarriedByTheDeviceMode) {
  const WORD paper = SaveUserPaper("Flyer", 2000, 2500);
  ASSERT_GE(paper, 456);
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PAPER_SOURCE)), DWORD_PTR{7});
    ASSERT_TRUE(Offered(page, paper)) << "the automatic tray takes user sizes";
    Choose(page, IDC_PAPER_SIZE, paper);
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PAPER_SIZE)), DWORD_PTR{paper});
    ASSERT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
  });
  ASSERT_TRUE(sheet.Confirmed());
  const DEVMODEW& out = sheet.Result().dm;
  EXPECT_EQ(out.dmPaperSize, static_cast<short>(paper));
  EXPECT_EQ(out.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), DWORD{DM_PAPERWIDTH | DM_PAPERLENGTH});
  EXPECT_EQ(out.dmPaperWidth, 2000);
  EXPECT_EQ(out.dmPaperLength, 2500);
  EXPECT_TRUE(sheet.Messages().empty());
}

// The sample model feeds its long sizes only from the bypass tray: a long
// user paper follows the trays of its size class, not every user paper's.
TEST_F(UserPaperOfferTest, ALongUserPaperIsOfferedOnlyWithTheTraysOfItsSizeClass) {
  const WORD normal = SaveUserPaper("Flyer", 2000, 2500);
  const WORD banner = SaveUserPaper("Banner", 2970, 9000);
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Offered(page, normal));
    EXPECT_FALSE(Offered(page, banner)) << "the automatic tray has no long sizes";
    Choose(page, IDC_PAPER_SOURCE, 4);
    EXPECT_TRUE(Offered(page, normal));
    ASSERT_TRUE(Offered(page, banner)) << "the bypass tray takes them";
    Choose(page, IDC_PAPER_SIZE, banner);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
  });
  ASSERT_TRUE(sheet.Confirmed());
  EXPECT_EQ(sheet.Result().dm.dmPaperSize, static_cast<short>(banner));
  EXPECT_EQ(sheet.Result().dm.dmDefaultSource, 4);
  EXPECT_EQ(sheet.Result().dm.dmPaperLength, 9000);
}

}  // namespace
}  // namespace uicore::testing
