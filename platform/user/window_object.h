// The window objects behind HWNDs: their class, procedure, tree links,
// styles, text, extra bytes and rectangle, and the state that built-in
// classes (controls, dialogs) keep with them.
//
// Windows belong to the process's user-interface thread. The table of
// handles is locked; a Window's fields are not (only that thread touches
// them). A shared_ptr keeps a window object alive while a procedure of it
// runs, even if the window is destroyed meanwhile.
#pragma once

#include <win/windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winplat::user {

// Per-window state of a built-in class; each class derives its own.
struct ControlState {
  virtual ~ControlState() = default;
};

struct WindowClass {
  std::u16string name;  // as registered
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON smallIcon = nullptr;
  bool system = false;  // a class of the stand-in itself, never unregistered
  int windows = 0;      // live windows of the class
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::u16string text;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // owned top-level windows only
  std::vector<HWND> children;  // top of the z-order first
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  RECT rect{};  // in the parent's client coordinates (screen for top level)
  bool destroying = false;
  bool invalid = true;
  WORD templateId = 0;  // the dialog template it was made from, when known
  // The window's own scroll bars (WS_HSCROLL, WS_VSCROLL): SB_HORZ, SB_VERT.
  SCROLLINFO bars[2] = {{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0}, {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0}};
  std::map<std::u16string, HANDLE> props;
  std::unique_ptr<ControlState> state;  // built-in classes only

  // The built-in state of class T, or null.
  template <typename T>
  T* state_as() const {
    return dynamic_cast<T*>(state.get());
  }
};

using WindowPtr = std::shared_ptr<Window>;

// The window of a handle, or null (the desktop window included).
WindowPtr window_of(HWND handle);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowPtr checked_window(HWND handle);

// The desktop window: the screen, parent of no one in the table, but
// GetWindowRect, GetClientRect and GetDesktopWindow know it.
HWND desktop_handle();
bool is_desktop(HWND handle);

// A new handle for a window being made, entered in the table (and in the
// live-window set behind IsWindow).
HWND add_window_object(const WindowPtr& window);
void remove_window_object(HWND handle);

// Every window of the table (top-level ones and children), in creation
// order.
std::vector<WindowPtr> all_windows();
// The top-level windows, oldest first.
std::vector<WindowPtr> top_level_windows();

// The width of the frame on each side of a window of these styles, the
// caption and scroll bars included in top, right and bottom.
RECT nonclient_insets(DWORD style, DWORD exStyle);
RECT client_rect_in_window(const Window& window);  // relative to the window's corner
// The screen position of a window's corner and of its client area's corner.
POINT window_origin(const Window& window);
POINT client_origin(const Window& window);

// Tree helpers. The parent's Window of a child, or null.
WindowPtr parent_of(const Window& window);
// Links a child at the bottom of its parent's z-order (or before
// `insertAfter`'s successor, HWND_TOP / HWND_BOTTOM as SetWindowPos has
// them); unlinks it.
void link_child(Window& parent, HWND child, HWND insertAfter);
void unlink_child(Window& parent, HWND child);
// True when `ancestor` is `window` or above it.
bool is_ancestor(HWND ancestor, HWND window);
// The top-level window holding `window` (itself when top level).
HWND root_of(HWND window);
// The controls of the group `control` is in, in z-order: from the last
// sibling at or before it with WS_GROUP to the one before the next
// WS_GROUP. Only the control itself when it is no child; *at (when given)
// is its place in the group.
std::vector<HWND> group_of(HWND control, size_t* at = nullptr);

// Copies text into a caller's buffer of `size` characters with a
// terminator; the number copied.
int copy_text(const std::u16string& text, WCHAR* buffer, int size);

}  // namespace winplat::user
