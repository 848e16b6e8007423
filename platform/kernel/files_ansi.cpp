// The A forms of the file functions: names converted with the ANSI code
// page, then the W functions; results converted back and sized in bytes.
#include "kernel/ansi_args.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstring>
#include <vector>

using winplat::ansi::Arg;
namespace ansi = winplat::ansi;

namespace {

// Windows paths have at most 32767 characters.
constexpr DWORD kLongestPath = 32768;

void narrow_find_data(const WIN32_FIND_DATAW& wide, WIN32_FIND_DATAA* out) {
  out->dwFileAttributes = wide.dwFileAttributes;
  out->ftCreationTime = wide.ftCreationTime;
  out->ftLastAccessTime = wide.ftLastAccessTime;
  out->ftLastWriteTime = wide.ftLastWriteTime;
  out->nFileSizeHigh = wide.nFileSizeHigh;
  out->nFileSizeLow = wide.nFileSizeLow;
  out->dwReserved0 = wide.dwReserved0;
  out->dwReserved1 = wide.dwReserved1;
  ansi::copy_field(winplat::text::wview(wide.cFileName), out->cFileName, MAX_PATH);
  ansi::copy_field(winplat::text::wview(wide.cAlternateFileName), out->cAlternateFileName, 14);
}

// Runs a W function that fills a path buffer with the size protocol and
// gives its result in ANSI; 0 when it failed (last error set by it).
template <typename Call>
DWORD sized_path(Call call, char* buffer, DWORD capacity) {
  std::vector<WCHAR> wide(kLongestPath);
  DWORD length = call(wide.data(), kLongestPath);
  if (length == 0 || length >= kLongestPath) return length == 0 ? 0 : length;
  return ansi::put_sized(std::u16string_view(wide.data(), length), buffer, capacity);
}

// The same for functions that also point at the file part of the path.
template <typename Call>
DWORD sized_path_with_part(Call call, char* buffer, DWORD capacity, LPSTR* filePart) {
  std::vector<WCHAR> wide(kLongestPath);
  LPWSTR widePart = nullptr;
  DWORD length = call(wide.data(), kLongestPath, &widePart);
  if (length == 0 || length >= kLongestPath) return length;
  std::u16string_view text(wide.data(), length);
  DWORD result = ansi::put_sized(text, buffer, capacity);
  if (filePart && buffer && result < capacity) {
    *filePart = widePart ? buffer + ansi::narrow_offset(text, static_cast<size_t>(widePart - wide.data()))
                         : nullptr;
  }
  return result;
}

}  // namespace

WINPLAT_API HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                               LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                               DWORD flagsAndAttributes, HANDLE templateFile) {
  return CreateFileW(Arg(fileName).c_str(), desiredAccess, shareMode, security, creationDisposition,
                     flagsAndAttributes, templateFile);
}

WINPLAT_API DWORD GetFileAttributesA(LPCSTR fileName) { return GetFileAttributesW(Arg(fileName).c_str()); }

WINPLAT_API BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  return SetFileAttributesW(Arg(fileName).c_str(), attributes);
}

WINPLAT_API BOOL GetFileAttributesExA(LPCSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  return GetFileAttributesExW(Arg(fileName).c_str(), level, info);
}

WINPLAT_API BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security) {
  return CreateDirectoryW(Arg(pathName).c_str(), security);
}

WINPLAT_API BOOL RemoveDirectoryA(LPCSTR pathName) { return RemoveDirectoryW(Arg(pathName).c_str()); }

WINPLAT_API DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  return sized_path([](LPWSTR wide, DWORD size) { return GetCurrentDirectoryW(size, wide); }, buffer,
                    bufferLength);
}

WINPLAT_API BOOL SetCurrentDirectoryA(LPCSTR pathName) { return SetCurrentDirectoryW(Arg(pathName).c_str()); }

WINPLAT_API BOOL DeleteFileA(LPCSTR fileName) { return DeleteFileW(Arg(fileName).c_str()); }

WINPLAT_API BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  return CopyFileW(Arg(existingFileName).c_str(), Arg(newFileName).c_str(), failIfExists);
}

WINPLAT_API BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName) {
  return MoveFileW(Arg(existingFileName).c_str(), Arg(newFileName).c_str());
}

WINPLAT_API BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  return MoveFileExW(Arg(existingFileName).c_str(), Arg(newFileName).c_str(), flags);
}

WINPLAT_API HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
  if (findData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  WIN32_FIND_DATAW wide;
  HANDLE find = FindFirstFileW(Arg(fileName).c_str(), &wide);
  if (find != INVALID_HANDLE_VALUE) narrow_find_data(wide, findData);
  return find;
}

WINPLAT_API BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData) {
  if (findData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WIN32_FIND_DATAW wide;
  if (!FindNextFileW(find, &wide)) return FALSE;
  narrow_find_data(wide, findData);
  return TRUE;
}

WINPLAT_API DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  Arg name(fileName);
  return sized_path_with_part(
      [&](LPWSTR wide, DWORD size, LPWSTR* part) { return GetFullPathNameW(name.c_str(), size, wide, part); },
      buffer, bufferLength, filePart);
}

WINPLAT_API DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  return sized_path([](LPWSTR wide, DWORD size) { return GetTempPathW(size, wide); }, buffer, bufferLength);
}

WINPLAT_API UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
  if (tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WCHAR wide[MAX_PATH];
  UINT number = GetTempFileNameW(Arg(pathName).c_str(), Arg(prefixString).c_str(), unique, wide);
  if (number == 0) return 0;
  std::string name = ansi::narrow(wide);
  if (name.size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  std::memcpy(tempFileName, name.c_str(), name.size() + 1);
  return number;
}

WINPLAT_API UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  return sized_path([](LPWSTR wide, DWORD n) { return GetWindowsDirectoryW(wide, n); }, buffer, size);
}

WINPLAT_API UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
  return sized_path([](LPWSTR wide, DWORD n) { return GetSystemDirectoryW(wide, n); }, buffer, size);
}

WINPLAT_API DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength,
                              LPSTR buffer, LPSTR* filePart) {
  Arg folders(path), name(fileName), ext(extension);
  return sized_path_with_part(
      [&](LPWSTR wide, DWORD size, LPWSTR* part) {
        return SearchPathW(folders.c_str(), name.c_str(), ext.c_str(), size, wide, part);
      },
      buffer, bufferLength, filePart);
}
