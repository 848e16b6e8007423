// An open file: the kernel object behind a file HANDLE.
//
// A FileObject owns one host file descriptor. The handle table keeps it
// alive; it dies with the last handle (DuplicateHandle shares it, with its
// file position, as on Windows). Other areas may use it through the
// handle table (lookup_as<FileObject>(handle, ObjectKind::File)), e.g. a
// file mapping maps fd(); they must not close the descriptor or change its
// position.
#pragma once

#include "kernel/handles.h"

#include <win/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace winplat {

// The host identity of a file. Handles opened by different names of the
// same file (other letter case, a relative path) have the same identity,
// which is what share modes are checked against.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// What an access mask allows, with the generic rights expanded.
struct FileRights {
  bool read = false;
  bool write = false;
  bool remove = false;  // DELETE: rename or delete while open
};
FileRights file_rights(DWORD desiredAccess);

class FileObject : public KernelObject {
 public:
  // Takes ownership of `fd`. `access` is the access mask as asked for,
  // `share` the FILE_SHARE_* mode. With deleteOnClose the file is removed
  // when the object dies (FILE_FLAG_DELETE_ON_CLOSE).
  FileObject(int fd, DWORD access, DWORD share, FileId id, std::filesystem::path hostPath,
             std::u16string windowsPath, bool deleteOnClose);
  ~FileObject() override;

  int fd() const { return fd_; }
  DWORD access() const { return access_; }
  DWORD share() const { return share_; }
  FileRights rights() const { return file_rights(access_); }
  bool can_read() const { return rights().read; }
  bool can_write() const { return rights().write; }
  const FileId& id() const { return id_; }
  // The host path and the full Windows path the file was opened by.
  const std::filesystem::path& host_path() const { return hostPath_; }
  const std::u16string& windows_path() const { return windowsPath_; }

 private:
  int fd_;
  DWORD access_;
  DWORD share_;
  FileId id_;
  std::filesystem::path hostPath_;
  std::u16string windowsPath_;
  bool deleteOnClose_;
};

}  // namespace winplat
