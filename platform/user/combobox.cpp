// The ComboBox class: drop-down lists, drop-downs with an edit field and
// simple combo boxes, sorted and owner-drawn, with the CBN_* notices.
//
// The drop-down list is never shown as a window: its state (dropped or
// not) is kept and reported, and a choice is made through the list's
// messages (see winplat_user_choose).
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/list_items.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

#include <algorithm>

namespace winplat::user {
namespace {

LRESULT combobox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kComboBoxClass{
    {u"ComboBox", 0x0085, combobox_proc, CS_DBLCLKS | CS_PARENTDC | CS_VREDRAW | CS_HREDRAW, 0, IDC_ARROW, 0}};

constexpr UINT kMaxItemHeight = 255;
constexpr int kEditId = 1001;
// The frame around the selection field: a sunken edge and a pixel inside.
constexpr int kFieldFrame = 3;

struct ComboState : ControlBase {
  ComboState(bool hasStrings, bool sorted) : items(hasStrings, sorted) {}
  ListItems items;
  INT_PTR selection = -1;
  INT_PTR top = 0;
  bool dropped = false;
  UINT itemHeight = 16;
  UINT fieldHeight = 18;
  int droppedHeight = 0;
  int droppedWidth = 0;
  bool extendedUI = false;
  HWND edit = nullptr;
};

UINT kind_of(DWORD style) { return style & 0x3; }
bool has_edit(DWORD style) { return kind_of(style) == CBS_DROPDOWN || kind_of(style) == CBS_SIMPLE; }
bool owner_drawn(DWORD style) { return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
bool variable(DWORD style) { return (style & CBS_OWNERDRAWVARIABLE) != 0; }

int button_width() { return GetSystemMetrics(SM_CXVSCROLL); }

// The selection field's rectangle inside the frame.
RECT field_rect(const Window& w, const ComboState& state) {
  RECT client{};
  GetClientRect(w.handle, &client);
  int right = client.right - kFieldFrame;
  if (kind_of(w.style) != CBS_SIMPLE) right -= button_width();
  return RECT{kFieldFrame, kFieldFrame, std::max<LONG>(kFieldFrame, right), kFieldFrame + static_cast<LONG>(state.fieldHeight)};
}

// Drop-down combo boxes are as tall as their field; the template's height
// is the height of the dropped list.
void fit_height(HWND window, const Window& w, const ComboState& state) {
  if (kind_of(w.style) == CBS_SIMPLE) return;
  int height = static_cast<int>(state.fieldHeight) + 2 * kFieldFrame;
  SetWindowPos(window, nullptr, 0, 0, w.rect.right - w.rect.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (state.edit != nullptr) {
    RECT field = field_rect(w, state);
    MoveWindow(state.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, FALSE);
  }
}

std::u16string selected_text(const ComboState& state) {
  if (!state.items.valid(state.selection) || !state.items.has_strings()) return {};
  return state.items.at(static_cast<size_t>(state.selection)).text;
}

void show_selection(HWND window, ComboState& state) {
  if (state.edit != nullptr) {
    std::u16string text = selected_text(state);
    SetWindowTextW(state.edit, text.c_str());
    send(state.edit, EM_SETSEL, 0, -1);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void delete_notice(HWND window, const Window& w, const ListItem& item, size_t index) {
  notify_item_deleted(window, ODT_COMBOBOX, owner_drawn(w.style), item, index);
}

LRESULT insert(HWND window, Window& w, ComboState& state, INT_PTR index, LPARAM value, bool sortedAdd) {
  ListItem item = state.items.item_from(value);
  INT_PTR at = sortedAdd ? static_cast<INT_PTR>(state.items.add(item)) : state.items.insert(index, item);
  if (at < 0) return CB_ERR;
  if (variable(w.style)) {
    state.items.at(static_cast<size_t>(at)).height = std::min(
        send_measure_item(window, ODT_COMBOBOX, static_cast<UINT>(at), state.items.at(static_cast<size_t>(at)).data,
                          state.itemHeight),
        kMaxItemHeight);
  }
  if (state.selection >= at) ++state.selection;
  InvalidateRect(window, nullptr, FALSE);
  return at;
}

void set_dropped(HWND window, ComboState& state, bool dropped) {
  if (dropped == state.dropped) return;
  if (dropped) {
    notify_parent(window, CBN_DROPDOWN);
    state.dropped = true;
  } else {
    state.dropped = false;
    notify_parent(window, CBN_CLOSEUP);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void move_selection(HWND window, ComboState& state, INT_PTR to) {
  to = std::clamp<INT_PTR>(to, 0, static_cast<INT_PTR>(state.items.size()) - 1);
  if (state.items.size() == 0 || to == state.selection) return;
  state.selection = to;
  show_selection(window, state);
  notify_parent(window, CBN_SELCHANGE);
}

void key_down(HWND window, Window& w, ComboState& state, WPARAM key) {
  bool alt = GetKeyState(VK_MENU) < 0;
  switch (key) {
    case VK_F4:
      set_dropped(window, state, !state.dropped);
      return;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        set_dropped(window, state, !state.dropped);
        return;
      }
      move_selection(window, state, state.selection < 0 ? 0 : state.selection + (key == VK_DOWN ? 1 : -1));
      return;
    case VK_HOME: move_selection(window, state, 0); return;
    case VK_END: move_selection(window, state, static_cast<INT_PTR>(state.items.size()) - 1); return;
    case VK_RETURN:
      if (state.dropped) {
        notify_parent(window, CBN_SELENDOK);
        set_dropped(window, state, false);
      }
      return;
    case VK_ESCAPE:
      if (state.dropped) {
        notify_parent(window, CBN_SELENDCANCEL);
        set_dropped(window, state, false);
      }
      return;
    default:
      (void)w;
      return;
  }
}

void paint_list(HDC dc, HWND window, const Window& w, const ComboState& state, RECT area) {
  bool enabled = (w.style & WS_DISABLED) == 0;
  FillRect(dc, &area, control_brush(window, dc, WM_CTLCOLORLISTBOX));
  int y = area.top;
  for (INT_PTR i = state.top; state.items.valid(i) && y < area.bottom; ++i) {
    const ListItem& item = state.items.at(static_cast<size_t>(i));
    int height = static_cast<int>(variable(w.style) ? item.height : state.itemHeight);
    RECT rect{area.left, y, area.right, y + height};
    bool selected = state.selection == i;
    if (owner_drawn(w.style)) {
      UINT itemState = (selected ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED);
      send_draw_item(window, ODT_COMBOBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, itemState, dc, rect, item.data);
    } else {
      if (selected) fill_sys_color(dc, rect, COLOR_HIGHLIGHT);
      RECT text{rect.left + 2, rect.top, rect.right, rect.bottom};
      draw_label(dc, item.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled,
                 selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    }
    y += height;
  }
}

void paint(HWND window, Window& w, ComboState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  bool enabled = (w.style & WS_DISABLED) == 0;
  HGDIOBJ oldFont = select_control_font(dc, state.font);
  RECT frame{client.left, client.top, client.right, client.top + static_cast<LONG>(state.fieldHeight) + 2 * kFieldFrame};
  if (kind_of(w.style) != CBS_SIMPLE) frame.bottom = client.bottom;
  HBRUSH brush = control_brush(window, dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  FillRect(dc, &frame, brush);
  RECT edge = frame;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT field = field_rect(w, state);
  if (kind_of(w.style) != CBS_SIMPLE) {
    RECT button{edge.right - button_width(), edge.top, edge.right, edge.bottom};
    DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (state.dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  }
  if (kind_of(w.style) == CBS_DROPDOWNLIST) {
    bool highlighted = state.focused && !state.dropped;
    if (owner_drawn(w.style)) {
      UINT itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
      ULONG_PTR data = state.items.valid(state.selection) ? state.items.at(static_cast<size_t>(state.selection)).data : 0;
      send_draw_item(window, ODT_COMBOBOX, state.items.valid(state.selection) ? static_cast<UINT>(state.selection) : static_cast<UINT>(-1),
                     ODA_DRAWENTIRE, itemState, dc, field, data);
    } else {
      if (highlighted) fill_sys_color(dc, field, COLOR_HIGHLIGHT);
      RECT text{field.left + 1, field.top, field.right, field.bottom};
      draw_label(dc, selected_text(state), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled,
                 highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
      if (highlighted) DrawFocusRect(dc, &field);
    }
  }
  if (kind_of(w.style) == CBS_SIMPLE) {
    RECT list{client.left, frame.bottom, client.right, client.bottom};
    RECT listEdge = list;
    DrawEdge(dc, &listEdge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    paint_list(dc, window, w, state, listEdge);
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &ps);
}

void create(HWND window, Window& w, ComboState& state) {
  state.droppedHeight = w.rect.bottom - w.rect.top;
  state.droppedWidth = w.rect.right - w.rect.left;
  int height = font_height(state.font);
  state.itemHeight = static_cast<UINT>(height);
  state.fieldHeight = static_cast<UINT>(height + 2);
  if (owner_drawn(w.style)) {
    state.fieldHeight = std::min(send_measure_item(window, ODT_COMBOBOX, static_cast<UINT>(-1), 0, state.fieldHeight), kMaxItemHeight);
    if (!variable(w.style)) {
      state.itemHeight = std::min(send_measure_item(window, ODT_COMBOBOX, 0, 0, state.itemHeight), kMaxItemHeight);
    }
  }
  if (has_edit(w.style)) {
    RECT field = field_rect(w, state);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_NOHIDESEL;
    if ((w.style & CBS_UPPERCASE) != 0) editStyle |= ES_UPPERCASE;
    if ((w.style & CBS_LOWERCASE) != 0) editStyle |= ES_LOWERCASE;
    state.edit = CreateWindowExW(0, u"Edit", nullptr, editStyle, field.left, field.top, field.right - field.left,
                                 field.bottom - field.top, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(kEditId)),
                                 w.instance, nullptr);
  }
  fit_height(window, w, state);
}

// The edit field's notices, passed on as the combo box's own.
void edit_notice(HWND window, ComboState& state, WORD code) {
  switch (code) {
    case EN_CHANGE: notify_parent(window, CBN_EDITCHANGE); break;
    case EN_UPDATE: notify_parent(window, CBN_EDITUPDATE); break;
    case EN_SETFOCUS:
      state.focused = true;
      notify_parent(window, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      state.focused = false;
      if (state.dropped) {
        notify_parent(window, CBN_SELENDCANCEL);
        set_dropped(window, state, false);
      }
      notify_parent(window, CBN_KILLFOCUS);
      break;
    default: break;
  }
}

LRESULT list_message(HWND window, Window& w, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  auto index = static_cast<INT_PTR>(static_cast<int>(wParam));
  switch (message) {
    case CB_ADDSTRING: return insert(window, w, state, -1, lParam, true);
    case CB_INSERTSTRING: return insert(window, w, state, index, lParam, false);
    case CB_DELETESTRING: {
      if (!state.items.valid(index)) return CB_ERR;
      delete_notice(window, w, state.items.at(static_cast<size_t>(index)), static_cast<size_t>(index));
      state.items.remove(static_cast<size_t>(index));
      if (state.selection == index) {
        state.selection = -1;
      } else if (state.selection > index) {
        --state.selection;
      }
      InvalidateRect(window, nullptr, FALSE);
      return static_cast<LRESULT>(state.items.size());
    }
    case CB_RESETCONTENT:
      for (size_t i = 0; i < state.items.size(); ++i) delete_notice(window, w, state.items.at(i), i);
      state.items.clear();
      state.selection = -1;
      state.top = 0;
      if (state.edit != nullptr) SetWindowTextW(state.edit, u"");
      InvalidateRect(window, nullptr, FALSE);
      return CB_OKAY;
    case CB_GETCOUNT: return static_cast<LRESULT>(state.items.size());
    case CB_GETCURSEL: return state.selection >= 0 ? state.selection : CB_ERR;
    case CB_SETCURSEL:
      state.selection = state.items.valid(index) ? index : -1;
      show_selection(window, state);
      return state.selection >= 0 ? state.selection : CB_ERR;
    case CB_GETLBTEXT:
      return state.items.valid(index) ? copy_item_text(state.items, static_cast<size_t>(index), lParam) : CB_ERR;
    case CB_GETLBTEXTLEN:
      return state.items.valid(index) ? item_text_length(state.items, static_cast<size_t>(index)) : CB_ERR;
    case CB_GETITEMDATA:
      return state.items.valid(index) ? static_cast<LRESULT>(state.items.at(static_cast<size_t>(index)).data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!state.items.valid(index)) return CB_ERR;
      state.items.at(static_cast<size_t>(index)).data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      INT_PTR found = state.items.find(index, lParam, message == CB_FINDSTRINGEXACT);
      return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
      INT_PTR found = state.items.find(index, lParam, false);
      if (found < 0) return CB_ERR;
      state.selection = found;
      show_selection(window, state);
      return found;
    }
    case CB_GETTOPINDEX: return state.top;
    case CB_SETTOPINDEX:
      if (!state.items.valid(index)) return CB_ERR;
      state.top = index;
      return CB_OKAY;
    default: return CB_ERR;
  }
}

LRESULT combobox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) {
    // The scroll-bar styles are the dropped list's, not the field's.
    w->style &= ~(WS_VSCROLL | WS_HSCROLL);
    bool hasStrings = !owner_drawn(w->style) || (w->style & CBS_HASSTRINGS) != 0;
    auto state = std::make_unique<ComboState>(hasStrings, (w->style & CBS_SORT) != 0);
    state->items.set_compare(owner_compare(window, ODT_COMBOBOX));
    w->state = std::move(state);
  }
  auto* state = w->state_as<ComboState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  auto index = static_cast<INT_PTR>(static_cast<int>(wParam));
  switch (message) {
    case WM_CREATE:
      create(window, *w, *state);
      return 0;
    case WM_DESTROY:
      for (size_t i = 0; i < state->items.size(); ++i) delete_notice(window, *w, state->items.at(i), i);
      state->items.clear();
      return 0;
    case WM_SETFONT: {
      state->font = reinterpret_cast<HFONT>(wParam);
      if (state->edit != nullptr) send(state->edit, WM_SETFONT, wParam, lParam);
      if (!owner_drawn(w->style)) {
        int height = font_height(state->font);
        state->itemHeight = static_cast<UINT>(height);
        state->fieldHeight = static_cast<UINT>(height + 2);
        fit_height(window, *w, *state);
      }
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
      if (state->edit != nullptr) EnableWindow(state->edit, wParam != 0 ? TRUE : FALSE);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: {
      UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto* key = reinterpret_cast<const MSG*>(lParam);
      if (state->dropped && key != nullptr && key->message == WM_KEYDOWN &&
          (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_SETTEXT: {
      if (state->edit != nullptr) return SetWindowTextW(state->edit, reinterpret_cast<LPCWSTR>(lParam));
      INT_PTR found = state->items.find(-1, lParam, true);
      if (found < 0) return CB_ERR;
      state->selection = found;
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (state->edit != nullptr) return send(state->edit, message, wParam, lParam);
      std::u16string text = selected_text(*state);
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      return copy_text(text, reinterpret_cast<WCHAR*>(lParam), static_cast<int>(wParam));
    }
    case CB_SHOWDROPDOWN:
      if (kind_of(w->style) != CBS_SIMPLE) set_dropped(window, *state, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state->dropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT: {
      auto height = static_cast<UINT>(lParam);
      if (height == 0 || height > kMaxItemHeight) return CB_ERR;
      if (index == -1) {
        state->fieldHeight = height;
        fit_height(window, *w, *state);
      } else if (variable(w->style)) {
        if (!state->items.valid(index)) return CB_ERR;
        state->items.at(static_cast<size_t>(index)).height = height;
      } else {
        state->itemHeight = height;
      }
      InvalidateRect(window, nullptr, TRUE);
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      if (index == -1) return state->fieldHeight;
      if (variable(w->style)) {
        return state->items.valid(index) ? static_cast<LRESULT>(state->items.at(static_cast<size_t>(index)).height) : CB_ERR;
      }
      return state->itemHeight;
    case CB_LIMITTEXT:
      if (state->edit == nullptr) return CB_ERR;
      send(state->edit, EM_LIMITTEXT, wParam);
      return TRUE;
    case CB_GETEDITSEL:
      return state->edit != nullptr ? send(state->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (state->edit == nullptr) return CB_ERR;
      send(state->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
           static_cast<LPARAM>(static_cast<SHORT>(HIWORD(lParam))));
      return TRUE;
    case CB_SETEXTENDEDUI:
      state->extendedUI = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return state->extendedUI ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return CB_ERR;
      GetWindowRect(window, rect);
      rect->bottom = rect->top + state->droppedHeight;
      return CB_OKAY;
    }
    case CB_GETDROPPEDWIDTH:
      return state->droppedWidth;
    case CB_SETDROPPEDWIDTH:
      state->droppedWidth = std::max(static_cast<int>(wParam), static_cast<int>(w->rect.right - w->rect.left));
      return state->droppedWidth;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_GETCOUNT:
    case CB_GETCURSEL:
    case CB_SETCURSEL:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case CB_GETTOPINDEX:
    case CB_SETTOPINDEX:
      return list_message(window, *w, *state, message, wParam, lParam);
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == state->edit && state->edit != nullptr) edit_notice(window, *state, HIWORD(wParam));
      return 0;
    case WM_SETFOCUS:
      if (state->edit != nullptr) {
        SetFocus(state->edit);
        return 0;
      }
      state->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (state->edit != nullptr) return 0;
      state->focused = false;
      if (state->dropped) {
        notify_parent(window, CBN_SELENDCANCEL);
        set_dropped(window, *state, false);
      }
      InvalidateRect(window, nullptr, FALSE);
      notify_parent(window, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (kind_of(w->style) != CBS_SIMPLE) set_dropped(window, *state, !state->dropped);
      return 0;
    case WM_KEYDOWN:
      key_down(window, *w, *state, wParam);
      return 0;
    case WM_CHAR: {
      // Typing into a drop-down list picks the next item with that letter.
      if (state->edit != nullptr || wParam < 0x20) return 0;
      char16_t typed[2] = {static_cast<char16_t>(wParam), 0};
      INT_PTR found = state->items.find(state->selection, reinterpret_cast<LPARAM>(typed), false);
      if (found >= 0) move_selection(window, *state, found);
      return 0;
    }
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::user
