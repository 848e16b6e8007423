// Files, directories, find, copy/move, temporary names and the system
// folders. Paths are Windows paths on the machine's C: drive (see
// kernel/machine.h); names are matched without regard to case, as on
// Windows. The A functions convert their strings with the ANSI code page.
#pragma once

#include <win/types.h>

// Access rights. The generic and standard rights are shared with other
// object kinds (mappings, registry keys, processes), hence the guards.
#ifndef GENERIC_READ
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#endif
#ifndef DELETE
#define DELETE 0x00010000u
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000u
#endif
#define FILE_READ_DATA 0x0001u
#define FILE_WRITE_DATA 0x0002u
#define FILE_APPEND_DATA 0x0004u
#define FILE_READ_EA 0x0008u
#define FILE_WRITE_EA 0x0010u
#define FILE_EXECUTE 0x0020u
#define FILE_READ_ATTRIBUTES 0x0080u
#define FILE_WRITE_ATTRIBUTES 0x0100u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_OFFLINE 0x00001000u
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

// Only a synchronous handle's position is taken from an OVERLAPPED
// (ReadFile/WriteFile at an offset); the event is not signalled.
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

typedef struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;      // 0
  FILETIME ftCreationTime;     // 4
  FILETIME ftLastAccessTime;   // 12
  FILETIME ftLastWriteTime;    // 20
  DWORD nFileSizeHigh;         // 28
  DWORD nFileSizeLow;          // 32
  DWORD dwReserved0;           // 36
  DWORD dwReserved1;           // 40
  WCHAR cFileName[MAX_PATH];   // 44
  WCHAR cAlternateFileName[14];  // 564
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

static_assert(sizeof(WIN32_FIND_DATAW) == 592, "WIN32_FIND_DATAW is 592 bytes");
static_assert(sizeof(WIN32_FIND_DATAA) == 320, "WIN32_FIND_DATAA is 320 bytes");

typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;

typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA, *LPWIN32_FILE_ATTRIBUTE_DATA;

// Opening files. Share modes are enforced between the open handles of this
// process. A directory cannot be opened (ERROR_ACCESS_DENIED).
WINPLAT_API HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                               LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                               DWORD flagsAndAttributes, HANDLE templateFile);
WINPLAT_API HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                               LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                               DWORD flagsAndAttributes, HANDLE templateFile);

// Reading, writing and positioning an open file.
WINPLAT_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                          LPOVERLAPPED overlapped);
WINPLAT_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                           LPOVERLAPPED overlapped);
WINPLAT_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
WINPLAT_API BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                  DWORD moveMethod);
WINPLAT_API DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
WINPLAT_API BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
WINPLAT_API BOOL SetEndOfFile(HANDLE file);
WINPLAT_API BOOL FlushFileBuffers(HANDLE file);
WINPLAT_API DWORD GetFileType(HANDLE file);
WINPLAT_API BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess,
                             LPFILETIME lastWrite);
WINPLAT_API BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess,
                             const FILETIME* lastWrite);

// Attributes. FILE_ATTRIBUTE_READONLY is kept in the host permission bits
// (no write bit: read-only), so it survives the process and shows in the
// machine folder; files report FILE_ATTRIBUTE_ARCHIVE. The hidden, system
// and offline attributes have no place to live and are refused
// (ERROR_NOT_SUPPORTED).
WINPLAT_API DWORD GetFileAttributesW(LPCWSTR fileName);
WINPLAT_API DWORD GetFileAttributesA(LPCSTR fileName);
WINPLAT_API BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
WINPLAT_API BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes);
WINPLAT_API BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info);
WINPLAT_API BOOL GetFileAttributesExA(LPCSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info);

// Directories and the current directory.
WINPLAT_API BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
WINPLAT_API BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);
WINPLAT_API BOOL RemoveDirectoryW(LPCWSTR pathName);
WINPLAT_API BOOL RemoveDirectoryA(LPCSTR pathName);
WINPLAT_API DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
WINPLAT_API DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
WINPLAT_API BOOL SetCurrentDirectoryW(LPCWSTR pathName);
WINPLAT_API BOOL SetCurrentDirectoryA(LPCSTR pathName);

// Deleting, copying and moving.
WINPLAT_API BOOL DeleteFileW(LPCWSTR fileName);
WINPLAT_API BOOL DeleteFileA(LPCSTR fileName);
WINPLAT_API BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
WINPLAT_API BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
WINPLAT_API BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
WINPLAT_API BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName);
WINPLAT_API BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
WINPLAT_API BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);

// Finding files: '*' and '?' are matched without regard to case with the
// DOS rules ("*.*" is every name, a '?' before a dot or at the end may
// match nothing, "name." matches a name without extension). Short (8.3)
// names do not exist here, so cAlternateFileName is always empty. The
// handle is closed with FindClose, not CloseHandle.
WINPLAT_API HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
WINPLAT_API HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
WINPLAT_API BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData);
WINPLAT_API BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData);
WINPLAT_API BOOL FindClose(HANDLE find);

// Paths and folders. The size protocol is that of Windows: the length
// without the terminator on success, the size needed with the terminator
// when the buffer is too small, 0 on failure.
WINPLAT_API DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer,
                                   LPWSTR* filePart);
WINPLAT_API DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer,
                                   LPSTR* filePart);
WINPLAT_API DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
WINPLAT_API DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
WINPLAT_API UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique,
                                  LPWSTR tempFileName);
WINPLAT_API UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique,
                                  LPSTR tempFileName);
WINPLAT_API UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
WINPLAT_API UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
WINPLAT_API UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
WINPLAT_API UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
WINPLAT_API DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension,
                              DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
WINPLAT_API DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength,
                              LPSTR buffer, LPSTR* filePart);
