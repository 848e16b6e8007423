/*
 * Finds the spooler's folders under the machine folder, guards them with a two-level lock and
 * hands out ids from a counter file. A StoreLock takes a mutex against other threads, then a file
 * lock against other processes; next_id holds one for its whole read, increment and write. Paths
 * are worked out anew on each call from machine::root().
 */
#include "spooler/store.h"

#include "kernel/file_host.h"
#include "kernel/machine.h"
#include "kernel/text.h"
#include "spooler/record_file.h"

#include <win/errors.h>

#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

std::recursive_mutex& process_lock() {
  // Allocated and never freed, so a lock taken while static objects are being destroyed still
  // finds a live mutex.
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

thread_local int lockDepth = 0;
thread_local int lockFd = -1;

}  // namespace

fs::path root() {
  fs::path machine = machine::root();
  if (machine.empty()) return {};
  return machine / "spooler";
}

fs::path printers_dir() { return root() / "printers"; }
fs::path drivers_dir() { return root() / "drivers"; }
fs::path jobs_dir() { return root() / "jobs"; }
fs::path ports_file() { return root() / "ports.ini"; }
fs::path forms_file() { return root() / "forms.ini"; }

bool ensure_dirs(DWORD& error) {
  // Tested first because an empty root would turn printers_dir() into the relative path
  // "printers".
  if (root().empty()) {
    error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  std::error_code ec;
  for (const auto& dir : {printers_dir(), drivers_dir(), jobs_dir()}) {
    fs::create_directories(dir, ec);
    if (ec) {
      error = files::error_from_errno(ec.value());
      return false;
    }
  }
  return true;
}

std::string file_name_of(std::u16string_view name) {
  std::string utf8 = text::to_utf8(text::upper(name));
  std::string out;
  for (unsigned char c : utf8) {
    // '%' is not plain, so an escape cannot be confused with a name's own text: "A,B" gives
    // "A%2CB" and ".." gives "%2E.".
    bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '_' ||
                 c == '-';
    // A leading dot would hide the file; "." and ".." must never appear.
    if (plain && !(c == '.' && out.empty())) {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

StoreLock::StoreLock() {
  process_lock().lock();
  // Only the outermost holder opens the file. A flock lock belongs to the open file, so a second
  // open by the same thread would wait for itself forever.
  if (lockDepth++ == 0) {
    DWORD error = 0;
    if (ensure_dirs(error)) {
      fs::path path = root() / ".lock";
      lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (lockFd >= 0) {
        while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
        }
      }
    }
  }
}

StoreLock::~StoreLock() {
  if (--lockDepth == 0 && lockFd >= 0) {
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
  }
  process_lock().unlock();
}

DWORD next_id(const char* counter) {
  StoreLock lock;
  fs::path path = root() / "spooler.ini";
  RecordFile file;
  read_records(path, file);
  RecordSection* section = nullptr;
  for (auto& s : file.sections) {
    if (s.name == "counters") section = &s;
  }
  if (section == nullptr) section = &file.add("counters");
  // The file holds the next id to give out: with no counter yet, 1 is returned and 2 stored. After
  // 0xFFFFFFFF the stored sum wraps to 0, which the check below turns into 1.
  DWORD value = section->number(counter, 1);
  if (value == 0) value = 1;
  bool found = false;
  for (auto& [key, stored] : section->entries) {
    if (key == counter) {
      stored = std::to_string(value + 1);
      found = true;
    }
  }
  if (!found) section->add_number(counter, value + 1);
  if (write_records(path, file) != ERROR_SUCCESS) return 0;
  return value;
}

std::u16string machine_unc() { return u"\\\\" + machine::config().computerName; }

bool is_local_server(std::u16string_view server) {
  if (server.empty()) return true;
  std::u16string_view name = server;
  if (name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\') name.remove_prefix(2);
  return text::iequals(name, machine::config().computerName);
}

}  // namespace winplat::spooler
