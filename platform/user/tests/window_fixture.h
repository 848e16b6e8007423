// A machine for window tests, with no responder and no records before and
// after each test, every top-level window destroyed afterwards, and a
// window class that logs the messages its windows get.
#pragma once

#include "testing/machine_fixture.h"

#include "resources/test_ids.h"

#include <win/comctl.h>
#include <win/windows.h>
#include <win/winplat.h>

#include <functional>
#include <string>
#include <vector>

namespace winplat::testing {

struct LoggedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The messages the logging class's windows got, oldest first.
std::vector<LoggedMessage>& message_log();
// The numbers only, of one window (NULL: all), of the kinds in `only`
// (empty: all).
std::vector<UINT> logged(HWND window = nullptr, const std::vector<UINT>& only = {});
// WM_COMMAND notices (code, id) and WM_NOTIFY codes the logging windows got.
std::vector<std::pair<WORD, WORD>> logged_commands(HWND window = nullptr);

// The logging class: "LogWindow", DefWindowProc behind the log. A
// per-test hook may answer a message instead (return true).
constexpr const char16_t* kLogClass = u"LogWindow";
using MessageHook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
void set_message_hook(MessageHook hook);

class WindowTest : public MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible top-level window of the logging class.
  HWND make_log_window(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT rect = {100, 100, 500, 400});
  // A child control of a class at a place of a parent.
  static HWND make_child(HWND parent, LPCWSTR className, LPCWSTR text, DWORD style, int id,
                         RECT rect = {10, 10, 110, 40});
};

// A modal responder made from a lambda for the length of a scope.
class ScopedModalResponder {
 public:
  using Act = std::function<BOOL(const WinplatModal&)>;
  explicit ScopedModalResponder(Act act);
  ~ScopedModalResponder();
  ScopedModalResponder(const ScopedModalResponder&) = delete;
  ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

 private:
  static BOOL respond(void* context, const WinplatModal* modal);
  Act act_;
};

std::vector<WinplatModalRecord> recorded_modals();

// Writes a picture of the window to $WINPLAT_KEEP_PICTURES/<name>.png when
// that variable is set (to look at what the tests drew).
void keep_picture(HWND window, const char* name);

// A window's text.
std::u16string text_of(HWND window);

// The colour of a pixel of a bitmap.
COLORREF pixel(HBITMAP bitmap, int x, int y);

}  // namespace winplat::testing
