// One registry hive in memory: a tree of keys holding typed values.
//
// Names compare as Windows compares them (upper-cased) and keep the case
// they were created with. Changing a key does not touch its lastWrite; the
// caller that changes it on behalf of an API call does. Subkeys are kept in the order Windows enumerates
// them (by upper-cased name), values in the order they were created.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace winplat::registry {

// Windows' limits on name lengths, in characters.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

class Key {
 public:
  explicit Key(std::u16string name = {}) : name_(std::move(name)) {}

  const std::u16string& name() const { return name_; }
  std::u16string className;
  uint64_t lastWrite = 0;  // FILETIME ticks

  Key* find_subkey(std::u16string_view name) const;
  // The subkey, made (its lastWrite now) when missing; `created` says so.
  Key& add_subkey(std::u16string_view name, bool& created);
  // Removes a subkey without subkeys of its own; false otherwise.
  bool remove_subkey(std::u16string_view name);
  size_t subkey_count() const { return subkeys_.size(); }
  // The subkey at an enumeration index; null past the end.
  const Key* subkey_at(size_t index) const;
  template <typename F>
  void for_each_subkey(F f) const {
    for (const auto& [folded, key] : subkeys_) f(*key);
  }

  const Value* find_value(std::u16string_view name) const;
  // Replaces the data of a value, or appends a new value.
  void set_value(std::u16string_view name, DWORD type, std::vector<BYTE> data);
  bool remove_value(std::u16string_view name);
  const std::vector<Value>& values() const { return values_; }

  // Marks the key written now.
  void touch();

 private:
  std::u16string name_;
  std::vector<Value> values_;
  std::map<std::u16string, std::unique_ptr<Key>> subkeys_;  // by upper-cased name
};

// The upper-case form names are compared in.
std::u16string fold_name(std::u16string_view name);

// The current time as FILETIME ticks (100 ns since 1601).
uint64_t filetime_now();

// Splits a subkey path into names. Repeated and trailing backslashes are
// dropped; false for a leading backslash or a name longer than Windows
// allows. An empty path gives no names.
enum class PathError { None, Leading, TooLong };
PathError split_path(std::u16string_view path, std::vector<std::u16string>& names);

// The key at a path of names below root; null when one is missing.
Key* find_path(Key& root, const std::vector<std::u16string>& names);

}  // namespace winplat::registry
