// UTF-8 (the command line, host paths) to and from UTF-16 (the Windows API).
#pragma once

#include <string>
#include <string_view>

namespace printhost {

// Invalid sequences become U+FFFD, as MultiByteToWideChar does with CP_UTF8.
std::u16string widen(std::string_view utf8);
std::string narrow(std::u16string_view utf16);

}  // namespace printhost
