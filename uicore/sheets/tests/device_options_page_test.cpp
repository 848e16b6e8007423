// The device options page through the real K9PTUI2K.DLL: what it shows of
// the installed options, the user's changes through its controls, and
// what OK stores.
#include "device_sheet_fixture.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <string>

namespace uicore::testing {
namespace {

std::u16string Text(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Distinct colours in a window's picture: a blank control has one.
size_t Colours(HWND window) {
  HBITMAP picture = winplat_render_window(window);
  EXPECT_NE(picture, nullptr);
  if (picture == nullptr) return 0;
  DIBSECTION dib{};
  GetObjectW(picture, sizeof dib, &dib);
  std::vector<uint32_t> seen;
  const auto* pixels = static_cast<const uint32_t*>(dib.dsBm.bmBits);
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
    Install(u"LPT1:");
  }
};

TEST_F(DeviceOptionsPageTest, ShowsTheModelsUnitsAndStoresTheUsersChangesOnOk) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(GetDlgItem(page, IDC_TRAY_COUNT)), u"2");
    EXPECT_EQ(Text(GetDlgItem(page, IDC_TRAY_COUNT_RANGE)), u"(2 - 4)");
    HWND memory = GetDlgItem(page, IDC_MEMORY);
    ASSERT_EQ(SendMessageW(memory, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SheetHarness::SelectedData(memory), DWORD_PTR{512});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_FINISHER)), DWORD_PTR{99});
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PUNCH_UNIT))) << "no finisher, no punch kit";
    EXPECT_GT(Colours(GetDlgItem(page, IDC_DEVICE_PICTURE)), 2u) << "the picture library drew the printer";

    // Three trays: exactly the first optional tray.
    HWND trays = GetDlgItem(page, IDC_TRAY_COUNT);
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
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.at({26, 3}), 1u);
  EXPECT_EQ(stored.at({26, 258}), 0u);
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
  StoreOptions({tray4});
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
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

TEST_F(DeviceOptionsPageTest, TheTypedTrayCountIsClampedWhenTheEditIsLeft) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    HWND trays = GetDlgItem(page, IDC_TRAY_COUNT);
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"9"));
    ASSERT_TRUE(winplat_user_focus(GetDlgItem(page, IDC_MEMORY)));
    EXPECT_EQ(Text(trays), u"4");
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"1"));
    ASSERT_TRUE(winplat_user_focus(GetDlgItem(page, IDC_MEMORY)));
    EXPECT_EQ(Text(trays), u"2");
    PressOk(sheet);
  });
  const auto stored = StoredOptions();
  EXPECT_EQ(stored.at({26, 3}), 0u);
  EXPECT_EQ(stored.at({26, 258}), 0u);
}

TEST_F(DeviceOptionsPageTest, RestoringDefaultsAndChoosingNoFinisher) {
  InstalledOptionEntry finisher;
  finisher.group = option_group::kFinishers;
  finisher.optionId = 1;
  finisher.value = 1 | kFinisherHasPunch | kFinisherHasStapler;
  InstalledOptionEntry none = finisher;
  none.optionId = 99;
  none.value = 0;
  StoreOptions({none, finisher});
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_FINISHER)), DWORD_PTR{1});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PUNCH_UNIT)), DWORD_PTR{1});
    Choose(page, IDC_FINISHER, 99);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PUNCH_UNIT)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PUNCH_UNIT)), DWORD_PTR{0});
    Choose(page, IDC_HARD_DISK, 1);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_OPTION_DEFAULTS)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_HARD_DISK)), DWORD_PTR{0});
    PressOk(sheet);
  });
  const auto stored = StoredOptions();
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
  EXPECT_TRUE(StoredOptions().empty());
  EXPECT_TRUE(StoredValue(u"FormTrayEx").empty());
  EXPECT_TRUE(StoredValue(u"MetricCountry").empty());
}

}  // namespace
}  // namespace uicore::testing
