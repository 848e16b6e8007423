// The objects the class library makes for handles that no object of the
// caller wraps (FromHandle of windows, DCs and GDI objects): one object per
// handle, kept until the set has grown and a sweep finds its handle gone.
#pragma once

#include <unordered_map>

namespace afx_internal {

template <typename Handle, typename Object>
class TemporaryWrappers {
 public:
  // `alive` tells whether a handle is still in use; `release` makes an
  // object let go of its handle before the object is deleted.
  using Alive = bool (*)(Handle);
  using Release = void (*)(Object*);
  TemporaryWrappers(Alive alive, Release release) : alive_(alive), release_(release) {}
  TemporaryWrappers(const TemporaryWrappers&) = delete;
  TemporaryWrappers& operator=(const TemporaryWrappers&) = delete;

  // The object kept for `handle`, or a new one from `make(handle)` (which
  // binds it to the handle).
  template <typename Make>
  Object* get(Handle handle, Make make) {
    auto found = objects_.find(handle);
    if (found != objects_.end()) return found->second;
    if (objects_.size() >= kSweepAt) sweep();
    Object* made = make(handle);
    objects_.emplace(handle, made);
    return made;
  }

  // Deletes the object kept for `handle`, if there is one.
  void forget(Handle handle) {
    auto found = objects_.find(handle);
    if (found == objects_.end()) return;
    drop(found->second);
    objects_.erase(found);
  }

 private:
  static constexpr size_t kSweepAt = 64;

  void drop(Object* object) {
    release_(object);
    delete object;
  }
  void sweep() {
    for (auto it = objects_.begin(); it != objects_.end();) {
      if (!alive_(it->first)) {
        drop(it->second);
        it = objects_.erase(it);
      } else {
        ++it;
      }
    }
  }

  Alive alive_;
  Release release_;
  std::unordered_map<Handle, Object*> objects_;
};

}  // namespace afx_internal
