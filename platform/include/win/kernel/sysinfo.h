// System information: locales, and (below) the OS version, user and
// computer names, time. Values come from the machine folder's machine.ini.
#pragma once

#include <win/types.h>

// ---------------------------------------------------------------- locales

#ifndef LANG_NEUTRAL
#define LANG_NEUTRAL 0x00
#endif
#ifndef LANG_ENGLISH
#define LANG_ENGLISH 0x09
#endif
#ifndef LANG_JAPANESE
#define LANG_JAPANESE 0x11
#endif
#ifndef SUBLANG_NEUTRAL
#define SUBLANG_NEUTRAL 0x00
#endif
#ifndef SUBLANG_DEFAULT
#define SUBLANG_DEFAULT 0x01
#endif
#ifndef SORT_DEFAULT
#define SORT_DEFAULT 0x0
#endif
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#define SUBLANGID(lgid) (static_cast<WORD>(lgid) >> 10)
#define LANGIDFROMLCID(lcid) (static_cast<WORD>(lcid))

#define LOCALE_NEUTRAL 0x0000
#define LOCALE_INVARIANT 0x007F
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800

typedef DWORD LCTYPE;
#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_ICOUNTRY 0x00000005
#define LOCALE_IDEFAULTCODEPAGE 0x0000000B
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_RETURN_NUMBER 0x20000000
#define LOCALE_USE_CP_ACP 0x40000000
#define LOCALE_NOUSEROVERRIDE 0x80000000

// The user and system locales are both the machine's (machine.ini Locale).
WINPLAT_API LCID GetUserDefaultLCID();
WINPLAT_API LCID GetSystemDefaultLCID();
WINPLAT_API LANGID GetUserDefaultLangID();
WINPLAT_API LANGID GetSystemDefaultLangID();

// Per thread; the machine's locale until SetThreadLocale. CP_THREAD_ACP
// converts with the ANSI code page of this locale.
WINPLAT_API LCID GetThreadLocale();
WINPLAT_API BOOL SetThreadLocale(LCID locale);

// The machine's locale answers LOCALE_ICOUNTRY and LOCALE_SDECIMAL from
// machine.ini (Country, DecimalSeparator) unless LOCALE_NOUSEROVERRIDE is
// given. A size of 0 asks for the size (characters, or bytes in the A
// form, with the terminator); a smaller buffer fails with
// ERROR_INSUFFICIENT_BUFFER. Unknown LCTYPEs fail with ERROR_INVALID_FLAGS,
// unknown locales with ERROR_INVALID_PARAMETER. LOCALE_RETURN_NUMBER gives
// the numeric ones as a DWORD (2 characters or 4 bytes).
WINPLAT_API int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int dataCount);
WINPLAT_API int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int dataCount);
