// Code pages and strings: conversions between the ANSI code pages and
// UTF-16, DBCS lead bytes, and the lstr* / Char* / CompareString calls.
//
// The ANSI code page (CP_ACP) is the machine's (machine.ini CodePage: 1252,
// or 932 for double-byte machines); CP_THREAD_ACP follows the calling
// thread's locale (SetThreadLocale). Conversions follow Windows' rules:
// a length of -1 takes the text with its terminator, an output size of 0
// asks for the size, a too small buffer fails with
// ERROR_INSUFFICIENT_BUFFER after filling what fits.
#pragma once

#include <win/types.h>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The machine's ANSI and OEM code pages.
WINPLAT_API UINT GetACP();
WINPLAT_API UINT GetOEMCP();
WINPLAT_API BOOL IsValidCodePage(UINT codePage);

// Supported: CP_ACP, CP_OEMCP, CP_THREAD_ACP, CP_UTF8 and the code pages
// 437, 850, 852, 866, 932, 936, 949, 950, 1250, 1251, 1252. Accepted flags:
// MB_PRECOMPOSED and MB_ERR_INVALID_CHARS (composition is not offered:
// MB_COMPOSITE and MB_USEGLYPHCHARS fail with ERROR_INVALID_FLAGS).
WINPLAT_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount,
                                    LPWSTR wide, int wideCount);
// Accepted flags: WC_NO_BEST_FIT_CHARS (only mappings that convert back to
// the same character), WC_ERR_INVALID_CHARS with CP_UTF8. With CP_UTF8,
// defaultChar and usedDefaultChar must be NULL.
WINPLAT_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount,
                                    LPSTR multiByte, int multiByteCount, LPCSTR defaultChar,
                                    LPBOOL usedDefaultChar);

// Lead bytes of the double-byte code pages (932: 0x81-0x9F, 0xE0-0xFC).
WINPLAT_API BOOL IsDBCSLeadByte(BYTE testChar);
WINPLAT_API BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);

// Character steps that never split a double-byte character (CP_ACP).
WINPLAT_API LPSTR CharNextA(LPCSTR current);
WINPLAT_API LPSTR CharPrevA(LPCSTR start, LPCSTR current);
WINPLAT_API LPWSTR CharNextW(LPCWSTR current);
WINPLAT_API LPWSTR CharPrevW(LPCWSTR start, LPCWSTR current);

// In place; a pointer whose high bits are zero is a single character and
// the converted character comes back in the same form.
WINPLAT_API LPSTR CharUpperA(LPSTR text);
WINPLAT_API LPSTR CharLowerA(LPSTR text);
WINPLAT_API LPWSTR CharUpperW(LPWSTR text);
WINPLAT_API LPWSTR CharLowerW(LPWSTR text);

// NULL strings count as empty (lstrlen 0) and make the copies return NULL,
// as Windows' guarded versions do.
WINPLAT_API int lstrlenA(LPCSTR text);
WINPLAT_API int lstrlenW(LPCWSTR text);
WINPLAT_API LPSTR lstrcpyA(LPSTR target, LPCSTR source);
WINPLAT_API LPWSTR lstrcpyW(LPWSTR target, LPCWSTR source);
// Copies at most maxLength - 1 characters and always terminates; the count
// includes the terminator. A count of 0 or less writes nothing.
WINPLAT_API LPSTR lstrcpynA(LPSTR target, LPCSTR source, int maxLength);
WINPLAT_API LPWSTR lstrcpynW(LPWSTR target, LPCWSTR source, int maxLength);
WINPLAT_API LPSTR lstrcatA(LPSTR target, LPCSTR source);
WINPLAT_API LPWSTR lstrcatW(LPWSTR target, LPCWSTR source);
// Linguistic comparison of the user locale (CompareString): < 0, 0, > 0.
WINPLAT_API int lstrcmpA(LPCSTR a, LPCSTR b);
WINPLAT_API int lstrcmpW(LPCWSTR a, LPCWSTR b);
WINPLAT_API int lstrcmpiA(LPCSTR a, LPCSTR b);
WINPLAT_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);

#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define SORT_STRINGSORT 0x00001000

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Word sort as Windows does it, for Latin text: letters compare by their
// base letter first, then accents, then case (lower before upper); digits
// come before letters and symbols before digits; hyphen and apostrophe
// weigh only when all else is equal, unless SORT_STRINGSORT is given.
// Counts of -1 take NUL-terminated texts. 0 with the last error on bad
// arguments, else CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN.
WINPLAT_API int CompareStringW(LCID locale, DWORD flags, LPCWSTR a, int aCount, LPCWSTR b, int bCount);
WINPLAT_API int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int aCount, LPCSTR b, int bCount);
