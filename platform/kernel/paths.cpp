// GetFullPathName, GetTempPath, GetTempFileName, GetWindowsDirectory,
// GetSystemDirectory, SearchPath.
#include "kernel/file_host.h"
#include "kernel/file_open.h"
#include "kernel/machine.h"
#include "kernel/system_folders.h"
#include "kernel/text.h"
#include "kernel/text_out.h"

#include <win/kernel.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace winplat;

namespace {

// GetTempFileName leaves room for "\", three prefix characters, four hex
// digits, ".tmp" and the terminator.
constexpr size_t kTempNameReserve = 14;

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string with_separator(std::u16string folder) {
  if (folder.empty() || !is_separator(folder.back())) folder += u'\\';
  return folder;
}

std::u16string temp_name(std::u16string_view folder, std::u16string_view prefix, UINT number) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", number & 0xFFFFu);
  return with_separator(std::u16string(folder)) + std::u16string(prefix.substr(0, 3)) +
         text::from_utf8(hex) + u".tmp";
}

// Where the numbers of GetTempFileName start; Windows starts at the tick
// count, so two processes seldom walk the same numbers.
UINT first_temp_number() {
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  UINT n = static_cast<UINT>((ticks / 1000) ^ getpid()) & 0xFFFFu;
  return n == 0 ? 1 : n;
}

bool exists(std::u16string_view windowsPath) {
  std::u16string copy(windowsPath);
  files::Resolved path;
  DWORD error = 0;
  struct stat st;
  return files::resolve(copy.c_str(), path, error) && ::stat(path.host.c_str(), &st) == 0;
}

std::vector<std::u16string> split_list(std::u16string_view list) {
  std::vector<std::u16string> parts;
  size_t i = 0;
  while (i <= list.size()) {
    size_t j = list.find(u';', i);
    if (j == std::u16string_view::npos) j = list.size();
    if (j > i) parts.emplace_back(list.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// Whether a name is a path of its own rather than a name to look for in
// folders: it starts at a root or names a drive.
bool is_rooted(std::u16string_view name) {
  return (!name.empty() && is_separator(name[0])) || (name.size() >= 2 && name[1] == u':');
}

// Where SearchPath looks without a path: the current directory, the
// system directory, the Windows directory.
std::vector<std::u16string> default_search_folders() {
  return {machine::current_directory(), folders::system(), folders::windows()};
}

}  // namespace

WINPLAT_API DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart) {
  std::u16string_view given = text::wview(fileName);
  if (given.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  DWORD error = ERROR_INVALID_NAME;
  std::u16string full = machine::full_path(given, &error);
  if (full.empty()) {
    SetLastError(error);
    return 0;
  }
  // The path is not checked against the disk, and a trailing separator
  // (a folder) is kept.
  bool folder = files::ends_with_separator(given) || full.size() <= 3;
  if (folder) full = with_separator(std::move(full));
  DWORD result = text::put_sized<WCHAR>(full, buffer, bufferLength);
  if (result < bufferLength && buffer && filePart) {
    *filePart = folder ? nullptr : buffer + full.rfind(u'\\') + 1;
  }
  return result;
}

WINPLAT_API DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  return text::put_sized<WCHAR>(with_separator(folders::user_temp()), buffer, bufferLength);
}

WINPLAT_API UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName) {
  if (pathName == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string_view folder = text::wview(pathName);
  std::u16string_view prefix = text::wview(prefixString);
  if (folder.size() > MAX_PATH - kTempNameReserve) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  if (unique != 0) {
    // With a number of its own the caller only wants the name.
    text::copy_out(temp_name(folder, prefix, unique), tempFileName, MAX_PATH);
    return unique & 0xFFFFu;
  }
  files::Resolved where;
  DWORD error = 0;
  struct stat st;
  if (!files::resolve(pathName, where, error) || ::stat(where.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  UINT number = first_temp_number();
  for (UINT tried = 0; tried < 0xFFFFu; ++tried, number = number % 0xFFFFu + 1) {
    std::u16string name = temp_name(folder, prefix, number);
    files::Resolved path;
    if (!files::resolve(name.c_str(), path, error)) break;
    files::Opened made = files::open_file(path, {GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL});
    if (made.file) {
      text::copy_out(name, tempFileName, MAX_PATH);
      return number;
    }
    // A folder of that name or a file that cannot be opened is "taken" too.
    error = made.error;
    if (error != ERROR_FILE_EXISTS && error != ERROR_ACCESS_DENIED) break;
  }
  SetLastError(error);
  return 0;
}

WINPLAT_API UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
  return text::put_sized<WCHAR>(folders::windows(), buffer, size);
}

WINPLAT_API UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) {
  return text::put_sized<WCHAR>(folders::system(), buffer, size);
}

WINPLAT_API DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension, DWORD bufferLength,
                              LPWSTR buffer, LPWSTR* filePart) {
  std::u16string name(text::wview(fileName));
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The extension is added only to a name that has none.
  if (extension && files::last_component(name).find(u'.') == std::u16string_view::npos) {
    name += text::wview(extension);
  }
  std::vector<std::u16string> candidates;
  if (is_rooted(name)) {
    candidates.push_back(name);
  } else {
    for (const auto& folder : path ? split_list(text::wview(path)) : default_search_folders()) {
      candidates.push_back(with_separator(folder) + name);
    }
  }
  for (const auto& candidate : candidates) {
    if (!exists(candidate)) continue;
    std::u16string full = machine::full_path(candidate);
    DWORD result = text::put_sized<WCHAR>(full, buffer, bufferLength);
    if (result < bufferLength && buffer && filePart) *filePart = buffer + full.rfind(u'\\') + 1;
    return result;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}
