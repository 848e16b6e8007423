/*
 * Installs the sample model or a given one, runs the device sheet with a scripted user and reads
 * back what the sheet left in the printer's data. SetUp must come first, then Install, then any
 * number of RunDeviceSheet calls; options a test wants in place are stored before the run. Inside
 * the run the script moves through ShowPage, Choose and PressOk. The stored options pass through
 * one binary value, a plain row of entries of kStoredEntrySize bytes, which StoreOptions writes
 * and StoredOptions decodes.
 */
#include "device_sheet_fixture.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

namespace uicore::testing {

void DeviceSheetTest::SetUp() {
  SheetTest::SetUp();
  for (const char* file : {"K9PTDI32.DLL", "QVRXAC32.DLL", "QVRXWJ32.DLL"}) machine().install_driver_file(file);
}

void DeviceSheetTest::Install(const char16_t* port, const std::vector<uint8_t>& model) {
  InstallDriverSet(model.empty() ? SampleModelBytes("K9PT75C.DAT") : model, port);
}

void DeviceSheetTest::RunDeviceSheet(const std::function<void(HWND)>& user, uint32_t modeFlags) {
  SheetHarness sheet(Ui(), printer());
  SheetHarness::Options options;
  options.sheetType = kDeviceSheet;
  options.modeFlags = modeFlags;
  ASSERT_TRUE(sheet.Open(options));
  ASSERT_EQ(sheet.PageCount(), 2u) << "the tray paper page and the device options page";
  sheet.Run(user);
  // The messages are copied because the harness ends with this function. If an assertion above
  // fails, those of the previous run remain.
  messages_ = sheet.Messages();
}

HWND DeviceSheetTest::ShowPage(HWND sheet, WORD templateId) {
  // Pages are found by template, not by position, and the page found stays selected.
  for (int i = 0; i < 2; ++i) {
    SendMessageW(sheet, PSM_SETCURSEL, i, 0);
    HWND page = SheetHarness::CurrentPage(sheet);
    if (page != nullptr && winplat_dialog_template_id(page) == templateId) return page;
  }
  ADD_FAILURE() << "no page " << templateId;
  return nullptr;
}

void DeviceSheetTest::Choose(HWND page, int control, DWORD_PTR data) {
  HWND combo = GetDlgItem(page, control);
  const int index = SheetHarness::ItemWithData(combo, data);
  ASSERT_GE(index, 0) << "control " << control << " has no item " << data;
  ASSERT_TRUE(winplat_user_choose(combo, index, FALSE)) << "control " << control << ": " << GetLastError();
}

void DeviceSheetTest::PressOk(HWND sheet) { ASSERT_TRUE(winplat_user_click(GetDlgItem(sheet, IDOK))); }

std::vector<uint8_t> DeviceSheetTest::StoredValue(const char16_t* name) const {
  DWORD type = 0, needed = 0;
  // With no buffer, a value that holds data answers ERROR_MORE_DATA and its size; any other answer
  // counts as nothing stored.
  if (GetPrinterDataW(printer(), name, &type, nullptr, 0, &needed) != ERROR_MORE_DATA) return {};
  std::vector<uint8_t> bytes(needed);
  if (GetPrinterDataW(printer(), name, &type, bytes.data(), needed, &needed) != ERROR_SUCCESS) return {};
  bytes.resize(needed);
  return bytes;
}

std::map<std::pair<short, short>, uint32_t> DeviceSheetTest::StoredOptions() const {
  std::map<std::pair<short, short>, uint32_t> options;
  const std::vector<uint8_t> bytes = StoredValue(u"InstallOption");
  // An incomplete entry at the end is ignored, and of two entries with the same key the later one
  // wins.
  for (size_t at = 0; at + kStoredEntrySize <= bytes.size(); at += kStoredEntrySize) {
    const InstalledOptionEntry e = DecodeEntry(bytes.data() + at);
    options[{e.group, e.optionId}] = e.value;
  }
  return options;
}

void DeviceSheetTest::StoreValue(const char16_t* name, const std::vector<uint8_t>& bytes) const {
  ASSERT_EQ(SetPrinterDataW(printer(), name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
            static_cast<DWORD>(ERROR_SUCCESS));
}

void DeviceSheetTest::StoreOptions(const std::vector<InstalledOptionEntry>& entries) const {
  std::vector<uint8_t> bytes(entries.size() * kStoredEntrySize);
  for (size_t i = 0; i < entries.size(); ++i) EncodeEntry(entries[i], bytes.data() + i * kStoredEntrySize);
  StoreValue(u"InstallOption", bytes);
}

}  // namespace uicore::testing
