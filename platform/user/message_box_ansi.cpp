// MessageBoxA: text and caption in the ANSI code page, shown as MessageBoxW
// shows them.
#include "kernel/ansi_args.h"
#include "user/message_box.h"

#include <win/windows.h>

WINPLAT_API int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  winplat::ansi::Arg wideText(text);
  winplat::ansi::Arg wideCaption(caption);
  return winplat::user::show_message_box(owner, wideText.c_str(), wideCaption.c_str(), type, true);
}
