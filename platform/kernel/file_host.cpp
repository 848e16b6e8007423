#include "kernel/file_host.h"

#include "kernel/file_time.h"
#include "kernel/machine.h"

#include <win/kernel.h>

#include <cerrno>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace winplat::files {

bool resolve(const WCHAR* path, Resolved& out, DWORD& error) {
  if (path == nullptr || path[0] == 0) {
    error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  std::u16string_view given(path);
  DWORD why = ERROR_PATH_NOT_FOUND;
  std::u16string full = machine::full_path(given, &why);
  if (full.empty()) {
    error = why;
    return false;
  }
  // Without the "\\?\" prefix Windows refuses full paths that do not fit
  // in MAX_PATH with their terminator.
  bool longForm = given.size() >= 4 && given.substr(0, 4) == u"\\\\?\\";
  if (!longForm && full.size() >= MAX_PATH) {
    error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  fs::path host = machine::to_host(full, &why);
  if (host.empty()) {
    error = why;
    return false;
  }
  out.windows = std::move(full);
  out.host = std::move(host);
  return true;
}

bool ends_with_separator(std::u16string_view path) {
  return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

std::u16string_view last_component(std::u16string_view path) {
  while (ends_with_separator(path)) path.remove_suffix(1);
  size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

DWORD error_from_errno(int err) {
  switch (err) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
      return ERROR_BUSY;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EIO:
      return ERROR_GEN_FAILURE;
    default:
      return ERROR_GEN_FAILURE;
  }
}

DWORD missing_error(const fs::path& host) {
  struct stat st;
  fs::path parent = host.parent_path();
  if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
  return ERROR_PATH_NOT_FOUND;
}

bool host_stat(const fs::path& host, struct stat& st, DWORD& error) {
  if (::stat(host.c_str(), &st) == 0) return true;
  int err = errno;
  error = err == ENOENT ? missing_error(host) : error_from_errno(err);
  return false;
}

bool is_read_only(const struct stat& st) { return !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR); }

DWORD attributes_of(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  if (is_read_only(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

bool host_info(const fs::path& host, HostInfo& info, DWORD& error) {
  struct statx sx;
  if (::statx(AT_FDCWD, host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    int err = errno;
    error = err == ENOENT ? missing_error(host) : error_from_errno(err);
    return false;
  }
  struct stat st{};
  st.st_mode = sx.stx_mode;
  info.attributes = attributes_of(st);
  auto ts = [](const struct statx_timestamp& t) { return timespec{t.tv_sec, t.tv_nsec}; };
  struct statx_timestamp born = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  info.created = filetime_from_timespec(ts(born));
  info.accessed = filetime_from_timespec(ts(sx.stx_atime));
  info.written = filetime_from_timespec(ts(sx.stx_mtime));
  info.size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
  return true;
}

}  // namespace winplat::files
