#include "registry/hive_store.h"

#include "kernel/host_fd.h"
#include "kernel/machine.h"
#include "kernel/text.h"
#include "registry/hive_format.h"
#include "registry/hive_seed.h"

#include <win/errors.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>

namespace fs = std::filesystem;

namespace winplat::registry {
namespace {

// Hive files are small; a larger one is not ours and is refused unread.
constexpr off_t kMaxHiveBytes = off_t{256} << 20;

bool make_folder(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (!make_folder(dir.parent_path())) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// The hive's lock, held for one call.
class HiveLock {
 public:
  HiveLock(const fs::path& file, bool exclusive) {
    if (!make_folder(file.parent_path())) return;
    fd_.reset(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd_) return;
    while (::flock(fd_.get(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) {
        fd_.reset();
        return;
      }
    }
  }
  bool held() const { return static_cast<bool>(fd_); }

 private:
  HostFd fd_;
};

bool read_all(int fd, off_t size, std::string& out) {
  out.resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A user name as a file name: '/', '%', control characters and a leading
// '.' as %HH.
std::string user_file_name(std::u16string_view user) {
  std::string utf8 = text::to_utf8(user);
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '%' || (i == 0 && c == '.')) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ".reg";
}

HiveFile* hive_at(const fs::path& file, HiveFile::Seed seed) {
  static std::mutex* lock = new std::mutex;
  static auto* hives = new std::map<fs::path, std::unique_ptr<HiveFile>>;  // outlive statics
  std::lock_guard<std::mutex> guard(*lock);
  auto& slot = (*hives)[file];
  if (!slot) slot = std::make_unique<HiveFile>(file, seed);
  return slot.get();
}

}  // namespace

bool HiveFile::Stamp::operator==(const Stamp& o) const {
  return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
}

HiveFile::Stamp HiveFile::stamp_of(const fs::path& file) {
  Stamp s;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.modified = st.st_mtim;
  return s;
}

// Brings the tree up to the file; called under the hive lock.
LONG HiveFile::refresh() {
  Stamp now = stamp_of(file_);
  if (loaded_ && now == stamp_) return corrupt_ ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS;
  root_ = Key();
  corrupt_ = false;
  loaded_ = true;
  stamp_ = now;
  if (!now.exists) {
    if (seed_ == Seed::Machine) {
      seed_machine_hive(root_);
    } else {
      seed_user_hive(root_);
    }
    return ERROR_SUCCESS;
  }
  HostFd fd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  std::string text;
  if (!fd || ::fstat(fd.get(), &st) != 0 || st.st_size > kMaxHiveBytes || !read_all(fd.get(), st.st_size, text)) {
    loaded_ = false;  // try again next time
    return ERROR_REGISTRY_IO_FAILED;
  }
  if (!read_hive(text, root_)) {
    root_ = Key();
    corrupt_ = true;
    return ERROR_REGISTRY_CORRUPT;
  }
  return ERROR_SUCCESS;
}

// Writes the tree through a temporary file and a rename; called under the
// exclusive hive lock.
LONG HiveFile::save() {
  std::string text = write_hive(root_);
  std::string temp = (file_.parent_path() / ".hive-XXXXXX").string();
  HostFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) return ERROR_REGISTRY_IO_FAILED;
  bool ok = write_all(fd.get(), text) && ::fsync(fd.get()) == 0;
  fd.reset();
  if (!ok || ::rename(temp.c_str(), file_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return ERROR_REGISTRY_IO_FAILED;
  }
  stamp_ = stamp_of(file_);
  return ERROR_SUCCESS;
}

LONG HiveFile::read(const std::function<LONG(Key&)>& f) {
  std::lock_guard<std::mutex> guard(lock_);
  HiveLock fileLock(file_, false);
  if (!fileLock.held()) return ERROR_REGISTRY_IO_FAILED;
  LONG error = refresh();
  return error != ERROR_SUCCESS ? error : f(root_);
}

LONG HiveFile::write(const std::function<LONG(Key&, bool&)>& f) {
  std::lock_guard<std::mutex> guard(lock_);
  HiveLock fileLock(file_, true);
  if (!fileLock.held()) return ERROR_REGISTRY_IO_FAILED;
  LONG error = refresh();
  if (error != ERROR_SUCCESS) return error;
  bool changed = false;
  error = f(root_, changed);
  if (error == ERROR_SUCCESS && changed) error = save();
  if (error != ERROR_SUCCESS && changed) loaded_ = false;  // drop the unsaved change
  return error;
}

HiveFile* machine_hive() {
  fs::path root = machine::root();
  if (root.empty()) return nullptr;
  return hive_at(root / "registry" / "machine.reg", HiveFile::Seed::Machine);
}

HiveFile* user_hive(std::u16string_view userName) {
  fs::path root = machine::root();
  if (root.empty()) return nullptr;
  return hive_at(root / "registry" / "users" / user_file_name(userName), HiveFile::Seed::User);
}

}  // namespace winplat::registry
