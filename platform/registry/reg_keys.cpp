// Opening, creating, deleting, enumerating and describing keys.
#include "registry/reg_entry.h"

#include <algorithm>

namespace winplat::registry {
namespace {

constexpr DWORD kSupportedOptions = REG_OPTION_VOLATILE;

// Turns the result of split_path into the error code of the call. It runs before the handle is
// resolved, so a bad path is reported even for an invalid handle.
LONG names_of(std::u16string_view subKey, std::vector<std::u16string>& names) {
  switch (split_path(subKey, names)) {
    case PathError::Leading:
      return ERROR_BAD_PATHNAME;
    case PathError::TooLong:
      return ERROR_INVALID_PARAMETER;
    case PathError::None:
      break;
  }
  return ERROR_SUCCESS;
}

}  // namespace

// Walks from the handle's key to the subkey and stores the path walked, not the Key, in a new
// handle. With no names to walk, the result is a second handle to the same key.
LONG open_key(HKEY key, std::optional<std::u16string_view> subKey, REGSAM desired, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> names;
  LONG error = names_of(subKey.value_or(u""), names);
  if (error != ERROR_SUCCESS) return error;
  KeyRef opened;
  // Asks for no right of the parent handle, as 0 passes the check in read_key; the rights of the
  // new handle come from `desired` alone.
  error = read_key(key, 0, [&](const KeyRef& ref, Key& base) -> LONG {
    opened = ref;
    Key* k = &base;
    for (const auto& name : names) {
      k = k->find_subkey(name);
      if (k == nullptr) return ERROR_FILE_NOT_FOUND;
      // The key's own name, not the caller's spelling: opening "PORTS" where the key was made as
      // "Ports" records "Ports".
      opened.path.push_back(k->name());
    }
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  opened.access = granted_access(desired);
  *result = add(std::move(opened));
  return ERROR_SUCCESS;
}

// Opens the part of the path that exists, then adds the rest within the same write. For A\B\C with
// only A present, the first loop stops at i = 1 and the second adds B and C.
LONG create_key(HKEY key, std::optional<std::u16string_view> subKey,
                std::optional<std::u16string_view> className, DWORD options, REGSAM desired,
                PHKEY result, LPDWORD disposition) {
  if (result == nullptr || !subKey) return ERROR_INVALID_PARAMETER;
  if (options & ~kSupportedOptions) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> names;
  LONG error = names_of(*subKey, names);
  if (error != ERROR_SUCCESS) return error;
  KeyRef opened;
  bool createdAny = false;
  // Called with a need of 0 because opening an existing key asks for no right; KEY_CREATE_SUB_KEY
  // is tested once something has to be added.
  error = write_key(key, 0, [&](const KeyRef& ref, Key&, Key& base, bool& changed) -> LONG {
    opened = ref;
    Key* k = &base;
    size_t i = 0;
    for (; i < names.size(); ++i) {
      Key* next = k->find_subkey(names[i]);
      if (next == nullptr) break;
      k = next;
      opened.path.push_back(k->name());
    }
    // Returns without setting `changed`, so a plain open is not reported as a change to the hive.
    if (i == names.size()) return ERROR_SUCCESS;
    if ((ref.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    // Here k is still the deepest existing key, the one that gains a subkey; after the loop it
    // would be the last new one.
    k->touch();
    for (; i < names.size(); ++i) {
      bool created = false;
      k = &k->add_subkey(names[i], created);
      opened.path.push_back(k->name());
    }
    // Only the last key of the path gets the class; keys added on the way do not.
    if (className) k->className = std::u16string(*className);
    createdAny = changed = true;
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  opened.access = granted_access(desired);
  *result = add(std::move(opened));
  if (disposition != nullptr) *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// With no names, the handle's own key is removed from its parent, which is found through `root`;
// with names, the last one is removed from the key before it, and that key stays.
LONG delete_key(HKEY key, std::optional<std::u16string_view> subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> names;
  LONG error = names_of(*subKey, names);
  if (error != ERROR_SUCCESS) return error;
  return write_key(key, 0, [&](const KeyRef& ref, Key& root, Key& base, bool& changed) -> LONG {
    if (names.empty()) {
      // The handle's own key: never a root, and the handle needs DELETE.
      if (ref.predefined || ref.path.empty()) return ERROR_ACCESS_DENIED;
      if ((ref.access & DELETE) == 0) return ERROR_ACCESS_DENIED;
      // The path is known to be non-empty here, so end() - 1 is valid; the parent of {Software,
      // WPTest} is {Software}.
      std::vector<std::u16string> parentPath(ref.path.begin(), ref.path.end() - 1);
      Key* parent = find_path(root, parentPath);
      if (base.subkey_count() != 0 || parent == nullptr) return ERROR_ACCESS_DENIED;
      parent->remove_subkey(ref.path.back());
      parent->touch();
      changed = true;
      return ERROR_SUCCESS;
    }
    Key* parent = &base;
    // The bound i + 1 stops before the last name, so `parent` ends on the key that holds it; a
    // single name means no step at all.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      parent = parent->find_subkey(names[i]);
      if (parent == nullptr) return ERROR_FILE_NOT_FOUND;
    }
    Key* doomed = parent->find_subkey(names.back());
    if (doomed == nullptr) return ERROR_FILE_NOT_FOUND;
    // Windows deletes only leaves; a key with subkeys is refused.
    if (doomed->subkey_count() != 0) return ERROR_ACCESS_DENIED;
    parent->remove_subkey(names.back());
    parent->touch();
    changed = true;
    return ERROR_SUCCESS;
  });
}

// Copies the entry out while the read still runs, as `sub` points into the tree. An index past the
// last subkey gives ERROR_NO_MORE_ITEMS, which ends a caller's loop.
LONG enum_key(HKEY key, DWORD index, SubkeyEntry& out) {
  return read_key(key, KEY_ENUMERATE_SUB_KEYS, [&](const KeyRef&, Key& k) -> LONG {
    const Key* sub = k.subkey_at(index);
    if (sub == nullptr) return ERROR_NO_MORE_ITEMS;
    out.name = sub->name();
    out.className = sub->className;
    out.lastWrite = sub->lastWrite;
    return ERROR_SUCCESS;
  });
}

LONG query_info(HKEY key, const std::function<size_t(std::u16string_view)>& measure,
                const std::function<size_t(const Value&)>& dataSize, KeyInfo& out) {
  return read_key(key, KEY_QUERY_VALUE, [&](const KeyRef&, Key& k) -> LONG {
    // Clears old maxima first, because std::max below would keep larger ones; a key without
    // subkeys or values then reports 0 for them.
    out = KeyInfo{};
    out.className = k.className;
    out.lastWrite = k.lastWrite;
    out.subkeys = static_cast<DWORD>(k.subkey_count());
    k.for_each_subkey([&](const Key& sub) {
      out.maxSubkeyName = std::max(out.maxSubkeyName, static_cast<DWORD>(measure(sub.name())));
      out.maxClass = std::max(out.maxClass, static_cast<DWORD>(measure(sub.className)));
    });
    out.values = static_cast<DWORD>(k.values().size());
    for (const auto& v : k.values()) {
      out.maxValueName = std::max(out.maxValueName, static_cast<DWORD>(measure(v.name)));
      out.maxValueData = std::max(out.maxValueData, static_cast<DWORD>(dataSize(v)));
    }
    return ERROR_SUCCESS;
  });
}

void put_key_info(const KeyInfo& info, const KeyInfoOut& out) {
  if (out.subkeys) *out.subkeys = info.subkeys;
  if (out.maxSubkeyName) *out.maxSubkeyName = info.maxSubkeyName;
  if (out.maxClass) *out.maxClass = info.maxClass;
  if (out.values) *out.values = info.values;
  if (out.maxValueName) *out.maxValueName = info.maxValueName;
  if (out.maxValueData) *out.maxValueData = info.maxValueData;
  if (out.securityDescriptor) *out.securityDescriptor = 0;  // no descriptors are kept
  to_filetime(info.lastWrite, out.lastWrite);
}

}  // namespace winplat::registry

using namespace winplat;
using namespace winplat::registry;

WINPLAT_API LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                               PHKEY phkResult) {
  (void)ulOptions;
  return open_key(hKey, wide_arg(lpSubKey), samDesired, phkResult);
}

WINPLAT_API LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                                 DWORD dwOptions, REGSAM samDesired,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                 LPDWORD lpdwDisposition) {
  (void)Reserved;
  (void)lpSecurityAttributes;
  return create_key(hKey, wide_arg(lpSubKey), wide_arg(lpClass), dwOptions, samDesired, phkResult,
                    lpdwDisposition);
}

// Predefined keys are never in the table, so closing one succeeds without a removal. resolve may
// return ERROR_FILE_NOT_FOUND for them with `ref` filled in, hence the test against
// ERROR_INVALID_HANDLE alone.
WINPLAT_API LONG RegCloseKey(HKEY hKey) {
  KeyRef ref;
  if (resolve(hKey, ref) != ERROR_INVALID_HANDLE && ref.predefined) return ERROR_SUCCESS;
  return remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

WINPLAT_API LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) { return delete_key(hKey, wide_arg(lpSubKey)); }

WINPLAT_API LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                               LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                               PFILETIME lpftLastWriteTime) {
  return enum_key_out(hKey, dwIndex, same_text, lpName, lpcchName, lpReserved, lpClass, lpcchClass,
                      lpftLastWriteTime);
}

WINPLAT_API LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                  LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                  LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                  LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                  LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  // With same_text the stored name is returned as it is, so its length is the count of UTF-16
  // units.
  return query_info_out(
      hKey, same_text, [](std::u16string_view s) { return s.size(); }, lpClass, lpcchClass, lpReserved,
      {lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen,
       lpcbSecurityDescriptor, lpftLastWriteTime});
}
