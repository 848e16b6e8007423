// INI (profile) files: GetPrivateProfileString and its relatives.
//
// A file name without a folder names a file in the Windows directory.
// Section and key names are compared without regard to case. Lists (all
// section names, all keys of a section, a section's lines) are strings
// each ended by NUL with one more NUL after the last. A buffer that is too
// small gets what fits: a value is cut and its function returns size - 1,
// a list is cut, ended with two NULs, and its function returns size - 2.
// Writes replace the whole file through a temporary file and a rename;
// they never truncate the file first. Sections, keys and values holding a
// line break are refused (ERROR_INVALID_PARAMETER): they would turn into
// other lines of the file.
#pragma once

#include <win/types.h>

// NULL section: the names of all sections. NULL key: the keys of the
// section. Otherwise the value, without one pair of enclosing quotes, or
// the default (trailing blanks removed; NULL is ""). When the default is
// given, the last error is ERROR_FILE_NOT_FOUND (or why the file could not
// be read).
WINPLAT_API DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue,
                                           LPWSTR returnedString, DWORD size, LPCWSTR fileName);
WINPLAT_API DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                           LPSTR returnedString, DWORD size, LPCSTR fileName);

// The value read as a number (decimal, or hex after "0x"; a leading '-'
// gives the two's complement), 0 when it does not start with one, the
// default when the key is missing or empty.
WINPLAT_API UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName);
WINPLAT_API UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName);

// NULL value deletes the key, NULL key deletes the section; NULL section,
// key and value only flush (there is no cache: TRUE).
WINPLAT_API BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR string,
                                            LPCWSTR fileName);
WINPLAT_API BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string, LPCSTR fileName);

// The lines of a section ("key=value" or "key"; comments left out).
WINPLAT_API DWORD GetPrivateProfileSectionW(LPCWSTR appName, LPWSTR returnedString, DWORD size,
                                            LPCWSTR fileName);
WINPLAT_API DWORD GetPrivateProfileSectionA(LPCSTR appName, LPSTR returnedString, DWORD size, LPCSTR fileName);

// Replaces all lines of a section with a list of "key=value" strings; a
// NULL list deletes the section.
WINPLAT_API BOOL WritePrivateProfileSectionW(LPCWSTR appName, LPCWSTR string, LPCWSTR fileName);
WINPLAT_API BOOL WritePrivateProfileSectionA(LPCSTR appName, LPCSTR string, LPCSTR fileName);

WINPLAT_API DWORD GetPrivateProfileSectionNamesW(LPWSTR returnBuffer, DWORD size, LPCWSTR fileName);
WINPLAT_API DWORD GetPrivateProfileSectionNamesA(LPSTR returnBuffer, DWORD size, LPCSTR fileName);
