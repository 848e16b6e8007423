// The Button class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/icon_object.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

#include <algorithm>

namespace winplat::user {
namespace {

LRESULT button_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kButtonClass{
    {u"Button", 0x0080, button_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, 0, IDC_ARROW, 0}};

constexpr int kCheckSize = 13;

struct ButtonState : ControlBase {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool spaceDown = false;
  HANDLE image = nullptr;
  UINT imageKind = IMAGE_BITMAP;
};

UINT kind_of(DWORD style) { return style & BS_TYPEMASK; }

bool is_check(UINT kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool is_radio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
UINT max_check(UINT kind) { return (kind == BS_3STATE || kind == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED; }

UINT dialog_code(DWORD style) {
  switch (kind_of(style)) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

void set_check(HWND window, Window& w, ButtonState& state, UINT check) {
  UINT kind = kind_of(w.style);
  if (!is_check(kind) && !is_radio(kind)) return;
  state.check = std::min(check, max_check(kind));
  // A checked radio button is the group's tab stop, as on Windows.
  if (is_radio(kind)) {
    if (state.check != BST_UNCHECKED) {
      w.style |= WS_TABSTOP;
    } else {
      w.style &= ~WS_TABSTOP;
    }
  }
  InvalidateRect(window, nullptr, FALSE);
}

// What a completed click does: auto buttons change state, then BN_CLICKED.
void clicked(HWND window, Window& w, ButtonState& state) {
  switch (kind_of(w.style)) {
    case BS_AUTOCHECKBOX: set_check(window, w, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTO3STATE: set_check(window, w, state, (state.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      for (HWND other : group_of(window)) {
        if (other == window) continue;
        if ((send(other, WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0) send(other, BM_SETCHECK, BST_UNCHECKED);
      }
      set_check(window, w, state, BST_CHECKED);
      break;
    default: break;
  }
  notify_parent(window, BN_CLICKED);
}

UINT text_format(DWORD style, bool push) {
  UINT format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
  switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= push ? DT_CENTER : DT_LEFT; break;
  }
  switch (style & BS_VCENTER) {
    case BS_TOP: format |= DT_TOP; break;
    case BS_BOTTOM: format |= DT_BOTTOM; break;
    default: format |= (style & BS_MULTILINE) != 0 ? DT_TOP : DT_VCENTER; break;
  }
  return format;
}

// A picture of the button (BS_ICON / BS_BITMAP) centred in a rectangle.
bool draw_image(HDC dc, const ButtonState& state, DWORD style, const RECT& rect) {
  if (state.image == nullptr || (style & (BS_ICON | BS_BITMAP)) == 0) return false;
  if (state.imageKind == IMAGE_ICON) {
    SIZE size{32, 32};
    icon_size(static_cast<HICON>(state.image), size);
    DrawIconEx(dc, (rect.left + rect.right - size.cx) / 2, (rect.top + rect.bottom - size.cy) / 2,
               static_cast<HICON>(state.image), 0, 0, 0, nullptr, DI_NORMAL);
    return true;
  }
  BITMAP bitmap{};
  if (GetObjectW(state.image, sizeof(bitmap), &bitmap) == 0) return false;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, state.image);
  BitBlt(dc, (rect.left + rect.right - bitmap.bmWidth) / 2, (rect.top + rect.bottom - bitmap.bmHeight) / 2,
         bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  return true;
}

void paint_push(HDC dc, const Window& w, const ButtonState& state, RECT client, bool pushed, bool isDefault) {
  bool enabled = (w.style & WS_DISABLED) == 0;
  if (isDefault) {
    frame_color(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&client, -1, -1);
  }
  RECT face = client;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  RECT content = client;
  InflateRect(&content, -4, -3);
  if (pushed) OffsetRect(&content, 1, 1);
  if (!draw_image(dc, state, w.style, content)) {
    HGDIOBJ old = select_control_font(dc, state.font);
    draw_label(dc, w.text, content, text_format(w.style, true), enabled);
    SelectObject(dc, old);
  }
  if (state.focused) {
    RECT focus = client;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void paint_check(HDC dc, HWND window, const Window& w, const ButtonState& state, RECT client) {
  UINT kind = kind_of(w.style);
  bool enabled = (w.style & WS_DISABLED) == 0;
  HBRUSH brush = control_brush(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  if ((w.style & BS_PUSHLIKE) != 0) {
    paint_push(dc, w, state, client, state.check != BST_UNCHECKED || state.pushed, false);
    return;
  }
  bool leftText = (w.style & BS_LEFTTEXT) != 0;
  int top = (client.top + client.bottom - kCheckSize) / 2;
  RECT box = leftText ? RECT{client.right - kCheckSize, top, client.right, top + kCheckSize}
                      : RECT{client.left, top, client.left + kCheckSize, top + kCheckSize};
  UINT frame = is_radio(kind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (state.check != BST_UNCHECKED) frame |= DFCS_CHECKED;
  if (!enabled || state.check == BST_INDETERMINATE) frame |= DFCS_INACTIVE;
  if (state.pushed) frame |= DFCS_PUSHED;
  DrawFrameControl(dc, &box, DFC_BUTTON, frame);
  RECT text = leftText ? RECT{client.left, client.top, box.left - 4, client.bottom}
                       : RECT{box.right + 4, client.top, client.right, client.bottom};
  HGDIOBJ old = select_control_font(dc, state.font);
  if (!draw_image(dc, state, w.style, text)) {
    draw_label(dc, w.text, text, text_format(w.style, false), enabled, GetTextColor(dc));
    if (state.focused && !w.text.empty()) {
      RECT measured = text;
      DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &measured, text_format(w.style, false) | DT_CALCRECT);
      int height = measured.bottom - measured.top;
      RECT focus{measured.left - 1, (text.top + text.bottom - height) / 2 - 1, measured.right + 1,
                 (text.top + text.bottom + height) / 2 + 1};
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, old);
}

void paint_group(HDC dc, HWND window, const Window& w, const ButtonState& state, RECT client) {
  HBRUSH brush = control_brush(window, dc, WM_CTLCOLORSTATIC);
  HGDIOBJ old = select_control_font(dc, state.font);
  int height = font_height(state.font);
  RECT frame{client.left, client.top + height / 2, client.right, client.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!w.text.empty()) {
    RECT text{client.left + 8, client.top, client.right - 8, client.top + height};
    DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    RECT under{text.left - 2, client.top, text.right + 2, client.top + height};
    FillRect(dc, &under, brush);
    draw_label(dc, w.text, text, DT_SINGLELINE | DT_LEFT, (w.style & WS_DISABLED) == 0, GetTextColor(dc));
  }
  SelectObject(dc, old);
}

void paint(HWND window, Window& w, ButtonState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  UINT kind = kind_of(w.style);
  if (kind == BS_OWNERDRAW) {
    UINT itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     ((w.style & WS_DISABLED) != 0 ? ODS_DISABLED : 0);
    send_draw_item(window, ODT_BUTTON, 0, ODA_DRAWENTIRE, itemState, dc, client, 0);
  } else if (kind == BS_GROUPBOX) {
    paint_group(dc, window, w, state, client);
  } else if (is_check(kind) || is_radio(kind)) {
    paint_check(dc, window, w, state, client);
  } else {
    control_brush(window, dc, WM_CTLCOLORBTN);
    paint_push(dc, w, state, client, state.pushed, kind == BS_DEFPUSHBUTTON);
  }
  EndPaint(window, &ps);
}

LRESULT button_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) w->state = std::make_unique<ButtonState>();
  auto* state = w->state_as<ButtonState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (common_control_message(*state, window, message, wParam, lParam, result)) return result;
  UINT kind = kind_of(w->style);
  switch (message) {
    case WM_GETDLGCODE:
      return dialog_code(w->style);
    case BM_GETCHECK:
      return (is_check(kind) || is_radio(kind)) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
      set_check(window, *w, *state, static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      state->pushed = wParam != 0;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE:
      w->style = (w->style & 0xFFFF0000) | (static_cast<DWORD>(wParam) & 0xFFFF);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
      HANDLE old = state->imageKind == wParam ? state->image : nullptr;
      state->image = reinterpret_cast<HANDLE>(lParam);
      state->imageKind = static_cast<UINT>(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return state->imageKind == wParam ? reinterpret_cast<LRESULT>(state->image) : 0;
    case BM_CLICK:
      if ((w->style & WS_DISABLED) != 0 || (w->style & WS_VISIBLE) == 0) return 0;
      send(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      send(window, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      SetCapture(window);
      SetFocus(window);
      state->pushed = true;
      InvalidateRect(window, nullptr, FALSE);
      if (message == WM_LBUTTONDBLCLK && (kind == BS_OWNERDRAW || (w->style & BS_NOTIFY) != 0)) {
        notify_parent(window, BN_DOUBLECLICKED);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != window) return 0;
      bool wasPushed = state->pushed;
      state->pushed = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(window, &client);
      POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      InvalidateRect(window, nullptr, FALSE);
      if (wasPushed && PtInRect(&client, at)) clicked(window, *w, *state);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (state->pushed && !state->spaceDown) {
        state->pushed = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
        state->spaceDown = true;
        state->pushed = true;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && state->spaceDown) {
        state->spaceDown = false;
        state->pushed = false;
        clicked(window, *w, *state);
      }
      return 0;
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      if ((w->style & BS_NOTIFY) != 0) notify_parent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      state->spaceDown = false;
      if (state->pushed && GetCapture() == window) ReleaseCapture();
      state->pushed = false;
      InvalidateRect(window, nullptr, FALSE);
      if ((w->style & BS_NOTIFY) != 0) notify_parent(window, BN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
      DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case WM_NCHITTEST:
      return kind == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::user
