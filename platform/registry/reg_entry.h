// What the W and A entry points share: their argument checks, the order in
// which their errors are reported and the copying of results out. `text`
// turns a stored UTF-16 name into the caller's characters (as it stands for
// W, through the ANSI code page for A); `data` gives a value's bytes as the
// caller reads them.
#pragma once

#include "registry/key_access.h"
#include "registry/reg_api.h"

#include "kernel/text.h"

namespace winplat::registry {

// A name argument of a W call; nullopt for a NULL pointer.
inline std::optional<std::u16string_view> wide_arg(LPCWSTR s) {
  if (s == nullptr) return std::nullopt;
  return text::wview(s);
}

// A stored UTF-16 name as the W calls return it.
inline const std::u16string& same_text(const std::u16string& s) { return s; }
// A value's bytes as stored, which the W calls return.
inline const std::vector<BYTE>& stored_data(const Value& v) { return v.data; }

// RegEnumKeyEx: the class is copied before the name, so a class buffer too
// small reports ERROR_MORE_DATA before the name is looked at.
template <typename Char, typename Text>
LONG enum_key_out(HKEY key, DWORD index, Text&& text, Char* name, LPDWORD cchName, LPDWORD reserved,
                  Char* className, LPDWORD cchClass, PFILETIME lastWrite) {
  if (name == nullptr || cchName == nullptr || reserved != nullptr) return ERROR_INVALID_PARAMETER;
  SubkeyEntry entry;
  LONG error = enum_key(key, index, entry);
  if (error != ERROR_SUCCESS) return error;
  if (className != nullptr) {
    if (cchClass == nullptr) return ERROR_INVALID_PARAMETER;
    error = copy_name(text(entry.className), className, cchClass);
    if (error != ERROR_SUCCESS) return error;
  }
  error = copy_name(text(entry.name), name, cchName);
  if (error == ERROR_SUCCESS) to_filetime(entry.lastWrite, lastWrite);
  return error;
}

// RegEnumValue: name and data are both copied; the name's error wins.
template <typename Char, typename Text, typename Data>
LONG enum_value_out(HKEY key, DWORD index, Text&& text, Data&& data, Char* name, LPDWORD cchName,
                    LPDWORD reserved, LPDWORD type, LPBYTE buffer, LPDWORD cbData) {
  if (name == nullptr || cchName == nullptr || reserved != nullptr || (buffer != nullptr && cbData == nullptr))
    return ERROR_INVALID_PARAMETER;
  Value v;
  LONG error = enum_value(key, index, v);
  if (error != ERROR_SUCCESS) return error;
  error = copy_name(text(v.name), name, cchName);
  LONG dataError = copy_data(data(v), v.type, type, buffer, cbData);
  return error != ERROR_SUCCESS ? error : dataError;
}

// RegQueryValueEx.
template <typename Data>
LONG query_value_out(HKEY key, std::optional<std::u16string_view> name, Data&& data, LPDWORD reserved,
                     LPDWORD type, LPBYTE buffer, LPDWORD cbData) {
  if (reserved != nullptr || (buffer != nullptr && cbData == nullptr)) return ERROR_INVALID_PARAMETER;
  Value v;
  LONG error = query_value(key, name, v);
  if (error != ERROR_SUCCESS) return error;
  return copy_data(data(v), v.type, type, buffer, cbData);
}

// RegQueryInfoKey; `measure` counts a name as the caller's characters.
template <typename Char, typename Text>
LONG query_info_out(HKEY key, Text&& text, const std::function<size_t(std::u16string_view)>& measure,
                    Char* className, LPDWORD cchClass, LPDWORD reserved, const KeyInfoOut& out) {
  if (reserved != nullptr || (className != nullptr && cchClass == nullptr)) return ERROR_INVALID_PARAMETER;
  KeyInfo info;
  // The UTF-16 size of string data is never less than its ANSI size, so it
  // bounds what a read of either form can return.
  LONG error = query_info(key, measure, [](const Value& v) { return v.data.size(); }, info);
  if (error != ERROR_SUCCESS) return error;
  error = put_key_class(text(info.className), className, cchClass);
  if (error != ERROR_SUCCESS) return error;
  put_key_info(info, out);
  return ERROR_SUCCESS;
}

}  // namespace winplat::registry
