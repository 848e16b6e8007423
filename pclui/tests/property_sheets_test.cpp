// The document and device property sheets of K9PTUC2K, run as the spooler
// runs them: through the common property-sheet UI with the real interface
// core making the pages, a stand-in user acting on the shown sheet.
#include "spooler_entry_fixture.h"

#include "testing/message_boxes.h"

#include <k9ptuirc/resource_ids.h>
#include <modeldata/working_devmode.h>
#include <uicore/sheets/prop_sheet_request.h>

#include <win/comctl.h>
#include <win/winplat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace pclui_test {
namespace {

using modeldata::ConstPrivateDevmodeView;
using modeldata::PrivateLayout;
using modeldata::WorkingDevmode;
using winplat::testing::recorded_message_boxes;

constexpr DWORD kDmUpdate = 1;
constexpr DWORD kDmCopy = 2;
constexpr DWORD kDmPrompt = 4;

ConstPrivateDevmodeView PrivateOf(const WorkingDevmode& dm) {
  return ConstPrivateDevmodeView(dm.privatePart, PrivateLayout::k1100);
}

WorkingDevmode CallerDevmode() {
  WorkingDevmode dm{};
  dm.dm.dmSpecVersion = 0x401;
  dm.dm.dmDriverVersion = 0x400;
  dm.dm.dmSize = sizeof(DEVMODEW);
  dm.dm.dmDriverExtra = 1100;
  return dm;
}

// The stand-in user of a sheet for the length of a scope.
class SheetUser {
 public:
  explicit SheetUser(std::function<void(HWND sheet)> act) : act_(std::move(act)) {
    winplat_set_modal_responder(&SheetUser::Respond, this);
  }
  ~SheetUser() { winplat_set_modal_responder(nullptr, nullptr); }
  SheetUser(const SheetUser&) = delete;
  SheetUser& operator=(const SheetUser&) = delete;
  // The template ids of the pages, in the order of their tabs.
  const std::vector<WORD>& pages() const { return pages_; }

 private:
  static BOOL Respond(void* context, const WinplatModal* modal) {
    auto* self = static_cast<SheetUser*>(context);
    if (modal->kind != WINPLAT_MODAL_PROPERTY_SHEET) return TRUE;
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(modal->window, PSM_GETTABCONTROL, 0, 0));
    const int count = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    // Listed without visiting them: a page may keep the sheet on itself
    // until its values are right.
    for (int i = 0; i < count; ++i) {
      self->pages_.push_back(static_cast<WORD>(SendMessageW(modal->window, PSM_INDEXTOID, i, 0)));
    }
    if (self->act_) self->act_(modal->window);
    return TRUE;
  }

  std::function<void(HWND)> act_;
  std::vector<WORD> pages_;
};

HWND CurrentPage(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Picks the item of a combo box of the shown page that carries `data`.
void Choose(HWND sheet, int combo, DWORD_PTR data) {
  HWND control = GetDlgItem(CurrentPage(sheet), combo);
  ASSERT_NE(control, nullptr) << "combo " << combo;
  const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(SendMessageW(control, CB_GETITEMDATA, i, 0)) == data) {
      ASSERT_TRUE(winplat_user_choose(control, i, FALSE));
      return;
    }
  }
  FAIL() << "combo " << combo << " has no item " << data;
}

void PressOk(HWND sheet) { ASSERT_TRUE(winplat_user_click(GetDlgItem(sheet, IDOK))); }

class PropertySheetsTest : public SpoolerEntryTest {
 protected:
  void SetUp() override {
    SpoolerEntryTest::SetUp();
    winplat_clear_message_boxes();
  }

  void InstallTheSample() { InstallSample("K9PT75C.DAT"); }

  PFNPROPSHEETUI Document() { return EntryExport<PFNPROPSHEETUI>("DrvDocumentPropertySheets"); }
  PFNPROPSHEETUI Device() { return EntryExport<PFNPROPSHEETUI>("DrvDevicePropertySheets"); }

  uicore::DocumentPropertyHeader Header(DWORD mode, const WorkingDevmode* in, WorkingDevmode* out) {
    uicore::DocumentPropertyHeader header{};
    header.cbSize = sizeof(header);
    header.hPrinter = printer();
    header.pszPrinterName = const_cast<LPWSTR>(kPrinterName);
    header.pdmIn = in != nullptr ? const_cast<DEVMODEW*>(&in->dm) : nullptr;
    header.pdmOut = out != nullptr ? &out->dm : nullptr;
    header.cbOut = out != nullptr ? sizeof(*out) : 0;
    header.fMode = mode;
    return header;
  }

  // DocumentProperties without a sheet.
  LONG Properties(uicore::DocumentPropertyHeader& header) {
    return Document()(nullptr, reinterpret_cast<LPARAM>(&header));
  }
};

TEST_F(PropertySheetsTest, DocumentPropertiesWithoutASheetAnswerTheSizeOrTheMergedDeviceMode) {
  InstallTheSample();
  WorkingDevmode out{};
  std::memset(&out, 0xAB, sizeof(out));
  const WorkingDevmode sentinel = out;

  // Only the size: the output stays as it was.
  for (DWORD mode : {DWORD{0}, kDmCopy}) {
    uicore::DocumentPropertyHeader header = Header(mode, nullptr, mode != 0 ? nullptr : &out);
    header.cbOut = 7;
    EXPECT_EQ(Properties(header), 1320) << "mode " << mode;
    EXPECT_EQ(header.cbOut, 1320u) << "mode " << mode;
  }
  EXPECT_EQ(std::memcmp(&out, &sentinel, sizeof(out)), 0);

  // The caller's settings merged over the printer's and copied out whole.
  WorkingDevmode in = CallerDevmode();
  in.dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  in.dm.dmOrientation = DMORIENT_LANDSCAPE;
  in.dm.dmPaperSize = DMPAPER_A3;
  uicore::DocumentPropertyHeader header = Header(kDmCopy, &in, &out);
  EXPECT_EQ(Properties(header), 1);
  EXPECT_EQ(out.dm.dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(out.dm.dmDriverExtra, 1100);
  EXPECT_EQ(out.dm.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(out.dm.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(std::u16string(out.dm.dmDeviceName), kDriverName) << "the session names the driver";
  EXPECT_EQ(PrivateOf(out).Signature(), modeldata::kPrivateSignature);
}

TEST_F(PropertySheetsTest, ACallerGetsItsOwnShapeBackAndNothingItsBufferCannotHold) {
  InstallTheSample();
  // A device mode of another driver: the standard part only.
  WorkingDevmode in = CallerDevmode();
  in.dm.dmDriverExtra = 0;
  in.dm.dmFields = DM_ORIENTATION;
  in.dm.dmOrientation = DMORIENT_LANDSCAPE;
  WorkingDevmode out{};
  std::memset(&out, 0xAB, sizeof(out));
  uicore::DocumentPropertyHeader header = Header(kDmUpdate, &in, &out);
  EXPECT_EQ(Properties(header), 1);
  EXPECT_EQ(out.dm.dmDriverExtra, 0) << "the caller's shape";
  EXPECT_EQ(out.dm.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(out.privatePart[0], 0xAB) << "nothing behind the caller's shape is written";

  // Without a device mode of its own the caller gets all 1320 bytes; a
  // buffer said to be smaller is left alone.
  std::memset(&out, 0xAB, sizeof(out));
  header = Header(kDmCopy, nullptr, &out);
  header.cbOut = 220;
  SetLastError(0);
  EXPECT_EQ(Properties(header), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(out.dm.dmSize, 0xABAB) << "the output was not touched";
  EXPECT_EQ(header.cbOut, 1320u) << "the size it takes";
}

TEST_F(PropertySheetsTest, TheCallersTrayStandsWhereTheMergeCouldOnlyMakeItAutomatic) {
  InstallTheSample();
  struct Row {
    const char* what;
    short asked;
    short kept;
  };
  const Row rows[] = {
      {"automatic selection", DMBIN_AUTO, DMBIN_AUTO},
      {"an installed tray", 1, 1},
      {"a tray of a feeder that is not installed", 3, 3},
  };
  for (const Row& row : rows) {
    WorkingDevmode in = CallerDevmode();
    in.dm.dmFields = DM_DEFAULTSOURCE;
    in.dm.dmDefaultSource = row.asked;
    WorkingDevmode out{};
    uicore::DocumentPropertyHeader header = Header(kDmCopy, &in, &out);
    ASSERT_EQ(Properties(header), 1) << row.what;
    EXPECT_EQ(out.dm.dmDefaultSource, row.kept) << row.what;
  }
}

TEST_F(PropertySheetsTest, TheDocumentSheetShowsThePagesAndOkHandsTheSettingsBack) {
  InstallTheSample();
  WorkingDevmode in = CallerDevmode();
  in.dm.dmFields = DM_PAPERSIZE;
  in.dm.dmPaperSize = DMPAPER_A4;
  WorkingDevmode out{};
  uicore::DocumentPropertyHeader header = Header(kDmCopy | kDmPrompt, &in, &out);
  SheetUser user([](HWND sheet) {
    HWND page = CurrentPage(sheet);
    ASSERT_NE(page, nullptr);
    Choose(sheet, IDC_PAPER_SIZE, DMPAPER_A3);
    // Two pages a sheet need the print processor.
    HWND normal = GetDlgItem(page, IDC_LAYOUT_NORMAL);
    ASSERT_TRUE(winplat_user_focus(normal));
    ASSERT_TRUE(winplat_user_key(normal, VK_RIGHT));
    ASSERT_EQ(IsDlgButtonChecked(page, IDC_LAYOUT_NUP), BST_CHECKED);
    PressOk(sheet);
  });
  DWORD result = 0xDEADBEEF;
  EXPECT_EQ(CommonPropertySheetUIW(nullptr, Document(), reinterpret_cast<LPARAM>(&header), &result), CPSUI_OK);
  EXPECT_EQ(result, static_cast<DWORD>(CPSUI_OK));
  ASSERT_FALSE(user.pages().empty());
  EXPECT_EQ(user.pages().front(), IDD_PAPER_LAYOUT) << "the paper page comes first";
  EXPECT_EQ(out.dm.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(PrivateOf(out).LayoutMode(), 1);
  EXPECT_EQ(PrivateOf(out).EmfProcessingFlags() & 0x1, 0x1u) << "the job goes through the print processor";
  EXPECT_EQ(PrivateOf(out).InstalledOption748(), PrivateOf(out).InstalledOption744());
  EXPECT_TRUE(recorded_message_boxes().empty());
}

TEST_F(PropertySheetsTest, OkWithoutACopyModeAndCancelLeaveTheCallersDeviceModeAlone) {
  InstallTheSample();
  struct Row {
    const char* what;
    DWORD mode;
    bool ok;
    LONG shown;
    DWORD result;
  };
  const Row rows[] = {
      {"OK on a sheet that only prompts", kDmPrompt, true, CPSUI_OK, CPSUI_OK},
      {"Cancel on a sheet that copies", kDmCopy | kDmPrompt, false, CPSUI_CANCEL, 0},
  };
  for (const Row& row : rows) {
    WorkingDevmode out{};
    std::memset(&out, 0xAB, sizeof(out));
    uicore::DocumentPropertyHeader header = Header(row.mode, nullptr, &out);
    SheetUser user([&](HWND sheet) {
      Choose(sheet, IDC_PAPER_SIZE, DMPAPER_A3);
      if (row.ok) {
        PressOk(sheet);
      } else {
        ASSERT_TRUE(winplat_user_click(GetDlgItem(sheet, IDCANCEL)));
      }
    });
    DWORD result = 0xDEADBEEF;
    EXPECT_EQ(CommonPropertySheetUIW(nullptr, Document(), reinterpret_cast<LPARAM>(&header), &result), row.shown)
        << row.what;
    EXPECT_EQ(result, row.result) << row.what;
    EXPECT_EQ(out.dm.dmSize, 0xABAB) << row.what << ": nothing was copied";
  }
}

// The entry point called directly, as a common property-sheet UI would,
// with a callback that keeps the pages.
class DirectSheet {
 public:
  static LONG_PTR Keep(HANDLE self, UINT function, LPARAM lParam1, LPARAM) {
    auto* sheet = static_cast<DirectSheet*>(self);
    if (function != CPSFUNC_ADD_HPROPSHEETPAGE || lParam1 == 0) return 0;
    sheet->pages.push_back(reinterpret_cast<HPROPSHEETPAGE>(lParam1));
    return lParam1;
  }
  ~DirectSheet() {
    for (HPROPSHEETPAGE page : pages) DestroyPropertySheetPage(page);
  }
  PROPSHEETUI_INFO Info(LPARAM header) {
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof(info);
    info.Version = PROPSHEETUI_INFO_VERSION;
    info.Flags = PSUIINFO_UNICODE;
    info.hComPropSheet = this;
    info.pfnComPropSheet = &DirectSheet::Keep;
    info.lParamInit = header;
    return info;
  }
  std::vector<HPROPSHEETPAGE> pages;
};

TEST_F(PropertySheetsTest, TheSheetsHeaderAndItsReasons) {
  InstallTheSample();
  WorkingDevmode out{};
  uicore::DocumentPropertyHeader header = Header(kDmCopy | kDmPrompt, nullptr, &out);
  DirectSheet sheet;
  PROPSHEETUI_INFO info = sheet.Info(reinterpret_cast<LPARAM>(&header));
  info.Reason = PROPSHEETUI_REASON_INIT;
  ASSERT_EQ(Document()(&info, 0), 1);
  EXPECT_NE(info.UserData, 0u);
  EXPECT_EQ(info.Result, 0u);
  EXPECT_FALSE(sheet.pages.empty());

  PROPSHEETUI_INFO_HEADER title{};
  title.cbSize = sizeof(title);
  info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
  EXPECT_EQ(Document()(&info, reinterpret_cast<LPARAM>(&title)), 1);
  EXPECT_EQ(title.Flags, PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE);
  EXPECT_EQ(std::u16string(title.pTitle), kPrinterName);
  EXPECT_EQ(title.hInst, Entry());
  EXPECT_EQ(title.IconID, 64062u);

  // A reason it does not know, and user data that names no session.
  info.Reason = PROPSHEETUI_REASON_GET_ICON;
  EXPECT_EQ(Document()(&info, 0), -1);
  PROPSHEETUI_INFO stray = info;
  stray.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
  for (ULONG_PTR userData : {ULONG_PTR{0}, ULONG_PTR{0x1234}, reinterpret_cast<ULONG_PTR>(&header)}) {
    stray.UserData = userData;
    EXPECT_EQ(Document()(&stray, reinterpret_cast<LPARAM>(&title)), -1) << userData;
  }

  // A result of the pages that is not OK is passed on without a copy.
  SETRESULT_INFO set{};
  set.cbSize = sizeof(set);
  set.Result = CPSUI_CANCEL;
  out.dm.dmSize = 0xABAB;
  info.Reason = PROPSHEETUI_REASON_SET_RESULT;
  EXPECT_EQ(Document()(&info, reinterpret_cast<LPARAM>(&set)), 1);
  EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(CPSUI_CANCEL));
  EXPECT_EQ(out.dm.dmSize, 0xABAB);

  // The pages go before the session (they point into it).
  for (HPROPSHEETPAGE page : sheet.pages) DestroyPropertySheetPage(page);
  sheet.pages.clear();
  info.Reason = PROPSHEETUI_REASON_DESTROY;
  EXPECT_EQ(Document()(&info, 1), 1);
  info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
  EXPECT_EQ(Document()(&info, reinterpret_cast<LPARAM>(&title)), -1) << "the session is closed";
  EXPECT_EQ(Document()(nullptr, 0), -1) << "no header at all";
  EXPECT_EQ(Device()(nullptr, reinterpret_cast<LPARAM>(&header)), -1) << "the device sheet needs its info";
}

TEST_F(PropertySheetsTest, ADocumentSheetOfABrokenInstallationDoesNotOpen) {
  InstallOptions options;
  options.model = CompileModel(SampleModelText("k9pt75c.txt"));
  options.leaveOut.insert("K9PTEM.DLL");
  Install(options);
  WorkingDevmode out{};
  uicore::DocumentPropertyHeader header = Header(kDmCopy | kDmPrompt, nullptr, &out);
  bool shown = false;
  SheetUser user([&](HWND) { shown = true; });
  DWORD result = 0xDEADBEEF;
  EXPECT_EQ(CommonPropertySheetUIW(nullptr, Document(), reinterpret_cast<LPARAM>(&header), &result), CPSUI_CANCEL);
  EXPECT_FALSE(shown);
  auto boxes = recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Cannot find the necessary files.\r\nInstall the printer driver again.");
}

TEST_F(PropertySheetsTest, AnInterfaceCoreWithoutTheSheetExportOpensNoSheet) {
  InstallTheSample();
  // Another library under the interface core's name: it loads, but has no
  // MFCPropPage.
  std::filesystem::copy_file(winplat::testing::bin_dir() / "K9PTSP.DLL", machine().driver_dir() / "K9PTUI2K.DLL",
                             std::filesystem::copy_options::overwrite_existing);
  WorkingDevmode out{};
  uicore::DocumentPropertyHeader header = Header(kDmCopy | kDmPrompt, nullptr, &out);
  DirectSheet sheet;
  PROPSHEETUI_INFO info = sheet.Info(reinterpret_cast<LPARAM>(&header));
  info.Reason = PROPSHEETUI_REASON_INIT;
  SetLastError(0);
  EXPECT_EQ(Document()(&info, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(info.UserData, 0u) << "the session is closed at once";
  EXPECT_TRUE(sheet.pages.empty());
}

TEST_F(PropertySheetsTest, TheDeviceSheetShowsTheDevicePagesThereAre) {
  InstallTheSample();
  uicore::DevicePropertyHeader header{};
  header.cbSize = sizeof(header);
  header.hPrinter = printer();
  header.pszPrinterName = const_cast<LPWSTR>(kPrinterName);
  DirectSheet sheet;
  PROPSHEETUI_INFO info = sheet.Info(reinterpret_cast<LPARAM>(&header));
  info.Reason = PROPSHEETUI_REASON_INIT;
  SetLastError(0);
  const LONG opened = Device()(&info, 0);
  if (opened == -1) {
    // This version has no device page yet: the sheet says so and leaves
    // nothing open.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(info.UserData, 0u);
    EXPECT_TRUE(sheet.pages.empty());
    auto boxes = recorded_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption + u": " + boxes[0].text, u"Error: CreatePropertySheetPage Fail");
    return;
  }
  ASSERT_EQ(opened, 1);
  EXPECT_FALSE(sheet.pages.empty());
  SETRESULT_INFO set{};
  set.cbSize = sizeof(set);
  set.Result = CPSUI_OK;
  info.Reason = PROPSHEETUI_REASON_SET_RESULT;
  EXPECT_EQ(Device()(&info, reinterpret_cast<LPARAM>(&set)), 1);
  EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(CPSUI_OK));
  for (HPROPSHEETPAGE page : sheet.pages) DestroyPropertySheetPage(page);
  sheet.pages.clear();
  info.Reason = PROPSHEETUI_REASON_DESTROY;
  EXPECT_EQ(Device()(&info, 1), 1);
}

}  // namespace
}  // namespace pclui_test
