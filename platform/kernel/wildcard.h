// File name patterns as FindFirstFile matches them.
//
// Letter case is ignored. '*' matches any run of characters. The DOS rules
// Windows still applies are kept: a '?' matches one character, but at a
// dot or at the end of the name a run of '?' matches nothing ("file?.txt"
// finds "file.txt"); a '*' before a dot does not run past the name's last
// dot, and a dot before a wildcard or at the end of the pattern also
// matches the end of a name without extension ("*.*" and "*" find every
// name, "*." finds the names without extension).
#pragma once

#include <string_view>

namespace winplat::files {

bool has_wildcards(std::u16string_view pattern);
bool wildcard_match(std::u16string_view pattern, std::u16string_view name);

}  // namespace winplat::files
