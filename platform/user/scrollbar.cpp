// The ScrollBar class and the scroll-bar calls, for scroll bar controls
// (SB_CTL) and windows' own bars (SB_HORZ, SB_VERT).
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/windows.h>

#include <algorithm>

namespace winplat::user {
namespace {

LRESULT scrollbar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kScrollBarClass{
    {u"ScrollBar", 0x0084, scrollbar_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, 0, IDC_ARROW, 0}};

struct ScrollBarState : ControlBase {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  UINT disabledArrows = ESB_ENABLE_BOTH;
};

bool vertical(const Window& w) { return (w.style & SBS_VERT) != 0; }

// The highest position the range and page allow.
int max_position(const SCROLLINFO& info) {
  if (info.nPage == 0) return info.nMax;
  long top = static_cast<long>(info.nMax) - static_cast<long>(info.nPage) + 1;
  return static_cast<int>(std::max<long>(top, info.nMin));
}

// Applies the fields `set` names; the new position.
int apply(SCROLLINFO& info, const SCROLLINFO& set) {
  if ((set.fMask & SIF_RANGE) != 0) {
    info.nMin = set.nMin;
    info.nMax = set.nMax;
  }
  if ((set.fMask & SIF_PAGE) != 0) {
    long range = static_cast<long>(info.nMax) - info.nMin + 1;
    info.nPage = std::min<UINT>(set.nPage, static_cast<UINT>(std::max<long>(range, 0)));
  }
  if ((set.fMask & SIF_POS) != 0) info.nPos = set.nPos;
  info.nPos = std::clamp(info.nPos, info.nMin, std::max(info.nMin, max_position(info)));
  return info.nPos;
}

void copy_out(const SCROLLINFO& info, SCROLLINFO& out) {
  if ((out.fMask & SIF_RANGE) != 0) {
    out.nMin = info.nMin;
    out.nMax = info.nMax;
  }
  if ((out.fMask & SIF_PAGE) != 0) out.nPage = info.nPage;
  if ((out.fMask & SIF_POS) != 0) out.nPos = info.nPos;
  if ((out.fMask & SIF_TRACKPOS) != 0) out.nTrackPos = info.nTrackPos;
}

void scroll_parent(HWND window, const Window& w, WORD code, int position) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  send(parent, vertical(w) ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, static_cast<WORD>(position)),
       reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, Window& w, ScrollBarState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  control_brush(window, dc, WM_CTLCOLORSCROLLBAR);
  if ((w.style & SBS_SIZEBOX) != 0) {
    fill_sys_color(dc, client, COLOR_BTNFACE);
  } else {
    bool enabled = (w.style & WS_DISABLED) == 0 && state.disabledArrows != ESB_DISABLE_BOTH;
    draw_scroll_bar(dc, client, vertical(w), state.info, enabled);
  }
  EndPaint(window, &ps);
}

LRESULT scrollbar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) w->state = std::make_unique<ScrollBarState>();
  auto* state = w->state_as<ScrollBarState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (common_control_message(*state, window, message, wParam, lParam, result)) return result;
  SCROLLINFO& info = state->info;
  switch (message) {
    case SBM_SETPOS: {
      int old = info.nPos;
      SCROLLINFO set{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      apply(info, set);
      if (lParam != 0) InvalidateRect(window, nullptr, FALSE);
      return old;
    }
    case SBM_GETPOS:
      return info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = info.nPos;
      SCROLLINFO set{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      apply(info, set);
      InvalidateRect(window, nullptr, FALSE);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = info.nMin;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = info.nMax;
      return 0;
    case SBM_ENABLE_ARROWS:
      state->disabledArrows = static_cast<UINT>(wParam);
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case SBM_SETSCROLLINFO: {
      auto* set = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (set == nullptr) return info.nPos;
      int position = apply(info, *set);
      if (wParam != 0) InvalidateRect(window, nullptr, FALSE);
      return position;
    }
    case SBM_GETSCROLLINFO: {
      auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
      if (out == nullptr) return FALSE;
      copy_out(info, *out);
      return TRUE;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_LEFT: scroll_parent(window, *w, SB_LINEUP, 0); break;
        case VK_DOWN:
        case VK_RIGHT: scroll_parent(window, *w, SB_LINEDOWN, 0); break;
        case VK_PRIOR: scroll_parent(window, *w, SB_PAGEUP, 0); break;
        case VK_NEXT: scroll_parent(window, *w, SB_PAGEDOWN, 0); break;
        case VK_HOME: scroll_parent(window, *w, SB_TOP, 0); break;
        case VK_END: scroll_parent(window, *w, SB_BOTTOM, 0); break;
        default: return 0;
      }
      scroll_parent(window, *w, SB_ENDSCROLL, 0);
      return 0;
    case WM_LBUTTONDOWN: {
      // Which part was hit: the first arrow, the track before or after the
      // thumb, or the second arrow; the parent moves the bar.
      RECT client{};
      GetClientRect(window, &client);
      int at = vertical(*w) ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
      int length = vertical(*w) ? client.bottom : client.right;
      int arrow = vertical(*w) ? client.right : client.bottom;
      WORD code = at < arrow ? SB_LINEUP : at >= length - arrow ? SB_LINEDOWN : (at < length / 2 ? SB_PAGEUP : SB_PAGEDOWN);
      scroll_parent(window, *w, code, 0);
      scroll_parent(window, *w, SB_ENDSCROLL, 0);
      return 0;
    }
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

// The scroll information of a bar; null (with the error) when there is none.
SCROLLINFO* bar_info(HWND window, int bar) {
  WindowPtr w = checked_window(window);
  if (!w) return nullptr;
  if (bar == SB_CTL) {
    if (auto* state = w->state_as<ScrollBarState>()) return &state->info;
    SetLastError(ERROR_NO_SCROLLBARS);
    return nullptr;
  }
  if (bar == SB_HORZ || bar == SB_VERT) return &w->bars[bar];
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

}  // namespace
}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (info == nullptr || (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  SCROLLINFO* current = bar_info(window, bar);
  if (current == nullptr) return 0;
  int position = apply(*current, *info);
  if (redraw) InvalidateRect(window, nullptr, FALSE);
  return position;
}

WINPLAT_API BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL) return SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0 ? TRUE : FALSE;
  SCROLLINFO* current = bar_info(window, bar);
  if (current == nullptr) return FALSE;
  copy_out(*current, *info);
  return TRUE;
}

WINPLAT_API int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  SCROLLINFO* current = bar_info(window, bar);
  if (current == nullptr) return 0;
  int old = current->nPos;
  SCROLLINFO set{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(window, bar, &set, redraw);
  return old;
}

WINPLAT_API int GetScrollPos(HWND window, int bar) {
  SCROLLINFO* current = bar_info(window, bar);
  return current != nullptr ? current->nPos : 0;
}

WINPLAT_API BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  if (static_cast<long>(maximum) - minimum > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  if (bar_info(window, bar) == nullptr) return FALSE;
  SCROLLINFO set{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
  SetScrollInfo(window, bar, &set, redraw);
  return TRUE;
}

WINPLAT_API BOOL GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum) {
  SCROLLINFO* current = bar_info(window, bar);
  if (current == nullptr) return FALSE;
  if (minimum != nullptr) *minimum = current->nMin;
  if (maximum != nullptr) *maximum = current->nMax;
  return TRUE;
}

WINPLAT_API BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return SendMessageW(window, SBM_ENABLE_ARROWS, arrows, 0) != 0 ? TRUE : FALSE;
  return bar_info(window, static_cast<int>(bar)) != nullptr ? TRUE : FALSE;
}

WINPLAT_API BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  WindowPtr w = checked_window(window);
  if (!w) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD flags = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (show) {
    w->style |= flags;
  } else {
    w->style &= ~flags;
  }
  return TRUE;
}
