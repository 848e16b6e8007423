#include "user/window_object.h"

#include "user/window_table.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace winplat::user {
namespace {

// Handles look like Windows' (small even numbers above 64K) and are never
// reused, so a stale handle names nothing.
constexpr uintptr_t kFirstHandle = 0x00010010;
constexpr uintptr_t kHandleStep = 4;
constexpr uintptr_t kDesktopHandle = 0x00010008;

struct Table {
  std::mutex lock;
  std::unordered_map<HWND, WindowPtr> windows;
  std::vector<HWND> order;  // creation order
  uintptr_t next = kFirstHandle;
};

// Never destroyed: windows may be looked at during static destruction.
Table& table() {
  static auto* instance = new Table;
  return *instance;
}

}  // namespace

WindowPtr window_of(HWND handle) {
  if (handle == nullptr) return nullptr;
  std::lock_guard guard(table().lock);
  auto found = table().windows.find(handle);
  return found == table().windows.end() ? nullptr : found->second;
}

WindowPtr checked_window(HWND handle) {
  WindowPtr window = window_of(handle);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

HWND desktop_handle() { return reinterpret_cast<HWND>(kDesktopHandle); }
bool is_desktop(HWND handle) { return handle == desktop_handle(); }

HWND add_window_object(const WindowPtr& window) {
  std::lock_guard guard(table().lock);
  HWND handle = reinterpret_cast<HWND>(table().next);
  table().next += kHandleStep;
  window->handle = handle;
  table().windows.emplace(handle, window);
  table().order.push_back(handle);
  add_window(handle);
  return handle;
}

void remove_window_object(HWND handle) {
  std::lock_guard guard(table().lock);
  table().windows.erase(handle);
  auto& order = table().order;
  order.erase(std::remove(order.begin(), order.end(), handle), order.end());
  remove_window(handle);
}

std::vector<WindowPtr> all_windows() {
  std::lock_guard guard(table().lock);
  std::vector<WindowPtr> windows;
  windows.reserve(table().order.size());
  for (HWND handle : table().order) windows.push_back(table().windows.at(handle));
  return windows;
}

std::vector<WindowPtr> top_level_windows() {
  std::vector<WindowPtr> windows = all_windows();
  std::erase_if(windows, [](const WindowPtr& w) { return w->parent != nullptr; });
  return windows;
}

RECT nonclient_insets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if ((style & WS_THICKFRAME) != 0) {
    frame = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if ((style & WS_BORDER) != 0) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) frame += GetSystemMetrics(SM_CXEDGE);
  if ((exStyle & WS_EX_STATICEDGE) != 0) frame += GetSystemMetrics(SM_CXBORDER);
  RECT insets{frame, frame, frame, frame};
  if ((style & WS_CAPTION) == WS_CAPTION) {
    insets.top += (exStyle & WS_EX_TOOLWINDOW) != 0 ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  }
  if ((style & WS_VSCROLL) != 0) insets.right += GetSystemMetrics(SM_CXVSCROLL);
  if ((style & WS_HSCROLL) != 0) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return insets;
}

RECT client_rect_in_window(const Window& window) {
  RECT insets = nonclient_insets(window.style, window.exStyle);
  LONG width = window.rect.right - window.rect.left;
  LONG height = window.rect.bottom - window.rect.top;
  RECT client{insets.left, insets.top, width - insets.right, height - insets.bottom};
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  return client;
}

POINT window_origin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  if (WindowPtr parent = parent_of(window)) {
    POINT parentClient = client_origin(*parent);
    origin.x += parentClient.x;
    origin.y += parentClient.y;
  }
  return origin;
}

POINT client_origin(const Window& window) {
  POINT origin = window_origin(window);
  RECT client = client_rect_in_window(window);
  return POINT{origin.x + client.left, origin.y + client.top};
}

WindowPtr parent_of(const Window& window) { return window_of(window.parent); }

std::vector<HWND> group_of(HWND control, size_t* at) {
  if (at != nullptr) *at = 0;
  WindowPtr c = window_of(control);
  WindowPtr parent = c ? parent_of(*c) : nullptr;
  if (!parent) return {control};
  const auto& siblings = parent->children;
  auto self = std::find(siblings.begin(), siblings.end(), control);
  if (self == siblings.end()) return {control};
  auto start = self;
  while (start != siblings.begin()) {
    WindowPtr s = window_of(*start);
    if (s && (s->style & WS_GROUP) != 0) break;
    --start;
  }
  auto end = self + 1;
  while (end != siblings.end()) {
    WindowPtr e = window_of(*end);
    if (e && (e->style & WS_GROUP) != 0) break;
    ++end;
  }
  if (at != nullptr) *at = static_cast<size_t>(self - start);
  return std::vector<HWND>(start, end);
}

void link_child(Window& parent, HWND child, HWND insertAfter) {
  auto& children = parent.children;
  children.erase(std::remove(children.begin(), children.end(), child), children.end());
  if (insertAfter == HWND_TOP) {
    children.insert(children.begin(), child);
    return;
  }
  auto after = std::find(children.begin(), children.end(), insertAfter);
  if (insertAfter == HWND_BOTTOM || after == children.end()) {
    children.push_back(child);
  } else {
    children.insert(after + 1, child);
  }
}

void unlink_child(Window& parent, HWND child) {
  auto& children = parent.children;
  children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

bool is_ancestor(HWND ancestor, HWND window) {
  for (WindowPtr w = window_of(window); w; w = parent_of(*w)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

HWND root_of(HWND window) {
  WindowPtr w = window_of(window);
  if (!w) return nullptr;
  while (WindowPtr parent = parent_of(*w)) w = parent;
  return w->handle;
}

int copy_text(const std::u16string& text, WCHAR* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, count);
  buffer[count] = 0;
  return static_cast<int>(count);
}

}  // namespace winplat::user
