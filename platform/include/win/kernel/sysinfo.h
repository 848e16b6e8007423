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

// ------------------------------------------------------------ OS version

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
#define VER_SUITE_SINGLEUSERTS 0x00000100

typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;

typedef struct _OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
} OSVERSIONINFOW, *POSVERSIONINFOW, *LPOSVERSIONINFOW;

typedef struct _OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXA, *POSVERSIONINFOEXA, *LPOSVERSIONINFOEXA;

typedef struct _OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXW, *POSVERSIONINFOEXW, *LPOSVERSIONINFOEXW;

static_assert(sizeof(OSVERSIONINFOA) == 148, "OSVERSIONINFOA is 148 bytes");
static_assert(sizeof(OSVERSIONINFOW) == 276, "OSVERSIONINFOW is 276 bytes");
static_assert(sizeof(OSVERSIONINFOEXA) == 156, "OSVERSIONINFOEXA is 156 bytes");
static_assert(sizeof(OSVERSIONINFOEXW) == 284, "OSVERSIONINFOEXW is 284 bytes");

// The machine's version (machine.ini Version and ServicePack), on the NT
// platform. dwOSVersionInfoSize must be the size of the plain or the EX
// form; any other size fails with ERROR_INSUFFICIENT_BUFFER.
WINPLAT_API BOOL GetVersionExA(LPOSVERSIONINFOA info);
WINPLAT_API BOOL GetVersionExW(LPOSVERSIONINFOW info);
// Major version in the low byte, minor in the next, build in the high word
// (bit 31 clear: NT).
WINPLAT_API DWORD GetVersion();

// --------------------------------------------------- user and computer

#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256

// The logon user (machine.ini UserName). *size (characters, or bytes in
// the A form) counts the terminator, on success too; too small: FALSE,
// ERROR_INSUFFICIENT_BUFFER and the size needed.
WINPLAT_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
WINPLAT_API BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
// The computer name (machine.ini ComputerName). On success *size is the
// length without the terminator; too small: FALSE, ERROR_BUFFER_OVERFLOW
// and the size needed with the terminator.
WINPLAT_API BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
WINPLAT_API BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);

// ------------------------------------------------------------------ time

#ifndef INFINITE
#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif
#endif

// Milliseconds since the host started; wraps after 49.7 days.
WINPLAT_API DWORD GetTickCount();
WINPLAT_API void Sleep(DWORD milliseconds);

// File times count 100 ns since 1601-01-01 UTC. Local times use the host's
// time zone, with the bias in force now (as Windows converts file times).
WINPLAT_API void GetSystemTime(LPSYSTEMTIME time);
WINPLAT_API void GetLocalTime(LPSYSTEMTIME time);
WINPLAT_API void GetSystemTimeAsFileTime(LPFILETIME time);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range (wDayOfWeek
// is ignored) or a year outside 1601..30827.
WINPLAT_API BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
// FALSE with ERROR_INVALID_PARAMETER for times from 0x8000000000000000 on.
WINPLAT_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
WINPLAT_API BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
WINPLAT_API BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// -1, 0 or 1.
WINPLAT_API LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
