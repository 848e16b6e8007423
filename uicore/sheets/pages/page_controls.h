// Small control operations the pages and dialogs of the finishing, job,
// graphics and font settings share: showing, enabling and moving controls
// by id, rows of controls that close up when some are not offered, and
// combo boxes filled from an option list by value.
#pragma once

#include "icon_combo_box.h"

#include <afxwin.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace uicore {

void ShowControl(HWND parent, int id, bool show);
void EnableControl(HWND parent, int id, bool enable);
// Shown and enabled, or hidden and disabled.
void OfferControl(HWND parent, int id, bool offered);
// The control's rectangle in its parent's client coordinates (empty when
// it is missing).
CRect ControlRect(HWND parent, int id);
void MoveControlTo(HWND parent, int id, int left, int top);
void MoveControlBy(HWND parent, int id, int dx, int dy);

// One row of a page: its controls (first control first) and whether the
// model offers it.
struct ControlRow {
  std::vector<int> controls;
  bool offered = true;
};
// Rows top-down: rows that are not offered are hidden and disabled, and
// every row below one moves up by the height it left (from its first
// control to the next row's first control).
void CompactRows(HWND parent, std::span<const ControlRow> rows);

// What a combo box shows when none of its items carries the value asked
// for: its selection as it was, no selection, or its first item.
enum class WhenAbsent { kKeepSelection, kSelectNone, kSelectFirst };
// Selects the first item of a combo box whose item data is `data`;
// whether one was found (when none was, `absent` says what is shown).
bool SelectItemByData(HWND combo, DWORD_PTR data, WhenAbsent absent = WhenAbsent::kKeepSelection);
bool SelectItemByData(CComboBox& combo, DWORD_PTR data, WhenAbsent absent = WhenAbsent::kKeepSelection);
// The selected item's data; nullopt when nothing is selected.
std::optional<DWORD_PTR> SelectedItemData(const CComboBox& combo);

// Disables every child of a dialog (a sheet without edit permission).
void DisableAllChildren(HWND parent);

}  // namespace uicore

namespace uicore {

// WM_CTLCOLOR of a page: a visible edit that is disabled or read-only
// paints on the button-face colour. NULL for every other control (the
// caller's default handling then applies).
HBRUSH ReadOnlyEditBrush(CDC* dc, CWnd* window, UINT kind);

}  // namespace uicore
