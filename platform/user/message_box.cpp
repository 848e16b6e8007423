#include "user/message_box.h"

#include "kernel/text.h"
#include "user/message_box_record.h"
#include "user/message_box_style.h"
#include "user/window_table.h"

#include <win/windows.h>

namespace winplat::user {
namespace {

// Windows' title for a box whose caller gave none.
constexpr char16_t kDefaultCaption[] = u"Error";

// 0 when the box may be shown, else the error Windows reports.
DWORD check_owner(HWND owner, UINT type) {
  if (owner == nullptr) return 0;
  // A service notification goes to the interactive desktop, where the
  // caller's window is not; Windows wants no owner for it.
  if ((type & MB_SERVICE_NOTIFICATION) != 0) return ERROR_INVALID_PARAMETER;
  return is_window(owner) ? 0 : ERROR_INVALID_WINDOW_HANDLE;
}

}  // namespace

int show_message_box(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type, bool ansi) {
  auto buttons = message_box_buttons(type);
  DWORD error = buttons ? check_owner(owner, type) : ERROR_INVALID_MSGBOX_STYLE;
  if (error != 0) {
    SetLastError(error);
    return 0;
  }
  MessageBoxShown box{owner, std::u16string(text::wview(text)),
                      std::u16string(caption != nullptr ? text::wview(caption) : kDefaultCaption), type, ansi};
  int answer = answer_message_box(box);
  int result = buttons->has(answer) ? answer : message_box_default(*buttons, type);
  record_message_box(std::move(box), answer, result);
  return result;
}

}  // namespace winplat::user

WINPLAT_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return winplat::user::show_message_box(owner, text, caption, type, false);
}
