// The device options page through the real K9PTUI2K.DLL: what it shows of
// the installed options, the user's changes through its controls, and
// what OK stores.
#include "device_sheet_fixture.h"

#include <k9ptuirc/resource_ids.h>
#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace uicore::testing {
namespace {

// The buffer starts zeroed, so a window without text gives an empty string; text past 255
// characters is cut.
std::u16string Text(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Distinct colours in a window's picture: a blank control has one.
size_t Colours(HWND window) {
  // The caller owns the rendered bitmap, so it is deleted below, and only after the scan, because
  // the pixel pointer points into the bitmap's own memory.
  HBITMAP picture = winplat_render_window(window);
  EXPECT_NE(picture, nullptr);
  if (picture == nullptr) return 0;
  DIBSECTION dib{};
  GetObjectW(picture, sizeof dib, &dib);
  std::vector<uint32_t> seen;
  // Reading whole 32-bit words takes the picture to be a 32-bit DIB section. For a bitmap that is
  // not a DIB section bmBits stays null, the loop does not run and the answer is 0.
  const auto* pixels = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  // The scan ends at eight colours, so the answer lies between 0 and 8. That is enough for the
  // callers, which compare with 1 and 2, and it keeps the linear search short on a large picture.
  for (int i = 0; pixels != nullptr && i < dib.dsBm.bmWidth * dib.dsBm.bmHeight && seen.size() < 8; ++i) {
    if (std::find(seen.begin(), seen.end(), pixels[i]) == seen.end()) seen.push_back(pixels[i]);
  }
  DeleteObject(picture);
  return seen.size();
}

class DeviceOptionsPageTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    // This must follow the base SetUp, which puts the picture, query and support libraries on the
    // machine. With no model bytes given, Install takes the sample model.
    Install(u"LPT1:");
  }
};

// The changes are made in an order the page needs: the finisher comes before the punch kit,
// because the punch control is disabled while no finisher is chosen.
TEST_F(DeviceOptionsPageTest, ShowsTheModelsUnitsAndStoresTheUsersChangesOnOk) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(GetDlgItem(page, IDC_TRAY_COUNT)), u"2");
    EXPECT_EQ(Text(GetDlgItem(page, IDC_TRAY_COUNT_RANGE)), u"(2 - 4)");
    HWND memory = GetDlgItem(page, IDC_MEMORY);
    // The four entries are the totals the modules can make: 512, 512 + 256 = 768, 512 + 512 = 1024
    // and 512 + 256 + 512 = 1280. The item data is the total in megabytes.
    ASSERT_EQ(SendMessageW(memory, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SheetHarness::SelectedData(memory), DWORD_PTR{512});
    // The item data of the finisher list is the option id: 1 is the staple finisher and 99 the
    // entry for no finisher.
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_FINISHER)), DWORD_PTR{99});
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PUNCH_UNIT))) << "no finisher, no punch kit";
    EXPECT_GT(Colours(GetDlgItem(page, IDC_DEVICE_PICTURE)), 2u) << "the picture library drew the printer";

    // Three trays: exactly the first optional tray.
    HWND trays = GetDlgItem(page, IDC_TRAY_COUNT);
    // Selecting all the text first makes the typed digit replace the "2"; otherwise it would be
    // added beside it and give a two-digit number.
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"3"));
    Choose(page, IDC_FINISHER, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_PUNCH_UNIT))) << "the finisher's punch kit is optional";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_STAPLER))) << "its stapler is built in";
    Choose(page, IDC_PUNCH_UNIT, 1);
    Choose(page, IDC_MEMORY, 768);
    Choose(page, IDC_HARD_DISK, 1);
    PressOk(sheet);
  });
  EXPECT_TRUE(Messages().empty());
  const auto stored = StoredOptions();
  // Stopping here on an empty map keeps the at() calls below from throwing.
  ASSERT_FALSE(stored.empty());
  // The keys are (group, option id): 26 holds the trays, 27 the finishers, 35 the hard disk and 36
  // the memory modules. Three trays are the two standard ones and one optional, so id 3 is on and
  // id 258 stays off.
  EXPECT_EQ(stored.at({26, 3}), 1u);
  EXPECT_EQ(stored.at({26, 258}), 0u);
  // The value is 1 for installed with the unit flags added. The stapler flag is expected though
  // the user never touched that control, because the finisher has it built in.
  EXPECT_EQ(stored.at({27, 1}), 1u | kFinisherHasPunch | kFinisherHasStapler);
  EXPECT_EQ(stored.at({27, 99}), 0u);
  EXPECT_EQ(stored.at({36, 1}), 1u) << "768 MB: the base and the 256 MB module";
  EXPECT_EQ(stored.at({36, 2}), 0u);
  EXPECT_EQ(stored.at({35, 1}), 1u);
}

TEST_F(DeviceOptionsPageTest, OpeningThePageRewritesNothingTheDeviceReported) {
  // Tray 4 without Tray 3, as a device can report them by name: the page
  // shows three trays, and its own writing of that number must not
  // re-install them as "the first one".
  InstalledOptionEntry tray4;
  tray4.group = option_group::kTrays;
  tray4.optionId = 258;
  tray4.value = 1;
  // Only one entry is stored, yet (26, 3) is looked up after OK, so the sheet must also write the
  // units that the stored list left out.
  StoreOptions({tray4});
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    // Two standard trays and Tray 4 make three, the same number that Tray 3 alone would give. The
    // count therefore can't tell which tray is installed, and only the stored entries can.
    EXPECT_EQ(Text(GetDlgItem(page, IDC_TRAY_COUNT)), u"3");
    // Going back and forth refreshes the page again.
    ShowPage(sheet, IDD_TRAY_PAPER);
    ShowPage(sheet, IDD_DEVICE_OPTIONS);
    PressOk(sheet);
  });
  const auto stored = StoredOptions();
  EXPECT_EQ(stored.at({26, 3}), 0u);
  EXPECT_EQ(stored.at({26, 258}), 1u);
}

// Both ends of the range of 2 to 4 are tried in one run: 9 becomes 4, then 1 becomes 2.
TEST_F(DeviceOptionsPageTest, TheTypedTrayCountIsClampedWhenTheEditIsLeft) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    HWND trays = GetDlgItem(page, IDC_TRAY_COUNT);
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"9"));
    // Moving the focus to another control is what makes the page correct the number, so the text
    // is compared only after it.
    ASSERT_TRUE(winplat_user_focus(GetDlgItem(page, IDC_MEMORY)));
    EXPECT_EQ(Text(trays), u"4");
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"1"));
    ASSERT_TRUE(winplat_user_focus(GetDlgItem(page, IDC_MEMORY)));
    EXPECT_EQ(Text(trays), u"2");
    PressOk(sheet);
  });
  // The last count, 2, covers just the standard trays, so both optional trays are off although the
  // edit held 4 in between.
  const auto stored = StoredOptions();
  EXPECT_EQ(stored.at({26, 3}), 0u);
  EXPECT_EQ(stored.at({26, 258}), 0u);
}

TEST_F(DeviceOptionsPageTest, RestoringDefaultsAndChoosingNoFinisher) {
  InstalledOptionEntry finisher;
  finisher.group = option_group::kFinishers;
  finisher.optionId = 1;
  finisher.value = 1 | kFinisherHasPunch | kFinisherHasStapler;
  // The copy keeps the group, so the two entries differ only in id and value: finisher 1 is
  // installed with its flags and "no finisher" is explicitly 0.
  InstalledOptionEntry none = finisher;
  none.optionId = 99;
  none.value = 0;
  StoreOptions({none, finisher});
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_FINISHER)), DWORD_PTR{1});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PUNCH_UNIT)), DWORD_PTR{1});
    // Taking the finisher away must also reset the punch choice to 0, not merely disable the
    // control with its old selection.
    Choose(page, IDC_FINISHER, 99);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PUNCH_UNIT)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PUNCH_UNIT)), DWORD_PTR{0});
    // The hard disk is switched on so that the defaults button has something to undo.
    Choose(page, IDC_HARD_DISK, 1);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_OPTION_DEFAULTS)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_HARD_DISK)), DWORD_PTR{0});
    PressOk(sheet);
  });
  const auto stored = StoredOptions();
  // The finisher stored before the run is gone: "no finisher" was chosen by hand, and it is also
  // what the page shows for a printer with nothing stored.
  EXPECT_EQ(stored.at({27, 1}), 0u);
  EXPECT_EQ(stored.at({27, 99}), 1u);
  EXPECT_EQ(stored.at({35, 1}), 0u);
}

TEST_F(DeviceOptionsPageTest, WithoutPermissionNothingIsWritten) {
  RunDeviceSheet(
      [](HWND sheet) {
        HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_HARD_DISK)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ASK_DEVICE)));
        PressOk(sheet);
      },
      sheet_mode::kDeviceNoPermission);
  // StoredValue answers an empty vector for a value that doesn't exist, so these checks show that
  // OK created none of the three.
  EXPECT_TRUE(StoredOptions().empty());
  EXPECT_TRUE(StoredValue(u"FormTrayEx").empty());
  EXPECT_TRUE(StoredValue(u"MetricCountry").empty());
}

TEST_F(DeviceOptionsPageTest, ANewHardDiskTakesCollationFromTheDriverInTheUsersDefaults) {
  // The user's default device mode collates in the driver; with a hard
  // disk installed the printer collates instead.
  WorkingDevmode mine{};
  mine.dm.dmSpecVersion = 0x401;
  // dmSize covers the public part only, and dmDriverExtra gives the length of the private part
  // after it, where the collation setting is kept.
  mine.dm.dmSize = sizeof(DEVMODEW);
  mine.dm.dmDriverExtra = 1100;
  PrivateOf(&mine).SetSignature(modeldata::kPrivateSignature);
  PrivateOf(&mine).SetCollateByDriver(1);
  // Level 9 is the current user's default device mode, not the printer's global one. The structure
  // holds only a pointer, so the device mode must stay alive through the call.
  PRINTER_INFO_9W info{&mine.dm};
  ASSERT_TRUE(SetPrinterW(printer(), 9, reinterpret_cast<BYTE*>(&info), 0));
  const auto collation = [this] {
    DWORD needed = 0;
    // The first call has no buffer and serves only to learn the size. The returned pDevMode points
    // into the block, so the setting is read before the block goes out of scope.
    GetPrinterW(printer(), 9, nullptr, 0, &needed);
    std::vector<BYTE> block(needed);
    EXPECT_TRUE(GetPrinterW(printer(), 9, block.data(), needed, &needed));
    const auto* got = reinterpret_cast<const PRINTER_INFO_9W*>(block.data());
    return PrivateOf(reinterpret_cast<const WorkingDevmode*>(got->pDevMode)).CollateByDriver();
  };
  // A run that changes nothing comes first: it shows that OK alone keeps the 1, so the 0 after the
  // second run comes from the new hard disk.
  RunDeviceSheet([](HWND sheet) { PressOk(sheet); });
  EXPECT_EQ(collation(), 1) << "nothing new installed";
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    Choose(page, IDC_HARD_DISK, 1);
    PressOk(sheet);
  });
  EXPECT_EQ(collation(), 0);
}

TEST_F(DeviceOptionsPageTest, SupportInformationOpensTheLibrarysEditorOnTheFileAsItIs) {
  // A read-only support file: shown for editing, but not unlocked.
  const std::u16string file = std::u16string(kDriverDir) + u"K9PTSI.INI";
  // The text is written before the attribute is set, since a read-only file would refuse it.
  ASSERT_TRUE(WritePrivateProfileStringW(u"UrlTitle1", u"LINE1", u"Help desk", file.c_str()));
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  std::vector<WORD> opened;
  std::u16string shown;
  // The harness is used directly here because RunDeviceSheet offers no way to answer a dialog
  // opened from a page.
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.sheetType = kDeviceSheet;
  ASSERT_TRUE(sheet.Open(options));
  // Windows below depth 2 are passed over, so only dialogs opened on top of the sheet are
  // recorded. The text is copied while the editor is open, as its controls are gone afterwards.
  sheet.SetNestedResponder([&](const WinplatModal& modal) -> BOOL {
    if (modal.depth < 2) return TRUE;
    opened.push_back(modal.templateId);
    WCHAR text[64] = {};
    GetWindowTextW(GetDlgItem(modal.window, 1000), text, 64);
    shown = text;
    return TRUE;
  });
  sheet.Run([](HWND window) {
    HWND page = ShowPage(window, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_SUPPORT_EDIT)));
  });
  // Comparing the whole list also shows that just one nested dialog was opened.
  EXPECT_EQ(opened, std::vector<WORD>{101}) << "the support library's editor";
  EXPECT_EQ(shown, u"Help desk");
  EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

// The sample model that also keeps the printer's answer to an empty tray:
// driver flag 0x20.
std::vector<uint8_t> SampleWithChangeTray() {
  std::ifstream in(std::string(WINPLAT_SOURCE_DIR) + "/resources/models/k9pt75c.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string d = text.str();
  // Only the flag 0x20 is added: 0x4B | 0x20 = 0x6B, so the model's other driver flags stay as
  // they are.
  const size_t at = d.find("item 79 DriverFlags\n  d0=0x4B");
  EXPECT_NE(at, std::string::npos);
  d.replace(at, std::strlen("item 79 DriverFlags\n  d0=0x4B"), "item 79 DriverFlags\n  d0=0x6B");
  return CompiledModel(d);
}

class ChangeTrayTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    Install(u"LPT1:", SampleWithChangeTray());
  }
};

TEST_F(ChangeTrayTest, TheChoiceStoredIsTheItemsValueNotItsPlace) {
  // "Use another tray" (1) is listed first, "stop and wait" (0) second.
  for (DWORD_PTR choice : {DWORD_PTR{0}, DWORD_PTR{1}}) {
    RunDeviceSheet([choice](HWND sheet) {
      HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
      ASSERT_NE(page, nullptr);
      HWND combo = GetDlgItem(page, IDC_CHANGE_TRAY);
      ASSERT_TRUE(IsWindowVisible(combo));
      // Place and value are opposite here: value 1 is at place 0 and value 0 at place 1. Storing
      // the place by mistake would give 1 for the choice 0, so both choices are needed to tell
      // them apart.
      EXPECT_EQ(SheetHarness::ItemWithData(combo, 1), 0);
      Choose(page, IDC_CHANGE_TRAY, choice);
      PressOk(sheet);
    });
    EXPECT_EQ(StoredValue(u"ChangePaperTray"), (std::vector<uint8_t>{static_cast<uint8_t>(choice)})) << choice;
  }
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

// The sample model whose picture library (module list entry 10) is a
// library without the picture export.
std::vector<uint8_t> SampleWithPictureLibrary(const std::string& name) {
  std::ifstream in(std::string(WINPLAT_SOURCE_DIR) + "/resources/models/k9pt75c.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string d = text.str();
  const std::string from = "module id=10 kind=1 name=\"K9PTDI32.DLL\"";
  const size_t at = d.find(from);
  EXPECT_NE(at, std::string::npos);
  // Only the file name of entry 10 changes; its id and kind stay, so the page looks the library up
  // in the usual way.
  d.replace(at, from.size(), "module id=10 kind=1 name=\"" + name + "\"");
  return CompiledModel(d);
}

class PictureLibraryTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    // The base SetUp has installed this file, so the library can be found and it is the picture
    // export that is lacking.
    Install(u"LPT1:", SampleWithPictureLibrary("QVRXWJ32.DLL"));
  }
};

TEST_F(PictureLibraryTest, ALibraryWithoutThePictureIsLetGoAndNotLoadedAtEachPaint) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    HWND picture = GetDlgItem(page, IDC_DEVICE_PICTURE);
    // Each call renders the control anew, so a library loaded again at every paint would have
    // three chances to stay behind.
    for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(Colours(picture), 1u) << "a blank control";
    // GetModuleHandleW neither loads a library nor adds a reference, so null means that it isn't
    // loaded at this moment, with the sheet still open.
    EXPECT_EQ(GetModuleHandleW(u"QVRXWJ32.DLL"), nullptr) << "not kept loaded";
    // The page works on without its picture.
    Choose(page, IDC_HARD_DISK, 1);
    PressOk(sheet);
  });
  EXPECT_EQ(StoredOptions().at({35, 1}), 1u);
}

}  // namespace
}  // namespace uicore::testing
