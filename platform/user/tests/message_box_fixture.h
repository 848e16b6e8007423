// A machine with no responder, no queued answers and an empty record, and
// the same again afterwards: the message-box state is process-wide.
#pragma once

#include "testing/machine_fixture.h"
#include "testing/message_boxes.h"

#include <win/windows.h>
#include <win/winplat.h>

namespace winplat::testing {

constexpr DWORD kSentinelError = 0xDEADBEEF;

class MessageBoxTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    reset();
  }
  void TearDown() override {
    reset();
    MachineTest::TearDown();
  }

  static void reset() {
    winplat_set_message_box_responder(nullptr, nullptr);
    winplat_clear_message_boxes();
  }

  // The only box recorded since the test began.
  static RecordedMessageBox only_box() {
    auto boxes = recorded_message_boxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? RecordedMessageBox{} : boxes.front();
  }
};

// A window handle the window table knows for the life of the object.
class LiveWindow {
 public:
  explicit LiveWindow(uintptr_t value);
  ~LiveWindow();
  LiveWindow(const LiveWindow&) = delete;
  LiveWindow& operator=(const LiveWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

}  // namespace winplat::testing
