#include "page_actions.h"

#include "installed_option_store.h"

#include <win/comctl.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace uicore::testing {

HWND ShowTab(HWND sheet, int index) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  EXPECT_TRUE(winplat_user_select_tab(tabs, index)) << "tab " << index;
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::vector<DWORD_PTR> ComboItems(HWND combo) {
  std::vector<DWORD_PTR> items;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, i, 0)));
  return items;
}

void Choose(HWND page, int combo, DWORD_PTR data) {
  const std::vector<DWORD_PTR> items = ComboItems(GetDlgItem(page, combo));
  const auto at = std::find(items.begin(), items.end(), data);
  ASSERT_NE(at, items.end()) << "combo " << combo << " has no item " << data;
  ASSERT_TRUE(winplat_user_choose(GetDlgItem(page, combo), static_cast<int>(at - items.begin()), FALSE))
      << GetLastError();
}

void Click(HWND window, int id) { ASSERT_TRUE(winplat_user_click(GetDlgItem(window, id))) << "control " << id; }

void TypeInto(HWND window, int id, const char16_t* text) {
  HWND edit = GetDlgItem(window, id);
  ASSERT_TRUE(winplat_user_focus(edit));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  ASSERT_TRUE(winplat_user_type(edit, text)) << "control " << id;
}

void PasteInto(HWND window, int id, const std::u16string& text) {
  HWND edit = GetDlgItem(window, id);
  ASSERT_TRUE(OpenClipboard(window));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  auto* chars = static_cast<WCHAR*>(GlobalLock(block));
  std::copy(text.begin(), text.end(), chars);
  chars[text.size()] = 0;
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  ASSERT_TRUE(winplat_user_focus(edit));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  ASSERT_TRUE(winplat_user_paste(edit));
}

std::u16string TextOf(HWND window, int id) {
  WCHAR text[256] = {};
  GetDlgItemTextW(window, id, text, 256);
  return text;
}

void PressOk(HWND sheetOrDialog) { ASSERT_TRUE(winplat_user_click(GetDlgItem(sheetOrDialog, IDOK))); }

void StoreInstalledUnits(HANDLE printer, const std::vector<InstalledUnit>& units) {
  std::vector<uint8_t> bytes(units.size() * kStoredEntrySize);
  for (size_t i = 0; i < units.size(); ++i) {
    InstalledOptionEntry e;
    e.group = units[i].group;
    e.optionId = units[i].id;
    e.value = units[i].value;
    e.configurable = 1;
    EncodeEntry(e, bytes.data() + i * kStoredEntrySize);
  }
  ASSERT_EQ(SetPrinterDataW(printer, u"InstallOption", REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())), 0u);
}

}  // namespace uicore::testing

#include "model_fixture.h"

#include <fstream>
#include <iterator>

namespace uicore::testing {

std::vector<uint8_t> SampleVariant(const std::vector<TextChange>& changes) {
  std::ifstream in(std::string(WINPLAT_SOURCE_DIR) + "/resources/models/k9pt75c.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(text.empty()) << "the sample's description is missing";
  for (const TextChange& change : changes) {
    const size_t at = text.find(change.from);
    EXPECT_NE(at, std::string::npos) << "the sample has no \"" << change.from << "\"";
    if (at != std::string::npos) text.replace(at, change.from.size(), change.to);
  }
  return CompiledModel(text);
}

}  // namespace uicore::testing
