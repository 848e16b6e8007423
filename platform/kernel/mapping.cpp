// CreateFileMappingW and OpenFileMappingW.
#include "kernel/file_object.h"
#include "kernel/mapping_section.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

using namespace winplat;
using namespace winplat::mapping;

namespace {

// Past this a paging-file mapping is refused as Windows refuses one beyond
// its commit limit.
constexpr uint64_t kMaxPagingFileSize = uint64_t{1} << 36;

constexpr DWORD kSectionFlags = SEC_COMMIT | SEC_RESERVE | SEC_NOCACHE;

// The page protection of flProtect without the SEC_ bits; 0 when invalid.
DWORD page_protection(DWORD flProtect) {
  if (flProtect & ~(kSectionFlags | 0xFFu)) return 0;
  DWORD page = flProtect & 0xFFu;
  switch (page) {
    case PAGE_READONLY:
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
    case PAGE_EXECUTE_READ:
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
      return page;
    default:
      return 0;
  }
}

HANDLE fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

HANDLE publish(std::shared_ptr<Section> section, DWORD access) {
  HANDLE h = handles::insert(std::make_shared<MappingHandle>(std::move(section), access));
  SetLastError(ERROR_SUCCESS);  // callers look for ERROR_ALREADY_EXISTS after success
  return h;
}

HANDLE create_paging_file(DWORD protect, uint64_t size, LPCWSTR lpName) {
  if (size == 0) return fail(ERROR_INVALID_PARAMETER);
  if (size > kMaxPagingFileSize) return fail(ERROR_NOT_ENOUGH_MEMORY);
  std::u16string_view name = text::wview(lpName);
  if (name.empty()) {  // an empty name makes an unnamed mapping, as on Windows
    HostFd fd(memfd_create("winplat-mapping", MFD_CLOEXEC));
    if (!fd) return fail(ERROR_NOT_ENOUGH_MEMORY);
    if (ftruncate(fd.get(), static_cast<off_t>(size)) != 0) return fail(ERROR_NOT_ENOUGH_MEMORY);
    return publish(std::make_shared<Section>(std::move(fd), size, protect), FILE_MAP_ALL_ACCESS);
  }
  std::string fileName;
  DWORD error = file_name_of(name, fileName);
  if (error != ERROR_SUCCESS) return fail(error);
  NamedFile named;
  error = create_named(fileName, size, named);
  if (error != ERROR_SUCCESS) return fail(error);
  return publish(std::make_shared<Section>(std::move(named), protect), FILE_MAP_ALL_ACCESS);
}

bool writable_protection(DWORD protect) {
  return protect == PAGE_READWRITE || protect == PAGE_EXECUTE_READWRITE;
}

// A mapping of an open file: its own descriptor of the file, so that the
// file handle may be closed while the mapping lives, as on Windows.
HANDLE create_file_backed(HANDLE hFile, DWORD protect, uint64_t size, LPCWSTR lpName) {
  auto file = handles::lookup_as<FileObject>(hFile, ObjectKind::File);
  if (!file) return fail(ERROR_INVALID_HANDLE);
  FileRights rights = file->rights();
  if (!rights.read || (writable_protection(protect) && !rights.write)) return fail(ERROR_ACCESS_DENIED);
  // Named mappings of files would need the file itself to carry the name
  // to other processes; nothing on this machine asks for one.
  if (!text::wview(lpName).empty()) return fail(ERROR_NOT_SUPPORTED);
  struct stat st {};
  if (fstat(file->fd(), &st) != 0) return fail(ERROR_INVALID_HANDLE);
  auto fileSize = static_cast<uint64_t>(st.st_size);
  if (size == 0) {
    if (fileSize == 0) return fail(ERROR_FILE_INVALID);  // Windows maps no empty file
    size = fileSize;
  } else if (size > fileSize) {
    // A writable mapping grows the file to its size; a read-only one
    // cannot be larger than the file.
    if (!writable_protection(protect)) return fail(ERROR_NOT_ENOUGH_MEMORY);
    if (ftruncate(file->fd(), static_cast<off_t>(size)) != 0)
      return fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
  }
  HostFd own(fcntl(file->fd(), F_DUPFD_CLOEXEC, 0));
  if (!own) return fail(ERROR_TOO_MANY_OPEN_FILES);
  return publish(std::make_shared<Section>(std::move(own), size, protect), FILE_MAP_ALL_ACCESS);
}

}  // namespace

WINPLAT_API HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes,
                                      DWORD flProtect, DWORD dwMaximumSizeHigh,
                                      DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  (void)lpAttributes;
  DWORD protect = page_protection(flProtect);
  if (protect == 0) return fail(ERROR_INVALID_PARAMETER);
  uint64_t size = (static_cast<uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
  if (hFile == INVALID_HANDLE_VALUE) return create_paging_file(protect, size, lpName);
  return create_file_backed(hFile, protect, size, lpName);
}

WINPLAT_API HANDLE OpenFileMappingW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName) {
  (void)bInheritHandle;
  if (lpName == nullptr) return fail(ERROR_INVALID_PARAMETER);
  std::string fileName;
  DWORD error = file_name_of(text::wview(lpName), fileName);
  if (error != ERROR_SUCCESS) return fail(error);
  bool write = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
  NamedFile named;
  error = open_named(fileName, write, named);
  if (error != ERROR_SUCCESS) return fail(error);
  // A mapping opened for reading cannot be written through any view.
  DWORD protect = write ? PAGE_READWRITE : PAGE_READONLY;
  return publish(std::make_shared<Section>(std::move(named), protect), dwDesiredAccess);
}
