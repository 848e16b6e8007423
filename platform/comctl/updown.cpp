// The up-down control (msctls_updown32): a range, a position, a buddy
// window that can show the position, and UDN_DELTAPOS / WM_VSCROLL.
#include "user/classic_look.h"
#include "user/control_common.h"
#include "user/message_send.h"
#include "user/window_class.h"

#include <win/comctl.h>
#include <win/windows.h>

#include <algorithm>
#include <string>

namespace winplat::comctl {
namespace {

using namespace winplat::user;

LRESULT updown_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const SystemClassRegistrar kUpDownClass{{UPDOWN_CLASSW, 0, updown_proc, CS_HREDRAW | CS_VREDRAW, 0, IDC_ARROW, 0}};

// Buddies with UDS_ARROWKEYS are subclassed; these properties lead back.
constexpr char16_t kBuddyProc[] = u"winplat.updown.buddyproc";
constexpr char16_t kBuddyOwner[] = u"winplat.updown.owner";

struct UpDownState : ControlBase {
  int lower = 100;  // the minimum ... Windows starts with 100 ...
  int upper = 0;    // ... and 0 as maximum, so that up lowers the value
  int position = 0;
  int base = 10;
  HWND buddy = nullptr;
  std::vector<UDACCEL> accels{{0, 1}};
  int pressed = 0;  // +1 up arrow, -1 down arrow while the button is held
};

bool horizontal(const Window& w) { return (w.style & UDS_HORZ) != 0; }

std::u16string format_position(const Window& w, const UpDownState& state, int value) {
  if (state.base == 16) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04X", static_cast<unsigned>(value) & 0xFFFF);
    return std::u16string(text, text + std::char_traits<char>::length(text));
  }
  std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : static_cast<long>(value));
  std::u16string out;
  WCHAR separator[4] = {u',', 0};
  if ((w.style & UDS_NOTHOUSANDS) == 0) GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 4);
  for (size_t i = 0; i < digits.size(); ++i) {
    if ((w.style & UDS_NOTHOUSANDS) == 0 && i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out.push_back(static_cast<char16_t>(digits[i]));
  }
  return value < 0 ? u"-" + out : out;
}

// The buddy's text read back as a number (separators skipped); false
// when it is none.
bool parse_buddy(const UpDownState& state, int& value) {
  if (state.buddy == nullptr) return false;
  WCHAR text[64] = {};
  GetWindowTextW(state.buddy, text, 64);
  long number = 0;
  bool negative = false, digits = false;
  for (const WCHAR* c = text; *c != 0; ++c) {
    if (*c == u'-' && !digits && !negative) {
      negative = true;
    } else if (*c >= u'0' && *c <= u'9') {
      number = number * 10 + (*c - u'0');
      if (number > 0x7FFFFFFF) return false;
      digits = true;
    } else if (*c == u',' || *c == u'.' || *c == u' ' || *c == 0xA0) {
      continue;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  value = static_cast<int>(negative ? -number : number);
  return true;
}

int clamp_position(const UpDownState& state, int value) {
  return std::clamp(value, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
}

void show_in_buddy(HWND window, const Window& w, const UpDownState& state) {
  (void)window;
  if (state.buddy == nullptr || (w.style & UDS_SETBUDDYINT) == 0) return;
  std::u16string text = format_position(w, state, state.position);
  SetWindowTextW(state.buddy, text.c_str());
}

LRESULT buddy_proc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropW(buddy, kBuddyProc));
  auto owner = static_cast<HWND>(GetPropW(buddy, kBuddyOwner));
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && owner != nullptr && IsWindow(owner)) {
    send(owner, WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  if (message == WM_NCDESTROY && original != nullptr) {
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(buddy, kBuddyProc);
    RemovePropW(buddy, kBuddyOwner);
  }
  return original != nullptr ? CallWindowProcW(original, buddy, message, wParam, lParam) : 0;
}

void release_buddy(UpDownState& state) {
  if (state.buddy == nullptr || !IsWindow(state.buddy)) return;
  auto original = reinterpret_cast<WNDPROC>(GetPropW(state.buddy, kBuddyProc));
  if (original != nullptr) {
    SetWindowLongPtrW(state.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(state.buddy, kBuddyProc);
    RemovePropW(state.buddy, kBuddyOwner);
  }
}

// Takes a buddy: it is subclassed for the arrow keys, the control moves to
// its side (UDS_ALIGNRIGHT / UDS_ALIGNLEFT, narrowing it) and shows the
// position in it.
HWND set_buddy(HWND window, Window& w, UpDownState& state, HWND buddy) {
  HWND old = state.buddy;
  release_buddy(state);
  state.buddy = buddy != nullptr && IsWindow(buddy) ? buddy : nullptr;
  if (state.buddy == nullptr) return old;
  if ((w.style & UDS_ARROWKEYS) != 0) {
    LONG_PTR original = SetWindowLongPtrW(state.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddy_proc));
    SetPropW(state.buddy, kBuddyProc, reinterpret_cast<HANDLE>(original));
    SetPropW(state.buddy, kBuddyOwner, window);
  }
  if ((w.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0) {
    RECT buddyRect{};
    GetWindowRect(state.buddy, &buddyRect);
    HWND parent = GetParent(window);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddyRect), 2);
    int width = w.rect.right - w.rect.left;
    int buddyWidth = std::max<LONG>(0, buddyRect.right - buddyRect.left - width + 2);
    int height = buddyRect.bottom - buddyRect.top;
    if ((w.style & UDS_ALIGNRIGHT) != 0) {
      MoveWindow(state.buddy, buddyRect.left, buddyRect.top, buddyWidth, height, FALSE);
      MoveWindow(window, buddyRect.left + buddyWidth - 2, buddyRect.top, width, height, FALSE);
    } else {
      MoveWindow(window, buddyRect.left, buddyRect.top, width, height, FALSE);
      MoveWindow(state.buddy, buddyRect.left + width - 2, buddyRect.top, buddyWidth, height, FALSE);
    }
  }
  show_in_buddy(window, w, state);
  return old;
}

// One step of an arrow: UDN_DELTAPOS (which may refuse or change the
// step), the new position, and WM_VSCROLL / WM_HSCROLL to the parent.
void step(HWND window, Window& w, UpDownState& state, int direction) {
  int value = state.position;
  if ((w.style & UDS_SETBUDDYINT) != 0) parse_buddy(state, value);
  int increment = static_cast<int>(state.accels.empty() ? 1 : state.accels.front().nInc);
  int delta = (state.upper >= state.lower ? direction : -direction) * increment;
  NMUPDOWN notice{};
  notice.iPos = value;
  notice.iDelta = delta;
  if (notify_parent(window, UDN_DELTAPOS, &notice.hdr) != 0) return;
  int low = std::min(state.lower, state.upper);
  int high = std::max(state.lower, state.upper);
  long next = static_cast<long>(value) + notice.iDelta;
  if (next > high) next = (w.style & UDS_WRAP) != 0 ? low : high;
  if (next < low) next = (w.style & UDS_WRAP) != 0 ? high : low;
  state.position = static_cast<int>(next);
  show_in_buddy(window, w, state);
  InvalidateRect(window, nullptr, FALSE);
  HWND parent = GetParent(window);
  if (parent != nullptr) {
    send(parent, horizontal(w) ? WM_HSCROLL : WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(state.position)),
         reinterpret_cast<LPARAM>(window));
  }
}

void end_scroll(HWND window, const Window& w) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  send(parent, horizontal(w) ? WM_HSCROLL : WM_VSCROLL, MAKELONG(SB_ENDSCROLL, static_cast<WORD>(0)),
       reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, Window& w, UpDownState& state) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  UINT inactive = (w.style & WS_DISABLED) != 0 ? DFCS_INACTIVE : 0;
  if (horizontal(w)) {
    RECT left{0, 0, client.right / 2, client.bottom};
    RECT right{client.right / 2, 0, client.right, client.bottom};
    DrawFrameControl(dc, &left, DFC_SCROLL, DFCS_SCROLLLEFT | inactive | (state.pressed < 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &right, DFC_SCROLL, DFCS_SCROLLRIGHT | inactive | (state.pressed > 0 ? DFCS_PUSHED : 0));
  } else {
    RECT up{0, 0, client.right, client.bottom / 2};
    RECT down{0, client.bottom / 2, client.right, client.bottom};
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive | (state.pressed > 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (state.pressed < 0 ? DFCS_PUSHED : 0));
  }
  EndPaint(window, &ps);
}

LRESULT updown_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = window_of(window);
  if (!w) return 0;
  if (message == WM_NCCREATE) w->state = std::make_unique<UpDownState>();
  auto* state = w->state_as<UpDownState>();
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      if ((w->style & UDS_AUTOBUDDY) != 0) set_buddy(window, *w, *state, GetWindow(window, GW_HWNDPREV));
      return 0;
    case WM_DESTROY:
      release_buddy(*state);
      return 0;
    case UDM_SETRANGE:
      state->upper = static_cast<SHORT>(LOWORD(lParam));
      state->lower = static_cast<SHORT>(HIWORD(lParam));
      state->position = clamp_position(*state, state->position);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_SETRANGE32:
      state->lower = static_cast<int>(wParam);
      state->upper = static_cast<int>(lParam);
      state->position = clamp_position(*state, state->position);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = state->lower;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = state->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = state->position;
      int value = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam)) : static_cast<int>(lParam);
      state->position = clamp_position(*state, value);
      show_in_buddy(window, *w, *state);
      InvalidateRect(window, nullptr, FALSE);
      return message == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
      // A buddy that shows the position is read back; a text that is no
      // number in the range reports an error with the last position.
      bool error = false;
      if ((w->style & UDS_SETBUDDYINT) != 0 && state->buddy != nullptr) {
        int value = 0;
        if (parse_buddy(*state, value) && value == clamp_position(*state, value)) {
          state->position = value;
        } else {
          error = true;
        }
      }
      if (message == UDM_GETPOS32) {
        if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
        return state->position;
      }
      return MAKELONG(static_cast<WORD>(state->position), error ? 1 : 0);
    }
    case UDM_SETBUDDY:
      return reinterpret_cast<LRESULT>(set_buddy(window, *w, *state, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(state->buddy);
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      int old = state->base;
      state->base = static_cast<int>(wParam);
      show_in_buddy(window, *w, *state);
      return old;
    }
    case UDM_GETBASE:
      return state->base;
    case UDM_SETACCEL: {
      const auto* accels = reinterpret_cast<const UDACCEL*>(lParam);
      if (wParam == 0 || accels == nullptr) return FALSE;
      state->accels.assign(accels, accels + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lParam);
      size_t count = std::min(static_cast<size_t>(wParam), state->accels.size());
      for (size_t i = 0; out != nullptr && i < count; ++i) out[i] = state->accels[i];
      return static_cast<LRESULT>(state->accels.size());
    }
    case WM_LBUTTONDOWN: {
      RECT client{};
      GetClientRect(window, &client);
      auto x = static_cast<SHORT>(LOWORD(lParam));
      auto y = static_cast<SHORT>(HIWORD(lParam));
      // Up (or right) is the upper (or right) half.
      state->pressed = horizontal(*w) ? (x >= client.right / 2 ? 1 : -1) : (y < client.bottom / 2 ? 1 : -1);
      SetCapture(window);
      step(window, *w, *state, state->pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      if (state->pressed != 0) {
        state->pressed = 0;
        if (GetCapture() == window) ReleaseCapture();
        InvalidateRect(window, nullptr, FALSE);
        end_scroll(window, *w);
      }
      return 0;
    case WM_KEYDOWN:
      if ((w->style & UDS_ARROWKEYS) != 0 && (wParam == VK_UP || wParam == VK_DOWN)) {
        step(window, *w, *state, wParam == VK_UP ? 1 : -1);
        end_scroll(window, *w);
      }
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    default:
      return paint_or_default(window, message, wParam, lParam, [&] { paint(window, *w, *state); });
  }
}

}  // namespace
}  // namespace winplat::comctl
