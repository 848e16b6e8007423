// Hive files of the machine folder and their sharing between processes.
//
//   registry/machine.reg        HKEY_LOCAL_MACHINE
//   registry/users/<user>.reg   HKEY_CURRENT_USER of that user
//
// Every call works on the tree as the file holds it now: under a flock of
// <hive>.lock (shared to read, exclusive to change) the file is re-read
// when it changed since this process last saw it (another process wrote
// it), and a change is written to a temporary file that replaces the hive
// by rename, so a reader never sees half a hive. A hive that does not
// exist yet starts with its seed keys. A hive file that cannot be parsed
// fails every call with ERROR_REGISTRY_CORRUPT and is never overwritten.
#pragma once

#include "registry/hive.h"

#include <win/types.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <sys/stat.h>

namespace winplat::registry {

class HiveFile {
 public:
  enum class Seed { Machine, User };
  HiveFile(std::filesystem::path file, Seed seed) : file_(std::move(file)), seed_(seed) {}
  HiveFile(const HiveFile&) = delete;
  HiveFile& operator=(const HiveFile&) = delete;

  // Runs f on the current tree; its result is the call's.
  LONG read(const std::function<LONG(Key& root)>& f);
  // Runs f on the current tree; when it returns ERROR_SUCCESS having set
  // `changed`, the tree is saved (ERROR_REGISTRY_IO_FAILED when that fails,
  // and the change is dropped).
  LONG write(const std::function<LONG(Key& root, bool& changed)>& f);

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& o) const;
  };
  static Stamp stamp_of(const std::filesystem::path& file);
  LONG refresh();
  LONG save();

  const std::filesystem::path file_;
  const Seed seed_;
  std::mutex lock_;
  bool loaded_ = false;
  bool corrupt_ = false;
  Stamp stamp_;
  Key root_;
};

// The hive of HKEY_LOCAL_MACHINE, or of a user's HKEY_CURRENT_USER; null
// when no machine is set. The object lives as long as the process.
HiveFile* machine_hive();
HiveFile* user_hive(std::u16string_view userName);

}  // namespace winplat::registry
