// The registry calls on UTF-16 names, shared by the W and A entry points.
// Each returns the Win32 error code of the call.
#pragma once

#include "registry/hive.h"

#include <win/registry.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace winplat::registry {

// subKey: nullopt for a NULL pointer.
LONG open_key(HKEY key, std::optional<std::u16string_view> subKey, REGSAM desired, PHKEY result);
LONG create_key(HKEY key, std::optional<std::u16string_view> subKey,
                std::optional<std::u16string_view> className, DWORD options, REGSAM desired,
                PHKEY result, LPDWORD disposition);
LONG delete_key(HKEY key, std::optional<std::u16string_view> subKey);

struct SubkeyEntry {
  std::u16string name;
  std::u16string className;
  uint64_t lastWrite = 0;
};
LONG enum_key(HKEY key, DWORD index, SubkeyEntry& out);

// The value's copy (type and data as stored).
LONG query_value(HKEY key, std::optional<std::u16string_view> name, Value& out);
LONG set_value(HKEY key, std::optional<std::u16string_view> name, DWORD type, std::vector<BYTE> data);
LONG delete_value(HKEY key, std::optional<std::u16string_view> name);
LONG enum_value(HKEY key, DWORD index, Value& out);

struct KeyInfo {
  std::u16string className;
  DWORD subkeys = 0;
  DWORD maxSubkeyName = 0;  // characters as `measure` counts them
  DWORD maxClass = 0;
  DWORD values = 0;
  DWORD maxValueName = 0;
  DWORD maxValueData = 0;   // bytes as `dataSize` counts them
  uint64_t lastWrite = 0;
};
LONG query_info(HKEY key, const std::function<size_t(std::u16string_view)>& measure,
                const std::function<size_t(const Value&)>& dataSize, KeyInfo& out);

// The two-call protocol for a name: capacity in characters with the
// terminator on entry, length without it on return; ERROR_MORE_DATA (and
// nothing written) when it does not fit.
template <typename Char>
LONG copy_name(const std::basic_string<Char>& name, Char* buffer, LPDWORD capacity) {
  if (buffer == nullptr || capacity == nullptr) return ERROR_INVALID_PARAMETER;
  if (*capacity <= name.size()) return ERROR_MORE_DATA;
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *capacity = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Where RegQueryInfoKey puts what it found; every pointer may be NULL.
struct KeyInfoOut {
  LPDWORD subkeys, maxSubkeyName, maxClass, values, maxValueName, maxValueData, securityDescriptor;
  PFILETIME lastWrite;
};
void put_key_info(const KeyInfo& info, const KeyInfoOut& out);

template <typename Char>
LONG put_key_class(const std::basic_string<Char>& className, Char* buffer, LPDWORD capacity) {
  if (buffer != nullptr) return copy_name(className, buffer, capacity);
  if (capacity != nullptr) *capacity = static_cast<DWORD>(className.size());
  return ERROR_SUCCESS;
}

// The two-call protocol for data: data NULL gives the size; a buffer too
// small gives ERROR_MORE_DATA with the size.
LONG copy_data(const std::vector<BYTE>& bytes, DWORD type, LPDWORD typeOut, LPBYTE data, LPDWORD size);

}  // namespace winplat::registry
