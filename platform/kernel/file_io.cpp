// Reading, writing, positioning and querying an open file handle.
#include "kernel/file_host.h"
#include "kernel/file_object.h"
#include "kernel/file_time.h"
#include "kernel/handles.h"

#include <win/kernel.h>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace winplat;

namespace {

std::shared_ptr<FileObject> file_of(HANDLE handle) {
  auto file = handles::lookup_as<FileObject>(handle, ObjectKind::File);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

int64_t overlapped_offset(const OVERLAPPED* o) {
  return static_cast<int64_t>((static_cast<uint64_t>(o->OffsetHigh) << 32) | o->Offset);
}

// Reads until `size` bytes or the end of the file; -1 with errno on error.
ssize_t read_fully(int fd, BYTE* out, size_t size, int64_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = offset < 0 ? ::read(fd, out + done, size - done)
                           : ::pread(fd, out + done, size - done, offset + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

ssize_t write_fully(int fd, const BYTE* in, size_t size, int64_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = offset < 0 ? ::write(fd, in + done, size - done)
                           : ::pwrite(fd, in + done, size - done, offset + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Moves the file pointer; false with the Win32 error. A position before
// the start fails with ERROR_NEGATIVE_SEEK, as on Windows.
bool seek(const FileObject& file, int64_t distance, DWORD method, int64_t& position, DWORD& error) {
  int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = ::lseek(file.fd(), 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    base = ::fstat(file.fd(), &st) == 0 ? st.st_size : -1;
  } else if (method != FILE_BEGIN) {
    error = ERROR_INVALID_PARAMETER;
    return false;
  }
  if (base < 0) {
    error = files::error_from_errno(errno);
    return false;
  }
  if ((distance > 0 && base > std::numeric_limits<int64_t>::max() - distance) || base + distance < 0) {
    error = ERROR_NEGATIVE_SEEK;
    return false;
  }
  position = base + distance;
  return true;
}

bool set_position(const FileObject& file, int64_t position, DWORD& error) {
  if (::lseek(file.fd(), position, SEEK_SET) < 0) {
    error = files::error_from_errno(errno);
    return false;
  }
  return true;
}

}  // namespace

WINPLAT_API BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                          LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (!file->can_read()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (buffer == nullptr && bytesToRead > 0) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  int64_t offset = overlapped ? overlapped_offset(overlapped) : -1;
  ssize_t n = read_fully(file->fd(), static_cast<BYTE*>(buffer), bytesToRead, offset);
  if (n < 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  if (bytesRead) *bytesRead = static_cast<DWORD>(n);
  if (overlapped) {
    // A synchronous handle's pointer follows a positioned read; reading
    // at or past the end through an OVERLAPPED is an error, unlike a
    // plain read that just returns 0 bytes.
    ::lseek(file->fd(), offset + n, SEEK_SET);
    overlapped->Internal = 0;
    overlapped->InternalHigh = static_cast<ULONG_PTR>(n);
    if (n == 0 && bytesToRead > 0) {
      SetLastError(ERROR_HANDLE_EOF);
      return FALSE;
    }
  }
  return TRUE;
}

WINPLAT_API BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                           LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (!file->can_write()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (buffer == nullptr && bytesToWrite > 0) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  int64_t offset = overlapped ? overlapped_offset(overlapped) : -1;
  ssize_t n = write_fully(file->fd(), static_cast<const BYTE*>(buffer), bytesToWrite, offset);
  if (n < 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  if (bytesWritten) *bytesWritten = static_cast<DWORD>(n);
  if (overlapped) {
    ::lseek(file->fd(), offset + n, SEEK_SET);
    overlapped->Internal = 0;
    overlapped->InternalHigh = static_cast<ULONG_PTR>(n);
  }
  return TRUE;
}

WINPLAT_API DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  auto file = file_of(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  // Without a high part the distance is a signed 32-bit value.
  int64_t move = distanceHigh
                     ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                            static_cast<uint32_t>(distance))
                     : static_cast<int64_t>(distance);
  int64_t position = 0;
  DWORD error = 0;
  if (!seek(*file, move, moveMethod, position, error)) {
    SetLastError(error);
    return INVALID_SET_FILE_POINTER;
  }
  // A position that needs a high part cannot be told without one.
  if (distanceHigh == nullptr && position > 0xFFFFFFFFLL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (!set_position(*file, position, error)) {
    SetLastError(error);
    return INVALID_SET_FILE_POINTER;
  }
  auto low = static_cast<DWORD>(position);
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  // A low part of 0xFFFFFFFF is a valid position; callers tell it from a
  // failure by the last error, which must then be 0.
  if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return low;
}

WINPLAT_API BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                  DWORD moveMethod) {
  auto file = file_of(handle);
  if (!file) return FALSE;
  int64_t position = 0;
  DWORD error = 0;
  if (!seek(*file, distance.QuadPart, moveMethod, position, error) ||
      !set_position(*file, position, error)) {
    SetLastError(error);
    return FALSE;
  }
  if (newPosition) newPosition->QuadPart = position;
  return TRUE;
}

WINPLAT_API BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  if (::fstat(file->fd(), &st) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  size->QuadPart = st.st_size;
  return TRUE;
}

WINPLAT_API DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  auto low = static_cast<DWORD>(size.QuadPart);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
  // As with SetFilePointer, a real low part of 0xFFFFFFFF clears the error.
  if (low == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
  return low;
}

WINPLAT_API BOOL SetEndOfFile(HANDLE handle) {
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (!file->can_write()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(file->fd(), position) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL FlushFileBuffers(HANDLE handle) {
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (!file->can_write()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::fsync(file->fd()) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API DWORD GetFileType(HANDLE handle) {
  auto file = file_of(handle);
  if (!file) return FILE_TYPE_UNKNOWN;
  struct stat st;
  if (::fstat(file->fd(), &st) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FILE_TYPE_UNKNOWN;
  }
  if (S_ISREG(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  SetLastError(NO_ERROR);
  return FILE_TYPE_UNKNOWN;
}

WINPLAT_API BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess,
                             LPFILETIME lastWrite) {
  auto file = file_of(handle);
  if (!file) return FALSE;
  struct statx sx;
  if (::statx(file->fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  auto ts = [](const struct statx_timestamp& t) { return timespec{t.tv_sec, t.tv_nsec}; };
  // File systems without a birth time give the last write time instead.
  struct statx_timestamp born = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  if (creation) *creation = files::filetime_from_timespec(ts(born));
  if (lastAccess) *lastAccess = files::filetime_from_timespec(ts(sx.stx_atime));
  if (lastWrite) *lastWrite = files::filetime_from_timespec(ts(sx.stx_mtime));
  return TRUE;
}

WINPLAT_API BOOL SetFileTime(HANDLE handle, const FILETIME* creation, const FILETIME* lastAccess,
                             const FILETIME* lastWrite) {
  (void)creation;  // the host keeps a birth time of its own that cannot be set
  auto file = file_of(handle);
  if (!file) return FALSE;
  if (!file->can_write() && !(file->access() & FILE_WRITE_ATTRIBUTES)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_nsec = UTIME_OMIT;
  // A zero time, like a missing one, leaves that time as it is.
  auto given = [](const FILETIME* t) { return t && (t->dwLowDateTime | t->dwHighDateTime) != 0; };
  if (given(lastAccess)) times[0] = files::timespec_from_filetime(*lastAccess);
  if (given(lastWrite)) times[1] = files::timespec_from_filetime(*lastWrite);
  if (::futimens(file->fd(), times) != 0) {
    SetLastError(files::error_from_errno(errno));
    return FALSE;
  }
  return TRUE;
}
