// The fit-to-paper and zoom dialogs through the paper page of the real
// K9PTUI2K.DLL: the output paper fitting starts from, the inverse check
// box, and zoom values typed or pasted clamped to the range.
#include "layout_dialog_fixture.h"

#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

namespace f1 = modeldata::feature1;

// The dialog tests hand Run a device mode, or null when they need no special start, together with
// the layout button to press. The callback works the dialog and ends it with OK. Run then gives
// back the template that came up and the resulting device mode, so the stored values can be
// compared after the dialog is gone.
class FitDialogTest : public LayoutDialogTest {};

// The sample model's automatic tray and plain paper take the user's own
// paper sizes.
class UserPaperFitDialogTest : public LayoutDialogTest {};
class ZoomDialogTest : public LayoutDialogTest {};

TEST_F(FitDialogTest, WithoutAnOutputPaperTheDocumentPaperIsTaken) {
  WorkingDevmode in = Defaults();
  in.dm.dmPaperSize = DMPAPER_A3;
  // Without these two bits the paper is named by dmPaperSize alone, with no size of its own beside
  // it.
  in.dm.dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
  // 0 stands for no output paper, the case in which the dialog has to fall back on A3, the
  // document's paper.
  PrivateOf(&in).SetOutputPaperSize(0);
  const DialogRun run = Run(&in, IDC_LAYOUT_FIT, [](HWND dialog) {
    EXPECT_EQ(SheetHarness::ItemWithData(GetDlgItem(dialog, IDC_OUTPUT_PAPER), 0), -1) << "fitting has no none entry";
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(dialog, IDC_OUTPUT_PAPER)), DWORD_PTR{DMPAPER_A3});
    Click(dialog, IDOK);
  });
  // The template is checked first, since the values below mean something only if the button really
  // opened this dialog.
  ASSERT_EQ(run.templateId, IDD_FIT_TO_PAPER);
  const auto p = PrivateOf(&run.result);
  // 8 is the layout mode that goes with fitting; the zoom tests below find 16 in the same field.
  EXPECT_EQ(p.LayoutMode(), 8);
  EXPECT_EQ(p.OutputPaperSize(), DMPAPER_A3);
  EXPECT_EQ(p.FeatureFlags1() & f1::kCustomOutputPaper, 0u);
}

TEST_F(FitDialogTest, AnOutputPaperNotInTheListIsReplacedWithoutItsStaleSize) {
  // A user paper the output was set to, since deleted from the list.
  WorkingDevmode in = Defaults();
  const auto q = PrivateOf(&in);
  // 470 lies in the range of the user papers, which starts at 456, and no such paper was saved in
  // this test. The width, length and flag are set with it so that leftovers would show.
  q.SetOutputPaperSize(470);
  q.SetOutputPaperWidth(1111);
  q.SetOutputPaperLength(2222);
  q.SetFeatureFlags1(q.FeatureFlags1() | f1::kCustomOutputPaper);
  q.SetLayoutMode(8);
  const DialogRun run = Run(&in, IDC_LAYOUT_FIT, [](HWND dialog) { Click(dialog, IDOK); });
  ASSERT_EQ(run.templateId, IDD_FIT_TO_PAPER);
  const auto p = PrivateOf(&run.result);
  EXPECT_NE(p.OutputPaperSize(), 470);
  EXPECT_LT(p.OutputPaperSize(), 456) << "a paper of the list";
  // A stale 1111 by 2222 kept beside the replacement would give a listed paper a foreign size, so
  // both numbers and the flag have to be cleared.
  EXPECT_EQ(p.OutputPaperWidth(), 0);
  EXPECT_EQ(p.OutputPaperLength(), 0);
  EXPECT_EQ(p.FeatureFlags1() & f1::kCustomOutputPaper, 0u);
}

TEST_F(UserPaperFitDialogTest, AUserPaperAsDocumentPaperIsTakenWithItsSize) {
  // The paper is saved before the dialog opens, so that its list can contain it. Sizes are in
  // tenths of a millimetre: 1270 by 2032 is 127 by 203.2 mm.
  const WORD card = SaveUserPaper("Card", 1270, 2032);
  ASSERT_GE(card, 456);
  WorkingDevmode in = Defaults();
  in.dm.dmPaperSize = static_cast<short>(card);
  in.dm.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  in.dm.dmPaperWidth = 1270;
  in.dm.dmPaperLength = 2032;
  PrivateOf(&in).SetOutputPaperSize(0);
  const DialogRun run = Run(&in, IDC_LAYOUT_FIT, [&](HWND dialog) {
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(dialog, IDC_OUTPUT_PAPER)), DWORD_PTR{card});
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_FIT_TO_PAPER);
  // If the sheet had replaced the document paper, the output values below would say nothing about
  // user papers, so this stops the test.
  ASSERT_EQ(run.result.dm.dmPaperSize, static_cast<short>(card)) << "the sheet keeps the user's paper";
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.OutputPaperSize(), card);
  EXPECT_EQ(p.OutputPaperWidth(), 1270);
  EXPECT_EQ(p.OutputPaperLength(), 2032);
  // The reverse of the listed papers above: a user paper carries its own width and length, and the
  // flag has to say so.
  EXPECT_NE(p.FeatureFlags1() & f1::kCustomOutputPaper, 0u);
}

// A checked box means FitOption 0, so the single click that clears it has to store 1.
TEST_F(FitDialogTest, TheCheckBoxShowsTheInverseOfTheOption) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_FIT, [](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_FIT_OPTION)) << "option 0 is checked";
    // The bitmap handle is noted before the click; a different handle afterwards shows that the
    // picture was exchanged.
    const LRESULT before = SendDlgItemMessageW(dialog, IDC_FIT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0);
    Click(dialog, IDC_FIT_OPTION);
    EXPECT_FALSE(Checked(dialog, IDC_FIT_OPTION));
    EXPECT_NE(SendDlgItemMessageW(dialog, IDC_FIT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0), before) << "the picture follows";
    Choose(dialog, IDC_OUTPUT_PAPER, DMPAPER_LETTER);
    Click(dialog, IDOK);
  });
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.FitOption(), 1);
  EXPECT_EQ(p.OutputPaperSize(), DMPAPER_LETTER);
}

// Typed and pasted text is treated alike: 999 ends as 400 and 5 as 25. The pasted 9e9 gives 25, so
// it is not taken as an exponent, which would have given 400. 99999999999 does not fit in 32 bits
// and still ends at the maximum.
TEST_F(ZoomDialogTest, TypedAndPastedValuesAreClampedToTheRange) {
  struct Row {
    const char* what;
    const char16_t* text;
    bool paste;
    WORD stored;
    const char16_t* shownAfter;  // once the field lost the focus
  };
  const Row rows[] = {
      {"above the maximum", u"999", false, 400, u"400"},
      {"below the minimum", u"5", false, 25, u"25"},
      {"inside", u"150", false, 150, u"150"},
      {"a pasted exponent", u"9e9", true, 25, u"25"},
      {"a pasted negative", u"-5", true, 25, u"25"},
      {"a pasted huge number", u"99999999999", true, 400, u"400"},
  };
  for (const Row& row : rows) {
    const DialogRun run = Run(nullptr, IDC_LAYOUT_ZOOM, [&](HWND dialog) {
      EXPECT_EQ(Text(dialog, IDC_ZOOM_RANGE), u"(25 - 400 %)") << row.what;
      if (row.paste) {
        Paste(dialog, IDC_ZOOM, row.text);
      } else {
        Type(dialog, IDC_ZOOM, row.text);
      }
      // The field corrects its text when it loses the focus, so the focus has to move before the
      // text is compared.
      Focus(dialog, IDC_OUTPUT_PAPER);
      EXPECT_EQ(Text(dialog, IDC_ZOOM), row.shownAfter) << row.what;
      Click(dialog, IDOK);
    });
    ASSERT_EQ(run.templateId, IDD_ZOOM) << row.what;
    EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), 16) << row.what;
    EXPECT_EQ(PrivateOf(&run.result).ZoomPercent(), row.stored) << row.what;
  }
}

TEST_F(ZoomDialogTest, TheValueIsStoredWhileTheUserTypes) {
  Run(nullptr, IDC_LAYOUT_ZOOM, [](HWND dialog) {
    Type(dialog, IDC_ZOOM, u"999");
    // Correcting at each key would spoil normal typing: on the way to 150 the field first holds 1,
    // which would become 25.
    EXPECT_EQ(Text(dialog, IDC_ZOOM), u"999") << "the text typed stays while the field has the focus";
    Focus(dialog, IDC_OUTPUT_PAPER);
    EXPECT_EQ(Text(dialog, IDC_ZOOM), u"400");
  });
}

TEST_F(ZoomDialogTest, TheSpinStepsTheValueInsideTheRange) {
  const DialogRun run = Run(nullptr, IDC_LAYOUT_ZOOM, [](HWND dialog) {
    Type(dialog, IDC_ZOOM, u"399");
    // The first step takes the typed 399 to 400, without the focus having left the field; the
    // second has to stay there.
    ASSERT_TRUE(winplat_user_spin(GetDlgItem(dialog, IDC_ZOOM_SPIN), 1));
    ASSERT_TRUE(winplat_user_spin(GetDlgItem(dialog, IDC_ZOOM_SPIN), 1));
    EXPECT_EQ(Text(dialog, IDC_ZOOM), u"400") << "the spin stops at the maximum";
    Click(dialog, IDOK);
  });
  EXPECT_EQ(PrivateOf(&run.result).ZoomPercent(), 400);
}

TEST_F(ZoomDialogTest, AnchorsAreStoredAndOneOutsideTheNineChecksNone) {
  const DialogRun picked = Run(nullptr, IDC_LAYOUT_ZOOM, [](HWND dialog) {
    // The radio ids follow one another, so the distance from the first is the anchor stored: the
    // first id plus 6 gives 6.
    Click(dialog, IDC_ZOOM_ANCHOR0 + 6);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(PrivateOf(&picked.result).ZoomAnchor(), 6);

  WorkingDevmode in = Defaults();
  // Valid anchors are 0 to 8, so 0x1235 matches no radio. The zoom is put out of range as well, to
  // show that the dialog opens on both bad values together.
  PrivateOf(&in).SetZoomAnchor(0x1235);
  PrivateOf(&in).SetZoomPercent(0xFFFF);
  const DialogRun bad = Run(&in, IDC_LAYOUT_ZOOM, [](HWND dialog) {
    for (int id = IDC_ZOOM_ANCHOR0; id <= IDC_ZOOM_ANCHOR8; ++id) EXPECT_FALSE(Checked(dialog, id)) << id;
    Click(dialog, IDOK);
  });
  ASSERT_EQ(bad.templateId, IDD_ZOOM);
  EXPECT_EQ(PrivateOf(&bad.result).ZoomAnchor(), 4) << "OK writes the centre for an anchor no radio offers";
  // The test leaves open which value replaces 0xFFFF and asks only that it lies within 25 to 400.
  EXPECT_GE(PrivateOf(&bad.result).ZoomPercent(), 25);
  EXPECT_LE(PrivateOf(&bad.result).ZoomPercent(), 400);
  ExpectPassesRevision(bad.result, "an anchor out of range");
}

}  // namespace
}  // namespace uicore::testing
