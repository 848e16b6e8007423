#include "kernel/file_object.h"

#include "kernel/file_share.h"

#include <win/kernel.h>

#include <sys/stat.h>
#include <unistd.h>

namespace winplat {

FileRights file_rights(DWORD access) {
  FileRights r;
  r.read = (access & (GENERIC_READ | GENERIC_ALL | GENERIC_EXECUTE | FILE_READ_DATA | FILE_EXECUTE)) != 0;
  r.write = (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
  r.remove = (access & (DELETE | GENERIC_ALL)) != 0;
  return r;
}

FileObject::FileObject(int fd, DWORD access, DWORD share, FileId id, std::filesystem::path hostPath,
                       std::u16string windowsPath, bool deleteOnClose)
    : KernelObject(ObjectKind::File),
      fd_(fd),
      access_(access),
      share_(share),
      id_(id),
      hostPath_(std::move(hostPath)),
      windowsPath_(std::move(windowsPath)),
      deleteOnClose_(deleteOnClose) {}

FileObject::~FileObject() {
  file_share::remove(this);
  if (deleteOnClose_) {
    // Only when the name still belongs to this file: it may have been
    // renamed, or replaced by another file since.
    struct stat st;
    if (::stat(hostPath_.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == id_.device &&
        static_cast<uint64_t>(st.st_ino) == id_.inode) {
      ::unlink(hostPath_.c_str());
    }
  }
  ::close(fd_);
}

}  // namespace winplat
