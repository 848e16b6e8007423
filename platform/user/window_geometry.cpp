// Window and client rectangles, moving and sizing, coordinate mapping.
#include "user/message_send.h"
#include "user/window_object.h"
#include "user/window_state.h"

#include <win/windows.h>

using namespace winplat::user;

namespace {

RECT screen_rect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

RECT screen_rect_of(const Window& window) {
  POINT origin = window_origin(window);
  return RECT{origin.x, origin.y, origin.x + (window.rect.right - window.rect.left),
              origin.y + (window.rect.bottom - window.rect.top)};
}

// The deepest visible child under a screen point, from the top of the
// z-order down.
HWND deepest_at(const Window& window, POINT screen, bool enabledOnly) {
  for (HWND child : window.children) {
    WindowPtr c = window_of(child);
    if (!c || (c->style & WS_VISIBLE) == 0) continue;
    if (enabledOnly && (c->style & WS_DISABLED) != 0) continue;
    if (contains(screen_rect_of(*c), screen)) return deepest_at(*c, screen, enabledOnly);
  }
  return window.handle;
}

// A rectangle of a window into the caller's: the screen for the desktop,
// otherwise `of(window)`.
template <typename Of>
BOOL rect_of(HWND window, LPRECT rect, Of&& of) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (is_desktop(window)) {
    *rect = screen_rect();
    return TRUE;
  }
  WindowPtr w = checked_window(window);
  if (!w) return FALSE;
  *rect = of(*w);
  return TRUE;
}

// Moves a point by the screen position of a window's client area: +1 from
// client to screen coordinates, -1 back. The desktop's client area is the
// screen.
BOOL shift_by_client_origin(HWND window, LPPOINT point, int direction) {
  if (point == nullptr) return FALSE;
  if (is_desktop(window)) return TRUE;
  WindowPtr w = checked_window(window);
  if (!w) return FALSE;
  POINT origin = client_origin(*w);
  point->x += direction * origin.x;
  point->y += direction * origin.y;
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL GetWindowRect(HWND window, LPRECT rect) {
  return rect_of(window, rect, [](const Window& w) { return screen_rect_of(w); });
}

WINPLAT_API BOOL GetClientRect(HWND window, LPRECT rect) {
  return rect_of(window, rect, [](const Window& w) {
    RECT client = client_rect_in_window(w);
    return RECT{0, 0, client.right - client.left, client.bottom - client.top};
  });
}

WINPLAT_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The scroll bars are not part of this adjustment on Windows either.
  RECT insets = nonclient_insets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

WINPLAT_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowPtr w = checked_window(window);
  if (!w) return FALSE;
  WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
  if ((flags & SWP_NOMOVE) != 0) {
    position.x = w->rect.left;
    position.y = w->rect.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    position.cx = w->rect.right - w->rect.left;
    position.cy = w->rect.bottom - w->rect.top;
  }
  if ((flags & SWP_NOSENDCHANGING) == 0) {
    send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    if (!window_of(window)) return FALSE;
  }
  if (position.cx < 0) position.cx = 0;
  if (position.cy < 0) position.cy = 0;
  RECT old = w->rect;
  w->rect = RECT{position.x, position.y, position.x + position.cx, position.y + position.cy};
  if (w->rect.left == old.left && w->rect.top == old.top) position.flags |= SWP_NOMOVE;
  if (w->rect.right - w->rect.left == old.right - old.left && w->rect.bottom - w->rect.top == old.bottom - old.top) {
    position.flags |= SWP_NOSIZE;
  }
  if ((flags & SWP_NOZORDER) == 0) {
    if (WindowPtr parent = parent_of(*w)) {
      HWND after = insertAfter;
      if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) after = HWND_TOP;
      if (after != window) link_child(*parent, window, after);
    }
  }
  if ((flags & SWP_SHOWWINDOW) != 0) w->style |= WS_VISIBLE;
  if ((flags & SWP_HIDEWINDOW) != 0 && (w->style & WS_VISIBLE) != 0) {
    w->style &= ~WS_VISIBLE;
    move_focus_from(window, w->parent);
  }
  if ((flags & SWP_NOREDRAW) == 0) w->invalid = true;
  send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  return TRUE;
}

WINPLAT_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

WINPLAT_API BOOL ScreenToClient(HWND window, LPPOINT point) { return shift_by_client_origin(window, point, -1); }

WINPLAT_API BOOL ClientToScreen(HWND window, LPPOINT point) { return shift_by_client_origin(window, point, 1); }

WINPLAT_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT fromOrigin{}, toOrigin{};
  if (from != nullptr && !is_desktop(from)) {
    WindowPtr w = checked_window(from);
    if (!w) return 0;
    fromOrigin = client_origin(*w);
  }
  if (to != nullptr && !is_desktop(to)) {
    WindowPtr w = checked_window(to);
    if (!w) return 0;
    toOrigin = client_origin(*w);
  }
  LONG dx = fromOrigin.x - toOrigin.x;
  LONG dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

WINPLAT_API HWND WindowFromPoint(POINT point) {
  auto tops = top_level_windows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const WindowPtr& top = *it;
    if ((top->style & WS_VISIBLE) == 0) continue;
    if (contains(screen_rect_of(*top), point)) return deepest_at(*top, point, true);
  }
  return nullptr;
}

WINPLAT_API HWND ChildWindowFromPoint(HWND parent, POINT point) {
  WindowPtr w = checked_window(parent);
  if (!w) return nullptr;
  RECT client{};
  GetClientRect(parent, &client);
  if (!contains(client, point)) return nullptr;
  POINT screen = point;
  ClientToScreen(parent, &screen);
  for (HWND child : w->children) {
    WindowPtr c = window_of(child);
    if (c && (c->style & WS_VISIBLE) != 0 && contains(screen_rect_of(*c), screen)) return child;
  }
  return parent;
}
