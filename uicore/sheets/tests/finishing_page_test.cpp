// The finishing page and its job processing dialog through the real
// K9PTUI2K.DLL: the copies edit, the finishing combos and what the
// caller's device mode holds after OK or Cancel.
#include "finishing_page.h"
#include "model_fixture.h"
#include "page_actions.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include "installed_option_store.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

namespace og = option_group;

// The sheet tests below reach the finishing page by handing this index to ShowTab.
constexpr int kFinishingTab = 1;

// Each test opens a SheetHarness on the fixture's printer and works the page inside the callback
// given to Run. PressOk ends that callback, and the device mode is read from Result afterwards.
// The controls exist only while the callback runs, so whatever they show has to be checked inside
// it.
class FinishingPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  }
  // The staple finisher with its punch and stapler in place of "no
  // finisher".
  void InstallFinisher() {
    // Two records go together: the entry that stands for no finisher is stored as 0, while unit 1
    // gets a value that is not zero. The test that needs this calls it before opening the sheet,
    // so the page is built with the finisher already in place.
    StoreInstalledUnits(printer(), {{og::kFinishers, 99, 0}, {og::kFinishers, 1, 0x30001}});
  }
};

// OK is pressed while the edit still has the focus, so no focus change comes first to correct the
// number. A 0 or a pasted -5 has to end as 1 in dmCopies all the same, and 999 has to pass
// unchanged.
TEST_F(FinishingPageTest, CopiesAreBroughtIntoTheModelsRangeEvenWhenOkLeavesTheFocusInTheEdit) {
  struct Row {
    const char* what;
    std::u16string input;
    bool paste;
    short copies;
  };
  const Row rows[] = {
      {"none", u"0", false, 1},
      {"within the range", u"7", false, 7},
      {"the model's maximum", u"999", false, 999},
      {"a pasted sign the edit does not take when typed", u"-5", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row opens its own sheet, so the text in the edit and the result belong to that row
    // alone.
    SheetHarness sheet(Ui(), printer());
    ASSERT_TRUE(sheet.Open());
    sheet.Run([&](HWND window) {
      HWND page = ShowTab(window, kFinishingTab);
      // The label names both ends of the range: the row with 0 lies just below it, the row with
      // 999 on its upper end.
      EXPECT_EQ(TextOf(page, IDC_COPIES_RANGE), u"(1 - 999)");
      // The minus sign gets into the edit only by pasting. Typed, it would be dropped, and the row
      // would try 5, a number within the range.
      if (row.paste) {
        PasteInto(page, IDC_COPIES, row.input);
      } else {
        TypeInto(page, IDC_COPIES, row.input.c_str());
      }
      // The raw 0 or -5 is still on show here, so the 1 found in dmCopies does not come from a
      // text that was rewritten earlier.
      EXPECT_EQ(TextOf(page, IDC_COPIES), row.input) << "typing is left alone";
      PressOk(window);
    });
    EXPECT_TRUE(sheet.Confirmed());
    EXPECT_EQ(sheet.Result().dm.dmCopies, row.copies);
  }
}

// The counterpart of the test above: here the focus does leave the edit, and the corrected number
// must appear on the page before OK is pressed.
TEST_F(FinishingPageTest, LeavingTheCopiesEditShowsTheClampedNumber) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kFinishingTab);
    TypeInto(page, IDC_COPIES, u"0");
    // The move to another control is what triggers the correction. A failing ASSERT in this lambda
    // returns from the lambda only: PressOk is then skipped, and the test goes on after Run.
    ASSERT_TRUE(winplat_user_focus(GetDlgItem(page, IDC_COLLATE)));
    EXPECT_EQ(TextOf(page, IDC_COPIES), u"1");
    PressOk(window);
  });
  EXPECT_EQ(sheet.Result().dm.dmCopies, 1);
}

TEST_F(FinishingPageTest, FinishingChoicesReachTheDeviceModeAndOnlyInstalledUnitsAreOffered) {
  InstallFinisher();
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kFinishingTab);
    // The comparison is on the item data, not the texts, and on the whole vector, so a missing
    // entry, an extra one or a different order fails.
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_OUTPUT_BIN)), (std::vector<DWORD_PTR>{0, 257, 513}));
    Choose(page, IDC_OUTPUT_BIN, 257);
    Choose(page, IDC_STAPLE, 2);
    Choose(page, IDC_PUNCH, 3);
    // One click gives ReverseOrder 1 only if the box starts unchecked, so this relies on the
    // defaults of the sample model.
    Click(page, IDC_REVERSE_ORDER);
    TypeInto(page, IDC_COPIES, u"3");
    PressOk(window);
  });
  const auto p = PrivateOf(&sheet.Result());
  EXPECT_EQ(p.OutputBin(), 257);
  EXPECT_EQ(p.FinisherMode(), 2);
  EXPECT_EQ(p.PunchMode(), 3);
  EXPECT_EQ(p.ReverseOrder(), 1);
  EXPECT_EQ(sheet.Result().dm.dmCopies, 3);
  // An empty list means that this combination of tray, staple, punch and reverse order raised no
  // message on the way to OK.
  EXPECT_TRUE(sheet.Messages().empty());
}

// InstallFinisher is not called here, so the tray list shrinks from 0, 257 and 513 to the single
// entry 0.
TEST_F(FinishingPageTest, WithoutTheFinisherItsTraysStaplesAndPunchesAreNotOffered) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kFinishingTab);
    EXPECT_EQ(ComboItems(GetDlgItem(page, IDC_OUTPUT_BIN)), (std::vector<DWORD_PTR>{0}));
    // The labels are checked along with their combos, since a label left visible would stand
    // beside an empty place.
    for (int id : {IDC_STAPLE, IDC_STAPLE_LABEL, IDC_PUNCH, IDC_PUNCH_LABEL, IDC_SORT, IDC_OPTION49}) {
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
    }
    // The rows below the hidden ones close up: reverse order comes right
    // under the output tray.
    RECT bin{};
    RECT reverse{};
    GetWindowRect(GetDlgItem(page, IDC_OUTPUT_BIN), &bin);
    GetWindowRect(GetDlgItem(page, IDC_REVERSE_ORDER), &reverse);
    // Both rectangles are in screen coordinates, so the difference of their tops does not depend
    // on where the sheet stands. Rows that kept their space while hidden would push reverse order
    // further down.
    EXPECT_LT(reverse.top - bin.top, 60);
    PressOk(window);
  });
}

class CopiesMaximumTest : public ModelContextTest {};

// No sheet is opened; ModelMaxCopies is asked directly. dmCopies is a short, so 32767 is the
// largest maximum taken as it stands. 0, 40000 and a model without the item all give 999.
TEST_F(CopiesMaximumTest, FallsBackWhereTheModelGivesNoneThatADeviceModeHolds) {
  struct Row {
    const char* item;
    int maximum;
  };
  const Row rows[] = {
      {"item 23 MaxCopies\n  d0=250 d4=1\nend\n", 250},
      {"item 23 MaxCopies\n  d0=32767 d4=1\nend\n", 32767},
      {"item 23 MaxCopies\n  d0=0 d4=1\nend\n", 999},
      {"item 23 MaxCopies\n  d0=40000 d4=1\nend\n", 999},
      {"", 999},
  };
  for (const Row& row : rows) {
    // Each description is a complete small model of a format line and a name, with the row's item
    // appended. The empty row therefore tests a model that lacks the item, not an unreadable one.
    const std::string description = std::string("format 0x012F\nitem 11 ModelName\n  text=\"X\"\nend\n") + row.item;
    EXPECT_EQ(ModelMaxCopies(Context(CompiledModel(description))), row.maximum) << row.item;
  }
}

// The job processing dialog of a model that offers driver collation and
// the check before printing on a network port.
class JobProcessingDialogTest : public SheetTest {
 protected:
  // The network port is made before the driver set is installed, because InstallDriverSet is given
  // that port's name.
  void SetUp() override {
    SheetTest::SetUp();
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_192.0.2.7", u"192.0.2.7"));
    machine().install_driver_file("QVRXAC32.DLL");  // tells the port's kind
    // CollateSupport goes from 1 to 5, which keeps bit 0 and adds bit 2.
    InstallDriverSet(SampleVariant({{"item 38 CollateSupport\n  d0=1", "item 38 CollateSupport\n  d0=0x5"}}),
                     u"IP_192.0.2.7");
  }
  // Opens the dialog from the finishing page, lets `act` work on it and
  // ends it with `button`; the sheet is then confirmed.
  WorkingDevmode RunDialog(const std::function<void(HWND)>& act, int button) {
    SheetHarness sheet(Ui(), printer());
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a WorkingDevmode.
    EXPECT_TRUE(sheet.Open());
    // The responder has to be in place before Run, since the dialog opens inside the click on the
    // job processing button. That click returns once `button` has ended the dialog, and only then
    // is the sheet confirmed.
    sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
      // Other modal windows are passed over, so `act` never gets a window without the dialog's
      // controls.
      if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_JOB_PROCESSING) return TRUE;
      act(modal.window);
      Click(modal.window, button);
      return TRUE;
    });
    sheet.Run([&](HWND window) {
      HWND page = ShowTab(window, kFinishingTab);
      Click(page, IDC_JOB_PROCESSING);
      PressOk(window);
    });
    EXPECT_TRUE(sheet.Confirmed());
    return sheet.Result();
  }
};

TEST_F(JobProcessingDialogTest, OkKeepsTheChangesAndCancelGivesBackTheDeviceModeByteForByte) {
  // The baseline also goes through opening, cancelling and confirming. Whatever the sheet itself
  // changes in a device mode is thus the same on both sides of the comparison below.
  const WorkingDevmode untouched = RunDialog([](HWND) {}, IDCANCEL);
  // Both later runs share this lambda, so they differ only in the button that ends the dialog.
  auto change = [](HWND dialog) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_COLLATE_BY)));
    Choose(dialog, IDC_COLLATE_BY, 1);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PRIOR_CHECK))) << "the network port reaches the printer";
    Click(dialog, IDC_PRIOR_CHECK);
  };
  const WorkingDevmode kept = RunDialog(change, IDOK);
  EXPECT_EQ(PrivateOf(&kept).CollateByDriver(), 1);
  EXPECT_EQ(PrivateOf(&kept).PriorPrintCheck(), 1);

  // Since this run follows the one ended with OK, equality also requires that the kept choices did
  // not leak into the settings the next sheet starts from.
  const WorkingDevmode cancelled = RunDialog(change, IDCANCEL);
  EXPECT_EQ(std::memcmp(&cancelled, &untouched, sizeof(WorkingDevmode)), 0);
  EXPECT_EQ(PrivateOf(&cancelled).CollateByDriver(), PrivateOf(&untouched).CollateByDriver());
}

TEST_F(JobProcessingDialogTest, MovingThePrinterToAPortTheCheckCannotReachClearsTheCheck) {
  // The state is noted in a variable because the dialog is gone by the time RunDialog returns. It
  // starts false, so a callback that never ran fails the test.
  bool clearedAndLocked = false;
  const WorkingDevmode out = RunDialog(
      [&](HWND dialog) {
        Click(dialog, IDC_PRIOR_CHECK);
        ASSERT_EQ(IsDlgButtonChecked(dialog, IDC_PRIOR_CHECK), BST_CHECKED);
        // The printer goes to a local port while the dialog is open.
        HANDLE admin = nullptr;
        // Changing a printer's port through SetPrinterW needs administer access, which a handle
        // opened without these defaults does not ask for.
        PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kSheetPrinterName), &admin, &all));
        DWORD needed = 0;
        // This first call has no buffer and is expected to fail; it only reports the size needed.
        GetPrinterW(admin, 2, nullptr, 0, &needed);
        std::vector<BYTE> bytes(needed);
        ASSERT_TRUE(GetPrinterW(admin, 2, bytes.data(), needed, &needed));
        // The structure and the strings it points to share `bytes`. Only the port pointer is
        // replaced, so the other settings are written back as read, and the buffer must live until
        // SetPrinterW returns.
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(bytes.data());
        info->pPortName = const_cast<LPWSTR>(u"LPT1:");
        ASSERT_TRUE(SetPrinterW(admin, 2, bytes.data(), 0)) << GetLastError();
        ClosePrinter(admin);
        // SendMessageW returns after the dialog has handled the message, so its controls can be
        // read on the next line without waiting.
        SendMessageW(dialog, WM_SETTINGCHANGE, 0, 0);
        // Both halves matter: a box that was merely disabled would keep its tick, and OK could
        // still store the check.
        clearedAndLocked = IsDlgButtonChecked(dialog, IDC_PRIOR_CHECK) == BST_UNCHECKED &&
                           !IsWindowEnabled(GetDlgItem(dialog, IDC_PRIOR_CHECK));
      },
      IDOK);
  EXPECT_TRUE(clearedAndLocked);
  EXPECT_EQ(PrivateOf(&out).PriorPrintCheck(), 0);
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

class OptionalBinsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The sample's item set gains 34 and is otherwise kept. The rows below rely on this variant to
    // make the trays depend on their own installed values.
    InstallDriverSet(SampleVariant({{"set items=[25, 26, 27, 35, 36]", "set items=[25, 26, 27, 34, 35, 36]"}}));
  }
};

// Each row stores the units and then opens a new sheet. With tray3 at 0 and tray4 at 1, bin 257
// drops out and {0, 513} remains; entry 0 stays in every row.
TEST_F(OptionalBinsTest, AnOptionalTrayThatIsNotInstalledIsNotOffered) {
  struct Row {
    uint32_t tray3;  // installed value of the finisher's first tray (bin 257)
    uint32_t tray4;  // and of its second (bin 513)
    std::vector<DWORD_PTR> offered;
  };
  const Row rows[] = {{0, 1, {0, 513}}, {1, 0, {0, 257}}, {1, 1, {0, 257, 513}}};
  for (const Row& row : rows) {
    // The finisher itself is installed in every row, so a missing tray can only come from the
    // tray's own value. Both trays are written each time, which leaves nothing over from the row
    // before.
    StoreInstalledUnits(printer(), {{og::kFinishers, 99, 0},
                                    {og::kFinishers, 1, 0x30001},
                                    {og::kOutputBins, 1, 1},
                                    {og::kOutputBins, 3, row.tray3},
                                    {og::kOutputBins, 4, row.tray4}});
    SheetHarness sheet(Ui(), printer());
    ASSERT_TRUE(sheet.Open());
    sheet.Run([&](HWND window) {
      EXPECT_EQ(ComboItems(GetDlgItem(ShowTab(window, kFinishingTab), IDC_OUTPUT_BIN)), row.offered);
      PressOk(window);
    });
  }
}

}  // namespace
}  // namespace uicore::testing
