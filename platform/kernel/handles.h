// The process-wide table of kernel object handles.
//
// Every HANDLE the kernel hands out (files, mappings, processes, tokens,
// heaps) names a KernelObject in this table. A handle keeps its object
// alive; CloseHandle drops the handle, and the object dies with its last
// reference (a mapping view may hold one too). Handle values are small
// multiples of 4 starting at 0x104, never valid pointers, never
// INVALID_HANDLE_VALUE.
#pragma once

#include <win/types.h>

#include <memory>

namespace winplat {

enum class ObjectKind { File, Mapping, Process, Thread, Token, Find, Heap, Event, Other };

class KernelObject {
 public:
  explicit KernelObject(ObjectKind kind) : kind_(kind) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  ObjectKind kind() const { return kind_; }

  // Waitable objects override these (processes, events).
  virtual bool waitable() const { return false; }
  // Waits up to timeoutMs (0xFFFFFFFF = forever); true when signalled.
  virtual bool wait(DWORD timeoutMs) {
    (void)timeoutMs;
    return false;
  }

 private:
  ObjectKind kind_;
};

namespace handles {

// Adds an object and returns its new handle.
HANDLE insert(std::shared_ptr<KernelObject> object);

// The object of a handle, or null when the handle is not open.
std::shared_ptr<KernelObject> lookup(HANDLE handle);

// The object of a handle when it is of the given kind; null otherwise.
template <typename T>
std::shared_ptr<T> lookup_as(HANDLE handle, ObjectKind kind) {
  auto object = lookup(handle);
  if (!object || object->kind() != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

// Removes a handle; false when it was not open.
bool remove(HANDLE handle);

}  // namespace handles
}  // namespace winplat
