#include "kernel/profile_store.h"

#include "kernel/codepage.h"
#include "kernel/file_host.h"
#include "kernel/file_open.h"
#include "kernel/file_share.h"
#include "kernel/host_fd.h"
#include "kernel/system_folders.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winplat::profile {
namespace {

enum class Encoding { Ansi, Utf16, Utf8 };

struct Decoded {
  std::u16string text;
  Encoding encoding = Encoding::Ansi;
};

Decoded decode(const std::string& bytes) {
  Decoded d;
  if (bytes.size() >= 2 && static_cast<BYTE>(bytes[0]) == 0xFF && static_cast<BYTE>(bytes[1]) == 0xFE) {
    d.encoding = Encoding::Utf16;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      d.text += static_cast<char16_t>(static_cast<BYTE>(bytes[i]) | (static_cast<BYTE>(bytes[i + 1]) << 8));
    }
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    d.encoding = Encoding::Utf8;
    d.text = text::from_utf8(std::string_view(bytes).substr(3));
  } else {
    d.text = codepage::to_wide(std::string_view(bytes), CP_ACP);
  }
  return d;
}

std::string encode(std::u16string_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf16: {
      std::string out("\xFF\xFE", 2);
      for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
      }
      return out;
    }
    case Encoding::Utf8:
      return "\xEF\xBB\xBF" + text::to_utf8(text);
    case Encoding::Ansi:
      break;
  }
  return codepage::from_wide(text, CP_ACP);
}

bool has_folder(std::u16string_view name) { return name.find_first_of(u"\\/:") != std::u16string_view::npos; }

// One read-modify-write at a time in this process, so that two threads
// changing the same file do not lose each other's change.
std::mutex& update_lock() {
  static std::mutex* instance = new std::mutex;
  return *instance;
}

struct Read {
  DWORD error = 0;
  IniFile file;
  Encoding encoding = Encoding::Ansi;
  bool exists = false;
};

DWORD read_all(int fd, std::string& bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return files::error_from_errno(errno);
  if (static_cast<uint64_t>(st.st_size) > kMaxProfileBytes) return ERROR_NOT_ENOUGH_MEMORY;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return files::error_from_errno(errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return 0;
}

Read read_profile(const files::Resolved& path) {
  Read r;
  files::Opened opened =
      files::open_file(path, {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0});
  if (!opened.file) {
    r.error = opened.error;
    return r;
  }
  std::string bytes;
  r.error = read_all(opened.file->fd(), bytes);
  if (r.error != 0) return r;
  Decoded d = decode(bytes);
  r.file = IniFile::parse(d.text);
  r.encoding = d.encoding;
  r.exists = true;
  return r;
}

DWORD write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return files::error_from_errno(errno);
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : files::error_from_errno(errno);
}

// Writes the new bytes beside the file and renames them over it.
DWORD replace(const files::Resolved& path, const std::string& bytes) {
  auto guard = file_share::lock();
  struct stat st;
  mode_t mode = 0644;
  if (::stat(path.host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || files::is_read_only(st)) return ERROR_ACCESS_DENIED;
    FileId id{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    if (!file_share::admits(id, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ)) return ERROR_SHARING_VIOLATION;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return files::error_from_errno(errno);
  }
  std::string pattern = (path.host.parent_path() / ("." + path.host.filename().string() + ".XXXXXX")).string();
  HostFd temp(::mkstemp(pattern.data()));
  if (!temp) return errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : files::error_from_errno(errno);
  DWORD error = write_all(temp.get(), bytes);
  if (error == 0 && ::fchmod(temp.get(), mode) != 0) error = files::error_from_errno(errno);
  if (error == 0 && ::rename(pattern.c_str(), path.host.c_str()) != 0) error = files::error_from_errno(errno);
  if (error != 0) ::unlink(pattern.c_str());
  return error;
}

}  // namespace

std::u16string profile_path(const WCHAR* fileName) {
  std::u16string_view name = fileName ? text::wview(fileName) : u"win.ini";
  if (has_folder(name)) return std::u16string(name);
  return folders::windows() + u"\\" + std::u16string(name);
}

DWORD load(const WCHAR* fileName, IniFile& file) {
  std::u16string name = profile_path(fileName);
  files::Resolved path;
  DWORD error = 0;
  if (!files::resolve(name.c_str(), path, error)) {
    file = IniFile();
    return error;
  }
  Read r = read_profile(path);
  file = std::move(r.file);
  return r.error;
}

DWORD update(const WCHAR* fileName, const std::function<bool(IniFile&)>& change) {
  std::u16string name = profile_path(fileName);
  files::Resolved path;
  DWORD error = 0;
  if (!files::resolve(name.c_str(), path, error)) return error;
  std::lock_guard<std::mutex> guard(update_lock());
  Read r = read_profile(path);
  if (r.error != 0 && r.error != ERROR_FILE_NOT_FOUND) return r.error;
  if (!change(r.file)) return 0;
  return replace(path, encode(r.file.serialize(), r.encoding));
}

}  // namespace winplat::profile
