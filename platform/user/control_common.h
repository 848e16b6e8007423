// What the built-in controls share: their font, the colours their parent
// gives them (WM_CTLCOLOR*), and painting through WM_DRAWITEM.
#pragma once

#include "user/window_object.h"

#include <win/windows.h>

namespace winplat::user {

// State every built-in control keeps: the font of WM_SETFONT.
struct ControlBase : ControlState {
  HFONT font = nullptr;
  bool focused = false;
};

// Asks the parent for the control's colours; without an answer (or
// without a parent) the defaults of DefWindowProc are set on the DC.
HBRUSH control_brush(HWND control, HDC dc, UINT message);

// Sends WM_DRAWITEM for an owner-drawn control or item to its parent.
void send_draw_item(HWND control, UINT type, UINT item, UINT action, UINT state, HDC dc, const RECT& rect,
                    ULONG_PTR data);
// Sends WM_MEASUREITEM to the parent; the height it gives (or `fallback`).
UINT send_measure_item(HWND control, UINT type, UINT item, ULONG_PTR data, UINT fallback);

// The text height of a font (the system font for NULL).
int font_height(HFONT font);
// The width of a text in a font.
int text_width(HFONT font, const std::u16string& text);

// WM_SETFONT / WM_GETFONT / WM_SETFOCUS-flag handling common to controls;
// true when the message was one of them.
bool common_control_message(ControlBase& base, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result);

// The last messages of a control that paints all of its client itself:
// WM_ERASEBKGND leaves the background to the painting, WM_PAINT and
// WM_PRINTCLIENT call `paint()`, anything else goes to DefWindowProc.
template <typename Paint>
LRESULT paint_or_default(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Paint&& paint) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      paint();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace winplat::user
