// Text conversions between the machine's ANSI code page and UTF-16, as the
// driver and the spooler entry library use them on fixed-size fields.
#pragma once

#include <win/types.h>

namespace pclscript {

// Converts n bytes of src (n of 0 or less: the string and its terminator)
// from the ANSI code page into dst, which holds n characters (or, for
// n <= 0, enough for the whole string). The last of the n characters is
// set to 0. src is read only up to its first NUL, never past n bytes.
// Returns the characters written, 0 on failure (dst then empty when n > 0).
int AnsiToWide(WCHAR* dst, const char* src, int n);

// The reverse: src (NUL-terminated) into n bytes of dst, the last byte set
// to 0; a text that does not fit is cut before a whole character, never
// inside a double-byte one. n of 0 or less: dst holds the whole text.
// Returns the bytes written including the terminator, 0 on failure.
int WideToAnsi(char* dst, const WCHAR* src, int n);

// Copies at most n - 1 characters of src and a terminator into dst and
// zero-fills the rest of its n characters; n = 0 does nothing. A NULL src
// gives an empty, zero-filled field.
void CopyWideStringPadded(WCHAR* dst, const WCHAR* src, size_t n);

// Length of a wide string (up to its terminator).
size_t wideLength(const WCHAR* text);

}  // namespace pclscript
