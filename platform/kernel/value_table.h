// A process-wide table of objects named by opaque handle values.
//
// The handle families that are not kernel handles (printer handles,
// device information sets, ...) each keep one: values start at a family
// base, grow by a fixed step and are never reused, so a stale handle
// names nothing rather than a later object. Thread safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace winplat {

template <typename T>
class ValueTable {
 public:
  ValueTable(uintptr_t first, uintptr_t step) : next_(first), step_(step) {}
  ValueTable(const ValueTable&) = delete;
  ValueTable& operator=(const ValueTable&) = delete;

  uintptr_t insert(std::shared_ptr<T> object) {
    std::lock_guard<std::mutex> guard(lock_);
    uintptr_t value = next_;
    next_ += step_;
    open_.emplace(value, std::move(object));
    return value;
  }

  std::shared_ptr<T> find(uintptr_t value) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = open_.find(value);
    return it == open_.end() ? nullptr : it->second;
  }

  // The removed object (null when the value was not open); it is destroyed
  // by the caller, outside the table's lock.
  std::shared_ptr<T> remove(uintptr_t value) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = open_.find(value);
    if (it == open_.end()) return nullptr;
    auto found = std::move(it->second);
    open_.erase(it);
    return found;
  }

 private:
  mutable std::mutex lock_;
  uintptr_t next_;
  const uintptr_t step_;
  std::map<uintptr_t, std::shared_ptr<T>> open_;
};

}  // namespace winplat
