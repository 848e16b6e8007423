#include "kernel/mapping_names.h"

#include "kernel/machine.h"
#include "kernel/text.h"

#include <win/errors.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace winplat::mapping {
namespace {

constexpr size_t kMaxFileName = 255;
const char16_t* const kNamespaces[] = {u"Global\\", u"Local\\"};

fs::path folder() {
  fs::path root = machine::root();
  return root.empty() ? fs::path() : root / "kernel" / "mappings";
}

// Makes the folder (and kernel/) owner-only.
bool make_folder(const fs::path& dir) {
  for (const fs::path& p : {dir.parent_path(), dir}) {
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

DWORD error_of_errno(int code) {
  switch (code) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
    case EFBIG:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// The exclusive lock of the names folder, held for one create, open or
// release.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir)
      : fd_(::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_) {
      while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  bool held() const { return static_cast<bool>(fd_); }

 private:
  HostFd fd_;  // closing it releases the lock
};

// True when no process holds the file: its exclusive lock can be had.
// Only asked under the folder lock, so nobody is about to take it.
bool unheld(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool same_file(int fd, const fs::path& path) {
  struct stat a {};
  struct stat b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Removes a name's file when it is a leftover; false when it is live.
bool remove_if_stale(const fs::path& path) {
  HostFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return errno == ENOENT;
  if (!unheld(fd.get())) return false;
  ::unlink(path.c_str());
  return true;
}

// Reserves the bytes so that a full disk fails the create, not a later
// write through a view.
DWORD reserve(int fd, uint64_t size) {
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return error_of_errno(errno);
  int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (rc != 0 && rc != EOPNOTSUPP && rc != EINVAL) return error_of_errno(rc);
  return ERROR_SUCCESS;
}

// A new file in the folder, sized and locked, under a temporary name.
DWORD make_temporary(const fs::path& dir, uint64_t size, HostFd& fd, std::string& tempPath) {
  tempPath = (dir / ".new-XXXXXX").string();
  fd.reset(::mkostemp(tempPath.data(), O_CLOEXEC));  // mkostemp makes it 0600
  if (!fd) return error_of_errno(errno);
  DWORD error = reserve(fd.get(), size);
  if (error == ERROR_SUCCESS && ::flock(fd.get(), LOCK_SH) != 0) error = error_of_errno(errno);
  if (error != ERROR_SUCCESS) {
    ::unlink(tempPath.c_str());
    fd.reset();
  }
  return error;
}

}  // namespace

DWORD file_name_of(std::u16string_view name, std::string& out) {
  for (const char16_t* prefix : kNamespaces) {
    std::u16string_view p(prefix);
    if (name.size() >= p.size() && text::iequals(name.substr(0, p.size()), p)) {
      name.remove_prefix(p.size());
      break;
    }
  }
  if (name.empty()) return ERROR_INVALID_PARAMETER;
  if (name.find(u'\\') != std::u16string_view::npos) return ERROR_BAD_PATHNAME;
  std::string utf8 = text::to_utf8(name);
  out.clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '%' || (i == 0 && c == '.')) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.size() > kMaxFileName ? ERROR_FILENAME_EXCED_RANGE : ERROR_SUCCESS;
}

DWORD create_named(const std::string& fileName, uint64_t size, NamedFile& out) {
  fs::path dir = folder();
  if (dir.empty()) return ERROR_PATH_NOT_FOUND;
  if (!make_folder(dir)) return error_of_errno(errno);
  FolderLock lock(dir);
  if (!lock.held()) return error_of_errno(errno);

  HostFd fd;
  std::string tempPath;
  DWORD error = make_temporary(dir, size, fd, tempPath);
  if (error != ERROR_SUCCESS) return error;
  fs::path path = dir / fileName;
  // link() fails when the name exists: the exclusive create. A leftover of
  // a dead process is removed and the link tried once more.
  int rc = ::link(tempPath.c_str(), path.c_str());
  int linkErrno = rc == 0 ? 0 : errno;
  if (linkErrno == EEXIST && remove_if_stale(path)) {
    rc = ::link(tempPath.c_str(), path.c_str());
    linkErrno = rc == 0 ? 0 : errno;
  }
  ::unlink(tempPath.c_str());
  if (rc != 0) return linkErrno == EEXIST ? ERROR_ALREADY_EXISTS : error_of_errno(linkErrno);
  out.fd = std::move(fd);
  out.path = path;
  out.size = size;
  return ERROR_SUCCESS;
}

DWORD open_named(const std::string& fileName, bool write, NamedFile& out) {
  fs::path dir = folder();
  if (dir.empty()) return ERROR_FILE_NOT_FOUND;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return ERROR_FILE_NOT_FOUND;
  FolderLock lock(dir);
  if (!lock.held()) return error_of_errno(errno);

  fs::path path = dir / fileName;
  HostFd fd(::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) return error_of_errno(errno);
  if (unheld(fd.get())) {
    ::unlink(path.c_str());  // a dead process's leftover
    return ERROR_FILE_NOT_FOUND;
  }
  struct stat st {};
  if (::flock(fd.get(), LOCK_SH) != 0 || ::fstat(fd.get(), &st) != 0) return error_of_errno(errno);
  out.fd = std::move(fd);
  out.path = path;
  out.size = static_cast<uint64_t>(st.st_size);
  return ERROR_SUCCESS;
}

void release_named(NamedFile& file) {
  if (!file.fd) return;
  fs::path dir = file.path.parent_path();
  FolderLock lock(dir);
  // Turning our shared lock into an exclusive one succeeds only when no
  // other holder is left anywhere; then the name goes with us.
  if (lock.held() && unheld(file.fd.get()) && same_file(file.fd.get(), file.path))
    ::unlink(file.path.c_str());
  file.fd.reset();
}

}  // namespace winplat::mapping
