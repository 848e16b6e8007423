// The machine's standard folders as Windows paths, by the OS version and
// user of machine.ini. The file functions (GetWindowsDirectory,
// GetTempPath) and the shell folder functions answer from here.
#pragma once

#include <string>

namespace winplat::folders {

// "C:\WINDOWS" on version 5, "C:\Windows" from version 6 on.
std::u16string windows();
// The Windows folder's "system32".
std::u16string system();
// The user's profile: "C:\Documents and Settings\<user>" on version 5,
// "C:\Users\<user>" from version 6 on.
std::u16string user_profile();
// The profile shared by all users: "C:\Documents and Settings\All Users"
// on version 5, "C:\ProgramData" from version 6 on.
std::u16string common_profile();
// The user's temporary folder (without a trailing backslash):
// "...\Local Settings\Temp" on version 5, "...\AppData\Local\Temp" from 6.
std::u16string user_temp();
// Whether the machine runs version 6 (Vista) or later.
bool vista_or_later();

}  // namespace winplat::folders
