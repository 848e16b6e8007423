// The A forms of the registry calls. Names are converted through the ANSI
// code page; so are the data of the string types (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ), which are stored as UTF-16 as Windows stores them, and
// measured in converted bytes when read back.
#include "registry/reg_entry.h"

#include "kernel/codepage.h"

#include <optional>

using namespace winplat;
using namespace winplat::registry;

namespace {

// NULL stays distinct from an empty name: delete_key, for one, refuses the first but goes on with
// the second.
std::optional<std::u16string> wide(LPCSTR s) {
  if (s == nullptr) return std::nullopt;
  return codepage::to_wide(s, CP_ACP);
}

// The view points into the string held by `s`, so each entry point keeps the converted name in a
// local until its call returns.
std::optional<std::u16string_view> view(const std::optional<std::u16string>& s) {
  if (!s) return std::nullopt;
  return std::u16string_view(*s);
}

bool string_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Stored UTF-16 data as ANSI bytes; an odd last byte has no character.
std::vector<BYTE> ansi_data(const Value& v) {
  if (!string_type(v.type)) return v.data;
  // Halving drops an odd tail: 5 bytes give 2 units. Each unit is read low byte first, so E9 00
  // becomes U+00E9.
  std::u16string units(v.data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(v.data[2 * i] | (v.data[2 * i + 1] << 8));
  // A stored terminator is part of `units` and is converted with the text, so it counts in the
  // size the caller sees.
  std::string narrow = codepage::from_wide(units, CP_ACP);
  return std::vector<BYTE>(narrow.begin(), narrow.end());
}

// The reverse of ansi_data for string types. A null `data` gives an empty vector whatever `size`
// says, so the entry point has to reject null with a size beforehand.
std::vector<BYTE> wide_data(DWORD type, const BYTE* data, DWORD size) {
  std::vector<BYTE> bytes(data, data + (data ? size : 0));
  if (!string_type(type)) return bytes;
  // Passing the length explicitly keeps zeros inside the data, such as those between REG_MULTI_SZ
  // strings, from ending the view early.
  std::u16string units =
      codepage::to_wide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), CP_ACP);
  std::vector<BYTE> out;
  out.reserve(units.size() * 2);
  // Low byte first, the order ansi_data reads: U+20AC is stored as AC 20.
  for (char16_t u : units) {
    out.push_back(static_cast<BYTE>(u & 0xFF));
    out.push_back(static_cast<BYTE>(u >> 8));
  }
  return out;
}

// Measures with the same conversion as ansi_text, so the name maxima from RegQueryInfoKeyA match
// the lengths RegEnumKeyExA returns.
size_t ansi_length(std::u16string_view s) { return codepage::from_wide(s, CP_ACP).size(); }

std::string ansi_text(const std::u16string& s) { return codepage::from_wide(s, CP_ACP); }

}  // namespace

WINPLAT_API LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                               PHKEY phkResult) {
  (void)ulOptions;
  auto sub = wide(lpSubKey);
  return open_key(hKey, view(sub), samDesired, phkResult);
}

WINPLAT_API LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                                 DWORD dwOptions, REGSAM samDesired,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                 LPDWORD lpdwDisposition) {
  (void)Reserved;
  (void)lpSecurityAttributes;
  auto sub = wide(lpSubKey);
  auto cls = wide(lpClass);
  // A NULL class leaves className of a new key untouched; a key that exists already keeps its
  // class either way.
  return create_key(hKey, view(sub), view(cls), dwOptions, samDesired, phkResult, lpdwDisposition);
}

WINPLAT_API LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  auto sub = wide(lpSubKey);
  return delete_key(hKey, view(sub));
}

WINPLAT_API LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                  LPBYTE lpData, LPDWORD lpcbData) {
  auto name = wide(lpValueName);
  // ansi_data runs before the size is compared, so both the size query and ERROR_MORE_DATA report
  // converted bytes.
  return query_value_out(hKey, view(name), ansi_data, lpReserved, lpType, lpData, lpcbData);
}

WINPLAT_API LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                                const BYTE* lpData, DWORD cbData) {
  (void)Reserved;
  // Must precede wide_data, which would turn a null pointer with a size into an empty value and
  // overwrite the stored one.
  if (lpData == nullptr && cbData != 0) return ERROR_NOACCESS;
  auto name = wide(lpValueName);
  return set_value(hKey, view(name), dwType, wide_data(dwType, lpData, cbData));
}

WINPLAT_API LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  // NULL and an empty string both name the key's unnamed value in delete_value.
  auto name = wide(lpValueName);
  return delete_value(hKey, view(name));
}

WINPLAT_API LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                               LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                               PFILETIME lpftLastWriteTime) {
  return enum_key_out(hKey, dwIndex, ansi_text, lpName, lpcchName, lpReserved, lpClass, lpcchClass,
                      lpftLastWriteTime);
}

WINPLAT_API LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                               LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  return enum_value_out(hKey, dwIndex, ansi_text, ansi_data, lpValueName, lpcchValueName, lpReserved, lpType,
                        lpData, lpcbData);
}

WINPLAT_API LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                  LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                  LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                  LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                  LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  // Names are measured in ANSI bytes.
  return query_info_out(hKey, ansi_text, ansi_length, lpClass, lpcchClass, lpReserved,
                        {lpcSubKeys, lpcbMaxSubKeyLen, lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen,
                         lpcbMaxValueLen, lpcbSecurityDescriptor, lpftLastWriteTime});
}
