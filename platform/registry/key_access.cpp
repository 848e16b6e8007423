/*
 * Resolves a handle to its hive and path, checks the handle's rights, and only then runs the
 * callback inside the hive's read or write, where the path is looked up again in the current tree.
 */
#include "registry/key_access.h"

namespace winplat::registry {

LONG read_key(HKEY handle, REGSAM need, const std::function<LONG(const KeyRef&, Key&)>& f) {
  KeyRef ref;
  LONG error = resolve(handle, ref);
  if (error != ERROR_SUCCESS) return error;
  // Every bit of `need` must be held; a `need` of 0 passes for any handle that resolves.
  if ((ref.access & need) != need) return ERROR_ACCESS_DENIED;
  return ref.hive->read([&](Key& root) -> LONG {
    Key* key = find_path(root, ref.path);
    return key == nullptr ? ERROR_KEY_DELETED : f(ref, *key);
  });
}

LONG write_key(HKEY handle, REGSAM need,
               const std::function<LONG(const KeyRef&, Key&, Key&, bool&)>& f) {
  KeyRef ref;
  LONG error = resolve(handle, ref);
  if (error != ERROR_SUCCESS) return error;
  if ((ref.access & need) != need) return ERROR_ACCESS_DENIED;
  return ref.hive->write([&](Key& root, bool& changed) -> LONG {
    Key* key = find_path(root, ref.path);
    return key == nullptr ? ERROR_KEY_DELETED : f(ref, root, *key, changed);
  });
}

void to_filetime(uint64_t ticks, FILETIME* out) {
  if (out == nullptr) return;
  out->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  out->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

}  // namespace winplat::registry
