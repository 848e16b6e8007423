// The host side of the file functions: Windows paths resolved to host
// paths, host errors turned into Win32 errors, and the host facts the
// file functions report (existence, directory, read-only).
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace winplat::files {

// A Windows path as the file functions see it: the full Windows path
// ("C:\A\b.txt") and its host path (existing components in their host
// case).
struct Resolved {
  std::u16string windows;
  std::filesystem::path host;
};

// Resolves a path given to a file function. A null or empty path, another
// drive, a bad character or a full path of MAX_PATH characters or more
// (without the "\\?\" prefix) fail with the error Windows gives.
bool resolve(const WCHAR* path, Resolved& out, DWORD& error);

// The last component of a Windows path as the caller wrote it (its case),
// and whether the path ends with a separator.
std::u16string_view last_component(std::u16string_view path);
bool ends_with_separator(std::u16string_view path);

// The Win32 error for a host errno value.
DWORD error_from_errno(int err);

// ERROR_FILE_NOT_FOUND when the parent folder of a missing host path
// exists, else ERROR_PATH_NOT_FOUND, as Windows tells the two apart.
DWORD missing_error(const std::filesystem::path& host);

// stat() of a host path; on failure the Win32 error (missing_error for a
// name that does not exist).
bool host_stat(const std::filesystem::path& host, struct stat& st, DWORD& error);

// FILE_ATTRIBUTE_READONLY lives in the host permission bits: a file
// without the owner's write bit is read-only. Directories are never
// read-only here.
bool is_read_only(const struct stat& st);
DWORD attributes_of(const struct stat& st);

// What GetFileAttributesEx and the find functions report of a name.
// Directories have size 0; a host without birth times gives the last
// write time as the creation time.
struct HostInfo {
  DWORD attributes = 0;
  FILETIME created{};
  FILETIME accessed{};
  FILETIME written{};
  uint64_t size = 0;
};
bool host_info(const std::filesystem::path& host, HostInfo& info, DWORD& error);

}  // namespace winplat::files
