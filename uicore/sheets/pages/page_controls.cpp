#include "page_controls.h"

namespace uicore {

void ShowControl(HWND parent, int id, bool show) {
  if (HWND control = ::GetDlgItem(parent, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void EnableControl(HWND parent, int id, bool enable) {
  if (HWND control = ::GetDlgItem(parent, id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

void OfferControl(HWND parent, int id, bool offered) {
  ShowControl(parent, id, offered);
  EnableControl(parent, id, offered);
}

CRect ControlRect(HWND parent, int id) {
  CRect place(0, 0, 0, 0);
  HWND control = ::GetDlgItem(parent, id);
  if (control == nullptr) return place;
  ::GetWindowRect(control, &place);
  POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
  ::ScreenToClient(parent, &corners[0]);
  ::ScreenToClient(parent, &corners[1]);
  return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void MoveControlTo(HWND parent, int id, int left, int top) {
  if (HWND control = ::GetDlgItem(parent, id)) {
    ::SetWindowPos(control, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MoveControlBy(HWND parent, int id, int dx, int dy) {
  const CRect place = ControlRect(parent, id);
  if (::GetDlgItem(parent, id) != nullptr) MoveControlTo(parent, id, place.left + dx, place.top + dy);
}

void CompactRows(HWND parent, std::span<const ControlRow> rows) {
  int shift = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& row = rows[i];
    if (row.controls.empty()) continue;
    if (!row.offered) {
      // Its height: down to the next row's first control, or its own
      // height when it is the last row.
      const CRect first = ControlRect(parent, row.controls.front());
      int height = first.Height();
      if (i + 1 < rows.size() && !rows[i + 1].controls.empty()) {
        height = ControlRect(parent, rows[i + 1].controls.front()).top - first.top;
      }
      for (int id : row.controls) OfferControl(parent, id, false);
      shift += height;
      continue;
    }
    for (int id : row.controls) {
      OfferControl(parent, id, true);
      if (shift != 0) MoveControlBy(parent, id, 0, -shift);
    }
  }
}

bool SelectItemByData(HWND combo, DWORD_PTR data, WhenAbsent absent) {
  if (combo == nullptr) return false;
  const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  const auto current = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
      if (current != i) ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return true;
    }
  }
  if (absent == WhenAbsent::kSelectNone) ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  if (absent == WhenAbsent::kSelectFirst) ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  return false;
}

bool SelectItemByData(CComboBox& combo, DWORD_PTR data, WhenAbsent absent) {
  return SelectItemByData(combo.m_hWnd, data, absent);
}

std::optional<DWORD_PTR> SelectedItemData(const CComboBox& combo) {
  const int index = combo.GetCurSel();
  if (index < 0) return std::nullopt;
  return combo.GetItemData(index);
}

void DisableAllChildren(HWND parent) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::EnableWindow(child, FALSE);
  }
}

}  // namespace uicore

namespace uicore {

HBRUSH ReadOnlyEditBrush(CDC* dc, CWnd* window, UINT kind) {
  if (kind != CTLCOLOR_EDIT && kind != CTLCOLOR_STATIC) return nullptr;
  if (window == nullptr || !window->IsWindowVisible()) return nullptr;
  WCHAR className[16] = {};
  ::GetClassNameW(window->m_hWnd, className, 16);
  if (lstrcmpiW(className, u"Edit") != 0) return nullptr;
  if (window->IsWindowEnabled() && (window->GetStyle() & ES_READONLY) == 0) return nullptr;
  dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace uicore
