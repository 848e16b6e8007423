// The duplex options and the cover sheets dialogs through the paper page of
// the real K9PTUI2K.DLL: what each model shows, what comes back, what the
// constraints disable, and that a sheet without permission changes nothing.
#include "layout_dialog_fixture.h"

#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace uicore::testing {
namespace {

// Sample models whose duplex unit has a second method, the on/off switch,
// or both (the long-edge mode lists the method options).
std::vector<uint8_t> DuplexVariant(const char* flags) {
  // The first replacement sets the duplex unit's flags, the second adds 0x100 to x4 of the
  // long-edge mode (0x3 becomes 0x103). Over the sample's 0x2, the variants add 0xC for the
  // methods and 0x10 for the switch, and 0x1E has both.
  return SampleModelVariant({{"flags=0x2 option=1", std::string("flags=") + flags + " option=1"},
                                          {"mode id=2 x1=2702 x2=0x5 x3=1 x4=0x3", "mode id=2 x1=2702 x2=0x5 x3=1 x4=0x103"}});
}

class BothDuplexOptionsTest : public LayoutDialogTest {
 protected:
  std::vector<uint8_t> Model() override { return DuplexVariant("0x1E"); }
  // The job must be duplex on the long edge, as that is the mode whose method options the variants
  // list.
  WorkingDevmode LongEdge() {
    WorkingDevmode in = Defaults();
    in.dm.dmDuplex = DMDUP_VERTICAL;
    return in;
  }
};
// Deriving from the fixture with both options reuses LongEdge and changes only the model.
class MethodOnlyDuplexOptionsTest : public BothDuplexOptionsTest {
 protected:
  std::vector<uint8_t> Model() override { return DuplexVariant("0xE"); }
};
class SwitchOnlyDuplexOptionsTest : public BothDuplexOptionsTest {
 protected:
  std::vector<uint8_t> Model() override { return DuplexVariant("0x12"); }
};

// The sample model with cover media shown for both covers.
class CoverSheetsTest : public LayoutDialogTest {
 protected:
  std::vector<uint8_t> Model() override {
    return SampleVariant({{"item 57 CoverSheets\n  d0=0x3", "item 57 CoverSheets\n  d0=0x3 d8=0x2 d16=0x2"}});
  }
};

// The rectangle is in screen coordinates, which is enough to compare two controls of the same
// dialog. It stays all zero if the control doesn't exist.
RECT Place(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return r;
}

TEST_F(BothDuplexOptionsTest, TheMethodAndTheSwitchComeBack) {
  const WorkingDevmode in = LongEdge();
  const DialogRun run = Run(&in, IDC_DUPLEX_OPTIONS, [](HWND dialog) {
    EXPECT_TRUE(Visible(dialog, IDC_DUPLEX_METHOD));
    EXPECT_TRUE(Visible(dialog, IDC_DUPLEX_SWITCH));
    EXPECT_EQ(Text(dialog, IDC_DUPLEX_METHOD), u"Method 1") << "the methods have their names";
    Choose(dialog, IDC_DUPLEX_METHOD, 1);
    Click(dialog, IDC_DUPLEX_SWITCH);
    Click(dialog, IDOK);
  });
  // The checks inside the script run only if a dialog opened, so the template id is asserted as
  // well to show that the right one did.
  ASSERT_EQ(run.templateId, IDD_DUPLEX_OPTIONS);
  EXPECT_EQ(PrivateOf(&run.result).DuplexOption(), 1);
  EXPECT_EQ(PrivateOf(&run.result).DuplexExtraSwitch(), 1);
}

TEST_F(MethodOnlyDuplexOptionsTest, AModelWithoutTheSwitchShowsOnlyTheMethods) {
  const WorkingDevmode in = LongEdge();
  const DialogRun run = Run(&in, IDC_DUPLEX_OPTIONS, [](HWND dialog) {
    EXPECT_TRUE(Visible(dialog, IDC_DUPLEX_METHOD));
    EXPECT_TRUE(Visible(dialog, IDC_DUPLEX_METHOD_LABEL));
    EXPECT_FALSE(Visible(dialog, IDC_DUPLEX_SWITCH));
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_DUPLEX_OPTIONS);
}

TEST_F(SwitchOnlyDuplexOptionsTest, AModelWithOnlyTheSwitchShowsItInTheMethodsPlace) {
  const WorkingDevmode in = LongEdge();
  const DialogRun run = Run(&in, IDC_DUPLEX_OPTIONS, [](HWND dialog) {
    EXPECT_FALSE(Visible(dialog, IDC_DUPLEX_METHOD));
    EXPECT_FALSE(Visible(dialog, IDC_DUPLEX_METHOD_LABEL));
    ASSERT_TRUE(Visible(dialog, IDC_DUPLEX_SWITCH));
    // The switch moves up to the row of the hidden method label instead of leaving a gap; only the
    // top edge is compared.
    EXPECT_EQ(Place(dialog, IDC_DUPLEX_SWITCH).top, Place(dialog, IDC_DUPLEX_METHOD_LABEL).top);
    Click(dialog, IDC_DUPLEX_SWITCH);
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_DUPLEX_OPTIONS);
  EXPECT_EQ(PrivateOf(&run.result).DuplexExtraSwitch(), 1);
  EXPECT_EQ(PrivateOf(&run.result).DuplexOption(), 0) << "a method the model does not offer is not written";
}

TEST_F(BothDuplexOptionsTest, WithoutPermissionNothingChanges) {
  const WorkingDevmode in = LongEdge();
  // The result is compared with Untouched for the same input and mode, not with the input itself,
  // so that only what the dialog did counts as a difference.
  const WorkingDevmode untouched = Untouched(&in, sheet_mode::kDocumentNoPermission);
  const DialogRun run = Run(&in, IDC_DUPLEX_OPTIONS, [](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_DUPLEX_METHOD));
    EXPECT_FALSE(Enabled(dialog, IDC_DUPLEX_SWITCH));
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_TRUE(Enabled(dialog, IDCANCEL));
    EXPECT_TRUE(Enabled(dialog, IDC_DIALOG_HELP));
    // Set behind the disabled controls' backs: OK still writes nothing.
    CheckDlgButton(dialog, IDC_DUPLEX_SWITCH, BST_CHECKED);
    // CheckDlgButton changes the check mark without notifying the dialog, so the click message is
    // sent by hand to run the handler too.
    SendMessageW(dialog, WM_COMMAND, (BN_CLICKED << 16) | IDC_DUPLEX_SWITCH,
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_DUPLEX_SWITCH)));
    Click(dialog, IDOK);
  }, sheet_mode::kDocumentNoPermission);
  ASSERT_EQ(run.templateId, IDD_DUPLEX_OPTIONS);
  EXPECT_TRUE(Differences(untouched, run.result).empty());
}

TEST_F(CoverSheetsTest, TheGroupsFollowTheCheckBoxesAndThePrintChoice) {
  const DialogRun run = Run(nullptr, IDC_COVER_SHEETS, [](HWND dialog) {
    EXPECT_FALSE(Checked(dialog, IDC_CS_FRONT_ON));
    // With the cover switched off, all three of its controls must be disabled; the check box is
    // what frees them.
    for (int id : {IDC_CS_FRONT_MODE, IDC_CS_FRONT_MEDIA, IDC_CS_FRONT_TRAY}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    Click(dialog, IDC_CS_FRONT_ON);
    EXPECT_TRUE(Enabled(dialog, IDC_CS_FRONT_MODE));
    EXPECT_TRUE(Enabled(dialog, IDC_CS_FRONT_TRAY));
    // The item data 0 is the blank cover. It still needs a sheet, so the tray stays enabled while
    // the media is disabled.
    Choose(dialog, IDC_CS_FRONT_MODE, 0);
    EXPECT_EQ(Text(dialog, IDC_CS_FRONT_MODE), u"Blank");
    EXPECT_FALSE(Enabled(dialog, IDC_CS_FRONT_MEDIA)) << "a cover that gets no page needs no media";
    EXPECT_TRUE(Enabled(dialog, IDC_CS_FRONT_TRAY));
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_COVER_SHEETS);
  // Bit 0x1 of the cover flags is the front cover's check box; the mode is kept apart from it, so
  // a blank cover is flag 1 with mode 0.
  EXPECT_EQ(PrivateOf(&run.result).CoverFlags() & 0x1, 1);
  EXPECT_EQ(PrivateOf(&run.result).FrontCoverMode(), 0);
}

TEST_F(CoverSheetsTest, ACoverMediaMovesTheCoverToItsTray) {
  WORD tray = 0;
  const DialogRun run = Run(nullptr, IDC_COVER_SHEETS, [&](HWND dialog) {
    Click(dialog, IDC_CS_FRONT_ON);
    HWND modes = GetDlgItem(dialog, IDC_CS_FRONT_MODE);
    ASSERT_GT(SendMessageW(modes, CB_GETCOUNT, 0, 0), 1);
    // A print choice that puts a page on the cover.
    ASSERT_TRUE(winplat_user_choose(modes, static_cast<int>(SendMessageW(modes, CB_GETCOUNT, 0, 0)) - 1, FALSE));
    ASSERT_NE(SheetHarness::SelectedData(modes), 0u);
    ASSERT_TRUE(Visible(dialog, IDC_CS_FRONT_MEDIA));
    Choose(dialog, IDC_CS_FRONT_MEDIA, 257);  // thick paper, which the model feeds by hand
    // The tray is read while the dialog is open, to show that choosing the media moved the
    // selection at once and not only on OK.
    tray = static_cast<WORD>(SheetHarness::SelectedData(GetDlgItem(dialog, IDC_CS_FRONT_TRAY)));
    Click(dialog, IDOK);
  });
  ASSERT_EQ(run.templateId, IDD_COVER_SHEETS);
  const auto p = PrivateOf(&run.result);
  EXPECT_EQ(p.FrontCoverMediaType(), 257u);
  EXPECT_EQ(tray, 4) << "the tray the media prefers";
  EXPECT_EQ(p.FrontCoverSource(), 4);
}

TEST_F(CoverSheetsTest, APosterJobHasNoCoversToChoose) {
  WorkingDevmode in = Defaults();
  // Layout mode 4 is the poster layout. Both check boxes are tested again below with default
  // settings, so that a model which never offers covers could not pass.
  PrivateOf(&in).SetLayoutMode(4);
  Run(&in, IDC_COVER_SHEETS, [](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_CS_FRONT_ON)) << "the poster layout blocks the front cover";
    EXPECT_FALSE(Enabled(dialog, IDC_CS_BACK_ON));
  });
  // The same controls are free without the poster.
  Run(nullptr, IDC_COVER_SHEETS, [](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, IDC_CS_FRONT_ON));
    EXPECT_TRUE(Enabled(dialog, IDC_CS_BACK_ON));
  });
}

TEST_F(CoverSheetsTest, WithoutPermissionTheDialogChangesNothingEvenWhenReached) {
  WorkingDevmode in = Defaults();
  const auto q = PrivateOf(&in);
  // The job already has a front cover with a page on it and media 257, the one that moves the
  // cover to another tray. A dialog that ran its selection logic and wrote the outcome would show
  // up as a changed field.
  q.SetCoverFlags(0x1);
  q.SetFrontCoverMode(1);
  q.SetFrontCoverMediaType(257);  // a media whose tray the selector would pick anew
  const WorkingDevmode untouched = Untouched(&in, sheet_mode::kDocumentNoPermission);
  WORD shown = 0;
  bool controlsLocked = true;
  // The harness is driven by hand because the page's button is disabled, so an ordinary user click
  // could not open the dialog.
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.in = &in;
  options.modeFlags = sheet_mode::kDocumentNoPermission;
  ASSERT_TRUE(sheet.Open(options));
  sheet.Run([&](HWND window) {
    HWND page = SheetHarness::CurrentPage(window);
    HWND button = GetDlgItem(page, IDC_COVER_SHEETS);
    EXPECT_FALSE(IsWindowEnabled(button)) << "the page offers no covers without permission";
    // A click that reaches the page all the same: the dialog guards itself.
    DialogScript script = [&](HWND dialog) {
      shown = winplat_dialog_template_id(dialog);
      for (int id : {IDC_CS_FRONT_ON, IDC_CS_FRONT_MODE, IDC_CS_BODY_SOURCE, IDC_CS_BACK_ON}) {
        if (IsWindowEnabled(GetDlgItem(dialog, id))) controlsLocked = false;
      }
      Click(dialog, IDOK);
    };
    // The responder is a plain function with a context pointer, so it captures nothing and reaches
    // the script through that pointer. The script must therefore outlive the responder.
    winplat_set_modal_responder(
        [](void* context, const WinplatModal* modal) -> BOOL {
          if (modal->kind == WINPLAT_MODAL_DIALOG) (*static_cast<DialogScript*>(context))(modal->window);
          return TRUE;
        },
        &script);
    // The message goes straight to the page, past the disabled button. The call returns only after
    // the modal dialog has been answered.
    SendMessageW(page, WM_COMMAND, (BN_CLICKED << 16) | IDC_COVER_SHEETS, reinterpret_cast<LPARAM>(button));
    // The responder is removed before the sheet's OK, so it can't run the script on a later dialog
    // or use it after this function ends.
    winplat_set_modal_responder(nullptr, nullptr);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
  });
  // Without this check the next one could pass for nothing, as controlsLocked starts true and
  // turns false only inside the dialog.
  EXPECT_EQ(shown, IDD_COVER_SHEETS);
  EXPECT_TRUE(controlsLocked);
  const std::vector<std::string> changed = Differences(untouched, sheet.Result());
  // The streamed text is evaluated only when the check fails, which is when the list has a first
  // element to show.
  EXPECT_TRUE(changed.empty()) << changed.size() << " fields changed, first " << changed.front();
}

}  // namespace
}  // namespace uicore::testing
