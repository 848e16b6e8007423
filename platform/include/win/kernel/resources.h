// Resources of modules: the .res image the build embeds in every module
// that has a resource script (win_add_resources), read by FindResource,
// LoadResource, LoadString and the version-information calls.
//
// A module handle from LoadLibrary, from LoadLibraryEx with
// LOAD_LIBRARY_AS_DATAFILE, or NULL (the main program) may be given. The
// data LoadResource and LockResource give stays valid, read-only, while
// the module stays loaded.
//
// Under RC_INVOKED (a resource script) this header gives only the numbers
// scripts use: the resource types and the version-information constants.
#pragma once

// Version information (VERSIONINFO resource, VS_FIXEDFILEINFO).
#define VS_VERSION_INFO 1
#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L
#define VOS_UNKNOWN 0x00000000L
#define VOS_NT 0x00040000L
#define VOS__WINDOWS32 0x00000004L
#define VOS_NT_WINDOWS32 0x00040004L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_STATIC_LIB 0x00000007L
#define VFT2_UNKNOWN 0x00000000L
#define VFT2_DRV_PRINTER 0x00000001L

#ifdef RC_INVOKED

#define RT_CURSOR 1
#define RT_BITMAP 2
#define RT_ICON 3
#define RT_MENU 4
#define RT_DIALOG 5
#define RT_STRING 6
#define RT_FONTDIR 7
#define RT_FONT 8
#define RT_ACCELERATOR 9
#define RT_RCDATA 10
#define RT_MESSAGETABLE 11
#define RT_GROUP_CURSOR 12
#define RT_GROUP_ICON 14
#define RT_VERSION 16
#define RT_DLGINCLUDE 17
#define RT_MANIFEST 24

#else

#include <win/types.h>

// Resource types. They are wide (MAKEINTRESOURCEW), for the W calls; the A
// calls take MAKEINTRESOURCEA of the same number.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_FONTDIR MAKEINTRESOURCEW(7)
#define RT_FONT MAKEINTRESOURCEW(8)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEW(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)
#define RT_DLGINCLUDE MAKEINTRESOURCEW(17)
#define RT_MANIFEST MAKEINTRESOURCEW(24)

// The fixed part of version information, as stored in the resource.
typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;  // VS_FFI_SIGNATURE
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO is 52 bytes in the resource");

// FindResource looks in the language-neutral resources, then the machine's
// locale, its primary language, English (US), and at last any language.
// FindResourceEx takes one language; language 0 (neutral) searches as
// FindResource does. A name or type may be a MAKEINTRESOURCE ordinal, a
// text compared without regard to case, or "#123" for ordinal 123.
// Null with ERROR_RESOURCE_DATA_NOT_FOUND (the module has no resources, or
// they are damaged), ERROR_RESOURCE_TYPE_NOT_FOUND,
// ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_RESOURCE_LANG_NOT_FOUND.
WINPLAT_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
WINPLAT_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
WINPLAT_API HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
WINPLAT_API HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);

// The data of a found resource; the resource must belong to the module
// (ERROR_INVALID_HANDLE otherwise). LockResource gives its address and
// FreeResource does nothing (it returns FALSE, Windows' success).
WINPLAT_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WINPLAT_API LPVOID LockResource(HGLOBAL data);
WINPLAT_API DWORD SizeofResource(HMODULE module, HRSRC resource);
WINPLAT_API BOOL FreeResource(HGLOBAL data);

// String `id` of the module's string tables. Copies at most bufferMax - 1
// characters and a terminator and returns the number copied; 0 when there
// is no such string (the buffer then holds an empty text). LoadStringW with
// bufferMax 0 stores a read-only pointer to the string in the resource
// (not terminated) in *(LPCWSTR*)buffer and returns its length.
WINPLAT_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
WINPLAT_API int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// Version information of a module file (found like LoadLibraryEx finds a
// data file). GetFileVersionInfoSize gives the size of the block
// GetFileVersionInfo fills: the resource and room for VerQueryValueA's
// ANSI texts. A smaller buffer fails with ERROR_INSUFFICIENT_BUFFER
// instead of being cut, because VerQueryValue has no size to stop at.
WINPLAT_API DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
WINPLAT_API DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle);
WINPLAT_API BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
WINPLAT_API BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);

// A value of a version block: "\" gives the VS_FIXEDFILEINFO (length in
// bytes), "\VarFileInfo\Translation" the language and code-page pairs
// (bytes), "\StringFileInfo\040904b0\FileVersion" a text (length in
// characters with the terminator). Keys compare without regard to case.
// VerQueryValueA gives texts in the ANSI code page, kept in the block; it
// needs a block from GetFileVersionInfo.
WINPLAT_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
WINPLAT_API BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);

#endif
