#include "registry/hive.h"

#include "kernel/text.h"

#include <ctime>

namespace winplat::registry {

std::u16string fold_name(std::u16string_view name) { return text::upper(name); }

uint64_t filetime_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
  return (static_cast<uint64_t>(now.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
         static_cast<uint64_t>(now.tv_nsec) / 100;
}

Key* Key::find_subkey(std::u16string_view name) const {
  auto it = subkeys_.find(fold_name(name));
  return it == subkeys_.end() ? nullptr : it->second.get();
}

Key& Key::add_subkey(std::u16string_view name, bool& created) {
  std::u16string folded = fold_name(name);
  auto it = subkeys_.find(folded);
  created = it == subkeys_.end();
  if (!created) return *it->second;
  auto key = std::make_unique<Key>(std::u16string(name));
  key->touch();
  Key& ref = *key;
  subkeys_.emplace(std::move(folded), std::move(key));
  return ref;
}

bool Key::remove_subkey(std::u16string_view name) {
  auto it = subkeys_.find(fold_name(name));
  if (it == subkeys_.end() || it->second->subkey_count() != 0) return false;
  subkeys_.erase(it);
  return true;
}

const Key* Key::subkey_at(size_t index) const {
  if (index >= subkeys_.size()) return nullptr;
  auto it = subkeys_.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return it->second.get();
}

const Value* Key::find_value(std::u16string_view name) const {
  std::u16string folded = fold_name(name);
  for (const auto& v : values_) {
    if (v.name.size() == name.size() && fold_name(v.name) == folded) return &v;
  }
  return nullptr;
}

void Key::set_value(std::u16string_view name, DWORD type, std::vector<BYTE> data) {
  std::u16string folded = fold_name(name);
  for (auto& v : values_) {
    if (v.name.size() == name.size() && fold_name(v.name) == folded) {
      v.type = type;
      v.data = std::move(data);
      return;  // the value keeps its place and the case of its first name
    }
  }
  values_.push_back(Value{std::u16string(name), type, std::move(data)});
}

bool Key::remove_value(std::u16string_view name) {
  std::u16string folded = fold_name(name);
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (it->name.size() == name.size() && fold_name(it->name) == folded) {
      values_.erase(it);
      return true;
    }
  }
  return false;
}

void Key::touch() { lastWrite = filetime_now(); }

PathError split_path(std::u16string_view path, std::vector<std::u16string>& names) {
  names.clear();
  if (!path.empty() && path[0] == u'\\') return PathError::Leading;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find(u'\\', i);
    if (j == std::u16string_view::npos) j = path.size();
    if (j > i) {
      if (j - i > kMaxKeyNameLength) return PathError::TooLong;
      names.emplace_back(path.substr(i, j - i));
    }
    i = j + 1;
  }
  return PathError::None;
}

Key* find_path(Key& root, const std::vector<std::u16string>& names) {
  Key* key = &root;
  for (const auto& name : names) {
    key = key->find_subkey(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

}  // namespace winplat::registry
