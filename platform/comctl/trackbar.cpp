// The trackbar (msctls_trackbar32): a range, a position moved by keys,
// clicks and drags, and WM_HSCROLL / WM_VSCROLL to the parent.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/comctl.h>
#include <win/windows.h>

#include <algorithm>
#include <vector>

namespace winplat::comctl {
namespace {

using namespace winplat::user;

LRESULT trackbar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kTrackbarClass{{TRACKBAR_CLASSW, 0, trackbar_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, 0}};

constexpr int kThumbLength = 10;
constexpr int kChannelMargin = 8;

struct TrackbarState : ControlBase {
  LONG minimum = 0;
  LONG maximum = 100;
  LONG position = 0;
  LONG line = 1;
  LONG page = 20;
  LONG ticFrequency = 1;
  LONG selectionStart = 0;
  LONG selectionEnd = 0;
  std::vector<LONG> tics;
};

bool vertical(const Window& w) { return (w.style & TBS_VERT) != 0; }

LONG clamp(const TrackbarState& state, LONG value) { return std::clamp(value, state.minimum, std::max(state.minimum, state.maximum)); }

void tell(HWND window, const Window& w, WORD code, LONG position) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  bool withPosition = code == TB_THUMBPOSITION || code == TB_THUMBTRACK;
  send(parent, vertical(w) ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, static_cast<WORD>(withPosition ? position : 0)),
       reinterpret_cast<LPARAM>(window));
}

void move(HWND window, const Window& w, TrackbarState& state, LONG to, WORD code) {
  state.position = clamp(state, to);
  InvalidateRect(window, nullptr, FALSE);
  tell(window, w, code, state.position);
  tell(window, w, TB_ENDTRACK, state.position);
}

// Where a position lies along the channel, in pixels.
int offset_of(const Window& w, const TrackbarState& state, LONG position) {
  RECT client{};
  GetClientRect(w.handle, &client);
  int length = (vertical(w) ? client.bottom : client.right) - 2 * kChannelMargin;
  LONG range = state.maximum - state.minimum;
  if (range <= 0 || length <= 0) return kChannelMargin;
  return kChannelMargin + static_cast<int>(static_cast<long long>(position - state.minimum) * length / range);
}

void paint(HWND window, Window& w, TrackbarState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, control_brush(window, dc, WM_CTLCOLORSTATIC));
  bool vert = vertical(w);
  int across = vert ? client.right : client.bottom;
  int middle = across / 2 - 2;
  RECT channel = vert ? RECT{middle, kChannelMargin, middle + 4, client.bottom - kChannelMargin}
                      : RECT{kChannelMargin, middle, client.right - kChannelMargin, middle + 4};
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
  if ((w.style & TBS_NOTICKS) == 0 && state.ticFrequency > 0 && state.maximum > state.minimum) {
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    LONG count = (state.maximum - state.minimum) / state.ticFrequency;
    for (LONG i = 0; i <= count && i <= 1000; ++i) {
      int at = offset_of(w, state, state.minimum + i * state.ticFrequency);
      if (vert) {
        line_color(dc, across - 6, at, across - 2, at, ink);
      } else {
        line_color(dc, at, across - 6, at, across - 2, ink);
      }
    }
  }
  int at = offset_of(w, state, state.position);
  RECT thumb = vert ? RECT{middle - 6, at - kThumbLength / 2, middle + 10, at + kThumbLength / 2}
                    : RECT{at - kThumbLength / 2, middle - 6, at + kThumbLength / 2, middle + 10};
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  if (state.focused) {
    RECT focus = client;
    DrawFocusRect(dc, &focus);
  }
  EndPaint(window, &ps);
}

LRESULT trackbar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) w->state = std::make_unique<TrackbarState>();
  auto* state = w->state_as<TrackbarState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (common_control_message(*state, window, message, wParam, lParam, result)) return result;
  switch (message) {
    case TBM_GETPOS: return state->position;
    case TBM_GETRANGEMIN: return state->minimum;
    case TBM_GETRANGEMAX: return state->maximum;
    case TBM_SETPOS:
      state->position = clamp(*state, static_cast<LONG>(lParam));
      if (wParam != 0) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case TBM_SETRANGE:
      state->minimum = static_cast<SHORT>(LOWORD(lParam));
      state->maximum = static_cast<SHORT>(HIWORD(lParam));
      state->position = clamp(*state, state->position);
      return 0;
    case TBM_SETRANGEMIN:
      state->minimum = static_cast<LONG>(lParam);
      state->position = clamp(*state, state->position);
      return 0;
    case TBM_SETRANGEMAX:
      state->maximum = static_cast<LONG>(lParam);
      state->position = clamp(*state, state->position);
      return 0;
    case TBM_SETTICFREQ:
      state->ticFrequency = static_cast<LONG>(wParam);
      return 0;
    case TBM_SETTIC:
      if (lParam < state->minimum || lParam > state->maximum) return FALSE;
      state->tics.push_back(static_cast<LONG>(lParam));
      return TRUE;
    case TBM_CLEARTICS:
      state->tics.clear();
      return 0;
    case TBM_GETNUMTICS:
      if ((w->style & TBS_NOTICKS) != 0) return 0;
      if ((w->style & TBS_AUTOTICKS) != 0 && state->ticFrequency > 0) {
        return (state->maximum - state->minimum) / state->ticFrequency + 1;
      }
      return static_cast<LRESULT>(state->tics.size()) + 2;
    case TBM_GETTIC:
      return static_cast<size_t>(wParam) < state->tics.size() ? state->tics[wParam] : -1;
    case TBM_SETPAGESIZE: {
      LONG old = state->page;
      state->page = static_cast<LONG>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return state->page;
    case TBM_SETLINESIZE: {
      LONG old = state->line;
      state->line = static_cast<LONG>(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return state->line;
    case TBM_SETSEL:
      state->selectionStart = static_cast<SHORT>(LOWORD(lParam));
      state->selectionEnd = static_cast<SHORT>(HIWORD(lParam));
      return 0;
    case TBM_SETSELSTART: state->selectionStart = static_cast<LONG>(lParam); return 0;
    case TBM_SETSELEND: state->selectionEnd = static_cast<LONG>(lParam); return 0;
    case TBM_GETSELSTART: return state->selectionStart;
    case TBM_GETSELEND: return state->selectionEnd;
    case TBM_CLEARSEL: state->selectionStart = state->selectionEnd = 0; return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        case VK_UP: move(window, *w, *state, state->position - state->line, TB_LINEUP); break;
        case VK_RIGHT:
        case VK_DOWN: move(window, *w, *state, state->position + state->line, TB_LINEDOWN); break;
        case VK_PRIOR: move(window, *w, *state, state->position - state->page, TB_PAGEUP); break;
        case VK_NEXT: move(window, *w, *state, state->position + state->page, TB_PAGEDOWN); break;
        case VK_HOME: move(window, *w, *state, state->minimum, TB_TOP); break;
        case VK_END: move(window, *w, *state, state->maximum, TB_BOTTOM); break;
        default: break;
      }
      return 0;
    case WM_LBUTTONDOWN: {
      // A click beside the thumb moves it a page towards the click.
      SetFocus(window);
      int at = vertical(*w) ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
      int thumb = offset_of(*w, *state, state->position);
      if (at < thumb - kThumbLength / 2) {
        move(window, *w, *state, state->position - state->page, TB_PAGEUP);
      } else if (at > thumb + kThumbLength / 2) {
        move(window, *w, *state, state->position + state->page, TB_PAGEDOWN);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state->focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::comctl
