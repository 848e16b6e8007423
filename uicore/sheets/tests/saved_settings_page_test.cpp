// The saved settings page through the real K9PTUI2K.DLL: settings saved
// under a name and applied on another paper, imported and exported, with
// the store's bytes read back and every file fault leaving the user's
// files as they were.
#include "saved_settings_file.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr char kPassword[] = "Pw-7c1f9e";
constexpr char kDeptCode[] = "90817";

WorkingDevmode Document(short paper, short orientation, short copies) {
  WorkingDevmode in{};
  in.dm.dmSpecVersion = 0x401;
  in.dm.dmSize = sizeof(DEVMODEW);
  in.dm.dmDriverExtra = 1100;
  in.dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  in.dm.dmOrientation = orientation;
  in.dm.dmPaperSize = paper;
  in.dm.dmCopies = copies;
  return in;
}

Bytes ReadHost(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteHost(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Holds(const Bytes& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

std::u16string ListText(HWND list, int index) {
  WCHAR text[256] = {};
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<std::u16string> ListTexts(HWND list) {
  std::vector<std::u16string> texts;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) texts.push_back(ListText(list, i));
  return texts;
}

int FindText(HWND list, const std::u16string& text) {
  const std::vector<std::u16string> texts = ListTexts(list);
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The boxes shown since the last clear, "caption: text".
std::vector<std::u16string> Boxes() {
  std::vector<std::u16string> boxes;
  for (DWORD i = 0; i < winplat_message_box_count(); ++i) {
    WinplatMessageBox box{};
    if (winplat_message_box_at(i, &box)) boxes.push_back(std::u16string(box.caption) + u": " + box.text);
  }
  return boxes;
}

// What the stand-in user does in the dialogs a step opens.
struct NameAnswer {
  std::u16string name;     // empty: cancel the dialog
  std::u16string comment;
  std::optional<bool> keepPaper;
};

class SavedSettingsPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  }

  // The user's saved-settings file on the host (it is made by the first
  // save).
  fs::path StoreFile() {
    for (const auto& entry : fs::recursive_directory_iterator(machine().drive_c())) {
      if (entry.path().filename() == "H51DPR.DAT" && entry.path().string().find("DRIVERS") == std::string::npos) {
        return entry.path();
      }
    }
    return {};
  }

  // Runs a sheet on `in`, shows the saved settings page and acts there;
  // answers the name dialog from `names` (in order) and the file boxes
  // with `file`. OK at the end when `ok`.
  WorkingDevmode RunPage(const WorkingDevmode& in, const std::function<void(HWND page)>& act,
                         std::vector<NameAnswer> names = {}, std::u16string file = {}, bool ok = true) {
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    options.in = &in;
    EXPECT_TRUE(sheet.Open(options));
    size_t next = 0;
    sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
      if (modal.kind == WINPLAT_MODAL_OPEN_FILE || modal.kind == WINPLAT_MODAL_SAVE_FILE) {
        if (file.empty()) return FALSE;
        auto* request = static_cast<OPENFILENAMEW*>(modal.request);
        if (file.size() + 1 > request->nMaxFile) return FALSE;
        std::memcpy(request->lpstrFile, file.c_str(), (file.size() + 1) * sizeof(WCHAR));
        ++fileBoxes_;
        if (afterFileBox_) afterFileBox_();
        return TRUE;
      }
      if (modal.kind == WINPLAT_MODAL_DIALOG && modal.templateId == IDD_SAVED_SETTING_NAME) {
        ++nameDialogs_;
        if (next >= names.size() || names[next].name.empty()) {
          ++next;
          return TRUE;  // left open: cancelled
        }
        const NameAnswer& answer = names[next++];
        SetDlgItemTextW(modal.window, IDC_SETTING_NAME, answer.name.c_str());
        SetDlgItemTextW(modal.window, IDC_SETTING_COMMENT, answer.comment.c_str());
        HWND keep = GetDlgItem(modal.window, IDC_SETTING_KEEP_PAPER);
        keepPaperEnabled_ = IsWindowEnabled(keep) != FALSE;
        keepPaperShown_ = IsDlgButtonChecked(modal.window, IDC_SETTING_KEEP_PAPER) == BST_CHECKED;
        if (answer.keepPaper && *answer.keepPaper != keepPaperShown_) {
          EXPECT_TRUE(winplat_user_click(keep));
        }
        EXPECT_TRUE(winplat_user_click(GetDlgItem(modal.window, IDOK)));
      }
      return TRUE;
    });
    sheet.Run([&](HWND window) {
      HWND page = SheetHarness::ShowPage(window, IDD_SAVED_SETTINGS);
      ASSERT_NE(page, nullptr) << "the document sheet has the saved settings page";
      act(page);
      if (ok) {
        EXPECT_TRUE(winplat_user_click(GetDlgItem(window, IDOK)));
      }
    });
    return sheet.Result();
  }

  static void Click(HWND page, int id) { ASSERT_TRUE(winplat_user_click(GetDlgItem(page, id))) << id; }
  static void Choose(HWND page, const std::u16string& text) {
    HWND list = GetDlgItem(page, IDC_SAVED_LIST);
    const int index = FindText(list, text);
    ASSERT_GE(index, 0) << "no item " << std::string(text.begin(), text.end());
    ASSERT_TRUE(winplat_user_choose(list, index, FALSE));
  }
  static std::u16string Selected(HWND page) {
    HWND list = GetDlgItem(page, IDC_SAVED_LIST);
    return ListText(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
  }

  // Saves the document's settings as `name` (keep-paper as given).
  void SaveAs(const WorkingDevmode& in, const std::u16string& name, bool keepPaper) {
    RunPage(in, [](HWND page) { Click(page, IDC_SAVED_SAVE); }, {{name, u"made by a test", keepPaper}});
  }

  // Runs once the file box is answered (the fault begins there).
  std::function<void()> afterFileBox_;
  int nameDialogs_ = 0;
  int fileBoxes_ = 0;
  bool keepPaperEnabled_ = false;
  bool keepPaperShown_ = false;
};

TEST_F(SavedSettingsPageTest, ASavedSettingKeepsNoSecretAndAppliesOnAnotherPaperAsItsKeepPaperSays) {
  // A document whose settings differ from the printer's: three copies on A5.
  WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 3);
  // The first run gives the device mode its private part; the secrets go
  // into that before it is saved.
  WorkingDevmode revised = RunPage(in, [](HWND) {});
  PrivateOf(&revised).SetSecurePassword(kPassword);
  PrivateOf(&revised).SetDeptCode(kDeptCode);
  RunPage(revised, [](HWND page) {
    EXPECT_EQ(Selected(page), u"Current Settings");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_SAVED_SAVE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SAVED_DELETE)));
    EXPECT_GT(SendMessageW(GetDlgItem(page, IDC_SAVED_DETAILS), LB_GETCOUNT, 0, 0), 0) << "what differs is listed";
    Click(page, IDC_SAVED_SAVE);
    EXPECT_EQ(Selected(page), u"Keep") << "the new setting is chosen";
    Click(page, IDC_SAVED_SAVE);  // the second one without keeping the paper
  }, {{u"Keep", u"keeps the paper", true}, {u"Take", u"takes its paper", false}});
  EXPECT_EQ(nameDialogs_, 2);
  EXPECT_TRUE(keepPaperEnabled_) << "a standard paper leaves the choice to the user";

  const fs::path store = StoreFile();
  ASSERT_FALSE(store.empty()) << "the store was written";
  const Bytes bytes = ReadHost(store);
  EXPECT_TRUE(Holds(bytes, "Keep"));
  EXPECT_TRUE(Holds(bytes, "takes its paper"));
  EXPECT_FALSE(Holds(bytes, kPassword)) << "no password in the saved settings";
  EXPECT_FALSE(Holds(bytes, kDeptCode)) << "no department code in the saved settings";

  // Applied on A3 landscape with one copy.
  struct Row {
    const char16_t* name;
    short paper;
    short orientation;
  };
  const Row rows[] = {{u"Keep", DMPAPER_A3, DMORIENT_LANDSCAPE}, {u"Take", DMPAPER_A5, DMORIENT_PORTRAIT}};
  for (const Row& row : rows) {
    WorkingDevmode other = RunPage(Document(DMPAPER_A3, DMORIENT_LANDSCAPE, 1), [](HWND) {});
    PrivateOf(&other).SetSecurePassword("other-pw");
    const WorkingDevmode out = RunPage(other, [&](HWND page) { Choose(page, row.name); });
    const std::string name(row.name, row.name + std::char_traits<char16_t>::length(row.name));
    EXPECT_EQ(out.dm.dmPaperSize, row.paper) << name;
    EXPECT_EQ(out.dm.dmOrientation, row.orientation) << name;
    EXPECT_EQ(out.dm.dmCopies, 3) << name << ": the setting's own copies";
    EXPECT_EQ(PrivateOf(&out).SavedSettingName(), name);
    EXPECT_EQ(PrivateOf(&out).SecurePassword(), "other-pw") << name << ": the document keeps its own password";
  }
  EXPECT_EQ(ReadHost(store), bytes) << "applying a setting does not write the store";
}

TEST_F(SavedSettingsPageTest, DeletingTheChosenSettingLeavesItsSettingsCurrent) {
  WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 2);
  RunPage(in, [](HWND page) { Click(page, IDC_SAVED_SAVE); }, {{u"Plain", u"", false}});
  WorkingDevmode other = Document(DMPAPER_A3, DMORIENT_PORTRAIT, 4);
  const WorkingDevmode out =
      RunPage(other, [](HWND page) { Click(page, IDC_SAVED_SAVE); }, {{u"Custom", u"", false}});
  SavedFileContents contents;
  const Bytes bytes = ReadHost(StoreFile());
  ASSERT_EQ(ParseSavedSettingsFile(bytes.data(), bytes.size(), &contents), saved_error::kNone);
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_STREQ(contents.entries[1].name, "Custom");
  EXPECT_EQ(PrivateOf(&out).SavedSettingName(), "Custom");

  // Deleting the chosen setting leaves its settings as the current ones.
  const WorkingDevmode after = RunPage(out, [](HWND page) {
    EXPECT_EQ(Selected(page), u"Custom");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_SAVED_DELETE)));
    winplat_queue_message_box_answer(IDYES);
    Click(page, IDC_SAVED_DELETE);
    EXPECT_EQ(Selected(page), u"Current Settings");
    EXPECT_EQ(FindText(GetDlgItem(page, IDC_SAVED_LIST), u"Custom"), -1);
  });
  EXPECT_EQ(after.dm.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(after.dm.dmCopies, 4);
  EXPECT_EQ(PrivateOf(&after).SavedSettingName(), "");
  const Bytes left = ReadHost(StoreFile());
  ASSERT_EQ(ParseSavedSettingsFile(left.data(), left.size(), &contents), saved_error::kNone);
  ASSERT_EQ(contents.entries.size(), 1u);
  EXPECT_STREQ(contents.entries[0].name, "Plain");
}

TEST_F(SavedSettingsPageTest, PrinterDefaultsShowTheDefaultItemWithSaveDisabled) {
  RunPage(WorkingDevmode{}, [](HWND page) {
    EXPECT_EQ(Selected(page), u"Printer Defaults");
    EXPECT_EQ(FindText(GetDlgItem(page, IDC_SAVED_LIST), u"Current Settings"), -1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SAVED_SAVE)));
    EXPECT_EQ(SendMessageW(GetDlgItem(page, IDC_SAVED_DETAILS), LB_GETCOUNT, 0, 0), 0);
  });
}

// An import file made from the store's own entries, in the given layout.
Bytes ImportFile(const Bytes& store, DWORD layout, const std::vector<std::pair<std::string, short>>& entries) {
  SavedFileContents contents;
  if (ParseSavedSettingsFile(store.data(), store.size(), &contents) != saved_error::kNone || contents.entries.empty()) {
    return {};
  }
  CSavedSettingsWriter writer(contents.model, contents.family, layout);
  for (const auto& [name, copies] : entries) {
    modeldata::AnsiWorkingDevmode image = contents.entries[0].image;
    image.dm.dmCopies = copies;
    writer.AddEntry(name.c_str(), ("imported " + name).c_str(), 0, image);
  }
  return writer.Finish();
}

TEST_F(SavedSettingsPageTest, ImportAsksForEachTakenNameAndGoesByPosition) {
  const WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 2);
  RunPage(in, [](HWND page) {
    Click(page, IDC_SAVED_SAVE);
    Click(page, IDC_SAVED_SAVE);
    Click(page, IDC_SAVED_SAVE);
  }, {{u"Alpha", u"", true}, {u"Beta", u"", true}, {u"Gamma", u"", true}});
  const fs::path own = StoreFile();
  const Bytes ownBefore = ReadHost(own);
  // Two rows named "Dup" with their own copies, and the three taken names.
  const Bytes source = ImportFile(ownBefore, kCurrentSettingsLayout,
                                  {{"Alpha", 4}, {"Beta", 5}, {"Gamma", 6}, {"Dup", 7}, {"Dup", 8}});
  ASSERT_FALSE(source.empty());
  const fs::path sourceFile = machine().drive_c() / "imports" / "set.DAT";
  WriteHost(sourceFile, source);

  nameDialogs_ = 0;
  WorkingDevmode out = RunPage(in, [](HWND page) {
    // Alpha: No, renamed; Beta: No, cancelled; Gamma: Yes; the first Dup
    // is new; the second Dup: No, renamed.
    for (int answer : {IDNO, IDNO, IDYES, IDNO}) winplat_queue_message_box_answer(answer);
    Click(page, IDC_SAVED_IMPORT);
    Choose(page, u"Dup 2");
  }, {{u"Alpha 2", u"renamed", std::nullopt}, {}, {u"Dup 2", u"", std::nullopt}}, u"C:\\imports\\set.DAT");
  EXPECT_EQ(nameDialogs_, 3);
  EXPECT_FALSE(keepPaperEnabled_) << "a renamed import keeps its own keep-paper choice";
  const std::vector<std::u16string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0], u"Import Saved Settings: A saved setting named \"Alpha\" already exists. Replace it?");
  EXPECT_EQ(out.dm.dmCopies, 8) << "the second row of a doubled name brings its own settings";

  SavedFileContents contents;
  const Bytes after = ReadHost(own);
  ASSERT_EQ(ParseSavedSettingsFile(after.data(), after.size(), &contents), saved_error::kNone);
  std::vector<std::pair<std::string, short>> stored;
  for (const SavedFileEntry& e : contents.entries) stored.emplace_back(e.name, e.image.dm.dmCopies);
  const std::vector<std::pair<std::string, short>> expected = {
      {"Alpha", 2}, {"Beta", 2}, {"Gamma", 6}, {"Alpha 2", 4}, {"Dup", 7}, {"Dup 2", 8}};
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(ReadHost(sourceFile), source) << "the source is only read";
}

// Each way an import or export can fail: its message, and every file as
// it was.
TEST_F(SavedSettingsPageTest, FileFaultsShowTheirErrorAndLeaveEveryFileAsItWas) {
  const WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 2);
  RunPage(in, [](HWND page) {
    Click(page, IDC_SAVED_SAVE);
    Click(page, IDC_SAVED_SAVE);
  }, {{u"Alpha", u"", true}, {u"Beta", u"", true}});
  const fs::path own = StoreFile();
  const Bytes ownBytes = ReadHost(own);
  const fs::path exports = machine().drive_c() / "exports";
  // A store of the same model with several entries (the export target of
  // the failing write), another model's file, a file that is no store.
  const Bytes big = ImportFile(ownBytes, kCurrentSettingsLayout, {{"One", 1}, {"Two", 2}, {"Three", 3}, {"Four", 4}});
  Bytes otherModel = big;
  {
    SavedFileContents contents;
    ParseSavedSettingsFile(ownBytes.data(), ownBytes.size(), &contents);
    CSavedSettingsWriter writer("OTHER MODEL", contents.family, kCurrentSettingsLayout);
    writer.AddEntry("Theirs", "", 0, contents.entries[0].image);
    otherModel = writer.Finish();
  }
  const Bytes notAStore = {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'};
  WriteHost(exports / "big.DAT", big);
  WriteHost(exports / "other.DAT", otherModel);
  WriteHost(exports / "text.DAT", notAStore);
  // A folder of another owner: the user (a file-system user other than
  // root while the export runs) can look into it, not write there.
  fs::create_directories(machine().drive_c() / "locked");
  const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read;
  const fs::perms searchable = readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(machine().root(), searchable);
  for (const auto& entry : fs::recursive_directory_iterator(machine().root())) {
    if (entry.is_directory()) {
      fs::permissions(entry.path(), searchable);
    } else if (entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_write) != fs::perms::none) {
      fs::permissions(entry.path(), readable);
    }
  }

  // The own store spelled another way: letter case and a "." part.
  std::u16string ownSpelled;
  {
    const std::string host = own.string();
    const std::string drive = machine().drive_c().string();
    std::string windows = "C:" + host.substr(drive.size());
    for (char& c : windows) {
      if (c == '/') c = '\\';
    }
    const size_t slash = windows.rfind('\\');
    windows = windows.substr(0, slash) + "\\.\\h51dpr.dat";
    ownSpelled.assign(windows.begin(), windows.end());
  }

  struct Case {
    const char* what;
    int button;
    std::u16string file;
    std::u16string message;  // the one box shown ("" none)
    std::function<void()> during;
    std::function<void()> after;
  };
  const std::u16string kExportFailed = u"Export Saved Settings: The saved settings file cannot be used.";
  const std::u16string kImportFailed = u"Import Saved Settings: The saved settings file cannot be used.";
  std::vector<Case> cases = {
      {"a folder the user cannot write", IDC_SAVED_EXPORT, u"C:\\locked\\out.DAT", kExportFailed,
       [] { setfsuid(65534); }, [] { setfsuid(0); }},
      {"a write that fails halfway", IDC_SAVED_EXPORT, u"C:\\exports\\big.DAT", kExportFailed,
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{1024, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       [] {
         const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"the own store spelled another way (export)", IDC_SAVED_EXPORT, ownSpelled,
       u"Export Saved Settings: This is the file your saved settings are kept in. Choose another file to export to.",
       nullptr, nullptr},
      {"the own store spelled another way (import)", IDC_SAVED_IMPORT, ownSpelled,
       u"Import Saved Settings: This is the file your saved settings are kept in. Choose another file to import from.",
       nullptr, nullptr},
      {"another model's file (export)", IDC_SAVED_EXPORT, u"C:\\exports\\other.DAT", kExportFailed, nullptr, nullptr},
      {"another model's file (import)", IDC_SAVED_IMPORT, u"C:\\exports\\other.DAT", kImportFailed, nullptr, nullptr},
      {"a file that is no store (export)", IDC_SAVED_EXPORT, u"C:\\exports\\text.DAT", kExportFailed, nullptr, nullptr},
  };
  const std::vector<fs::path> files = {own, exports / "big.DAT", exports / "other.DAT", exports / "text.DAT"};
  for (const Case& c : cases) {
    std::vector<Bytes> before;
    for (const fs::path& f : files) before.push_back(ReadHost(f));
    afterFileBox_ = c.during;
    RunPage(in, [&](HWND page) {
      Choose(page, u"Beta");
      Click(page, c.button);
      if (c.after) c.after();
    }, {}, c.file);
    afterFileBox_ = nullptr;
    const std::vector<std::u16string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0], c.message) << c.what;
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadHost(files[i]), before[i]) << c.what << ": " << files[i];
    EXPECT_FALSE(fs::exists(machine().drive_c() / "locked" / "out.DAT")) << c.what;
  }
  EXPECT_EQ(ReadHost(own), ownBytes);

  // A good export leaves exactly the one entry in an existing store.
  RunPage(in, [](HWND page) {
    winplat_queue_message_box_answer(IDYES);
    Choose(page, u"Beta");
    Click(page, IDC_SAVED_EXPORT);
  }, {}, u"C:\\exports\\big.DAT");
  SavedFileContents contents;
  const Bytes exported = ReadHost(exports / "big.DAT");
  ASSERT_EQ(ParseSavedSettingsFile(exported.data(), exported.size(), &contents), saved_error::kNone);
  ASSERT_EQ(contents.entries.size(), 1u);
  EXPECT_STREQ(contents.entries[0].name, "Beta");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SavedSettingsPageTest, AReadOnlySourceOfTheOlderFormatIsImportedWithoutBeingChanged) {
  const WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 2);
  RunPage(in, [](HWND page) { Click(page, IDC_SAVED_SAVE); }, {{u"Alpha", u"", true}});
  const Bytes older = ImportFile(ReadHost(StoreFile()), 0x20000, {{"Old", 5}});
  ASSERT_FALSE(older.empty());
  const fs::path source = machine().drive_c() / "imports" / "old.DAT";
  WriteHost(source, older);
  ASSERT_TRUE(SetFileAttributesW(u"C:\\imports\\old.DAT", FILE_ATTRIBUTE_READONLY));
  winplat_clear_message_boxes();
  const WorkingDevmode out = RunPage(in, [](HWND page) {
    Click(page, IDC_SAVED_IMPORT);
    Choose(page, u"Old");
  }, {}, u"C:\\imports\\old.DAT");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(out.dm.dmCopies, 5);
  EXPECT_EQ(ReadHost(source), older);
  EXPECT_EQ(GetFileAttributesW(u"C:\\imports\\old.DAT") & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

// What the name dialog says of each name typed, and whether OK can be
// pressed at all.
TEST_F(SavedSettingsPageTest, TheNameDialogRefusesEmptyReservedAndForbiddenNamesAndAsksBeforeReplacing) {
  const WorkingDevmode in = Document(DMPAPER_A5, DMORIENT_PORTRAIT, 2);
  RunPage(in, [](HWND page) { Click(page, IDC_SAVED_SAVE); }, {{u"Weekly", u"", true}});
  struct Row {
    const char16_t* name;
    bool okEnabled;
    const char16_t* box;  // "" none; the dialog stays open after a box
  };
  const Row rows[] = {
      {u"   ", false, u""},
      {u"printer defaults", true,
       u"Saved Settings: Enter a name. The names of the printer defaults and of the current settings cannot be used."},
      {u"CURRENT SETTINGS", true,
       u"Saved Settings: Enter a name. The names of the printer defaults and of the current settings cannot be used."},
      {u"a/b", true, u"Saved Settings: A name must not hold any of these characters: \\/:*?\"<>|"},
      {u"weekly", true, u"Saved Settings: A saved setting named \"weekly\" already exists. Replace it?"},
  };
  std::vector<bool> enabled;
  std::vector<std::u16string> boxes;
  std::vector<bool> stayed;
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.in = &in;
  ASSERT_TRUE(sheet.Open(options));
  sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
    if (modal.kind != WINPLAT_MODAL_DIALOG || modal.templateId != IDD_SAVED_SETTING_NAME) return TRUE;
    for (const Row& row : rows) {
      winplat_clear_message_boxes();
      SetDlgItemTextW(modal.window, IDC_SETTING_NAME, row.name);
      HWND ok = GetDlgItem(modal.window, IDOK);
      enabled.push_back(IsWindowEnabled(ok) != FALSE);
      if (IsWindowEnabled(ok)) winplat_user_click(ok);  // a replace question is answered No
      const std::vector<std::u16string> shown = Boxes();
      boxes.push_back(shown.empty() ? u"" : shown.back());
      stayed.push_back(IsWindow(modal.window) && IsWindowVisible(modal.window));
    }
    return TRUE;  // left open: cancelled
  });
  sheet.Run([](HWND window) {
    HWND page = SheetHarness::ShowPage(window, IDD_SAVED_SETTINGS);
    ASSERT_NE(page, nullptr);
    Click(page, IDC_SAVED_SAVE);
  });
  ASSERT_EQ(enabled.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string what(rows[i].name, rows[i].name + std::char_traits<char16_t>::length(rows[i].name));
    EXPECT_EQ(enabled[i], rows[i].okEnabled) << what;
    EXPECT_EQ(boxes[i], rows[i].box) << what;
    EXPECT_TRUE(stayed[i]) << what << ": the dialog stays";
  }
}

}  // namespace
}  // namespace uicore::testing
