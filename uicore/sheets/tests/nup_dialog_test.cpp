// The N-up dialog through the paper page of the real K9PTUI2K.DLL: scripts
// of clicks and the page counts and orders that come back.
#include "layout_dialog_fixture.h"

#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <vector>

namespace uicore::testing {
namespace {

class NupDialogTest : public LayoutDialogTest {};

TEST_F(NupDialogTest, ScriptsOfClicksGiveTheirCountAndOrder) {
  struct Row {
    const char* what;
    std::vector<int> clicks;
    WORD pages;
    WORD order;
  };
  const Row rows[] = {
      {"four pages start in order 0", {IDC_NUP_4}, 4, 0},
      {"4 to 2 pages starts the order anew", {IDC_NUP_4, IDC_NUP_ORDER2, IDC_NUP_2}, 2, 0},
      {"2 pages in order 3 to 9 pages starts anew", {IDC_NUP_2, IDC_NUP_ORDER3, IDC_NUP_9}, 9, 0},
      {"16 pages down first", {IDC_NUP_16, IDC_NUP_ORDER1}, 16, 1},
      {"8 pages in order 2", {IDC_NUP_8, IDC_NUP_ORDER2}, 8, 2},
      {"6 pages in order 3", {IDC_NUP_6, IDC_NUP_ORDER3}, 6, 3},
      {"2 pages kept in order 3", {IDC_NUP_2, IDC_NUP_ORDER3, IDC_NUP_2}, 2, 3},
  };
  for (const Row& row : rows) {
    const DialogRun run = Run(nullptr, IDC_LAYOUT_NUP, [&](HWND dialog) {
      for (int id : row.clicks) Click(dialog, id);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(run.templateId, IDD_NUP) << row.what;
    EXPECT_EQ(run.dialogResult, IDOK) << row.what;
    const auto p = PrivateOf(&run.result);
    EXPECT_EQ(p.LayoutMode(), 1) << row.what;
    EXPECT_EQ(p.NupPages(), row.pages) << row.what;
    EXPECT_EQ(p.NupOrder(), row.order) << row.what;
    EXPECT_TRUE(run.messages.empty()) << row.what;
  }
}

TEST_F(NupDialogTest, TwoPagesOfferTwoOrdersAndTheCaptionsFollowTheCount) {
  Run(nullptr, IDC_LAYOUT_NUP, [](HWND dialog) {
    Click(dialog, IDC_NUP_4);
    for (int id : {IDC_NUP_ORDER0, IDC_NUP_ORDER1, IDC_NUP_ORDER3, IDC_NUP_ORDER2}) EXPECT_TRUE(Visible(dialog, id)) << id;
    RECT order1{};
    GetWindowRect(GetDlgItem(dialog, IDC_NUP_ORDER1), &order1);
    EXPECT_EQ(Text(dialog, IDC_NUP_ORDER1), u"Down, then Across");

    Click(dialog, IDC_NUP_2);
    EXPECT_TRUE(Visible(dialog, IDC_NUP_ORDER0));
    EXPECT_TRUE(Visible(dialog, IDC_NUP_ORDER3));
    EXPECT_FALSE(Visible(dialog, IDC_NUP_ORDER1));
    EXPECT_FALSE(Visible(dialog, IDC_NUP_ORDER2));
    RECT order3{};
    GetWindowRect(GetDlgItem(dialog, IDC_NUP_ORDER3), &order3);
    EXPECT_EQ(order3.left, order1.left) << "the second choice stands where the second radio stood";
    EXPECT_TRUE(Checked(dialog, IDC_NUP_2));
    EXPECT_TRUE(Checked(dialog, IDC_NUP_ORDER0));

    Click(dialog, IDC_NUP_16);
    RECT back{};
    GetWindowRect(GetDlgItem(dialog, IDC_NUP_ORDER3), &back);
    EXPECT_GT(back.left, order1.left) << "four orders: the radio is back at its own place";
  });
}

TEST_F(NupDialogTest, FrameAndChoiceAreStored) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_NUP, [](HWND dialog) {
    Choose(dialog, IDC_NUP_BORDER, 1);
    Choose(dialog, IDC_NUP_CHOICE, 2);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(PrivateOf(&run.result).NupBorder(), 1);
  EXPECT_EQ(PrivateOf(&run.result).NupItem28Choice(), 2);
}

TEST_F(NupDialogTest, ACountNoRadioOffersShowsNoneAndOkWritesAnOfferedOne) {
  WorkingDevmode in = Defaults();
  const auto p = PrivateOf(&in);
  p.SetNupPages(5);
  p.SetNupOrder(7);
  p.SetNupBorder(9);
  const DialogRun run = Run(&in, IDC_LAYOUT_NUP, [](HWND dialog) {
    for (int id : {IDC_NUP_2, IDC_NUP_4, IDC_NUP_6, IDC_NUP_8, IDC_NUP_9, IDC_NUP_16}) EXPECT_FALSE(Checked(dialog, id)) << id;
    Click(dialog, IDOK);
  });
  const auto out = PrivateOf(&run.result);
  EXPECT_EQ(out.LayoutMode(), 1);
  EXPECT_EQ(out.NupPages(), 2);
  EXPECT_EQ(out.NupOrder(), 0);
  EXPECT_LE(out.NupBorder(), 1);
  ExpectPassesRevision(run.result, "an unknown N-up count");
}

}  // namespace
}  // namespace uicore::testing
