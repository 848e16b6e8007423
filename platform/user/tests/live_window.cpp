#include "message_box_fixture.h"
#include "user/window_table.h"

namespace winplat::testing {

LiveWindow::LiveWindow(uintptr_t value) : window_(reinterpret_cast<HWND>(value)) {
  EXPECT_TRUE(user::add_window(window_));
}

LiveWindow::~LiveWindow() { user::remove_window(window_); }

}  // namespace winplat::testing
