// Reading, writing, deleting and enumerating values.
#include "registry/reg_entry.h"

#include <cstring>

namespace winplat::registry {

// The type is filled in before the size check, so the caller gets it even on ERROR_MORE_DATA. With
// 10 bytes stored and room for 8, *size becomes 10 and nothing is copied.
LONG copy_data(const std::vector<BYTE>& bytes, DWORD type, LPDWORD typeOut, LPBYTE data, LPDWORD size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  if (typeOut != nullptr) *typeOut = type;
  if (size == nullptr) return ERROR_SUCCESS;
  auto needed = static_cast<DWORD>(bytes.size());
  if (data != nullptr && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  // An empty vector may have a null data(), which memcpy must not be given even for 0 bytes.
  if (data != nullptr && needed != 0) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG query_value(HKEY key, std::optional<std::u16string_view> name, Value& out) {
  return read_key(key, KEY_QUERY_VALUE, [&](const KeyRef&, Key& k) -> LONG {
    const Value* v = k.find_value(name.value_or(u""));
    if (v == nullptr) return ERROR_FILE_NOT_FOUND;
    // Copied while the read runs, since v points into the tree.
    out = *v;
    return ERROR_SUCCESS;
  });
}

// A NULL name means the unnamed value. The length is checked before the handle, and a name of
// exactly kMaxValueNameLength passes.
LONG set_value(HKEY key, std::optional<std::u16string_view> name, DWORD type, std::vector<BYTE> data) {
  std::u16string_view n = name.value_or(u"");
  if (n.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  return write_key(key, KEY_SET_VALUE, [&](const KeyRef&, Key&, Key& k, bool& changed) -> LONG {
    k.set_value(n, type, std::move(data));
    k.touch();
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG delete_value(HKEY key, std::optional<std::u16string_view> name) {
  return write_key(key, KEY_SET_VALUE, [&](const KeyRef&, Key&, Key& k, bool& changed) -> LONG {
    // Returns before touch, so a name that is not there leaves the write time and `changed` alone.
    if (!k.remove_value(name.value_or(u""))) return ERROR_FILE_NOT_FOUND;
    k.touch();
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG enum_value(HKEY key, DWORD index, Value& out) {
  return read_key(key, KEY_QUERY_VALUE, [&](const KeyRef&, Key& k) -> LONG {
    // DWORD is unsigned, so one comparison covers the whole range; a key without values ends at
    // index 0.
    if (index >= k.values().size()) return ERROR_NO_MORE_ITEMS;
    out = k.values()[index];
    return ERROR_SUCCESS;
  });
}

}  // namespace winplat::registry

using namespace winplat;
using namespace winplat::registry;

WINPLAT_API LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                  LPBYTE lpData, LPDWORD lpcbData) {
  return query_value_out(hKey, wide_arg(lpValueName), stored_data, lpReserved, lpType, lpData, lpcbData);
}

WINPLAT_API LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                                const BYTE* lpData, DWORD cbData) {
  (void)Reserved;
  if (lpData == nullptr && cbData != 0) return ERROR_NOACCESS;  // what Windows says
  // A null pointer with cbData 0 gives an empty range and stores a value with no bytes.
  std::vector<BYTE> data(lpData, lpData + (lpData ? cbData : 0));
  return set_value(hKey, wide_arg(lpValueName), dwType, std::move(data));
}

WINPLAT_API LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  return delete_value(hKey, wide_arg(lpValueName));
}

WINPLAT_API LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                               LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  // Name and data are handled separately: a name buffer that is too small still leaves the type
  // and data filled in when the data fit.
  return enum_value_out(hKey, dwIndex, same_text, stored_data, lpValueName, lpcchValueName, lpReserved, lpType,
                        lpData, lpcbData);
}
