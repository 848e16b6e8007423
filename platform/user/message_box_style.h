// What a message box style means: its buttons, in the order Windows shows
// them, and the button that ends the box when nobody chooses one.
#pragma once

#include <win/types.h>

#include <optional>

namespace winplat::user {

struct MessageBoxButtons {
  int ids[3];  // IDOK ... IDCONTINUE; the Help button is not among them
  int count;

  bool has(int id) const;
};

// The buttons of a style; nullopt for a buttons value Windows refuses
// (ERROR_INVALID_MSGBOX_STYLE).
std::optional<MessageBoxButtons> message_box_buttons(UINT type);

// The id of the default button. MB_DEFBUTTONn counts the Help button
// (MB_HELP) after the others; the Help button only asks for help and
// never ends a box, so when n names it, or names no button at all, the
// first button is the default.
int message_box_default(const MessageBoxButtons& buttons, UINT type);

}  // namespace winplat::user
