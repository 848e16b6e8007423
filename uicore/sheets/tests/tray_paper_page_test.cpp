// The tray paper page through the real K9PTUI2K.DLL: the installed trays
// it lists, the papers assigned through it, and how the stored
// assignments agree with the interface core's tray paper list and print
// query.
#include "device_sheet_fixture.h"

#include "form_tray_store.h"

#include <uicore/event_exports.h>
#include <uicore/exports.h>
#include <uicore/source_and_capability_records.h>

#include <k9ptuirc/resource_ids.h>
#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

std::vector<std::u16string> Rows(HWND list) {
  std::vector<std::u16string> rows;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

void ChooseRow(HWND page, int tray) {
  HWND list = GetDlgItem(page, IDC_TP_LIST);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(SendMessageW(list, LB_GETITEMDATA, i, 0)) == tray) {
      ASSERT_TRUE(winplat_user_choose(list, i, FALSE));
      return;
    }
  }
  ADD_FAILURE() << "no row for tray " << tray;
}

class TrayPaperPageTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    model_ = SampleModelBytes("K9PT75C.DAT");
    Install(u"LPT1:", model_);
    InstalledOptionEntry tray3;
    tray3.group = option_group::kTrays;
    tray3.optionId = 3;
    tray3.value = 1;
    StoreOptions({tray3});
  }
  // The stored assignments as {tray, paper, media}.
  std::vector<std::vector<int>> Stored() const {
    std::vector<std::vector<int>> rows;
    const std::vector<uint8_t> bytes = StoredValue(u"FormTrayEx");
    for (const TrayAssignmentEntry& e : ParseTrayAssignments(bytes.data(), bytes.size())) {
      rows.push_back({e.trayId, e.paperId, e.mediaType});
    }
    return rows;
  }
  std::vector<std::u16string> TrayPaperNames() {
    auto list = GetProcAddressAs<UiEnumMyPrinterInfoFn>(Ui(), kUiEnumMyPrinterInfo);
    EXPECT_NE(list, nullptr);
    if (list == nullptr) return {};
    const auto* image = reinterpret_cast<const ModelData*>(model_.data());
    DWORD needed = 0, returned = 0;
    list(printer(), image, enum_kind::kTrayPaperNames, nullptr, &needed, &returned);
    std::vector<uint8_t> bytes(needed);
    EXPECT_EQ(list(printer(), image, enum_kind::kTrayPaperNames, bytes.data(), &needed, &returned), 0u);
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < returned; ++i) {
      TrayPaperNameRecord r;
      std::memcpy(&r, bytes.data() + i * sizeof r, sizeof r);
      names.emplace_back(r.name);
    }
    return names;
  }
  BOOL PrintQuery(short paper, short source) {
    WorkingDevmode dm{};
    dm.dm.dmSpecVersion = 0x401;
    dm.dm.dmSize = sizeof(DEVMODEW);
    dm.dm.dmDriverExtra = 1100;
    dm.dm.dmFields = DM_PAPERSIZE | DM_DEFAULTSOURCE;
    dm.dm.dmPaperSize = paper;
    dm.dm.dmDefaultSource = source;
    dm.dm.dmMediaType = 1;
    PrivateOf(&dm).SetSignature(modeldata::kPrivateSignature);
    WCHAR reason[256] = {};
    DEVQUERYPRINT_INFO info{sizeof info, 1, printer(), &dm.dm, reason, 256, 0};
    return GetProcAddressAs<UiDevQueryPrintExFn>(Ui(), kUiDevQueryPrintEx)(&info);
  }

  std::vector<uint8_t> model_;
};

TEST_F(TrayPaperPageTest, InstalledTraysAreListedAndTheirPapersStoredAtOk) {
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_TRAY_PAPER);
    ASSERT_NE(page, nullptr);
    const std::vector<std::u16string> rows = Rows(GetDlgItem(page, IDC_TP_LIST));
    ASSERT_EQ(rows.size(), 4u) << "Tray 1, Tray 2, the bypass tray and the installed Tray 3";
    for (const std::u16string& row : rows) EXPECT_NE(row.find(u"\t(Not Set)"), std::u16string::npos) << row.size();
    ChooseRow(page, 1);
    Choose(page, IDC_TP_PAPER, DMPAPER_A4);
    ChooseRow(page, 3);
    Choose(page, IDC_TP_PAPER, DMPAPER_LETTER);
    PressOk(sheet);
  });
  EXPECT_TRUE(Messages().empty());
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 4u) << "every listed tray has its entry";
  EXPECT_NE(std::find(stored.begin(), stored.end(), std::vector<int>{1, DMPAPER_A4, 0}), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), std::vector<int>{3, DMPAPER_LETTER, 0}), stored.end());
  EXPECT_EQ(TrayPaperNames(), (std::vector<std::u16string>{u"A4", u"Letter"}));
  EXPECT_TRUE(PrintQuery(DMPAPER_A4, 1));
  EXPECT_FALSE(PrintQuery(DMPAPER_LETTER, 1)) << "Tray 1 holds A4";
  const std::vector<uint8_t> metric = StoredValue(u"MetricCountry");
  EXPECT_EQ(metric.size(), 4u) << "stored with the sheet's OK";

  // Tray 3 taken out on the device options page leaves the tray page and
  // the stored assignments.
  RunDeviceSheet([](HWND sheet) {
    HWND options = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(options, nullptr);
    HWND trays = GetDlgItem(options, IDC_TRAY_COUNT);
    SendMessageW(trays, EM_SETSEL, 0, -1);
    ASSERT_TRUE(winplat_user_type(trays, u"2"));
    HWND page = ShowPage(sheet, IDD_TRAY_PAPER);
    EXPECT_EQ(Rows(GetDlgItem(page, IDC_TP_LIST)).size(), 3u);
    PressOk(sheet);
  });
  for (const auto& row : Stored()) EXPECT_NE(row[0], 3);
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(TrayPaperNames(), (std::vector<std::u16string>{u"A4"}));
}

TEST_F(TrayPaperPageTest, AnotherUsersPaperStaysAssignedUntilItsTrayIsChanged) {
  TrayAssignmentEntry other;
  other.fieldMask = kTrayAssignmentFields;
  other.trayId = 2;
  other.paperId = 470;
  std::vector<uint8_t> bytes(kTrayAssignmentSize);
  EncodeTrayAssignment(other, bytes.data());
  StoreValue(u"FormTrayEx", bytes);
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_TRAY_PAPER);
    ASSERT_NE(page, nullptr);
    bool shown = false;
    for (const std::u16string& row : Rows(GetDlgItem(page, IDC_TP_LIST))) {
      shown = shown || row.find(u"User Paper 470 of Another User") != std::u16string::npos;
    }
    EXPECT_TRUE(shown);
    ChooseRow(page, 2);
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_TP_PAPER)), DWORD_PTR{470});
    ChooseRow(page, 1);
    Choose(page, IDC_TP_PAPER, DMPAPER_A4);
    PressOk(sheet);
  });
  const auto stored = Stored();
  EXPECT_NE(std::find(stored.begin(), stored.end(), std::vector<int>{2, 470, 0}), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), std::vector<int>{1, DMPAPER_A4, 0}), stored.end());
}

TEST_F(TrayPaperPageTest, OpeningAndCancellingWritesNothing) {
  RunDeviceSheet([](HWND sheet) {
    ShowPage(sheet, IDD_TRAY_PAPER);
    ShowPage(sheet, IDD_DEVICE_OPTIONS);
  });
  EXPECT_TRUE(StoredValue(u"FormTrayEx").empty());
  EXPECT_TRUE(StoredValue(u"MetricCountry").empty());
}

}  // namespace
}  // namespace uicore::testing
