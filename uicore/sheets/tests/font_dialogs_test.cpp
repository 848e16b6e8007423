// The TrueType font dialog and the font substitution dialog through the
// real K9PTUI2K.DLL, opened from the graphics page: what each stores, and
// that the user's table file is never replaced by one that was not read.
#include "font_substitution_dialog.h"
#include "font_substitution_file.h"
#include "page_actions.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace uicore::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kGraphicsTab = 3;
// The sample's printer fonts with one named like a TrueType face of the
// machine, so that a built-in match exists.
constexpr char kArial[] = "font name=\"Arial\" a=0 b=0 name2=\"Arial\" alternate=\"Helvetica\"";
// Only the first name differs from the line above. SetUp uses the pair as search text and
// replacement, so kArial has to match the sample's text exactly.
constexpr char kDejaVuAsPrinterFont[] = "font name=\"DejaVu Sans\" a=0 b=0 name2=\"Arial\" alternate=\"Helvetica\"";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A line of the list is the face, a tab and the printer font. The tab is part of the prefix
// searched for; without it "DejaVu Sans" would also match the line of "DejaVu Sans Mono". The
// result is -1 if the face is not listed.
int ListIndexOf(HWND list, const std::u16string& face) {
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer length, so these 200 characters have to hold the whole line with
    // its terminator.
    WCHAR line[200] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
    if (std::u16string(line).rfind(face + u"\t", 0) == 0) return i;
  }
  return -1;
}

// Run is the common path: it opens the sheet, clicks the TrueType button and hands each dialog to
// the matching callback. Tests that edit the table pass OpenTable as the first callback and their
// own work as the second, then look at the table file or at messages_. Tests of the TrueType
// dialog itself pass an empty second callback and read the returned device mode.
class FontDialogsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleVariant({{kArial, kDejaVuAsPrinterFont}}));
  }
  // Opens the TrueType dialog from the graphics page of the user's default
  // settings; `truetype` acts on it (and ends it), `table` on the font
  // substitution dialog when it comes up.
  WorkingDevmode Run(const std::function<void(HWND)>& truetype, const std::function<void(HWND)>& table,
                     uint32_t modeFlags = sheet_mode::kDocumentUserDefault) {
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    options.modeFlags = modeFlags;
    EXPECT_TRUE(sheet.Open(options));
    // The calls nest: the substitution dialog opens from a click made inside `truetype`, so
    // `table` runs while `truetype` has not yet returned. Modal windows that are not dialogs are
    // passed over here; the tests see the sheet's messages through messages_.
    sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
      if (modal.kind != WINPLAT_MODAL_DIALOG) return TRUE;
      if (modal.templateId == IDD_TRUETYPE) truetype(modal.window);
      if (modal.templateId == IDD_FONT_SUBSTITUTION) table(modal.window);
      return TRUE;
    });
    sheet.Run([&](HWND window) {
      Click(ShowTab(window, kGraphicsTab), IDC_TRUETYPE);
      PressOk(window);
    });
    // The harness ends with this function, so its messages are copied out. Each Run replaces those
    // of the one before.
    messages_ = sheet.Messages();
    return sheet.Result();
  }
  // The user's table file, wherever the per-user folder of the model is.
  std::optional<fs::path> TableFile() {
    // The search covers the whole emulated drive, so the tests do not depend on the folder's name.
    // No result means that no table has been saved yet.
    for (const auto& entry : fs::recursive_directory_iterator(machine().drive_c())) {
      if (entry.path().filename() == "QVRXFN.DAT") return entry.path();
    }
    return std::nullopt;
  }
  // Picks the printer font for a face in the table dialog.
  static void Map(HWND dialog, const std::u16string& face, const std::u16string& printerFont) {
    HWND list = GetDlgItem(dialog, IDC_FONT_LIST);
    const int index = ListIndexOf(list, face);
    ASSERT_GE(index, 0) << "no face " << std::string(face.begin(), face.end());
    // The face has to be chosen first, because the printer font picked next applies to the face
    // selected in the list.
    ASSERT_TRUE(winplat_user_choose(list, index, FALSE));
    HWND combo = GetDlgItem(dialog, IDC_DEVICE_FONT);
    // The search starts at the top (-1) and wants the whole text, so a font whose name merely
    // begins with "Courier New" is not taken.
    const int choice = static_cast<int>(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(printerFont.c_str())));
    ASSERT_GE(choice, 0);
    ASSERT_TRUE(winplat_user_choose(combo, choice, FALSE));
  }
  static void OpenTable(HWND truetype) {
    // This click returns when the substitution dialog has ended. The TrueType dialog is then
    // cancelled, yet the tests expect a saved table, so saving the table does not depend on this
    // dialog's OK.
    Click(truetype, IDC_TT_SUBSTITUTION);
    Click(truetype, IDCANCEL);
  }
  std::vector<std::u16string> messages_;
};

// The bit is the inverse of the box: a checked box means the table is used and bit 3 is 0.
// Clearing the box and pressing OK sets 0x8, while Cancel leaves 0.
TEST_F(FontDialogsTest, TheTrueTypeDialogStoresWhetherTheTableIsUsed) {
  struct Row {
    const char* what;
    int button;
    WORD tableBit;  // TrueTypeMode bit 3 after the dialog
  };
  const Row rows[] = {{"table switched off, OK", IDOK, 0x8}, {"table switched off, cancelled", IDCANCEL, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const WorkingDevmode out = Run(
        [&](HWND dialog) {
          ASSERT_EQ(IsDlgButtonChecked(dialog, IDC_TT_USE_TABLE), BST_CHECKED);
          Click(dialog, IDC_TT_USE_TABLE);
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_TT_SUBSTITUTION))) << "no table to edit";
          Click(dialog, row.button);
        },
        [](HWND) {});
    EXPECT_EQ(PrivateOf(&out).TrueTypeMode() & 0x8, row.tableBit);
  }
  // It starts true so that the test fails if the dialog never came up and the callback did not
  // run.
  bool shown = true;
  Run([&](HWND dialog) { shown = IsWindowVisible(GetDlgItem(dialog, IDC_TT_SUBSTITUTION)) != FALSE; }, [](HWND) {},
      0);
  EXPECT_FALSE(shown) << "an application's document settings have no table of the user's to edit";
}

// Opening the table and pressing OK does write a file, but one without records. A built-in match
// applies without being stored, so a record for it would only repeat what already holds.
TEST_F(FontDialogsTest, OpenAndOkStoresNothingThatChangesPrinting) {
  bool matched = false;
  Run(OpenTable, [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FONT_LIST);
    const int index = ListIndexOf(list, u"DejaVu Sans");
    ASSERT_GE(index, 0);
    WCHAR line[200] = {};
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
    matched = std::u16string(line) == u"DejaVu Sans\tDejaVu Sans";
    // Every face is listed once, whatever character sets it has.
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // The tab in the compared prefix keeps other faces that begin with "DejaVu Serif" out of the
    // count.
    int serifLines = 0;
    for (int i = 0; i < count; ++i) {
      WCHAR text[200] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      serifLines += std::u16string(text).rfind(u"DejaVu Serif\t", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(serifLines, 1);
    Click(dialog, IDOK);
  });
  EXPECT_TRUE(matched) << "the face named like a printer font starts matched to it";
  const std::optional<fs::path> file = TableFile();
  ASSERT_TRUE(file);
  std::vector<FontSubstitutionRecord> records;
  // The host path is made relative to the emulated drive and put behind C:\, since the reader
  // takes a Windows path. A result of 1 means that the table was read, so the empty list below is
  // not a failed read.
  ASSERT_EQ(ReadFontSubstitutionFile(u"C:\\" + fs::relative(*file, machine().drive_c()).u16string(), &records), 1);
  EXPECT_TRUE(records.empty()) << "no record restates a built-in match or the lack of one";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FontDialogsTest, AFaceMappedToAPrinterFontGivesTheFilesExactBytes) {
  FontSubstitutionRecord expected;
  Run(OpenTable, [&](HWND dialog) {
    // The two choices go opposite ways: the serif face gains a printer font, while "DejaVu Sans",
    // which starts matched, loses its own. The second needs a record with an empty printer font,
    // because having no record would bring the built-in match back.
    Map(dialog, u"DejaVu Serif", u"Courier New");
    Map(dialog, u"DejaVu Sans", u"(Print as TrueType)");
    Click(dialog, IDOK);
  });
  const std::optional<fs::path> file = TableFile();
  ASSERT_TRUE(file);
  const std::vector<uint8_t> bytes = Bytes(*file);
  const auto records = DecodeFontSubstitutionFile(bytes);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  // Both choices as the table keeps them: the face, the printer font
  // (none: printed as TrueType, which switches the built-in match off), the
  // face's weight and character set, its place in the list, flag 1.
  const FontSubstitutionRecord& serif = (*records)[0].Face() == "DejaVu Serif" ? (*records)[0] : (*records)[1];
  const FontSubstitutionRecord& sans = (*records)[0].Face() == "DejaVu Sans" ? (*records)[0] : (*records)[1];
  EXPECT_EQ(serif.DeviceFont(), "Courier New");
  EXPECT_EQ(sans.DeviceFont(), "");
  for (const FontSubstitutionRecord* r : {&serif, &sans}) {
    EXPECT_EQ(r->flags, 1u);
    EXPECT_EQ(r->charSet, 0);
    EXPECT_EQ(r->weight, 400);
  }
  // Decoding and encoding again has to give the same bytes, so a stray byte that the decoder
  // passes over would show up here.
  EXPECT_EQ(bytes, EncodeFontSubstitutionFile(*records)) << "the header and records at their offsets, nothing more";
  // A header of 20 bytes and two records of 192 bytes make 404.
  EXPECT_EQ(bytes.size(), 20u + 2 * 192u);
}

TEST_F(FontDialogsTest, ATableThatCannotBeReadOrSavedLeavesTheOldFileAsItWas) {
  // A first choice makes the file.
  Run(OpenTable, [&](HWND dialog) {
    Map(dialog, u"DejaVu Serif", u"Courier New");
    Click(dialog, IDOK);
  });
  const std::optional<fs::path> file = TableFile();
  ASSERT_TRUE(file);
  // The bytes are kept from before the file is held, as the state both rows have to leave behind.
  const std::vector<uint8_t> before = Bytes(*file);
  const std::u16string path = u"C:\\" + fs::relative(*file, machine().drive_c()).u16string();
  struct Row {
    const char* what;
    DWORD sharing;  // how another program holds the file
    std::u16string message;
  };
  const Row rows[] = {
      {"held without sharing: the table could not be read", 0,
       u"Font Substitution Table: The font substitution table is in use by another program and could not be read. "
       u"Nothing is saved over it; try again later."},
      {"held for reading: it is read but cannot be replaced", FILE_SHARE_READ,
       u"Font Substitution Table: The font substitution table could not be saved. The table stays as it was."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The share mode decides which step fails. With 0 nobody else can open the file, so reading
    // the table already fails. With FILE_SHARE_READ it can be read, and the failure comes only
    // when it is to be replaced.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, row.sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Run(OpenTable, [&](HWND dialog) {
      // A face not mapped before is chosen, so a save that went through would change the file and
      // fail the comparison.
      Map(dialog, u"DejaVu Sans Mono", u"Courier New");
      Click(dialog, IDOK);
    });
    // The handle is closed before Bytes reads the file. Held without sharing, the file might not
    // open, and Bytes would return nothing.
    CloseHandle(held);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], row.message);
    EXPECT_EQ(Bytes(*file), before);
  }
}

// A model that offers both ways of sending TrueType text.
class TrueTypeWaysTest : public FontDialogsTest {
 protected:
  void SetUp() override {
    // The base called here is SheetTest, not FontDialogsTest, so only this variant is installed
    // and the renamed printer font is left out. Run and the other helpers are still inherited.
    SheetTest::SetUp();
    InstallDriverSet(SampleVariant({{"item 39 DeviceFonts\n  flags=0", "item 39 DeviceFonts\n  flags=0x3"}}));
  }
};

// The radio's number goes into the low three bits while bit 3 keeps the table switch. With the
// table switched off, the first choice gives 0x9 in the low four bits and the second 0xA.
TEST_F(TrueTypeWaysTest, TheRadiosSetTheLowBitsAndKeepTheOthers) {
  struct Row {
    int radio;
    WORD low;
  };
  for (const Row& row : {Row{IDC_TT_CHOICE1, 1}, Row{IDC_TT_CHOICE2, 2}}) {
    SCOPED_TRACE(row.radio);
    const WorkingDevmode out = Run(
        [&](HWND dialog) {
          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_TT_CHOICE1)));
          EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_TT_CHOICE2)));
          Click(dialog, IDC_TT_USE_TABLE);  // bit 3 goes along
          Click(dialog, row.radio);
          EXPECT_EQ(IsDlgButtonChecked(dialog, row.radio), BST_CHECKED);
          Click(dialog, IDOK);
        },
        [](HWND) {});
    EXPECT_EQ(PrivateOf(&out).TrueTypeMode() & 0x7, row.low);
    EXPECT_EQ(PrivateOf(&out).TrueTypeMode() & 0x8, 0x8);
  }
}

TEST(FontSubstitutionFaces, AFaceListedForSeveralCharacterSetsIsOneEntry) {
  auto listing = [](const char* face, uint8_t charSet) {
    FontSubstitutionRecord r;
    std::memcpy(r.face, face, std::strlen(face));
    r.charSet = charSet;
    // Only the ANSI and symbol listings get flag 1, which lets the checks below tell which listing
    // of a face was kept.
    r.flags = charSet == ANSI_CHARSET || charSet == SYMBOL_CHARSET ? 1 : 0;
    return r;
  };
  const std::vector<FontSubstitutionRecord> listed = {
      listing("Arial", 161), listing("Arial", ANSI_CHARSET), listing("Arial", 204), listing("Symbol", SYMBOL_CHARSET),
      listing("MS Mincho", 128), listing("MS Mincho", 128)};
  // Six listings become three faces in the order of their first appearance. For Arial the ANSI
  // listing wins although 161 comes before it. "MS Mincho" has only 128, so one of its two equal
  // listings stays, with flag 0.
  const std::vector<FontSubstitutionRecord> faces = UniqueFaces(listed);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].Face(), "Arial");
  EXPECT_EQ(faces[0].charSet, ANSI_CHARSET) << "the listing the printer fonts can stand in for";
  EXPECT_EQ(faces[0].flags, 1u);
  EXPECT_EQ(faces[1].Face(), "Symbol");
  EXPECT_EQ(faces[2].Face(), "MS Mincho");
  EXPECT_EQ(faces[2].flags, 0u);
}

}  // namespace
}  // namespace uicore::testing
