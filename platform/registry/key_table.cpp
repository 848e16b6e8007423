/*
 * Maps HKEY values to KeyRefs and works out the rights a new handle carries. resolve tries the
 * predefined keys first and then the table, where add puts entries under fresh numbers and remove
 * drops them. The table is process-wide and its mutex guards both the map and the counter; resolve
 * hands out a copy, so callers go on without the lock.
 */
#include "registry/key_table.h"

#include "kernel/machine.h"

#include <mutex>
#include <unordered_map>

namespace winplat::registry {
namespace {

constexpr REGSAM kGenericRead = 0x80000000u;
constexpr REGSAM kGenericWrite = 0x40000000u;
constexpr REGSAM kGenericExecute = 0x20000000u;
constexpr REGSAM kGenericAll = 0x10000000u;
constexpr REGSAM kMaximumAllowed = 0x02000000u;

struct Table {
  std::mutex lock;
  std::unordered_map<uintptr_t, KeyRef> keys;
  uintptr_t next = 0x40000004;  // far above the kernel's handle values
};

// Allocated once and not freed, so it outlives static destructors that may still close keys.
Table& table() {
  static Table* instance = new Table;
  return *instance;
}

bool predefined(HKEY key, KeyRef& out) {
  HiveFile* hive = nullptr;
  std::vector<std::u16string> path;
  if (key == HKEY_LOCAL_MACHINE) {
    hive = machine_hive();
  } else if (key == HKEY_CLASSES_ROOT) {
    hive = machine_hive();
    path = {u"SOFTWARE", u"Classes"};
  } else if (key == HKEY_CURRENT_USER) {
    hive = user_hive(machine::config().userName);
  } else {
    return false;
  }
  out = KeyRef{hive, std::move(path), KEY_ALL_ACCESS, true};
  return true;
}

}  // namespace

REGSAM granted_access(REGSAM desired) {
  REGSAM access = desired & ~(KEY_WOW64_64KEY | KEY_WOW64_32KEY);
  if (access & (kGenericAll | kMaximumAllowed)) access |= KEY_ALL_ACCESS;
  if (access & kGenericRead) access |= KEY_READ;
  if (access & kGenericWrite) access |= KEY_WRITE;
  if (access & kGenericExecute) access |= KEY_EXECUTE;
  // The final mask strips the generic bits: 0x80000000 becomes 0x80020019 and ends as KEY_READ,
  // 0x20019.
  return access & KEY_ALL_ACCESS;
}

LONG resolve(HKEY key, KeyRef& out) {
  if (predefined(key, out)) return out.hive != nullptr ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.keys.find(reinterpret_cast<uintptr_t>(key));
  if (it == t.keys.end()) return ERROR_INVALID_HANDLE;
  out = it->second;
  return ERROR_SUCCESS;
}

HKEY add(KeyRef ref) {
  // A copy of a predefined key's ref still has the flag set; RegCloseKey would then leave the
  // entry in the table.
  ref.predefined = false;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  t.keys.emplace(value, std::move(ref));
  return reinterpret_cast<HKEY>(value);
}

bool remove(HKEY key) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.keys.erase(reinterpret_cast<uintptr_t>(key)) != 0;
}

}  // namespace winplat::registry
