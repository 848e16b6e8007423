// MapViewOfFile and UnmapViewOfFile. Every view holds its section, so a
// mapping whose handles are all closed lives on while a view of it does.
#include "kernel/mapping_section.h"

#include <win/kernel.h>

#include <map>
#include <mutex>
#include <sys/mman.h>

using namespace winplat;
using namespace winplat::mapping;

namespace {

// Windows places views at multiples of its allocation granularity.
constexpr uint64_t kAllocationGranularity = 65536;

// The shared_ptr keeps the Section, and so its descriptor and any name it holds, alive until the
// view is unmapped.
struct View {
  size_t length;
  std::shared_ptr<Section> section;
};

struct ViewTable {
  std::mutex lock;
  std::map<uintptr_t, View> byBase;
};

// Allocated once and not destroyed, so an unmap that runs while static objects are being torn down
// still finds a usable table.
ViewTable& views() {
  static ViewTable* instance = new ViewTable;
  return *instance;
}

bool section_writable(DWORD protect) {
  return protect == PAGE_READWRITE || protect == PAGE_EXECUTE_READWRITE;
}

// The mmap protection and flags of a view access; ERROR_SUCCESS or the
// error Windows gives for the combination.
DWORD view_mode(DWORD access, DWORD handleAccess, DWORD protect, int& prot, int& flags) {
  // A write bit wins over a copy bit: only a copy request without it gets private pages, whose
  // changes never reach the section.
  bool copy = (access & FILE_MAP_COPY) != 0 && (access & FILE_MAP_WRITE) == 0 &&
              access != FILE_MAP_ALL_ACCESS;
  bool write = (access & FILE_MAP_WRITE) != 0;
  bool read = (access & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY)) != 0;
  if (!read && (access & FILE_MAP_EXECUTE) == 0) return ERROR_INVALID_PARAMETER;
  // Shared writing needs both a writable section and a handle that was given write access. A copy
  // view skips this test, so it also works on a PAGE_READONLY section.
  if (write && (!section_writable(protect) || (handleAccess & FILE_MAP_WRITE) == 0))
    return ERROR_ACCESS_DENIED;
  if (!write && (handleAccess & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY)) == 0)
    return ERROR_ACCESS_DENIED;
  prot = PROT_READ | (write || copy ? PROT_WRITE : 0);
  flags = copy ? MAP_PRIVATE : MAP_SHARED;
  return ERROR_SUCCESS;
}

LPVOID fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

WINPLAT_API LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess,
                                 DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                                 SIZE_T dwNumberOfBytesToMap) {
  auto mapping = handles::lookup_as<MappingHandle>(hFileMappingObject, ObjectKind::Mapping);
  if (!mapping) return fail(ERROR_INVALID_HANDLE);
  const std::shared_ptr<Section>& section = mapping->section();
  int prot = 0;
  int flags = 0;
  DWORD error = view_mode(dwDesiredAccess, mapping->access(), section->protect(), prot, flags);
  if (error != ERROR_SUCCESS) return fail(error);

  uint64_t offset = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
  if (offset % kAllocationGranularity != 0) return fail(ERROR_MAPPED_ALIGNMENT);
  // Refusing an offset at the very end leaves at least one byte available, so mmap never sees a
  // zero length. With a size of 100000 and an offset of 65536, 34464 bytes remain: a request for 0
  // maps them all, one for 40000 is denied.
  if (offset >= section->size()) return fail(ERROR_ACCESS_DENIED);
  uint64_t available = section->size() - offset;
  uint64_t length = dwNumberOfBytesToMap == 0 ? available : dwNumberOfBytesToMap;
  if (length > available) return fail(ERROR_ACCESS_DENIED);

  void* base = mmap(nullptr, static_cast<size_t>(length), prot, flags, section->fd(),
                    static_cast<off_t>(offset));
  if (base == MAP_FAILED) return fail(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_NOT_ENOUGH_MEMORY);
  ViewTable& t = views();
  std::lock_guard<std::mutex> guard(t.lock);
  t.byBase.emplace(reinterpret_cast<uintptr_t>(base), View{static_cast<size_t>(length), section});
  return base;
}

WINPLAT_API BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  // Dropping the last reference can end in release_named, which waits for a lock other processes
  // also take; other threads should not stall on the table meanwhile.
  std::shared_ptr<Section> doomed;  // may release the name: outside the lock
  {
    ViewTable& t = views();
    std::lock_guard<std::mutex> guard(t.lock);
    auto address = reinterpret_cast<uintptr_t>(lpBaseAddress);
    // Finds the first view starting above the address, so the one before it is the only candidate.
    // For a view at 0x10000 of length 0x5000, 0x12000 matches and 0x15000 does not.
    auto it = t.byBase.upper_bound(address);
    if (lpBaseAddress == nullptr || it == t.byBase.begin()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    --it;
    if (address >= it->first + it->second.length) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    // Unmapping and erasing happen under one lock. Once the range is free, another thread's mmap
    // may return the same base, and its emplace would be ignored if the old entry were still
    // there.
    munmap(reinterpret_cast<void*>(it->first), it->second.length);
    doomed = std::move(it->second.section);
    t.byBase.erase(it);
  }
  return TRUE;
}
