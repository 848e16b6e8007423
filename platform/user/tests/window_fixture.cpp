#include "window_fixture.h"

#include <cstdlib>

namespace winplat::testing {
namespace {

MessageHook& hook() {
  static MessageHook instance;
  return instance;
}

LRESULT log_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  message_log().push_back(LoggedMessage{window, message, wParam, lParam});
  LRESULT answer = 0;
  if (hook() && hook()(window, message, wParam, lParam, answer)) return answer;
  return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK destroy_top(HWND window, LPARAM) {
  DestroyWindow(window);
  return TRUE;
}

}  // namespace

std::vector<LoggedMessage>& message_log() {
  static std::vector<LoggedMessage> log;
  return log;
}

std::vector<UINT> logged(HWND window, const std::vector<UINT>& only) {
  std::vector<UINT> out;
  for (const LoggedMessage& m : message_log()) {
    if (window != nullptr && m.window != window) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), m.message) == only.end()) continue;
    out.push_back(m.message);
  }
  return out;
}

std::vector<std::pair<WORD, WORD>> logged_commands(HWND window) {
  std::vector<std::pair<WORD, WORD>> out;
  for (const LoggedMessage& m : message_log()) {
    if (window != nullptr && m.window != window) continue;
    if (m.message == WM_COMMAND) out.emplace_back(HIWORD(m.wParam), LOWORD(m.wParam));
  }
  return out;
}

void set_message_hook(MessageHook h) { hook() = std::move(h); }

void WindowTest::SetUp() {
  MachineTest::SetUp();
  winplat_set_modal_responder(nullptr, nullptr);
  winplat_clear_modals();
  message_log().clear();
  set_message_hook(nullptr);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(WNDCLASSEXW);
  cls.lpfnWndProc = log_proc;
  cls.lpszClassName = kLogClass;
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassExW(&cls);
}

void WindowTest::TearDown() {
  // The hook may hold references into the finished test body.
  set_message_hook(nullptr);
  std::vector<HWND> tops;
  EnumChildWindows(nullptr, [](HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  for (HWND top : tops) {
    if (IsWindow(top)) destroy_top(top, 0);
  }
  set_message_hook(nullptr);
  winplat_set_modal_responder(nullptr, nullptr);
  winplat_clear_modals();
  MachineTest::TearDown();
}

HWND WindowTest::make_log_window(DWORD style, RECT rect) {
  HWND window = CreateWindowExW(0, kLogClass, u"Log", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

HWND WindowTest::make_child(HWND parent, LPCWSTR className, LPCWSTR text, DWORD style, int id, RECT rect) {
  HWND child = CreateWindowExW(0, className, text, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  EXPECT_NE(child, nullptr);
  return child;
}

ScopedModalResponder::ScopedModalResponder(Act act) : act_(std::move(act)) {
  winplat_set_modal_responder(&ScopedModalResponder::respond, this);
}

ScopedModalResponder::~ScopedModalResponder() { winplat_set_modal_responder(nullptr, nullptr); }

BOOL ScopedModalResponder::respond(void* context, const WinplatModal* modal) {
  return static_cast<ScopedModalResponder*>(context)->act_(*modal);
}

std::vector<WinplatModalRecord> recorded_modals() {
  std::vector<WinplatModalRecord> records;
  DWORD count = winplat_modal_count();
  for (DWORD i = 0; i < count; ++i) {
    WinplatModalRecord record{};
    if (winplat_modal_at(i, &record)) records.push_back(record);
  }
  return records;
}

void keep_picture(HWND window, const char* name) {
  const char* folder = std::getenv("WINPLAT_KEEP_PICTURES");
  if (folder == nullptr) return;
  std::string path = std::string(folder) + "/" + name + ".png";
  EXPECT_TRUE(winplat_render_window_png(window, path.c_str()));
}

std::u16string text_of(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

COLORREF pixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return color;
}

}  // namespace winplat::testing
