// The one path behind MessageBoxW and MessageBoxA.
#pragma once

#include <win/types.h>

namespace winplat::user {

// caption NULL means the default caption; text NULL an empty text. The
// exported edge's result and last error (see win/user.h).
int show_message_box(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type, bool ansi);

}  // namespace winplat::user
