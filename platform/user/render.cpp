// Pictures of windows: each window of a tree painted through its own
// messages onto a copy of what lies under it, children over their parent.
#include "user/classic_look.h"
#include "user/dib_header.h"
#include "user/message_send.h"
#include "user/paint_target.h"
#include "user/png_file.h"
#include "user/window_object.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <algorithm>

namespace winplat::user {
namespace {

// Larger windows are drawn up to this size (templates may ask for more
// than any screen).
constexpr int kMaxSide = 4096;

// A 32 bpp top-down DIB section selected into its own memory DC.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info = top_down_32(width, height);
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_ == nullptr) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ != nullptr) old_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    if (dc_ != nullptr) {
      SelectObject(dc_, old_);
      DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool ok() const { return dc_ != nullptr; }
  HDC dc() const { return dc_; }
  // Hands the bitmap over to the caller (the DC lets it go).
  HBITMAP release() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    dc_ = nullptr;
    HBITMAP bitmap = bitmap_;
    bitmap_ = nullptr;
    return bitmap;
  }

 private:
  int width_;
  int height_;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

int clamp_side(LONG side) { return static_cast<int>(std::clamp<LONG>(side, 0, kMaxSide)); }

void paint_tree(const WindowPtr& window, HDC target, POINT at);

// A window's own scroll bars, beside its client area.
void draw_window_bars(HDC dc, const Window& window) {
  RECT client = client_rect_in_window(window);
  bool enabled = (window.style & WS_DISABLED) == 0;
  if ((window.style & WS_VSCROLL) != 0) {
    RECT bar{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    draw_scroll_bar(dc, bar, true, window.bars[SB_VERT], enabled);
  }
  if ((window.style & WS_HSCROLL) != 0) {
    RECT bar{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    draw_scroll_bar(dc, bar, false, window.bars[SB_HORZ], enabled);
  }
  if ((window.style & WS_VSCROLL) != 0 && (window.style & WS_HSCROLL) != 0) {
    RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    fill_sys_color(dc, corner, COLOR_BTNFACE);
  }
}

// The client area: WM_PAINT (whose BeginPaint sends WM_ERASEBKGND), then
// the visible children from the bottom of the z-order up.
void paint_client(const WindowPtr& window, HDC windowDC) {
  RECT client = client_rect_in_window(*window);
  int width = clamp_side(client.right - client.left);
  int height = clamp_side(client.bottom - client.top);
  if (width == 0 || height == 0) return;
  Surface surface(width, height);
  if (!surface.ok()) return;
  BitBlt(surface.dc(), 0, 0, width, height, windowDC, client.left, client.top, SRCCOPY);
  {
    PaintTarget target{surface.dc(), windowDC, true};
    ScopedPaintTarget scope(window->handle, &target);
    int saved = SaveDC(surface.dc());
    send(window->handle, WM_PAINT);
    RestoreDC(surface.dc(), saved);
  }
  std::vector<HWND> children = window->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    WindowPtr child = window_of(*it);
    if (!child || (child->style & WS_VISIBLE) == 0) continue;
    paint_tree(child, surface.dc(), POINT{child->rect.left, child->rect.top});
  }
  BitBlt(windowDC, client.left, client.top, width, height, surface.dc(), 0, 0, SRCCOPY);
}

void paint_tree(const WindowPtr& window, HDC target, POINT at) {
  int width = clamp_side(window->rect.right - window->rect.left);
  int height = clamp_side(window->rect.bottom - window->rect.top);
  if (width == 0 || height == 0) return;
  Surface surface(width, height);
  if (!surface.ok()) return;
  BitBlt(surface.dc(), 0, 0, width, height, target, at.x, at.y, SRCCOPY);
  RECT whole{0, 0, width, height};
  draw_nonclient(surface.dc(), whole, window->style, window->exStyle, window->text, true);
  draw_window_bars(surface.dc(), *window);
  paint_client(window, surface.dc());
  BitBlt(target, at.x, at.y, width, height, surface.dc(), 0, 0, SRCCOPY);
}

}  // namespace
}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API HBITMAP winplat_render_window(HWND window) {
  WindowPtr w = checked_window(window);
  if (!w) return nullptr;
  int width = clamp_side(w->rect.right - w->rect.left);
  int height = clamp_side(w->rect.bottom - w->rect.top);
  if (width == 0 || height == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Surface picture(width, height);
  if (!picture.ok()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  RECT whole{0, 0, width, height};
  fill_sys_color(picture.dc(), whole, COLOR_BTNFACE);
  paint_tree(w, picture.dc(), POINT{0, 0});
  return picture.release();
}

WINPLAT_API BOOL winplat_write_bitmap_png(HBITMAP bitmap, const char* hostPath) {
  BITMAP info{};
  if (bitmap == nullptr || hostPath == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 ||
      info.bmHeight <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BITMAPINFO header = top_down_32(info.bmWidth, info.bmHeight);
  std::vector<uint8_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight) * 4);
  HDC dc = CreateCompatibleDC(nullptr);
  int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (rows != info.bmHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD error = write_png(hostPath, pixels.data(), info.bmWidth, info.bmHeight, static_cast<size_t>(info.bmWidth) * 4);
  if (error != 0) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL winplat_render_window_png(HWND window, const char* hostPath) {
  if (hostPath == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HBITMAP picture = winplat_render_window(window);
  if (picture == nullptr) return FALSE;
  BOOL written = winplat_write_bitmap_png(picture, hostPath);
  DeleteObject(picture);
  return written;
}
