// The Static class: text, icons, bitmaps, rectangles and frames, etched
// lines, and owner-drawn statics.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/icon_object.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

namespace winplat::user {
namespace {

LRESULT static_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kStaticClass{
    {u"Static", 0x0082, static_proc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_ARROW, 0}};

struct StaticState : ControlBase {
  HANDLE image = nullptr;
  UINT imageKind = IMAGE_ICON;
};

UINT kind_of(DWORD style) { return style & SS_TYPEMASK; }

bool shows_text(UINT kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

SIZE image_size(HANDLE image, UINT imageKind) {
  SIZE size{};
  if (image == nullptr) return size;
  if (imageKind == IMAGE_BITMAP) {
    BITMAP bitmap{};
    if (GetObjectW(image, sizeof(bitmap), &bitmap) != 0) size = SIZE{bitmap.bmWidth, bitmap.bmHeight};
  } else {
    icon_size(static_cast<HICON>(image), size);
  }
  return size;
}

// An icon or bitmap static takes the size of its picture, unless it
// centres the picture (SS_CENTERIMAGE), as on Windows.
void fit_to_image(HWND window, const Window& w, const StaticState& state) {
  if ((w.style & SS_CENTERIMAGE) != 0 || state.image == nullptr) return;
  SIZE size = image_size(state.image, state.imageKind);
  if (size.cx <= 0 || size.cy <= 0) return;
  RECT insets = nonclient_insets(w.style, w.exStyle);
  SetWindowPos(window, nullptr, 0, 0, size.cx + insets.left + insets.right, size.cy + insets.top + insets.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HANDLE set_image(HWND window, Window& w, StaticState& state, HANDLE image, UINT imageKind) {
  HANDLE old = state.image;
  state.image = image;
  state.imageKind = imageKind == IMAGE_CURSOR ? IMAGE_ICON : imageKind;
  UINT kind = kind_of(w.style);
  if (kind == SS_ICON || kind == SS_BITMAP) fit_to_image(window, w, state);
  InvalidateRect(window, nullptr, TRUE);
  return old;
}

// The title of an icon or bitmap static names its picture: an ordinal
// ("\xFFFF" and the number, from a template) or a resource name.
void load_image_from_title(HWND window, Window& w, StaticState& state, const CREATESTRUCTW& create) {
  UINT kind = kind_of(w.style);
  if ((kind != SS_ICON && kind != SS_BITMAP) || create.lpszName == nullptr) return;
  LPCWSTR name = create.lpszName;
  if (!IS_INTRESOURCE(name) && name[0] == 0xFFFF) name = MAKEINTRESOURCEW(name[1]);
  if (!IS_INTRESOURCE(name) && name[0] == 0) return;
  HANDLE image = kind == SS_ICON ? static_cast<HANDLE>(LoadIconW(w.instance, name))
                                 : static_cast<HANDLE>(LoadBitmapW(w.instance, name));
  if (image == nullptr && kind == SS_ICON) image = LoadCursorW(w.instance, name);
  w.text.clear();
  if (image != nullptr) set_image(window, w, state, image, kind == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP);
}

UINT text_format(DWORD style) {
  UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
  switch (kind_of(style)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_EXPANDTABS; break;
    default: format |= DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
  }
  if ((style & SS_CENTERIMAGE) != 0 && (format & DT_WORDBREAK) == 0) format |= DT_VCENTER | DT_SINGLELINE;
  return format;
}

void paint_picture(HDC dc, const Window& w, const StaticState& state, const RECT& client) {
  if (state.image == nullptr) return;
  SIZE size = image_size(state.image, state.imageKind);
  int x = 0, y = 0;
  if ((w.style & SS_CENTERIMAGE) != 0) {
    x = (client.right - size.cx) / 2;
    y = (client.bottom - size.cy) / 2;
  }
  if (state.imageKind == IMAGE_BITMAP) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, state.image);
    BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  } else {
    DrawIconEx(dc, x, y, static_cast<HICON>(state.image), 0, 0, 0, nullptr, DI_NORMAL);
  }
}

void paint(HWND window, Window& w, StaticState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  UINT kind = kind_of(w.style);
  bool enabled = (w.style & WS_DISABLED) == 0;
  switch (kind) {
    case SS_OWNERDRAW:
      send_draw_item(window, ODT_STATIC, 0, ODA_DRAWENTIRE, enabled ? 0 : ODS_DISABLED, dc, client, 0);
      break;
    case SS_ICON:
    case SS_BITMAP:
      FillRect(dc, &client, control_brush(window, dc, WM_CTLCOLORSTATIC));
      paint_picture(dc, w, state, client);
      break;
    case SS_BLACKRECT: fill_sys_color(dc, client, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: fill_sys_color(dc, client, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: fill_sys_color(dc, client, COLOR_WINDOW); break;
    case SS_BLACKFRAME: frame_color(dc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: frame_color(dc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: frame_color(dc, client, GetSysColor(COLOR_WINDOW)); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT); break;
    default:
      if (shows_text(kind)) {
        FillRect(dc, &client, control_brush(window, dc, WM_CTLCOLORSTATIC));
        HGDIOBJ old = select_control_font(dc, state.font);
        draw_label(dc, w.text, client, text_format(w.style), enabled, GetTextColor(dc));
        SelectObject(dc, old);
      }
      break;
  }
  EndPaint(window, &ps);
}

LRESULT static_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) {
    w->state = std::make_unique<StaticState>();
    // A sunken static has the thin sunken edge of WS_EX_STATICEDGE.
    if ((w->style & SS_SUNKEN) != 0) w->exStyle |= WS_EX_STATICEDGE;
  }
  auto* state = w->state_as<StaticState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (message != WM_ENABLE && common_control_message(*state, window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      load_image_from_title(window, *w, *state, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return (w->style & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if ((w->style & SS_NOTIFY) != 0) notify_parent(window, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if ((w->style & SS_NOTIFY) != 0) notify_parent(window, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      if ((w->style & SS_NOTIFY) != 0) notify_parent(window, wParam != 0 ? STN_ENABLE : STN_DISABLE);
      return 0;
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(set_image(window, *w, *state, reinterpret_cast<HANDLE>(wParam), IMAGE_ICON));
    case STM_GETICON:
      return state->imageKind == IMAGE_ICON ? reinterpret_cast<LRESULT>(state->image) : 0;
    case STM_SETIMAGE:
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON && wParam != IMAGE_CURSOR) return 0;
      return reinterpret_cast<LRESULT>(set_image(window, *w, *state, reinterpret_cast<HANDLE>(lParam), static_cast<UINT>(wParam)));
    case STM_GETIMAGE: {
      UINT asked = wParam == IMAGE_CURSOR ? IMAGE_ICON : static_cast<UINT>(wParam);
      return state->imageKind == asked ? reinterpret_cast<LRESULT>(state->image) : 0;
    }
    case WM_SETTEXT: {
      DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::user
