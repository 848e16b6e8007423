// Who answers message boxes in place of the user, and the record of the
// boxes shown in this process (read by tests through win/winplat.h).
#pragma once

#include <win/types.h>

#include <string>

namespace winplat::user {

struct MessageBoxShown {
  HWND owner;
  std::u16string text;
  std::u16string caption;  // "Error" already put in for a NULL caption
  UINT type;
  bool ansi;
};

// The oldest queued answer, else the responder's, else 0. The responder is
// called with no lock held.
int answer_message_box(const MessageBoxShown& box);

// Adds a box that was shown to the record; keeps the last
// WINPLAT_MESSAGE_BOXES_KEPT.
void record_message_box(MessageBoxShown box, int answer, int result);

}  // namespace winplat::user
