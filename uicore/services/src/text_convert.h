// ANSI/wide conversion into fixed buffers, through the ANSI code page.
#pragma once

#include <win/types.h>

namespace uicore {

// Converts src into dst, at most cch characters including the terminator
// (cch < 1: strlen(src) + 1). dst[cch - 1] is always 0, so a longer text is
// cut. Returns dst.
WCHAR* AnsiToWide(WCHAR* dst, const char* src, int cch);

// The same the other way; cb counts bytes (cb < 1: the wide length + 1).
// A cut never leaves half of a double-byte character behind. Returns dst.
char* WideToAnsi(char* dst, const WCHAR* src, int cb);

// Length of a text in a fixed field: up to the first NUL, at most `size`.
size_t BoundedLength(const char* text, size_t size);
size_t BoundedLength(const WCHAR* text, size_t size);

}  // namespace uicore
