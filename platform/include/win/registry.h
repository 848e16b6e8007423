// The registry, kept in the machine folder's registry/ (one file for
// HKEY_LOCAL_MACHINE, one per user for HKEY_CURRENT_USER), shared by every
// process of the machine and re-read when another process changed it.
//
// Key and value names compare without regard to case and keep the case
// they were created with. Subkeys enumerate in Windows' order (by their
// upper-cased names), values in the order they were created. The functions
// return a Win32 error code and leave the last error alone, as on Windows.
// A fresh machine's HKEY_LOCAL_MACHINE holds SOFTWARE\Classes,
// SOFTWARE\Microsoft\Windows NT\CurrentVersion and
// SOFTWARE\Microsoft\Internet Explorer (Version) for its OS version.
#pragma once

#include <win/types.h>
#include <win/errors.h>

typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define WINPLAT_PREDEFINED_KEY(v) (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(v))))
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
#define HKEY_CLASSES_ROOT WINPLAT_PREDEFINED_KEY(0x80000000u)
// The hive of machine.ini's UserName.
#define HKEY_CURRENT_USER WINPLAT_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE WINPLAT_PREDEFINED_KEY(0x80000002u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE 0x00020019
#define KEY_ALL_ACCESS 0x000F003F
#ifndef DELETE
#define DELETE 0x00010000
#endif

#define REG_OPTION_NON_VOLATILE 0x00000000
// Accepted; the machine never restarts, so a volatile key lives as long
// as a lasting one.
#define REG_OPTION_VOLATILE 0x00000001

#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// Opens a subkey (NULL or "": a new handle to hKey's key). A trailing
// backslash is allowed, a leading one fails with ERROR_BAD_PATHNAME.
// ERROR_FILE_NOT_FOUND for a missing key, ERROR_KEY_DELETED when hKey's
// key was deleted, ERROR_INVALID_HANDLE for a handle that is not open.
// The handle's rights are samDesired; calls it does not allow fail with
// ERROR_ACCESS_DENIED.
WINPLAT_API LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                               PHKEY phkResult);
WINPLAT_API LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                               PHKEY phkResult);
// Opens or creates a key and the keys on its way; *lpdwDisposition says
// which. Creating needs KEY_CREATE_SUB_KEY on hKey.
WINPLAT_API LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                                 DWORD dwOptions, REGSAM samDesired,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                 LPDWORD lpdwDisposition);
WINPLAT_API LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                                 DWORD dwOptions, REGSAM samDesired,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                 LPDWORD lpdwDisposition);
WINPLAT_API LONG RegCloseKey(HKEY hKey);

// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some, as
// for a predefined key itself).
WINPLAT_API LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
WINPLAT_API LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);

// The two-call protocol: lpData NULL gives the size in *lpcbData; a buffer
// too small gives ERROR_MORE_DATA with the size needed (and the type).
// Data come back as stored: a string stored without its terminator comes
// back without one. The A form converts REG_SZ, REG_EXPAND_SZ and
// REG_MULTI_SZ to the ANSI code page and counts the converted bytes.
WINPLAT_API LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                  LPBYTE lpData, LPDWORD lpcbData);
WINPLAT_API LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                  LPBYTE lpData, LPDWORD lpcbData);
// Stores cbData bytes as they are (the A form converts the string types
// from the ANSI code page).
WINPLAT_API LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                                const BYTE* lpData, DWORD cbData);
WINPLAT_API LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                                const BYTE* lpData, DWORD cbData);
WINPLAT_API LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
WINPLAT_API LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

// Enumeration by index from 0; ERROR_NO_MORE_ITEMS past the last.
// *lpcchName is the buffer's size in characters with the terminator on
// entry and the name's length without it on return; a buffer too small
// gives ERROR_MORE_DATA.
WINPLAT_API LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                               LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                               PFILETIME lpftLastWriteTime);
WINPLAT_API LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                               LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                               PFILETIME lpftLastWriteTime);
WINPLAT_API LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                               LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
WINPLAT_API LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                               LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

// Counts and longest lengths (names in characters without the terminator,
// data in bytes) of a key's subkeys and values. The security descriptor
// size is 0: the machine keeps no descriptors.
WINPLAT_API LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                  LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                  LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                  LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                  LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
WINPLAT_API LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                  LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                  LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                  LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                  LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
