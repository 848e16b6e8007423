// The paper and layout page through the real K9PTUI2K.DLL: opened on a
// document's device mode, changed through its controls as a user would,
// and applied; what the caller's device mode holds then.
#include "prop_page.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <string>

namespace uicore::testing {
namespace {

WorkingDevmode Document(short paper, short orientation) {
  WorkingDevmode in{};
  in.dm.dmSpecVersion = 0x401;
  in.dm.dmSize = sizeof(DEVMODEW);
  in.dm.dmDriverExtra = 1100;
  in.dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  in.dm.dmOrientation = orientation;
  in.dm.dmPaperSize = paper;
  return in;
}

std::u16string Text(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class PaperLayoutPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  }
  // Picks the item of a combo box that carries `data`.
  static void Choose(HWND page, int combo, DWORD_PTR data) {
    HWND control = GetDlgItem(page, combo);
    const int index = SheetHarness::ItemWithData(control, data);
    ASSERT_GE(index, 0) << "combo " << combo << " has no item " << data;
    ASSERT_TRUE(winplat_user_choose(control, index, FALSE)) << GetLastError();
  }
  static void PressOk(HWND sheet) { ASSERT_TRUE(winplat_user_click(GetDlgItem(sheet, IDOK))); }
  static WORD Layout(const WorkingDevmode& dm) { return PrivateOf(&dm).LayoutMode(); }
};

TEST_F(PaperLayoutPageTest, ChangesThroughTheControlsComeBackInTheCallersDeviceMode) {
  SheetHarness sheet(Ui(), printer());
  const WorkingDevmode in = Document(DMPAPER_A4, DMORIENT_LANDSCAPE);
  SheetHarness::Options options;
  options.in = &in;
  ASSERT_TRUE(sheet.Open(options));
  ASSERT_GE(sheet.PageCount(), 4u) << "paper, finishing, job type and graphics at least";
  sheet.Run([](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(winplat_dialog_template_id(page), IDD_PAPER_LAYOUT);
    // The page shows the document's settings.
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PAPER_SIZE)), DWORD_PTR{DMPAPER_A4});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_ORIENTATION)), DWORD_PTR{0x20000});
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_LAYOUT_NORMAL), BST_CHECKED);

    Choose(page, IDC_PAPER_SIZE, DMPAPER_A3);
    Choose(page, IDC_ORIENTATION, 0x10000);
    // The arrow key moves through the layout radios without a dialog.
    HWND normal = GetDlgItem(page, IDC_LAYOUT_NORMAL);
    ASSERT_TRUE(winplat_user_focus(normal));
    ASSERT_TRUE(winplat_user_key(normal, VK_RIGHT));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_LAYOUT_NUP), BST_CHECKED);
    EXPECT_EQ(Text(GetDlgItem(page, IDC_LAYOUT_NAME)), u"N-up");
    PressOk(window);
  });
  EXPECT_TRUE(sheet.Confirmed()) << "the page told the sheet the result";
  const WorkingDevmode& out = sheet.Result();
  EXPECT_EQ(out.dm.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(out.dm.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(Layout(out), 1);
  EXPECT_EQ(PrivateOf(&out).Signature(), modeldata::kPrivateSignature);
  EXPECT_TRUE(sheet.Messages().empty());
}

TEST_F(PaperLayoutPageTest, AnOutputPaperSwitchesToFittingAndNoneSwitchesBack) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  struct Step {
    DWORD_PTR output;
    WORD layout;
    int checked;
  };
  const Step steps[] = {{DMPAPER_LETTER, 8, IDC_LAYOUT_FIT}, {0, 0, IDC_LAYOUT_NORMAL}, {DMPAPER_A4, 8, IDC_LAYOUT_FIT}};
  sheet.Run([&](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    for (const Step& step : steps) {
      Choose(page, IDC_OUTPUT_PAPER_SIZE, step.output);
      EXPECT_EQ(IsDlgButtonChecked(page, step.checked), BST_CHECKED) << step.output;
    }
    PressOk(window);
  });
  EXPECT_EQ(Layout(sheet.Result()), 8);
  EXPECT_EQ(PrivateOf(&sheet.Result()).OutputPaperSize(), DMPAPER_A4);
}

TEST_F(PaperLayoutPageTest, ACancelledLayoutDialogKeepsTheModeAndItsFocus) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    winplat_clear_modals();
    // Nothing answers the poster dialog: it is cancelled.
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_LAYOUT_POSTER)));
    WinplatModalRecord record{};
    ASSERT_TRUE(winplat_modal_at(0, &record));
    EXPECT_EQ(record.templateId, IDD_POSTER);
    EXPECT_EQ(record.result, IDCANCEL);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_LAYOUT_NORMAL), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_LAYOUT_POSTER), BST_UNCHECKED);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_LAYOUT_NORMAL)) << "the focus goes back to the mode kept";
    PressOk(window);
  });
  EXPECT_TRUE(sheet.Messages().empty());
  EXPECT_EQ(Layout(sheet.Result()), 0);
}

TEST_F(PaperLayoutPageTest, WithoutPermissionOnlyTheExemptButtonsStayUsable) {
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.modeFlags = sheet_mode::kDocumentNoPermission;
  ASSERT_TRUE(sheet.Open(options));
  sheet.Run([](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    for (int id : {IDC_PAPER_SIZE, IDC_ORIENTATION, IDC_OUTPUT_PAPER_SIZE, IDC_PAPER_SOURCE, IDC_LAYOUT_NUP,
                   IDC_RESTORE_DEFAULTS}) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    }
    // The page itself offers no cover sheets without permission.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_COVER_SHEETS)));
  });
  EXPECT_FALSE(sheet.Confirmed()) << "cancelled";
  // What the page base leaves enabled on any page: the buttons that only
  // open dialogs of their own permission rules.
  for (int id : {123, 130, 176, 215, 221, 964, 968}) EXPECT_TRUE(StaysEnabledWithoutPermission(id)) << id;
  for (int id : {112, 133, 142, 965}) EXPECT_FALSE(StaysEnabledWithoutPermission(id)) << id;
}

TEST_F(PaperLayoutPageTest, RestoreDefaultsGoesBackToThePrintersSettings) {
  SheetHarness sheet(Ui(), printer());
  const WorkingDevmode in = Document(DMPAPER_A3, DMORIENT_LANDSCAPE);
  SheetHarness::Options options;
  options.in = &in;
  ASSERT_TRUE(sheet.Open(options));
  sheet.Run([](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_RESTORE_DEFAULTS)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_ORIENTATION)), DWORD_PTR{0x10000});
    PressOk(window);
  });
  EXPECT_EQ(sheet.Result().dm.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_NE(sheet.Result().dm.dmPaperSize, DMPAPER_A3);
}

TEST_F(PaperLayoutPageTest, ACallerWhoseOutputIsTooSmallGetsNoDeviceMode) {
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.outSize = 220;
  ASSERT_TRUE(sheet.Open(options));
  sheet.Run([](HWND window) {
    Choose(SheetHarness::CurrentPage(window), IDC_PAPER_SIZE, DMPAPER_A3);
    PressOk(window);
  });
  EXPECT_TRUE(sheet.Confirmed());
  EXPECT_EQ(sheet.Result().dm.dmPaperSize, 0) << "nothing was copied";
}

TEST_F(PaperLayoutPageTest, SheetsThatCannotBeMadeFailWithTheMessage) {
  struct Row {
    const char* what;
    uint32_t sheetType;
    bool callback;
  };
  const Row rows[] = {
      {"no callback takes the pages", kDocumentSheet, false},
      {"no callback takes the device sheet's pages", kDeviceSheet, false},
  };
  for (const Row& row : rows) {
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    options.sheetType = row.sheetType;
    options.callback = row.callback;
    EXPECT_FALSE(sheet.Open(options)) << row.what;
    EXPECT_EQ(sheet.PageCount(), 0u) << row.what;
    ASSERT_EQ(sheet.Messages().size(), 1u) << row.what;
    EXPECT_EQ(sheet.Messages()[0], u"Error: CreatePropertySheetPage Fail") << row.what;
  }
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.sheetType = 3;
  EXPECT_FALSE(sheet.Open(options)) << "neither sheet";
  EXPECT_TRUE(sheet.Messages().empty());
}

}  // namespace
}  // namespace uicore::testing
