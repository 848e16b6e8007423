// Controls of a dialog by id, the tab and group order, dialog units.
#include "user/dialog_state.h"

#include "user/message_send.h"

#include "kernel/ansi_args.h"

#include <win/windows.h>

#include <algorithm>
#include <climits>
#include <string>

using namespace winplat;
using namespace winplat::user;

namespace {

bool usable(const Window& w) { return (w.style & WS_VISIBLE) != 0 && (w.style & WS_DISABLED) == 0; }

// The tab order of a dialog: its controls in z-order, the controls of
// WS_EX_CONTROLPARENT children (property pages) in their place.
void collect_tab_order(const Window& parent, std::vector<HWND>& out) {
  for (HWND child : parent.children) {
    WindowPtr c = window_of(child);
    if (!c || !usable(*c)) continue;
    if ((c->exStyle & WS_EX_CONTROLPARENT) != 0) {
      collect_tab_order(*c, out);
    } else if ((c->style & WS_TABSTOP) != 0) {
      out.push_back(child);
    }
  }
}

// Reads a decimal number the way GetDlgItemInt does: blanks around it,
// a sign only when signed, and the value inside the 32-bit range.
bool parse_int(const std::u16string& text, bool isSigned, UINT& value) {
  size_t at = 0;
  while (at < text.size() && text[at] == u' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
    if (!isSigned) return false;
    negative = text[at] == u'-';
    ++at;
  }
  size_t digits = 0;
  uint64_t number = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    number = number * 10 + static_cast<uint64_t>(text[at] - u'0');
    if (number > UINT_MAX) return false;
    ++at;
    ++digits;
  }
  while (at < text.size() && text[at] == u' ') ++at;
  if (digits == 0 || at != text.size()) return false;
  if (isSigned) {
    if (negative ? number > static_cast<uint64_t>(INT_MAX) + 1 : number > static_cast<uint64_t>(INT_MAX)) return false;
    auto signedValue = negative ? -static_cast<int64_t>(number) : static_cast<int64_t>(number);
    value = static_cast<UINT>(static_cast<INT>(signedValue));
  } else {
    value = static_cast<UINT>(number);
  }
  return true;
}

}  // namespace

WINPLAT_API HWND GetDlgItem(HWND dialog, int id) {
  WindowPtr w = checked_window(dialog);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    WindowPtr c = window_of(child);
    if (c && static_cast<int>(c->id) == id) return child;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

WINPLAT_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? send(control, message, wParam, lParam) : 0;
}

WINPLAT_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowTextW(control, text) : FALSE;
}

WINPLAT_API BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  ansi::Arg wide(text);
  return SetDlgItemTextW(dialog, id, wide.c_str());
}

WINPLAT_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
  if (text != nullptr && size > 0) text[0] = 0;
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? static_cast<UINT>(GetWindowTextW(control, text, size)) : 0;
}

WINPLAT_API UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  if (text != nullptr && size > 0) text[0] = 0;
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? static_cast<UINT>(GetWindowTextA(control, text, size)) : 0;
}

WINPLAT_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::string digits = isSigned ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
  std::u16string text(digits.begin(), digits.end());
  return SetDlgItemTextW(dialog, id, text.c_str());
}

WINPLAT_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  int length = GetWindowTextLengthW(control);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  UINT value = 0;
  if (!parse_int(text, isSigned != FALSE, value)) return 0;
  if (translated != nullptr) *translated = TRUE;
  return value;
}

WINPLAT_API BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return FALSE;
  send(control, BM_SETCHECK, check);
  return TRUE;
}

WINPLAT_API UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? static_cast<UINT>(send(control, BM_GETCHECK)) : 0;
}

WINPLAT_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  WindowPtr w = checked_window(dialog);
  if (!w) return FALSE;
  for (HWND child : w->children) {
    int id = GetDlgCtrlID(child);
    if (id < firstId || id > lastId) continue;
    send(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

WINPLAT_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  WindowPtr w = checked_window(dialog);
  if (!w) return nullptr;
  std::vector<HWND> order;
  collect_tab_order(*w, order);
  if (order.empty()) return control;
  auto self = std::find(order.begin(), order.end(), control);
  if (self == order.end()) return previous ? order.back() : order.front();
  if (previous) return self == order.begin() ? order.back() : *(self - 1);
  return self + 1 == order.end() ? order.front() : *(self + 1);
}

WINPLAT_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!checked_window(dialog)) return nullptr;
  size_t index = 0;
  const std::vector<HWND> group = group_of(control, &index);
  for (size_t step = 1; step < group.size(); ++step) {
    size_t at = previous ? (index + group.size() - step) % group.size() : (index + step) % group.size();
    WindowPtr candidate = window_of(group[at]);
    if (candidate && usable(*candidate)) return group[at];
  }
  return control;
}

WINPLAT_API BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogState* state = dialog_state(dialog);
  if (state == nullptr || rect == nullptr) {
    SetLastError(state == nullptr ? ERROR_WINDOW_NOT_DIALOG : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  rect->left = MulDiv(rect->left, state->baseUnits.cx, 4);
  rect->right = MulDiv(rect->right, state->baseUnits.cx, 4);
  rect->top = MulDiv(rect->top, state->baseUnits.cy, 8);
  rect->bottom = MulDiv(rect->bottom, state->baseUnits.cy, 8);
  return TRUE;
}

WINPLAT_API LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }
