// The user's own papers through the real K9PTUI2K.DLL: the list dialog
// opened from the paper page, the paper dialog opened from the list, what
// the paper file holds afterwards, and where the paper is offered.
#include "custom_paper_dialogs.h"
#include "device_sheet_fixture.h"

#include "custom_paper_list.h"
#include "form_tray_store.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

constexpr char16_t kTitle[] = u"User-Defined Paper: ";

void Type(HWND dialog, int control, const char16_t* text) {
  HWND edit = GetDlgItem(dialog, control);
  ASSERT_TRUE(winplat_user_focus(edit));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CLEAR, 0, 0);
  if (text[0] != 0) {
    ASSERT_TRUE(winplat_user_type(edit, text));
  }
}

class CustomPaperTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    model_ = SampleModelBytes("K9PT75C.DAT");
    Install(u"LPT1:", model_);
    library_ = LoadLibraryW((std::u16string(kDriverDir) + u"K9PTSP.DLL").c_str());
    ASSERT_NE(library_, nullptr);
    context_ = ModelContext{library_, reinterpret_cast<const ModelData*>(model_.data())};
    papers_.SetFolderForModel(&context_);
  }
  void TearDown() override {
    if (library_ != nullptr) FreeLibrary(library_);
    DeviceSheetTest::TearDown();
  }
  std::vector<uint8_t> PaperFile() const {
    HANDLE file = CreateFileW(papers_.GetPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::vector<uint8_t> bytes(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
  }
  // Runs the document sheet: the paper page's button opens the list, and
  // `list` acts on it (with `paper` on any paper dialog it opens).
  void RunPaperList(const std::function<void(HWND list)>& list, const std::function<void(HWND paper)>& paper,
                    const std::vector<int>& answers = {}, const std::function<void(HWND page)>& after = {}) {
    SheetHarness sheet(Ui(), printer());
    ASSERT_TRUE(sheet.Open());
    for (int a : answers) sheet.QueueAnswer(a);
    sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
      if (modal.depth < 2) return TRUE;
      if (modal.templateId == IDD_CUSTOM_PAPER_LIST) list(modal.window);
      if (modal.templateId == IDD_CUSTOM_PAPER) paper(modal.window);
      return TRUE;
    });
    sheet.Run([&](HWND window) {
      HWND page = SheetHarness::CurrentPage(window);
      ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_CUSTOM_PAPERS)));
      if (after) after(page);
      PressOk(window);
    });
    messages_ = sheet.Messages();
  }
  void SavePaper(const char* name, short width, short length) {
    papers_.Load();
    CustomPaperItem item{};
    std::strncpy(item.name, name, sizeof item.name - 1);
    item.word34 = 1;
    item.width = width;
    item.length = length;
    ASSERT_EQ(papers_.Add(item), 1);
    ASSERT_EQ(papers_.Save(), 1);
  }

  std::vector<uint8_t> model_;
  HMODULE library_ = nullptr;
  ModelContext context_{};
  CCustomPaperList papers_;
  std::vector<std::u16string> messages_;
};

TEST_F(CustomPaperTest, ANewPaperIsClampedStoredExactlyAndOfferedEverywhere) {
  RunPaperList(
      [](HWND list) {
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDC_CPL_NEW)));
        EXPECT_EQ(SendMessageW(GetDlgItem(list, IDC_CPL_LIST), LB_GETCOUNT, 0, 0), 1);
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDOK)));
      },
      [](HWND paper) {
        ASSERT_TRUE(winplat_user_click(GetDlgItem(paper, IDC_CP_MM)));
        Type(paper, IDC_CP_NAME, u"Banner");
        Type(paper, IDC_CP_WIDTH, u"200");
        Type(paper, IDC_CP_LENGTH, u"9999");
        // Enter while the length edit has the focus: OK without leaving it.
        ASSERT_TRUE(winplat_user_key(GetDlgItem(paper, IDC_CP_LENGTH), VK_RETURN));
      },
      {});
  EXPECT_TRUE(messages_.empty());
  // 200 x 431.8 mm (the normal range's longest), and in hundredths of an
  // inch 787 x 1700, rounded.
  const std::vector<uint8_t> bytes = PaperFile();
  ASSERT_EQ(bytes.size(), 32u + 46u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 32)), "Banner");
  const auto word = [&](size_t at) { return bytes[32 + at] | bytes[32 + at + 1] << 8; };
  EXPECT_EQ(word(32), 456);
  EXPECT_EQ(word(34), 1) << "entered in millimetres";
  EXPECT_EQ(word(36), 0);
  EXPECT_EQ(word(38), 2000);
  EXPECT_EQ(word(40), 787);
  EXPECT_EQ(word(42), 4318);
  EXPECT_EQ(word(44), 1700);

  // Reopened, the list shows it, and the bypass tray offers it.
  RunPaperList(
      [](HWND list) {
        EXPECT_EQ(SendMessageW(GetDlgItem(list, IDC_CPL_LIST), LB_GETCOUNT, 0, 0), 1);
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDCANCEL)));
      },
      [](HWND) {});
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_TRAY_PAPER);
    HWND list = GetDlgItem(page, IDC_TP_LIST);
    for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
      if (SendMessageW(list, LB_GETITEMDATA, i, 0) == 4) {
        ASSERT_TRUE(winplat_user_choose(list, i, FALSE));
      }
    }
    EXPECT_GE(SheetHarness::ItemWithData(GetDlgItem(page, IDC_TP_PAPER), 456), 0);
  });
}

TEST_F(CustomPaperTest, NamesAndSizesThatCannotBeStoredAreRefusedAndTheDialogStaysOpen) {
  SavePaper("Banner", 2000, 3000);
  struct Case {
    const char16_t* name;
    const char16_t* width;
    std::u16string message;
  };
  const Case cases[] = {
      {u"a4", u"100", u"This is the name of a standard paper. Choose another name."},
      {u"", u"100", u"Enter a name for the paper."},
      {u"   ", u"100", u"Enter a name for the paper."},
      {u"A/B", u"100", u"A name must not hold any of these characters: \\/:*?\"<>|"},
      {u"Card", u"nan", u"Enter a width greater than 0."},
      {u"Card", u"", u"Enter a width greater than 0."},
      {u"banner", u"100", u"A paper named \"banner\" already exists. Replace it?"},
  };
  for (const Case& c : cases) {
    bool stayed = false;
    RunPaperList(
        [&](HWND list) {
          ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDC_CPL_NEW)));
          ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDOK)));
        },
        [&](HWND paper) {
          ASSERT_TRUE(winplat_user_click(GetDlgItem(paper, IDC_CP_MM)));
          Type(paper, IDC_CP_NAME, c.name);
          Type(paper, IDC_CP_WIDTH, c.width);
          Type(paper, IDC_CP_LENGTH, u"200");
          ASSERT_TRUE(winplat_user_click(GetDlgItem(paper, IDOK)));
          stayed = IsWindow(paper) && IsWindowVisible(paper);
        },
        {IDNO});
    EXPECT_TRUE(stayed) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], kTitle + c.message);
  }
  papers_.Load();
  ASSERT_EQ(papers_.GetCount(), 1);
  EXPECT_EQ(papers_.GetItem(0)->width, 2000) << "the refused replacement changed nothing";
}

TEST_F(CustomPaperTest, ReplacingByNameKeepsTheIdAndDeletingAnAssignedPaperClearsItsTray) {
  SavePaper("Banner", 2000, 3000);
  SavePaper("Card", 1000, 1500);
  TrayAssignmentEntry tray;
  tray.fieldMask = kTrayAssignmentFields;
  tray.trayId = 1;
  tray.paperId = 457;
  std::vector<uint8_t> value(kTrayAssignmentSize);
  EncodeTrayAssignment(tray, value.data());
  StoreValue(u"FormTrayEx", value);

  RunPaperList(
      [](HWND list) {
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDC_CPL_NEW)));
        // Row 1 is "Card": delete it, then the row of "Banner" is selected.
        ASSERT_TRUE(winplat_user_choose(GetDlgItem(list, IDC_CPL_LIST), 1, FALSE));
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDC_CPL_DELETE)));
        EXPECT_EQ(SendMessageW(GetDlgItem(list, IDC_CPL_LIST), LB_GETCOUNT, 0, 0), 1);
        ASSERT_TRUE(winplat_user_click(GetDlgItem(list, IDOK)));
      },
      [](HWND paper) {
        ASSERT_TRUE(winplat_user_click(GetDlgItem(paper, IDC_CP_MM)));
        Type(paper, IDC_CP_NAME, u"BANNER");
        Type(paper, IDC_CP_WIDTH, u"250");
        Type(paper, IDC_CP_LENGTH, u"300");
        ASSERT_TRUE(winplat_user_click(GetDlgItem(paper, IDOK)));
      },
      {IDYES, IDYES});
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0], std::u16string(kTitle) + u"A paper named \"BANNER\" already exists. Replace it?");
  papers_.Load();
  ASSERT_EQ(papers_.GetCount(), 1);
  EXPECT_EQ(papers_.GetItem(0)->paperId, 456) << "replaced in place under its id";
  EXPECT_EQ(papers_.GetItem(0)->width, 2500);
  EXPECT_EQ(std::string(papers_.GetItem(0)->name), "BANNER");
  const std::vector<uint8_t> stored = StoredValue(u"FormTrayEx");
  const auto entries = ParseTrayAssignments(stored.data(), stored.size());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].paperId, 0) << "Tray 1 held the deleted paper";
}

TEST(PaperSizeTextTest, DigitsAndOneSeparatorOnly) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{u"210", true, 210},  {u"8.5", true, 8.5},   {u"8,5", true, 8.5},  {u".5", true, 0.5},
                        {u"nan", false, 0},   {u"inf", false, 0},    {u"0x1A", false, 0},  {u"1e3", false, 0},
                        {u"-5", false, 0},    {u" 5", false, 0},     {u"1.2.3", false, 0}, {u"", false, 0},
                        {u".", false, 0},     {u"1234567890", false, 0}};
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ParsePaperSize(c.text, u",", &value), c.ok) << static_cast<int>(c.text[0]);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
}

}  // namespace
}  // namespace uicore::testing
