// Message boxes in tests: the recorded boxes as C++ values, and a
// responder made from a lambda for the length of a scope.
//
//   winplat_queue_message_box_answer(IDYES);        // the next box says Yes
//   ScopedMessageBoxResponder answer([](const MessageBoxQuestion& q) {
//     return q.caption == u"Make Overlay" ? IDNO : 0;  // 0: default button
//   });
//   auto boxes = recorded_message_boxes();
#pragma once

#include <win/windows.h>
#include <win/winplat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winplat::testing {

struct RecordedMessageBox {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
  int answer;
  int result;
  bool ansi;
};

// The boxes still kept, oldest first.
inline std::vector<RecordedMessageBox> recorded_message_boxes() {
  std::vector<RecordedMessageBox> boxes;
  auto box = std::make_unique<WinplatMessageBox>();
  DWORD count = winplat_message_box_count();
  DWORD first = count > WINPLAT_MESSAGE_BOXES_KEPT ? count - WINPLAT_MESSAGE_BOXES_KEPT : 0;
  for (DWORD i = first; i < count; ++i) {
    if (!winplat_message_box_at(i, box.get())) continue;
    boxes.push_back(RecordedMessageBox{box->owner, box->text, box->caption, box->type, box->answer, box->result,
                                       box->ansi != FALSE});
  }
  return boxes;
}

struct MessageBoxQuestion {
  HWND owner;
  std::u16string_view text;
  std::u16string_view caption;
  UINT type;
};

// Sets the process's responder for its lifetime and removes it after.
class ScopedMessageBoxResponder {
 public:
  using Answer = std::function<int(const MessageBoxQuestion&)>;

  explicit ScopedMessageBoxResponder(Answer answer) : answer_(std::move(answer)) {
    winplat_set_message_box_responder(&ScopedMessageBoxResponder::respond, this);
  }
  ~ScopedMessageBoxResponder() { winplat_set_message_box_responder(nullptr, nullptr); }
  ScopedMessageBoxResponder(const ScopedMessageBoxResponder&) = delete;
  ScopedMessageBoxResponder& operator=(const ScopedMessageBoxResponder&) = delete;

 private:
  static int respond(void* context, HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
    auto* self = static_cast<ScopedMessageBoxResponder*>(context);
    return self->answer_(MessageBoxQuestion{owner, text, caption, type});
  }

  Answer answer_;
};

}  // namespace winplat::testing
