// The tab control (SysTabControl32): one row of tabs, the selected one
// raised, and TCN_SELCHANGING / TCN_SELCHANGE when the user picks one.
#include "comctl/tab_control.h"

#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/comctl.h>
#include <win/windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace winplat::comctl {
namespace {

using namespace winplat::user;

LRESULT tab_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kTabClass{
    {WC_TABCONTROLW, 0, tab_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, 0, IDC_ARROW, 0}};

constexpr int kTabPadding = 6;
constexpr int kMinTabWidth = 40;

struct Tab {
  std::u16string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState : ControlBase {
  std::vector<Tab> tabs;
  int selected = -1;
  int focusTab = -1;
};

int row_height(const TabState& state) { return font_height(state.font) + kTabPadding + 1; }

RECT tab_rect(const TabState& state, int index) {
  int x = 2;
  int height = row_height(state);
  for (int i = 0; i <= index && i < static_cast<int>(state.tabs.size()); ++i) {
    int width = std::max(kMinTabWidth, text_width(state.font, state.tabs[static_cast<size_t>(i)].text) + 2 * kTabPadding);
    if (i == index) return RECT{x, 2, x + width, 2 + height};
    x += width;
  }
  return RECT{x, 2, x, 2 + height};
}

int tab_at(const TabState& state, POINT point) {
  for (int i = 0; i < static_cast<int>(state.tabs.size()); ++i) {
    RECT rect = tab_rect(state, i);
    if (PtInRect(&rect, point)) return i;
  }
  return -1;
}

void fill_item(const Tab& tab, TCITEMW& item) {
  if ((item.mask & TCIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
    copy_text(tab.text, item.pszText, item.cchTextMax);
  }
  if ((item.mask & TCIF_IMAGE) != 0) item.iImage = tab.image;
  if ((item.mask & TCIF_PARAM) != 0) item.lParam = tab.param;
  if ((item.mask & TCIF_STATE) != 0) item.dwState = tab.state & item.dwStateMask;
}

void take_item(Tab& tab, const TCITEMW& item) {
  if ((item.mask & TCIF_TEXT) != 0) tab.text = item.pszText != nullptr ? std::u16string(item.pszText) : std::u16string();
  if ((item.mask & TCIF_IMAGE) != 0) tab.image = item.iImage;
  if ((item.mask & TCIF_PARAM) != 0) tab.param = item.lParam;
  if ((item.mask & TCIF_STATE) != 0) tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

// The user picks a tab: the parent may refuse the change.
void pick(HWND window, TabState& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.tabs.size()) || index == state.selected) return;
  NMHDR changing{};
  if (notify_parent(window, TCN_SELCHANGING, &changing) != 0) return;
  state.selected = index;
  state.focusTab = index;
  InvalidateRect(window, nullptr, FALSE);
  NMHDR change{};
  notify_parent(window, TCN_SELCHANGE, &change);
}

void paint(HWND window, Window& w, TabState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, control_brush(window, dc, WM_CTLCOLORDLG));
  int height = row_height(state);
  RECT display{0, height + 1, client.right, client.bottom};
  DrawEdge(dc, &display, EDGE_RAISED, BF_RECT | BF_SOFT);
  HGDIOBJ old = select_control_font(dc, state.font);
  bool enabled = (w.style & WS_DISABLED) == 0;
  for (int i = 0; i < static_cast<int>(state.tabs.size()); ++i) {
    RECT rect = tab_rect(state, i);
    bool selected = i == state.selected;
    if (selected) InflateRect(&rect, 2, 2);
    if (!selected) rect.top += 2;
    RECT face{rect.left, rect.top, rect.right, rect.bottom + (selected ? 1 : 0)};
    fill_sys_color(dc, face, COLOR_BTNFACE);
    RECT edge = face;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    RECT text = rect;
    if (selected) OffsetRect(&text, 0, -1);
    draw_label(dc, state.tabs[static_cast<size_t>(i)].text, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, enabled);
    if (selected && state.focused) {
      RECT focus = text;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, old);
  EndPaint(window, &ps);
}

LRESULT tab_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) w->state = std::make_unique<TabState>();
  auto* state = w->state_as<TabState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (common_control_message(*state, window, message, wParam, lParam, result)) return result;
  auto index = static_cast<int>(wParam);
  int count = static_cast<int>(state->tabs.size());
  switch (message) {
    case TCM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
      if (item == nullptr || index < 0) return -1;
      index = std::min(index, count);
      Tab tab;
      take_item(tab, *item);
      state->tabs.insert(state->tabs.begin() + index, tab);
      // The first tab is selected; a tab before the selected one shifts it.
      if (state->selected < 0) {
        state->selected = 0;
      } else if (index <= state->selected) {
        ++state->selected;
      }
      InvalidateRect(window, nullptr, TRUE);
      return index;
    }
    case TCM_DELETEITEM:
      if (index < 0 || index >= count) return FALSE;
      state->tabs.erase(state->tabs.begin() + index);
      if (state->selected == index) {
        state->selected = -1;
      } else if (state->selected > index) {
        --state->selected;
      }
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      state->tabs.clear();
      state->selected = -1;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_GETCURSEL:
      return state->selected;
    case TCM_SETCURSEL: {
      if (index < 0 || index >= count) return -1;
      int old = state->selected;
      state->selected = index;
      InvalidateRect(window, nullptr, FALSE);
      return old;
    }
    case TCM_GETCURFOCUS:
      return state->focusTab >= 0 ? state->focusTab : state->selected;
    case TCM_SETCURFOCUS:
      if (index >= 0 && index < count) state->focusTab = index;
      return 0;
    case TCM_GETITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      if (item == nullptr || index < 0 || index >= count) return FALSE;
      fill_item(state->tabs[static_cast<size_t>(index)], *item);
      return TRUE;
    }
    case TCM_SETITEMW: {
      const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
      if (item == nullptr || index < 0 || index >= count) return FALSE;
      take_item(state->tabs[static_cast<size_t>(index)], *item);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || index < 0 || index >= count) return FALSE;
      *rect = tab_rect(*state, index);
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect != nullptr) *rect = adjust_tab_rect(*rect, row_height(*state), wParam != 0);
      return 0;
    }
    case TCM_GETROWCOUNT:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      int hit = tab_at(*state, at);
      if (hit >= 0 && (w->style & TCS_FOCUSNEVER) == 0) SetFocus(window);
      pick(window, *state, hit);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) pick(window, *state, state->selected - 1);
      if (wParam == VK_RIGHT) pick(window, *state, state->selected + 1);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      state->focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      NMHDR notice{};
      notify_parent(window, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &notice);
      return 0;
    }
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace

RECT adjust_tab_rect(RECT rect, int rowHeight, bool larger) {
  // The display area lies inside the frame, below the row of tabs.
  RECT insets{4, rowHeight + 4, 4, 4};
  if (larger) {
    rect.left -= insets.left;
    rect.top -= insets.top;
    rect.right += insets.right;
    rect.bottom += insets.bottom;
  } else {
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right -= insets.right;
    rect.bottom -= insets.bottom;
  }
  return rect;
}

}  // namespace winplat::comctl
