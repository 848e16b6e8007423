// Code page conversions inside the platform layer. The exported
// MultiByteToWideChar / WideCharToMultiByte are built on these; other areas
// use them for their A functions (names and texts in the ANSI code page).
#pragma once

#include <win/kernel/strings.h>

#include <string>
#include <string_view>

namespace winplat::codepage {

// The real code page behind CP_ACP, CP_OEMCP and CP_THREAD_ACP; other
// values come back unchanged.
UINT resolve(UINT codePage);

// True for CP_UTF8 and the code pages of the table (after resolve).
bool supported(UINT codePage);

// True when the byte starts a double-byte character in the code page.
bool is_lead_byte(UINT codePage, BYTE b);

// Whole-text conversions with Windows' replacement rules: bytes that are
// not a character of the code page become its default Unicode character,
// characters it cannot hold become its default character ('?'). An
// unsupported code page gives an empty result.
std::u16string to_wide(std::string_view text, UINT codePage = CP_ACP);
std::string from_wide(std::u16string_view text, UINT codePage = CP_ACP);

// The same for NUL-terminated texts; null gives an empty result.
std::u16string to_wide(const char* text, UINT codePage = CP_ACP);
std::string from_wide(const WCHAR* text, UINT codePage = CP_ACP);

}  // namespace winplat::codepage
