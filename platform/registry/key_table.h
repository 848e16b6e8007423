// Open registry keys: what an HKEY names.
//
// A handle names a hive and a path of key names in it (with the case the
// keys have), not the key itself: every call finds the key again in the
// hive as it is now, so a key that another process deleted is seen as
// deleted (ERROR_KEY_DELETED). Handle values lie apart from kernel handles.
#pragma once

#include "registry/hive_store.h"

#include <win/registry.h>

#include <string>
#include <vector>

namespace winplat::registry {

struct KeyRef {
  HiveFile* hive = nullptr;
  std::vector<std::u16string> path;
  REGSAM access = 0;
  bool predefined = false;
};

// The key of a handle: an open key, or a predefined key (all access).
// ERROR_INVALID_HANDLE for others, ERROR_FILE_NOT_FOUND without a machine.
LONG resolve(HKEY key, KeyRef& out);
HKEY add(KeyRef ref);
bool remove(HKEY key);

// The rights a samDesired grants: generic rights mapped to key rights,
// MAXIMUM_ALLOWED to all, the WOW64 view bits dropped.
REGSAM granted_access(REGSAM desired);

}  // namespace winplat::registry
