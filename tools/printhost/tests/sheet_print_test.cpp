// Settings made on the document sheet's pages, printed: the device mode
// the sheet answers goes to the printer DC as an application's would, and
// the job shows what the pages chose.
#include "install.h"
#include "print_job.h"
#include "prompt_answers.h"
#include "sheet_session.h"

#include "machine_files.h"
#include "testing/machine_fixture.h"
#include "testing/pclxl/job.h"

#include <k9ptuirc/resource_ids.h>
#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <win/comctl.h>
#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace printhost {
namespace {

namespace fs = std::filesystem;

// Works the document sheet the way a user would, prints with the device mode it returns, and looks
// for the choices in the decoded job. A test puts its clicks and typing into an Actions;
// run_sheet() registers act() as the modal responder, and act() passes each sheet or dialog window
// to the matching callback while the session runs. The callback has to end by confirming the
// sheet, or run_sheet() reports a failure. print() then sends the device mode through
// print_pages_through() and decodes the job file.
constexpr char kPassword[] = "86421357";

modeldata::ConstPrivateDevmodeView private_part(const modeldata::WorkingDevmode& dm) {
  return modeldata::ConstPrivateDevmodeView(dm.privatePart, modeldata::PrivateLayout::k1100);
}

// Either callback may be left empty; act() tests each before calling it.
struct Actions {
  std::function<void(HWND sheet)> sheet;
  std::function<void(HWND dialog, WORD id)> dialog;
};

// `context` is the Actions pointer that run_sheet() registered. The sheet callback runs only at
// depth 1, so a property sheet opened on top of another modal does not start it again. Dialogs are
// passed on at any depth with their template id, which the callback uses to tell them apart.
BOOL act(void* context, const WinplatModal* modal) {
  auto* actions = static_cast<Actions*>(context);
  if (modal->kind == WINPLAT_MODAL_PROPERTY_SHEET && modal->depth == 1 && actions->sheet) actions->sheet(modal->window);
  if (modal->kind == WINPLAT_MODAL_DIALOG && actions->dialog) actions->dialog(modal->window, modal->templateId);
  return TRUE;
}

HWND show_tab(HWND sheet, int index) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  EXPECT_TRUE(winplat_user_select_tab(tabs, index));
  // Asked for after the switch, because the message returns the page that is active at that
  // moment. Callers must fetch the page again each time they change tabs.
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Finds the entry by its item data, so a test does not depend on the wording or order of the list.
// With no match, or no such combo box, the loop runs out and a failure is recorded. Assertions in
// these void helpers leave only the helper, and the calling test goes on.
void choose(HWND page, int id, DWORD_PTR data) {
  HWND combo = GetDlgItem(page, id);
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, i, 0)) == data) {
      ASSERT_TRUE(winplat_user_choose(combo, i, FALSE));
      return;
    }
  }
  ADD_FAILURE() << "combo " << id << " has no item " << data;
}

void type(HWND page, int id, const char16_t* text) {
  HWND edit = GetDlgItem(page, id);
  ASSERT_TRUE(winplat_user_focus(edit));
  // Selects the whole text so that the backspace below empties the field. Without this, typing 3
  // into a field that already holds 1 would leave both digits.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  ASSERT_TRUE(winplat_user_type(edit, text));
}

void click(HWND window, int id) { ASSERT_TRUE(winplat_user_click(GetDlgItem(window, id))) << id; }

class SheetPrintTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    Status installed = install_driver_set(winplat::testing::bin_dir());
    ASSERT_FALSE(installed) << installed->message();
  }
  // The sheet's answer after `actions`; the sheet must be confirmed.
  modeldata::WorkingDevmode run_sheet(Actions actions, bool userDefaults = false) {
    SheetSession session;
    Status opened = session.Open(kSamplePrinterName, false, userDefaults);
    EXPECT_FALSE(opened) << opened->message();
    // The responder keeps the address of this function's own parameter. It must be cleared before
    // returning, or a later modal would call through a dangling pointer.
    winplat_set_modal_responder(act, &actions);
    session.Run();
    winplat_set_modal_responder(nullptr, nullptr);
    EXPECT_TRUE(session.confirmed());
    // Returned by value, since the session ends with this function.
    return session.result();
  }
  pclxl::Job print(const modeldata::WorkingDevmode& devmode, const PageDrawer& draw, PrintResult* out = nullptr) {
    PrintRequest request;
    // The request only points at the caller's device mode, which must stay alive until printing is
    // done. A temporary passed straight to print() does, as it lives to the end of the full
    // expression.
    request.devmode = &devmode.dm;
    PrintResult result;
    const Status s = print_pages_through(request, 1, draw, &result);
    EXPECT_FALSE(s) << s->message();
    if (out != nullptr) *out = result;
    return pclxl::decode_file(result.jobFile);
  }
  static Status some_text(HDC dc, const char16_t* face) {
    // A negative height asks for a character height of 60 units rather than a cell height.
    HFONT font = CreateFontW(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    // 17 is the length of the text in characters: 9, a blank and 7.
    TextOutW(dc, 300, 300, u"Quarterly figures", 17);
    // The font must be deselected before it is deleted, as GDI does not allow deleting an object
    // still selected into a DC.
    SelectObject(dc, old);
    DeleteObject(font);
    return std::nullopt;
  }
  std::vector<fs::path> filesHolding(const std::string& text, const fs::path& except) {
    return testing::files_holding(machine().root(), text, except);
  }
};

TEST_F(SheetPrintTest, FinishingChoicesAndTheQualityModeReachTheJob) {
  // The staple finisher with its punch and stapler in place of "no
  // finisher" (group 27 units: id, value, configurable).
  std::vector<uint8_t> units(32, 0);
  modeldata::store_u16(units.data(), 27);
  modeldata::store_u16(units.data() + 2, 99);
  modeldata::store_u32(units.data() + 12, 1);
  // The second 16-byte record starts here and uses the same offsets as the first: 16, 18 and 28
  // match 0, 2 and 12. The 32 bytes hold exactly these two records, and fields not stored stay
  // zero.
  modeldata::store_u16(units.data() + 16, 27);
  modeldata::store_u16(units.data() + 18, 1);
  modeldata::store_u32(units.data() + 24, 0x30001);
  modeldata::store_u32(units.data() + 28, 1);
  HANDLE printer = nullptr;
  // Writing printer data needs administrative access, which a handle opened without these defaults
  // would not have.
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kSamplePrinterName), &printer, &admin));
  // SetPrinterDataW returns an error code and not a BOOL, so 0 is success. It is called before the
  // sheet opens, so the finisher is already set when the pages are built.
  ASSERT_EQ(SetPrinterDataW(printer, u"InstallOption", REG_BINARY, units.data(), 32), 0u);
  ClosePrinter(printer);

  Actions actions;
  actions.sheet = [](HWND sheet) {
    HWND page = show_tab(sheet, 1);
    choose(page, IDC_OUTPUT_BIN, 257);
    choose(page, IDC_STAPLE, 2);
    choose(page, IDC_PUNCH, 3);
    type(page, IDC_COPIES, u"3");
    page = show_tab(sheet, 3);
    choose(page, IDC_QUALITY_MODE, 3);
    click(sheet, IDOK);
  };
  const modeldata::WorkingDevmode dm = run_sheet(actions);
  EXPECT_EQ(dm.dm.dmPrintQuality, 1200);
  const pclxl::Job job = print(dm, [](HDC dc, int) { return some_text(dc, u"DejaVu Serif"); });
  ASSERT_TRUE(job.ok()) << job.dump();
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"OUTBIN", "FINISHER1"}, {"STAPLE", "LEFT"}, {"PUNCH", "3HOLES"}, {"QTY", "3"}, {"RESOLUTION", "1200"}};
  for (const auto& e : expected) EXPECT_EQ(job.pjl_set(e.key), std::optional<std::string>(e.value)) << e.key;
  const pclxl::Operation* session = nullptr;
  for (const pclxl::Operation& op : job.operations) {
    if (op.name() == "BeginSession") session = &op;
  }
  ASSERT_NE(session, nullptr);
  const pclxl::Attribute* units_per_measure = session->find(137);
  ASSERT_NE(units_per_measure, nullptr);
  // Both axes must agree with the 1200 the sheet put into dmPrintQuality, which shows that the
  // quality choice changed the page data as well as the PJL header.
  EXPECT_EQ(units_per_measure->value.number(0), 1200);
  EXPECT_EQ(units_per_measure->value.number(1), 1200);
}

TEST_F(SheetPrintTest, ASecureJobCarriesItsPasswordInTheJobAndNowhereElse) {
  // Placed under the machine's root so that the search for the password at the end covers the
  // pictures too.
  const fs::path pictures = machine().root() / "pictures";
  fs::create_directories(pictures);
  Actions actions;
  actions.sheet = [&](HWND sheet) {
    HWND page = show_tab(sheet, 2);
    click(page, IDC_JOB_SPOOL);
    click(page, IDC_JOB_TYPE5);
    type(page, IDC_BOX_ID, u"42");
    // The page has two password fields, and the text goes into the one that is visible, as a user
    // could type only there.
    HWND pin = GetDlgItem(page, IDC_PASSWORD2);
    type(page, IsWindowVisible(pin) ? IDC_PASSWORD2 : IDC_PASSWORD, u"86421357");
    type(page, IDC_DEPT_CODE, u"4711");
    click(page, IDC_SAVE_JOB_FIELDS);  // the per-user store keeps them too, sealed
    // Taken before OK closes the sheet, while the password is still in its field.
    EXPECT_TRUE(winplat_render_window_png(sheet, (pictures / "250.png").string().c_str()));
    click(sheet, IDOK);
  };
  const modeldata::WorkingDevmode dm = run_sheet(actions);
  // Proves that the password left the sheet in the device mode. Without this, finding it nowhere
  // on disk would show nothing.
  ASSERT_EQ(private_part(dm).SecurePassword(), kPassword);
  ASSERT_GT(fs::file_size(pictures / "250.png"), 1000u) << "the page was pictured with the password typed";

  ConsoleAnswerFile answers;  // the job's own prompt is left as the sheet filled it
  // Only the prompt itself is answered, with no id or password, so the values in the job must come
  // from the device mode.
  ASSERT_FALSE(answers.write({{"prompt", "ok"}}));
  PrintResult result;
  const pclxl::Job job = print(dm, [](HDC dc, int) { return some_text(dc, u"DejaVu Sans"); }, &result);
  EXPECT_EQ(job.pjl_set("HOLDKEY"), std::optional<std::string>(kPassword)) << job.dump();
  EXPECT_EQ(filesHolding(kPassword, result.jobFile), std::vector<fs::path>{})
      << "the password is on disk outside the job (the pictures, the registry, the spooler's files)";
}

TEST_F(SheetPrintTest, AFaceMappedToAPrinterFontPrintsWithItWithoutADownload) {
  const auto text = [](HDC dc, int) { return some_text(dc, u"DejaVu Serif"); };
  struct Count {
    size_t downloads = 0;
    std::vector<std::string> fonts;
  };
  // Counts each BeginFontHeader as one download and collects the names given by SetFont. A SetFont
  // without attribute 168 is passed over.
  const auto count = [](const pclxl::Job& job) {
    Count c;
    for (const pclxl::Operation& op : job.operations) {
      if (op.name() == "BeginFontHeader") ++c.downloads;
      if (op.name() == "SetFont") {
        if (const pclxl::Attribute* name = op.find(168)) c.fonts.push_back(name->value.text());
      }
    }
    return c;
  };
  // Prints the same text from a sheet that was merely confirmed. This baseline of one download
  // gives the later zero its meaning.
  const Count before = count(print(run_sheet({[](HWND sheet) { click(sheet, IDOK); }, {}}), text));
  EXPECT_EQ(before.downloads, 1u) << "without a table the face is downloaded";

  Actions actions;
  actions.sheet = [](HWND sheet) {
    // Opens the first of two nested dialogs, which reach the dialog callback below: that one opens
    // the substitution dialog, and each is confirmed on the way back before the sheet's own OK.
    click(show_tab(sheet, 3), IDC_TRUETYPE);
    click(sheet, IDOK);
  };
  actions.dialog = [](HWND dialog, WORD id) {
    if (id == IDD_TRUETYPE) {
      click(dialog, IDC_TT_SUBSTITUTION);
      click(dialog, IDOK);
    }
    if (id != IDD_FONT_SUBSTITUTION) return;
    HWND list = GetDlgItem(dialog, IDC_FONT_LIST);
    // LB_FINDSTRING matches a prefix, so the tab after the name closes it off; "DejaVu Serif
    // Condensed" would not match. A start of -1 searches from the top.
    const int face = static_cast<int>(
        SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"DejaVu Serif\t")));
    ASSERT_GE(face, 0);
    ASSERT_TRUE(winplat_user_choose(list, face, FALSE));
    HWND combo = GetDlgItem(dialog, IDC_DEVICE_FONT);
    // The exact search takes only the whole name, so an entry such as "Courier New Bold" is not
    // chosen by mistake.
    const int font = static_cast<int>(
        SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Courier New")));
    ASSERT_GE(font, 0);
    ASSERT_TRUE(winplat_user_choose(combo, font, FALSE));
    click(dialog, IDOK);
  };
  const modeldata::WorkingDevmode dm = run_sheet(actions, true);
  // A clear bit 0x8 means that the substitution table is used, so the expected value is 0.
  EXPECT_EQ(private_part(dm).TrueTypeMode() & 0x8, 0) << "the table is in use";
  const Count after = count(print(dm, text));
  EXPECT_EQ(after.downloads, 0u);
  // Must stop the test on a mismatch, because the next line reads the first element.
  ASSERT_EQ(after.fonts.size(), 1u);
  EXPECT_NE(after.fonts[0].find("Courier"), std::string::npos) << after.fonts[0];
}

}  // namespace
}  // namespace printhost
