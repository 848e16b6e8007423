// The ListBox class: single, multiple and extended selection, sorted and
// owner-drawn lists, tab stops, and the LBN_* notices.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/list_items.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

#include <algorithm>

namespace winplat::user {
namespace {

LRESULT listbox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kListBoxClass{
    {u"ListBox", 0x0083, listbox_proc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0}};

// Tab stops every 32 dialog units (8 average characters) by default.
constexpr int kDefaultTabStop = 32;
constexpr UINT kMaxItemHeight = 255;

struct ListBoxState : ControlBase {
  ListBoxState(bool hasStrings, bool sorted) : items(hasStrings, sorted) {}
  ListItems items;
  INT_PTR selection = -1;  // single-selection lists
  INT_PTR caret = 0;
  INT_PTR top = 0;
  UINT itemHeight = 16;
  std::vector<int> tabStops{kDefaultTabStop};
};

bool owner_drawn(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool variable(DWORD style) { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
bool multiple(DWORD style) { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool notifies(DWORD style) { return (style & LBS_NOTIFY) != 0; }

UINT height_of(const ListBoxState& state, const Window& w, size_t index) {
  return variable(w.style) ? state.items.at(index).height : state.itemHeight;
}

RECT item_rect(const ListBoxState& state, const Window& w, INT_PTR index) {
  RECT client{};
  GetClientRect(w.handle, &client);
  int y = 0;
  if (index >= state.top) {
    for (INT_PTR i = state.top; i < index && state.items.valid(i); ++i) y += static_cast<int>(height_of(state, w, static_cast<size_t>(i)));
  } else {
    for (INT_PTR i = index; i < state.top; ++i) y -= static_cast<int>(height_of(state, w, static_cast<size_t>(i)));
  }
  int height = state.items.valid(index) ? static_cast<int>(height_of(state, w, static_cast<size_t>(index)))
                                         : static_cast<int>(state.itemHeight);
  return RECT{0, y, client.right, y + height};
}

INT_PTR item_at(const ListBoxState& state, const Window& w, int y) {
  int top = 0;
  for (INT_PTR i = state.top; state.items.valid(i); ++i) {
    int height = static_cast<int>(height_of(state, w, static_cast<size_t>(i)));
    if (y >= top && y < top + height) return i;
    top += height;
  }
  return -1;
}

void update_bar(const ListBoxState& state, Window& w) {
  RECT client{};
  GetClientRect(w.handle, &client);
  LONG visible = state.itemHeight > 0 ? client.bottom / static_cast<LONG>(state.itemHeight) : 1;
  SCROLLINFO& bar = w.bars[SB_VERT];
  bar.nMin = 0;
  bar.nMax = state.items.size() > 0 ? static_cast<int>(state.items.size()) - 1 : 0;
  bar.nPage = static_cast<UINT>(std::max<LONG>(visible, 1));
  bar.nPos = static_cast<int>(state.top);
}

void delete_notice(HWND window, const Window& w, const ListItem& item, size_t index) {
  notify_item_deleted(window, ODT_LISTBOX, owner_drawn(w.style), item, index);
}

void selection_changed(HWND window, const Window& w) {
  InvalidateRect(window, nullptr, FALSE);
  if (notifies(w.style)) notify_parent(window, LBN_SELCHANGE);
}

LRESULT insert(HWND window, Window& w, ListBoxState& state, INT_PTR index, LPARAM value, bool sortedAdd) {
  ListItem item = state.items.item_from(value);
  INT_PTR at = sortedAdd ? static_cast<INT_PTR>(state.items.add(item)) : state.items.insert(index, item);
  if (at < 0) return LB_ERR;
  if (variable(w.style)) {
    state.items.at(static_cast<size_t>(at)).height =
        std::min(send_measure_item(window, ODT_LISTBOX, static_cast<UINT>(at), state.items.at(static_cast<size_t>(at)).data,
                                   state.itemHeight),
                 kMaxItemHeight);
  }
  if (state.selection >= at) ++state.selection;
  if (state.caret > at) ++state.caret;
  update_bar(state, w);
  InvalidateRect(window, nullptr, TRUE);
  return at;
}

LRESULT remove(HWND window, Window& w, ListBoxState& state, INT_PTR index) {
  if (!state.items.valid(index)) return LB_ERR;
  ListItem item = state.items.at(static_cast<size_t>(index));
  delete_notice(window, w, item, static_cast<size_t>(index));
  state.items.remove(static_cast<size_t>(index));
  if (state.selection == index) {
    state.selection = -1;
  } else if (state.selection > index) {
    --state.selection;
  }
  if (state.caret >= static_cast<INT_PTR>(state.items.size())) state.caret = std::max<INT_PTR>(0, state.caret - 1);
  if (state.top >= static_cast<INT_PTR>(state.items.size())) state.top = 0;
  update_bar(state, w);
  InvalidateRect(window, nullptr, TRUE);
  return static_cast<LRESULT>(state.items.size());
}

void clear(HWND window, Window& w, ListBoxState& state) {
  for (size_t i = 0; i < state.items.size(); ++i) delete_notice(window, w, state.items.at(i), i);
  state.items.clear();
  state.selection = -1;
  state.caret = 0;
  state.top = 0;
  update_bar(state, w);
  InvalidateRect(window, nullptr, TRUE);
}

bool is_selected(const ListBoxState& state, const Window& w, size_t index) {
  return multiple(w.style) ? state.items.at(index).selected : state.selection == static_cast<INT_PTR>(index);
}

// A click or key that makes an item the selection (or toggles it in a
// multiple-selection list).
void choose(HWND window, Window& w, ListBoxState& state, INT_PTR index, bool toggle) {
  if (!state.items.valid(index) || (w.style & LBS_NOSEL) != 0) return;
  state.caret = index;
  if (multiple(w.style)) {
    ListItem& item = state.items.at(static_cast<size_t>(index));
    if (toggle || (w.style & LBS_MULTIPLESEL) != 0) {
      item.selected = !item.selected;
    } else {
      for (size_t i = 0; i < state.items.size(); ++i) state.items.at(i).selected = static_cast<INT_PTR>(i) == index;
    }
    selection_changed(window, w);
    return;
  }
  if (state.selection == index) {
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  state.selection = index;
  selection_changed(window, w);
}

void key_down(HWND window, Window& w, ListBoxState& state, WPARAM key) {
  INT_PTR count = static_cast<INT_PTR>(state.items.size());
  if (count == 0) return;
  INT_PTR from = multiple(w.style) ? state.caret : (state.selection < 0 ? -1 : state.selection);
  RECT client{};
  GetClientRect(window, &client);
  INT_PTR page = std::max<INT_PTR>(1, state.itemHeight > 0 ? client.bottom / static_cast<LONG>(state.itemHeight) : 1);
  INT_PTR to = from;
  switch (key) {
    case VK_UP: to = from <= 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from < 0 ? 0 : std::min(count - 1, from + 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    case VK_PRIOR: to = std::max<INT_PTR>(0, from - page); break;
    case VK_NEXT: to = std::min(count - 1, std::max<INT_PTR>(0, from) + page); break;
    case VK_SPACE:
      if (multiple(w.style)) choose(window, w, state, state.caret, true);
      return;
    default: return;
  }
  if (multiple(w.style)) {
    state.caret = to;
    InvalidateRect(window, nullptr, FALSE);
    if ((w.style & LBS_EXTENDEDSEL) != 0) choose(window, w, state, to, false);
    return;
  }
  if (to != from) choose(window, w, state, to, false);
}

void paint(HWND window, Window& w, ListBoxState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, control_brush(window, dc, WM_CTLCOLORLISTBOX));
  bool enabled = (w.style & WS_DISABLED) == 0;
  HGDIOBJ oldFont = select_control_font(dc, state.font);
  COLORREF ink = GetTextColor(dc);
  for (INT_PTR i = state.top; state.items.valid(i); ++i) {
    RECT rect = item_rect(state, w, i);
    if (rect.top >= client.bottom) break;
    const ListItem& item = state.items.at(static_cast<size_t>(i));
    bool selected = is_selected(state, w, static_cast<size_t>(i));
    bool focused = state.focused && state.caret == i;
    if (owner_drawn(w.style)) {
      UINT itemState = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
      send_draw_item(window, ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, itemState, dc, rect, item.data);
      continue;
    }
    if (selected) fill_sys_color(dc, rect, COLOR_HIGHLIGHT);
    COLORREF color = !enabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink;
    RECT text{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, color);
    DRAWTEXTPARAMS tabs{sizeof(DRAWTEXTPARAMS), std::max(1, state.tabStops.front() / 4), 0, 0, 0};
    std::u16string shown = item.text;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if ((w.style & LBS_USETABSTOPS) != 0) format |= DT_EXPANDTABS | DT_TABSTOP;
    DrawTextExW(dc, shown.data(), static_cast<int>(shown.size()), &text, format, &tabs);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (focused) DrawFocusRect(dc, &rect);
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &ps);
}

LRESULT selection_message(HWND window, Window& w, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  auto index = static_cast<INT_PTR>(static_cast<int>(wParam));
  switch (message) {
    case LB_GETCURSEL:
      if (multiple(w.style)) return state.items.size() > 0 ? state.caret : LB_ERR;
      return state.selection >= 0 ? state.selection : LB_ERR;
    case LB_SETCURSEL:
      if (multiple(w.style)) return LB_ERR;
      state.selection = state.items.valid(index) ? index : -1;
      if (state.selection >= 0) state.caret = state.selection;
      InvalidateRect(window, nullptr, FALSE);
      // -1 clears the selection and still answers LB_ERR, as on Windows.
      return state.selection >= 0 ? state.selection : LB_ERR;
    case LB_SETSEL: {
      if (!multiple(w.style)) return LB_ERR;
      auto target = static_cast<INT_PTR>(static_cast<int>(lParam));
      if (target == -1) {
        for (size_t i = 0; i < state.items.size(); ++i) state.items.at(i).selected = wParam != 0;
      } else if (state.items.valid(target)) {
        state.items.at(static_cast<size_t>(target)).selected = wParam != 0;
        state.caret = target;
      } else {
        return LB_ERR;
      }
      InvalidateRect(window, nullptr, FALSE);
      return LB_OKAY;
    }
    case LB_GETSEL:
      if (!state.items.valid(index)) return LB_ERR;
      return is_selected(state, w, static_cast<size_t>(index)) ? 1 : 0;
    case LB_GETSELCOUNT: {
      if (!multiple(w.style)) return LB_ERR;
      LRESULT count = 0;
      for (size_t i = 0; i < state.items.size(); ++i) count += state.items.at(i).selected ? 1 : 0;
      return count;
    }
    case LB_GETSELITEMS: {
      if (!multiple(w.style)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      LRESULT count = 0;
      for (size_t i = 0; out != nullptr && i < state.items.size() && count < static_cast<LRESULT>(wParam); ++i) {
        if (state.items.at(i).selected) out[count++] = static_cast<int>(i);
      }
      return count;
    }
    case LB_SELECTSTRING: {
      INT_PTR found = state.items.find(index, lParam, false);
      if (found < 0) return LB_ERR;
      if (multiple(w.style)) {
        state.items.at(static_cast<size_t>(found)).selected = true;
        state.caret = found;
      } else {
        state.selection = found;
        state.caret = found;
      }
      InvalidateRect(window, nullptr, FALSE);
      return found;
    }
    case LB_SETCARETINDEX:
      if (!state.items.valid(index)) return LB_ERR;
      state.caret = index;
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return state.items.size() > 0 ? state.caret : 0;
    default:
      return LB_ERR;
  }
}

LRESULT listbox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) {
    bool hasStrings = !owner_drawn(w->style) || (w->style & LBS_HASSTRINGS) != 0;
    auto state = std::make_unique<ListBoxState>(hasStrings, (w->style & LBS_SORT) != 0);
    state->items.set_compare(owner_compare(window, ODT_LISTBOX));
    w->state = std::move(state);
  }
  auto* state = w->state_as<ListBoxState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  auto index = static_cast<INT_PTR>(static_cast<int>(wParam));
  switch (message) {
    case WM_CREATE:
      state->itemHeight = static_cast<UINT>(font_height(state->font));
      if ((w->style & LBS_OWNERDRAWFIXED) != 0) {
        state->itemHeight = std::min(send_measure_item(window, ODT_LISTBOX, 0, 0, state->itemHeight), kMaxItemHeight);
      }
      update_bar(*state, *w);
      return 0;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      if ((w->style & LBS_OWNERDRAWFIXED) == 0) state->itemHeight = static_cast<UINT>(font_height(state->font));
      update_bar(*state, *w);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_DESTROY:
      for (size_t i = 0; i < state->items.size(); ++i) delete_notice(window, *w, state->items.at(i), i);
      state->items.clear();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
      return insert(window, *w, *state, -1, lParam, true);
    case LB_INSERTSTRING:
      return insert(window, *w, *state, index, lParam, false);
    case LB_DELETESTRING:
      return remove(window, *w, *state, index);
    case LB_RESETCONTENT:
      clear(window, *w, *state);
      return 0;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(state->items.size());
    case LB_GETTEXT:
      return state->items.valid(index) ? copy_item_text(state->items, static_cast<size_t>(index), lParam) : LB_ERR;
    case LB_GETTEXTLEN:
      return state->items.valid(index) ? item_text_length(state->items, static_cast<size_t>(index)) : LB_ERR;
    case LB_GETITEMDATA:
      return state->items.valid(index) ? static_cast<LRESULT>(state->items.at(static_cast<size_t>(index)).data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!state->items.valid(index)) return LB_ERR;
      state->items.at(static_cast<size_t>(index)).data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      INT_PTR found = state->items.find(index, lParam, message == LB_FINDSTRINGEXACT);
      return found >= 0 ? found : LB_ERR;
    }
    case LB_GETCURSEL:
    case LB_SETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELECTSTRING:
    case LB_SETCARETINDEX:
    case LB_GETCARETINDEX:
      return selection_message(window, *w, *state, message, wParam, lParam);
    case LB_SETTABSTOPS: {
      if ((w->style & LBS_USETABSTOPS) == 0) return FALSE;
      const auto* stops = reinterpret_cast<const int*>(lParam);
      state->tabStops.clear();
      if (wParam == 0) {
        state->tabStops.push_back(kDefaultTabStop);
      } else if (wParam == 1 && stops != nullptr) {
        state->tabStops.push_back(stops[0]);
      } else {
        for (size_t i = 0; stops != nullptr && i < wParam; ++i) state->tabStops.push_back(stops[i]);
        if (state->tabStops.empty()) state->tabStops.push_back(kDefaultTabStop);
      }
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LB_GETTOPINDEX:
      return state->top;
    case LB_SETTOPINDEX:
      if (!state->items.valid(index) && index != 0) return LB_ERR;
      state->top = index;
      update_bar(*state, *w);
      InvalidateRect(window, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || (!state->items.valid(index) && !(index == 0 && state->items.size() == 0))) return LB_ERR;
      *rect = item_rect(*state, *w, index);
      return 1;
    }
    case LB_SETITEMHEIGHT: {
      auto height = static_cast<UINT>(LOWORD(lParam));
      if (height == 0 || height > kMaxItemHeight) return LB_ERR;
      if (variable(w->style)) {
        if (!state->items.valid(index)) return LB_ERR;
        state->items.at(static_cast<size_t>(index)).height = height;
      } else {
        state->itemHeight = height;
      }
      update_bar(*state, *w);
      InvalidateRect(window, nullptr, TRUE);
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (variable(w->style)) {
        return state->items.valid(index) ? static_cast<LRESULT>(state->items.at(static_cast<size_t>(index)).height) : LB_ERR;
      }
      return state->itemHeight;
    case LB_ITEMFROMPOINT: {
      INT_PTR found = item_at(*state, *w, static_cast<SHORT>(HIWORD(lParam)));
      // The high word tells that the point is outside the items.
      return found >= 0 ? found : MAKELONG(static_cast<WORD>(std::max<INT_PTR>(0, state->items.size() - 1)), 1);
    }
    case WM_LBUTTONDOWN: {
      SetFocus(window);
      INT_PTR found = item_at(*state, *w, static_cast<SHORT>(HIWORD(lParam)));
      bool toggle = (wParam & MK_CONTROL) != 0;
      if (found >= 0) choose(window, *w, *state, found, toggle);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (notifies(w->style)) notify_parent(window, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      key_down(window, *w, *state, wParam);
      return 0;
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, LBN_KILLFOCUS);
      return 0;
    case WM_SIZE:
      update_bar(*state, *w);
      return 0;
    case WM_VSCROLL: {
      INT_PTR top = state->top;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: top = std::max<INT_PTR>(0, top - 1); break;
        case SB_LINEDOWN: top = std::min<INT_PTR>(std::max<INT_PTR>(0, state->items.size() - 1), top + 1); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: top = HIWORD(wParam); break;
        case SB_TOP: top = 0; break;
        default: break;
      }
      state->top = std::clamp<INT_PTR>(top, 0, std::max<INT_PTR>(0, state->items.size() - 1));
      update_bar(*state, *w);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::user
