// Running a registry call on the key an HKEY names.
#pragma once

#include "registry/key_table.h"

#include <functional>

namespace winplat::registry {

// f runs on the handle's key in the current tree; ERROR_ACCESS_DENIED when
// the handle lacks the rights `need`, ERROR_KEY_DELETED when its key is
// gone.
LONG read_key(HKEY handle, REGSAM need, const std::function<LONG(const KeyRef&, Key&)>& f);
LONG write_key(HKEY handle, REGSAM need,
               const std::function<LONG(const KeyRef&, Key& root, Key& key, bool& changed)>& f);

void to_filetime(uint64_t ticks, FILETIME* out);

}  // namespace winplat::registry
