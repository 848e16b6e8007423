// The search behind a find handle, shared by the W and A functions.
#pragma once

#include "kernel/file_host.h"
#include "kernel/handles.h"

#include <win/kernel.h>

#include <memory>
#include <string>
#include <vector>

namespace winplat::files {

// One match: its name and what the find data reports of it.
struct Found {
  std::u16string name;
  HostInfo info;
};

class FindObject : public KernelObject {
 public:
  FindObject(std::filesystem::path folder, std::vector<std::u16string> names)
      : KernelObject(ObjectKind::Find), folder_(std::move(folder)), names_(std::move(names)) {}

  // The next match that still exists; false when there is none left.
  bool next(Found& found);

 private:
  std::filesystem::path folder_;
  std::vector<std::u16string> names_;  // matches in the order reported
  size_t position_ = 0;
};

// Starts a search: the first match and the handle for the rest, or
// INVALID_HANDLE_VALUE with the Win32 error.
HANDLE find_first(const WCHAR* pattern, Found& first, DWORD& error);
// The next match of a handle; false with ERROR_NO_MORE_FILES or
// ERROR_INVALID_HANDLE.
bool find_next(HANDLE find, Found& found, DWORD& error);

}  // namespace winplat::files
