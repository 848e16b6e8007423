// File mappings: shared memory backed by a file or by the paging file.
//
// A named mapping is visible to every process of the same machine folder.
// Named mappings are created exclusively: creating a name that already
// exists fails with ERROR_ALREADY_EXISTS and no handle (Windows hands out
// the existing object with that error, which lets another process plant a
// block under the name a caller expects to own). They are owner-only and
// live while any process holds a handle or a view; the name goes with the
// last of them.
#pragma once

#include <win/types.h>
#include <win/errors.h>

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_EXECUTE_WRITECOPY 0x80

#define SEC_IMAGE 0x01000000
#define SEC_RESERVE 0x04000000
#define SEC_COMMIT 0x08000000
#define SEC_NOCACHE 0x10000000

#define SECTION_QUERY 0x0001
#define SECTION_MAP_WRITE 0x0002
#define SECTION_MAP_READ 0x0004
#define SECTION_MAP_EXECUTE 0x0008
#define SECTION_EXTEND_SIZE 0x0010
#define SECTION_ALL_ACCESS 0x000F001F

#define FILE_MAP_COPY SECTION_QUERY
#define FILE_MAP_WRITE SECTION_MAP_WRITE
#define FILE_MAP_READ SECTION_MAP_READ
#define FILE_MAP_EXECUTE 0x0020
#define FILE_MAP_ALL_ACCESS SECTION_ALL_ACCESS

// hFile is a file handle or INVALID_HANDLE_VALUE for the paging file (then
// the size must not be 0). A size of 0 for a file means its current size;
// a larger size grows a file opened for writing. flProtect: PAGE_READONLY,
// PAGE_READWRITE or PAGE_WRITECOPY (and their EXECUTE forms), optionally
// with SEC_COMMIT, SEC_RESERVE or SEC_NOCACHE. lpAttributes is ignored:
// every named mapping is owner-only. A name may carry "Global\" or
// "Local\" (the machine has one namespace); another backslash fails with
// ERROR_BAD_PATHNAME. Named mappings of files are not supported
// (ERROR_NOT_SUPPORTED). On success the last error is ERROR_SUCCESS.
WINPLAT_API HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes,
                                      DWORD flProtect, DWORD dwMaximumSizeHigh,
                                      DWORD dwMaximumSizeLow, LPCWSTR lpName);
WINPLAT_API HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes,
                                      DWORD flProtect, DWORD dwMaximumSizeHigh,
                                      DWORD dwMaximumSizeLow, LPCSTR lpName);

// Opens a named mapping of this machine; NULL with ERROR_FILE_NOT_FOUND
// when there is none. dwDesiredAccess limits the views of the handle.
WINPLAT_API HANDLE OpenFileMappingW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
WINPLAT_API HANDLE OpenFileMappingA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);

// A view of the mapping from the offset (a multiple of 65536, else
// ERROR_MAPPED_ALIGNMENT) for the given bytes (0: to the end). Views past
// the end of the mapping, and access the mapping or handle does not allow,
// fail with ERROR_ACCESS_DENIED. The view keeps the mapping alive after its
// handles are closed.
WINPLAT_API LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess,
                                 DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                                 SIZE_T dwNumberOfBytesToMap);
// Takes any address inside a view; ERROR_INVALID_ADDRESS for others.
WINPLAT_API BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
