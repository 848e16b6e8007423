// The wsprintf family: Windows' own small formatter.
//
// Format: %[-][#][0][width][.precision][h|l|w]type with the types
//   c C  a character (c: of the function's width, C: of the other width;
//        a character of value 0 writes nothing)
//   s S  a string (s: of the function's width, S: of the other width;
//        h forces narrow, l and w force wide; NULL prints "(null)");
//        texts of the other width are converted through CP_ACP
//   d i  a signed 32-bit integer; u an unsigned one; x X hexadecimal
//        (h takes 16 bits; l changes nothing: a long has 32 bits)
//   p    a pointer-sized value, printed as the 8 upper-case hex digits of
//        its low 32 bits, as a 32-bit process prints a pointer; names
//        built with %p ("F_%p.TMP") are the same on the writing and the
//        reading side
// '-' left-aligns, '0' pads numbers with zeros, '#' puts 0x / 0X before a
// non-zero hexadecimal value; the precision is the least number of digits
// of a number and the most characters of a string. There is no floating
// point and no '*' width. Any other character after '%' stands for
// itself ("%%" gives "%"); a '%' that ends the format ends the text.
//
// The output holds at most 1024 characters including the terminator
// (1023 characters and a NUL); longer results are cut there. The result is
// the number of characters stored, without the terminator. A NULL output
// or format gives 0 with ERROR_INVALID_PARAMETER.
#pragma once

#include <win/types.h>

#include <cstdarg>

WINPLAT_API int wsprintfA(LPSTR out, LPCSTR format, ...);
WINPLAT_API int wsprintfW(LPWSTR out, LPCWSTR format, ...);
WINPLAT_API int wvsprintfA(LPSTR out, LPCSTR format, va_list arguments);
WINPLAT_API int wvsprintfW(LPWSTR out, LPCWSTR format, va_list arguments);
