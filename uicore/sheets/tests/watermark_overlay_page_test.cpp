// The watermark and overlay page and its two dialogs through the real
// K9PTUI2K.DLL: a watermark edited, kept in the user's list and chosen; the
// overlays of the user's folder listed, previewed and chosen; names that
// would leave the folder refused.
#include "overlay/overlay_file.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"
#include "user_folder.h"
#include "watermark_list_file.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kWatermarkAndOverlayModes = 0xC0000;

std::u16string Text(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

std::vector<std::u16string> Items(HWND list) {
  std::vector<std::u16string> items;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

std::vector<std::u16string> Boxes() {
  std::vector<std::u16string> boxes;
  for (DWORD i = 0; i < winplat_message_box_count(); ++i) {
    WinplatMessageBox box{};
    if (winplat_message_box_at(i, &box)) boxes.push_back(std::u16string(box.caption) + u": " + box.text);
  }
  return boxes;
}

// An EMF of one filled rectangle.
Bytes RectangleEmf() {
  const RECT frame{0, 0, 21000, 29700};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(dc, 100, 100, 2000, 400);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  Bytes bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(emf);
  return bytes;
}

// An overlay file: the header at its offsets, then the EMF.
Bytes OverlayFile(const Bytes& emf, uint32_t version = 2, uint32_t claimedSize = 0) {
  Bytes file(288 + emf.size(), 0);
  std::memcpy(file.data(), "VRTD", 4);
  modeldata::store_u32(file.data() + 4, 288);
  modeldata::store_u32(file.data() + 8, version);
  modeldata::store_u32(file.data() + 12, 1);
  modeldata::store_u16(file.data() + 20, DMPAPER_A4);
  modeldata::store_u16(file.data() + 26, DMORIENT_PORTRAIT);
  modeldata::store_u32(file.data() + 284, claimedSize != 0 ? claimedSize : static_cast<uint32_t>(emf.size()));
  std::memcpy(file.data() + 288, emf.data(), emf.size());
  return file;
}

class WatermarkOverlayPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    model_ = SampleModelBytes("K9PT75C.DAT");
    InstallDriverSet(model_);
    library_ = LoadLibraryW((std::u16string(kDriverDir) + u"K9PTSP.DLL").c_str());
    ASSERT_NE(library_, nullptr);
    context_ = ModelContext{library_, reinterpret_cast<const ModelData*>(model_.data())};
    folder_ = PerUserFolderOf(&context_);
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(CreateDirectoryRecursive(folder_.c_str()));
  }
  void TearDown() override {
    if (library_ != nullptr) FreeLibrary(library_);
    SheetTest::TearDown();
  }

  void WriteUserFile(const std::u16string& name, const Bytes& bytes) {
    HANDLE file = CreateFileW((folder_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  Bytes ReadUserFile(const std::u16string& name) {
    Bytes bytes;
    HANDLE file = CreateFileW((folder_ + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
  }

  // Opens the sheet on `in`, shows page 950, acts, and presses OK.
  WorkingDevmode RunPage(const WorkingDevmode* in, const std::function<void(HWND page)>& act,
                         const std::function<BOOL(const WinplatModal&)>& nested) {
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    options.in = in;
    options.modeFlags = kWatermarkAndOverlayModes;
    EXPECT_TRUE(sheet.Open(options));
    sheet.SetNestedResponder(nested);
    sheet.Run([&](HWND window) {
      HWND page = SheetHarness::ShowPage(window, IDD_WATERMARK_OVERLAY);
      ASSERT_NE(page, nullptr);
      act(page);
      EXPECT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
    });
    EXPECT_TRUE(sheet.Confirmed());
    return sheet.Result();
  }

  Bytes model_;
  HMODULE library_ = nullptr;
  ModelContext context_{};
  std::u16string folder_;
};

TEST_F(WatermarkOverlayPageTest, AWatermarkEditedSavedInTheListAndChosen) {
  int colourBoxes = 0;
  std::u16string sizeAfterSave;
  const auto nested = [&](const WinplatModal& modal) -> BOOL {
    if (modal.kind == WINPLAT_MODAL_CHOOSE_COLOR) {
      static_cast<CHOOSECOLORW*>(modal.request)->rgbResult = RGB(200, 0, 0);
      ++colourBoxes;
      return TRUE;
    }
    if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_WATERMARK) return TRUE;
    HWND d = modal.window;
    SetDlgItemTextW(d, IDC_WM_NAME, u"Conf");
    SetDlgItemTextW(d, IDC_WM_TEXT, u"CONFIDENTIAL");
    SetDlgItemTextW(d, IDC_WM_ANGLE, u"30");
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_WM_COLOR)));
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_WM_FRAME_BOX)));
    // This model offers no page rule for watermarks (every page).
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_WM_PAGES)));
    SetDlgItemTextW(d, IDC_WM_SIZE, u"900");
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_WM_SAVE)));
    sizeAfterSave = Text(GetDlgItem(d, IDC_WM_SIZE));
    EXPECT_EQ(Items(GetDlgItem(d, IDC_WM_LIST)), std::vector<std::u16string>{u"Conf"});
    // Typed again and confirmed with Enter, which skips the edit's own
    // check.
    HWND size = GetDlgItem(d, IDC_WM_SIZE);
    SetDlgItemTextW(d, IDC_WM_SIZE, u"900");
    EXPECT_TRUE(winplat_user_focus(size));
    EXPECT_TRUE(winplat_user_key(size, VK_RETURN));
    return TRUE;
  };
  const WorkingDevmode out = RunPage(nullptr, [](HWND page) {
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WO_WATERMARK_ON), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_WO_WATERMARK_EDIT)));
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_WATERMARK_ON)));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WO_WATERMARK_ON), BST_CHECKED);
    EXPECT_EQ(Text(GetDlgItem(page, IDC_WO_WATERMARK_NAME)), u"Conf") << "the chosen entry, unchanged";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_WO_WATERMARK_EDIT)));
  }, nested);
  EXPECT_EQ(colourBoxes, 1);
  EXPECT_EQ(sizeAfterSave, u"500") << "a size above the range is saved as the largest";

  const auto p = PrivateOf(&out);
  EXPECT_EQ(p.WatermarkFlags() & 0x2, 0x2u) << "printing with the watermark";
  const WatermarkRecord chosen = WatermarkRecord::FromBytes(p.Watermark());
  EXPECT_EQ(chosen.version(), 1);
  EXPECT_EQ(chosen.size(), 216);
  EXPECT_EQ(chosen.name(), "Conf");
  EXPECT_EQ(chosen.text(), "CONFIDENTIAL");
  EXPECT_EQ(chosen.pointSize(), 500) << "Enter did not let 900 through";
  EXPECT_EQ(chosen.angleTenths(), 300);
  EXPECT_EQ(chosen.color(), RGB(200, 0, 0));
  EXPECT_EQ(chosen.frame(), 2);
  EXPECT_EQ(chosen.pageRule(), 0) << "every page";

  std::vector<WatermarkRecord> list;
  const Bytes file = ReadUserFile(u"H5KDWM.PWM");
  ASSERT_TRUE(ParseWatermarkList(file.data(), file.size(), &list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(IsSameWatermark(list[0], chosen)) << "the list keeps what was chosen";

  // The same name with another size is no longer the list's entry.
  WorkingDevmode edited = out;
  WatermarkRecord changed = chosen;
  changed.SetPointSize(40);
  std::memcpy(PrivateOf(&edited).Watermark(), changed.data(), kWatermarkRecordBytes);
  RunPage(&edited, [](HWND page) {
    EXPECT_EQ(Text(GetDlgItem(page, IDC_WO_WATERMARK_NAME)), u"Conf (changed)");
    // Switched off, and a cancelled dialog does not switch it on.
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_WATERMARK_ON)));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WO_WATERMARK_ON), BST_UNCHECKED);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_WATERMARK_ON)));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WO_WATERMARK_ON), BST_UNCHECKED);
  }, [](const WinplatModal&) { return TRUE; });
}

TEST_F(WatermarkOverlayPageTest, OverlaysOfTheUserAreListedPreviewedAndChosenForTheirPages) {
  const Bytes emf = RectangleEmf();
  // FORM as the print processor writes an overlay it made from a job.
  WriteUserFile(u"FORM.POL", emfprint::BuildOverlayFile({DMPAPER_A4, 2100, 2970, DMORIENT_PORTRAIT}, 0x80050001,
                                                         emfprint::ByteSpan(emf.data(), emf.size())));
  WriteUserFile(u"letter.pol", OverlayFile(emf));
  // Listed but not drawable: its EMF is not one.
  Bytes garbage(400, 0x5A);
  WriteUserFile(u"BROKEN.POL", OverlayFile(garbage, 2, 0x7FFFFFFF));
  // Not listed: an older version, a name too long, a file too short.
  WriteUserFile(u"OLD.POL", OverlayFile(emf, 1));
  WriteUserFile(std::u16string(64, u'L') + u".POL", OverlayFile(emf));
  WriteUserFile(u"SHORT.POL", Bytes{'V', 'R', 'T', 'D'});

  std::vector<std::u16string> listed;
  std::vector<std::u16string> previewBoxes;
  const auto nested = [&](const WinplatModal& modal) -> BOOL {
    if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_OVERLAY) return TRUE;
    HWND d = modal.window;
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_OVERLAY_PRINT), BST_CHECKED) << "print mode is the first mode";
    HWND list = GetDlgItem(d, IDC_OVERLAY_LIST);
    listed = Items(list);
    auto index = [&](const std::u16string& name) {
      const std::vector<std::u16string> items = Items(list);
      return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
    };
    // Each preview is drawn as the dialog is pictured.
    for (const char16_t* name : {u"FORM", u"BROKEN", u"FORM"}) {
      winplat_clear_message_boxes();
      EXPECT_TRUE(winplat_user_choose(list, index(name), FALSE));
      for (int twice = 0; twice < 2; ++twice) {
        if (HBITMAP picture = winplat_render_window(d)) DeleteObject(picture);
      }
      const std::vector<std::u16string> boxes = Boxes();
      previewBoxes.push_back(boxes.empty() ? u"" : boxes.back());
    }
    HWND rule = GetDlgItem(d, IDC_OVERLAY_RULE);
    EXPECT_TRUE(IsWindowVisible(rule));
    EXPECT_TRUE(winplat_user_choose(rule, SheetHarness::ItemWithData(rule, 3), FALSE));
    HWND variant = GetDlgItem(d, IDC_OVERLAY_VARIANT);
    EXPECT_TRUE(winplat_user_choose(variant, SheetHarness::ItemWithData(variant, 1), FALSE));
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDOK)));
    return TRUE;
  };
  const WorkingDevmode out = RunPage(nullptr, [](HWND page) {
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_OVERLAY_ON)));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WO_OVERLAY_ON), BST_CHECKED);
    EXPECT_EQ(Text(GetDlgItem(page, IDC_WO_OVERLAY_NAME)), u"FORM");
  }, nested);
  EXPECT_EQ(std::set<std::u16string>(listed.begin(), listed.end()),
            (std::set<std::u16string>{u"FORM", u"letter", u"BROKEN"}));
  const std::vector<std::u16string> expected = {u"", u"Form Overlay: The overlay file cannot be shown.", u""};
  EXPECT_EQ(previewBoxes, expected) << "a failed preview is told once per choice";
  const auto p = PrivateOf(&out);
  EXPECT_EQ(p.OverlayFlags() & 0x3, 0x2u);
  EXPECT_EQ(p.OverlayUseName(), "FORM");
  EXPECT_EQ(p.OverlayPageRule(), 3) << "odd pages";
  EXPECT_EQ(p.OverlayPageVariant(), 1) << "in front";
}

TEST_F(WatermarkOverlayPageTest, AnOverlayNameThatWouldLeaveTheFolderIsRefused) {
  const char16_t* names[] = {u"..\\evil", u"a/b", u"c:d", u"..up", u""};
  std::vector<std::u16string> answers;
  const auto nested = [&](const WinplatModal& modal) -> BOOL {
    if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_OVERLAY) return TRUE;
    HWND d = modal.window;
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_OVERLAY_MAKE)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_OVERLAY_NAME)));
    for (const char16_t* name : names) {
      winplat_clear_message_boxes();
      SetDlgItemTextW(d, IDC_OVERLAY_NAME, name);
      EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDOK)));
      EXPECT_TRUE(IsWindow(d) && IsWindowVisible(d)) << "the dialog stays";
      const std::vector<std::u16string> boxes = Boxes();
      answers.push_back(boxes.empty() ? u"" : boxes.back());
    }
    SetDlgItemTextW(d, IDC_OVERLAY_NAME, u"Letterhead");
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDOK)));
    return TRUE;
  };
  const WorkingDevmode out = RunPage(nullptr, [](HWND page) {
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_OVERLAY_ON)));
  }, nested);
  const std::u16string refused =
      u"Form Overlay: An overlay name must not hold any of these characters: \\/:*?\"<>|";
  const std::vector<std::u16string> expected = {refused, refused, refused, refused,
                                                u"Form Overlay: Enter a name for the overlay."};
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(PrivateOf(&out).OverlayFlags() & 0x3, 0x1u) << "make mode";
  EXPECT_EQ(PrivateOf(&out).OverlayMakeName(), "Letterhead");
}

// Sizes and angles left by the focus are brought into range; OK names an
// unnamed watermark after its text; a name in another letter case is the
// same entry; a list that cannot be written stays as the file has it.
TEST_F(WatermarkOverlayPageTest, TheWatermarkDialogBoundsItsValuesAndKeepsTheListFileWhole) {
  WatermarkRecord kept = DefaultWatermarkRecord(WatermarkOptions{}, "KEPT", "Arial");
  kept.SetName("Kept");
  WatermarkRecord other = DefaultWatermarkRecord(WatermarkOptions{}, "OTHER", "Arial");
  other.SetName("Other");
  const Bytes listFile = BuildWatermarkList({kept, other});
  WriteUserFile(u"H5KDWM.PWM", listFile);

  struct Typed {
    int edit;
    const char16_t* text;
    const char16_t* shown;
  };
  const Typed typed[] = {{IDC_WM_SIZE, u"900", u"500"}, {IDC_WM_SIZE, u"5", u"8"}, {IDC_WM_ANGLE, u"400", u"360"},
                         {IDC_WM_SIZE, u"72", u"72"}};
  std::vector<std::u16string> shown;
  std::vector<std::u16string> boxes;
  std::vector<std::u16string> listAfterFailure;
  int fontPoints = -1;
  std::u16string fontShown;
  const auto nested = [&](const WinplatModal& modal) -> BOOL {
    if (modal.kind == WINPLAT_MODAL_CHOOSE_FONT) {
      auto* request = static_cast<CHOOSEFONTW*>(modal.request);
      request->lpLogFont->lfHeight = -(900 * 96 / 72);  // 900 points
      fontPoints = 900;
      return TRUE;
    }
    if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_WATERMARK) return TRUE;
    HWND d = modal.window;
    for (const Typed& t : typed) {
      SetDlgItemTextW(d, t.edit, t.text);
      EXPECT_TRUE(winplat_user_focus(GetDlgItem(d, t.edit)));
      EXPECT_TRUE(winplat_user_focus(GetDlgItem(d, IDC_WM_TEXT)));
      shown.push_back(Text(GetDlgItem(d, t.edit)));
    }
    // "kept" is the entry "Kept": replacing it is asked, and the write
    // fails halfway (files may not grow past 100 bytes meanwhile).
    SetDlgItemTextW(d, IDC_WM_NAME, u"kept");
    winplat_clear_message_boxes();
    winplat_queue_message_box_answer(IDYES);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, RLIM_INFINITY};
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_WM_SAVE)));
    setrlimit(RLIMIT_FSIZE, &unlimited);
    boxes = Boxes();
    listAfterFailure = Items(GetDlgItem(d, IDC_WM_LIST));
    // A size the font box gives beyond the range is bounded too.
    fontPoints = 0;
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDC_WM_FONT)));
    fontShown = Text(GetDlgItem(d, IDC_WM_SIZE));
    SetDlgItemTextW(d, IDC_WM_SIZE, u"72");
    // OK without a name takes the text's.
    SetDlgItemTextW(d, IDC_WM_NAME, u"");
    SetDlgItemTextW(d, IDC_WM_TEXT, u"A TEXT THAT IS LONGER THAN THIRTY-ONE CHARACTERS");
    EXPECT_TRUE(winplat_user_click(GetDlgItem(d, IDOK)));
    return TRUE;
  };
  const WorkingDevmode out = RunPage(nullptr, [](HWND page) {
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_WO_WATERMARK_ON)));
  }, nested);
  EXPECT_EQ(fontPoints, 900) << "the font box was asked";
  EXPECT_EQ(fontShown, u"500") << "the font box's size is bounded";
  const std::vector<std::u16string> expectedShown = {u"500", u"8", u"360", u"72"};
  EXPECT_EQ(shown, expectedShown);
  const std::vector<std::u16string> expectedBoxes = {
      u"Watermarks: A watermark named \"kept\" already exists. Replace it?",
      u"Watermarks: The list of watermarks cannot be written."};
  EXPECT_EQ(boxes, expectedBoxes);
  EXPECT_EQ(listAfterFailure, (std::vector<std::u16string>{u"Kept", u"Other"})) << "the list is the file's";
  EXPECT_EQ(ReadUserFile(u"H5KDWM.PWM"), listFile) << "the file is as it was";
  const WatermarkRecord chosen = WatermarkRecord::FromBytes(PrivateOf(&out).Watermark());
  EXPECT_EQ(chosen.name(), "A TEXT THAT IS LONGER THAN THIR") << "its first 31 characters";
  EXPECT_EQ(chosen.pointSize(), 72);
  EXPECT_EQ(chosen.angleTenths(), 3600);
}

}  // namespace
}  // namespace uicore::testing
