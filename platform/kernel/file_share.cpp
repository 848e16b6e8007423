#include "kernel/file_share.h"

#include <win/kernel.h>

#include <algorithm>
#include <vector>

namespace winplat::file_share {
namespace {

struct Table {
  std::recursive_mutex mutex;
  std::vector<const FileObject*> open;
};

Table& table() {
  static Table* instance = new Table;  // outlives every static destructor
  return *instance;
}

bool conflicts(const FileRights& wanted, DWORD grantedShare) {
  return (wanted.read && !(grantedShare & FILE_SHARE_READ)) ||
         (wanted.write && !(grantedShare & FILE_SHARE_WRITE)) ||
         (wanted.remove && !(grantedShare & FILE_SHARE_DELETE));
}

bool checked(const FileRights& r) { return r.read || r.write || r.remove; }

}  // namespace

std::unique_lock<std::recursive_mutex> lock() {
  return std::unique_lock<std::recursive_mutex>(table().mutex);
}

bool admits(const FileId& id, DWORD access, DWORD share) {
  FileRights wanted = file_rights(access);
  if (!checked(wanted)) return true;
  for (const FileObject* file : table().open) {
    if (!(file->id() == id)) continue;
    FileRights held = file->rights();
    if (!checked(held)) continue;
    if (conflicts(wanted, file->share()) || conflicts(held, share)) return false;
  }
  return true;
}

void add(const FileObject* file) { table().open.push_back(file); }

void remove(const FileObject* file) {
  auto guard = lock();
  auto& open = table().open;
  open.erase(std::remove(open.begin(), open.end(), file), open.end());
}

}  // namespace winplat::file_share
