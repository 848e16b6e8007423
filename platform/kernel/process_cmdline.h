// Command lines as Windows programs see them.
//
// A Windows process gets one command line, not an argv; its C runtime
// splits it, and CreateProcess itself reads the program name from the
// first token when no application name is given. Both rules live here so
// that the child's argv and the program we start agree with Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winplat::process {

// Splits a command line as the Visual C++ runtime does for argv: blanks and
// tabs separate arguments outside double quotes; 2n backslashes before a
// quote give n backslashes and the quote toggles quoting, 2n+1 give n and a
// literal quote; "" inside quotes is a literal quote; other backslashes are
// literal. The first argument, the program name, ends at the closing quote
// or the first blank and knows no escapes.
std::vector<std::u16string> split_command_line(std::u16string_view line);

// The program names CreateProcess tries for a command line without an
// application name, in order: a quoted first token alone; otherwise the
// text up to each blank in turn and finally the whole line
// ("C:\Program Files\a b" tries "C:\Program", "C:\Program Files\a" and
// "C:\Program Files\a b").
std::vector<std::u16string> program_candidates(std::u16string_view commandLine);

// True when the last component of a Windows path has an extension.
bool has_extension(std::u16string_view path);

// True when the name holds a drive or a folder ("C:x", "a\b"), so that it is
// taken relative to the current directory instead of being searched for.
bool names_folder(std::u16string_view path);

}  // namespace winplat::process
