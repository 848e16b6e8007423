// Text helpers used inside the platform layer: UTF-16 <-> UTF-8 for host
// file names, null-safe views, Windows-style case-insensitive comparison.
#pragma once

#include <win/types.h>

#include <string>
#include <string_view>

namespace winplat::text {

// Appends one code point (up to U+10FFFF) in UTF-8, or in UTF-16 (a
// surrogate pair above U+FFFF).
void append_utf8(std::string& out, uint32_t codePoint);
void append_utf16(std::u16string& out, uint32_t codePoint);

std::string to_utf8(std::u16string_view text);
std::u16string from_utf8(std::string_view text);

// Length of a NUL-terminated wide text; 0 for null.
size_t wlen(const WCHAR* text);
// View of a NUL-terminated wide text; empty for null.
std::u16string_view wview(const WCHAR* text);

// Upper-case fold as the file system compares names: ASCII and Latin-1.
char16_t fold(char16_t c);
bool iequals(std::u16string_view a, std::u16string_view b);
std::u16string upper(std::u16string_view text);

// Copies a text with its terminator into a buffer of `capacity` characters;
// false (and nothing written) when it does not fit.
bool copy_out(std::u16string_view text, WCHAR* buffer, size_t capacity);

}  // namespace winplat::text
