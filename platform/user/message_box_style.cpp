#include "user/message_box_style.h"

#include <win/windows.h>

#include <array>

namespace winplat::user {
namespace {

// Indexed by the MB_TYPEMASK value.
constexpr std::array<MessageBoxButtons, 7> kButtons = {{
    {{IDOK, 0, 0}, 1},                       // MB_OK
    {{IDOK, IDCANCEL, 0}, 2},                // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}, 3},       // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}, 3},            // MB_YESNOCANCEL
    {{IDYES, IDNO, 0}, 2},                   // MB_YESNO
    {{IDRETRY, IDCANCEL, 0}, 2},             // MB_RETRYCANCEL
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3}, // MB_CANCELTRYCONTINUE
}};

}  // namespace

bool MessageBoxButtons::has(int id) const {
  for (int i = 0; i < count; ++i) {
    if (ids[i] == id) return true;
  }
  return false;
}

std::optional<MessageBoxButtons> message_box_buttons(UINT type) {
  UINT kind = type & MB_TYPEMASK;
  if (kind >= kButtons.size()) return std::nullopt;
  return kButtons[kind];
}

int message_box_default(const MessageBoxButtons& buttons, UINT type) {
  int position = static_cast<int>((type & MB_DEFMASK) >> 8);
  return position < buttons.count ? buttons.ids[position] : buttons.ids[0];
}

}  // namespace winplat::user
