// What the page tests do as the user: show a page of the sheet, choose,
// click, type and paste, and the printer's installed units as its set-up
// page would store them.
#pragma once

#include <win/windows.h>

#include <string>
#include <vector>

namespace uicore::testing {

// Shows the sheet's tab `index` (0: the paper page) and answers its page.
HWND ShowTab(HWND sheet, int index);
std::vector<DWORD_PTR> ComboItems(HWND combo);
// Chooses the item of a combo box that carries `data`.
void Choose(HWND page, int combo, DWORD_PTR data);
void Click(HWND window, int id);
// The edit's text replaced by what the user types.
void TypeInto(HWND window, int id, const char16_t* text);
void PasteInto(HWND window, int id, const std::u16string& text);
std::u16string TextOf(HWND window, int id);
void PressOk(HWND sheetOrDialog);

struct InstalledUnit {
  short group;
  short id;
  uint32_t value;
};
void StoreInstalledUnits(HANDLE printer, const std::vector<InstalledUnit>& units);

}  // namespace uicore::testing

namespace uicore::testing {

// The sample colour model's description with some of its text replaced
// (each `from` must be there), compiled.
struct TextChange {
  std::string from;
  std::string to;
};
std::vector<uint8_t> SampleVariant(const std::vector<TextChange>& changes);

}  // namespace uicore::testing
