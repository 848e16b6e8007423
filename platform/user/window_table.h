// The live windows of this process. The window objects themselves belong
// to the code that makes windows; it adds each handle here when the
// window is made and removes it when the window is destroyed, so that
// IsWindow and the owner checks of other calls know it.
#pragma once

#include <win/types.h>

namespace winplat::user {

// False for NULL and for a handle already live.
bool add_window(HWND window);
// False when the handle was not live.
bool remove_window(HWND window);
bool is_window(HWND window);

}  // namespace winplat::user
