// Heaps: HeapCreate ... HeapDestroy and the process heap.
//
// A heap is a kernel object of kind Heap in the handle table. It owns its
// blocks: destroying it frees every block still taken from it. Each heap
// knows its own blocks, so a pointer of another heap (or none) is refused
// instead of corrupting anything.
#include "kernel/block_key.h"
#include "kernel/handles.h"

#include <win/kernel.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

using namespace winplat;

namespace {

class Heap : public KernelObject {
 public:
  explicit Heap(SIZE_T maximumSize) : KernelObject(ObjectKind::Heap), maximum_(maximumSize) {}
  ~Heap() override {
    for (const auto& [key, block] : blocks_) std::free(memory::pointer_of(key));
  }

  void* allocate(DWORD flags, SIZE_T bytes) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!room_for(bytes, 0)) return nullptr;
    void* data = raw_allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0);
    if (data == nullptr) return nullptr;
    blocks_.emplace(memory::key_of(data), bytes);
    used_ += bytes;
    return data;
  }

  void* reallocate(DWORD flags, void* old, SIZE_T bytes) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = blocks_.find(memory::key_of(old));
    if (it == blocks_.end()) return nullptr;
    SIZE_T oldSize = it->second;
    if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
      // Blocks are allocated exactly as large as asked, so in place only
      // shrinking (or keeping the size) can work.
      if (bytes > oldSize) return nullptr;
      used_ -= oldSize - bytes;
      it->second = bytes;
      return old;
    }
    if (!room_for(bytes, oldSize)) return nullptr;
    void* fresh = raw_allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0);
    if (fresh == nullptr) return nullptr;
    std::memcpy(fresh, old, std::min(oldSize, bytes));
    blocks_.erase(it);
    std::free(old);
    blocks_.emplace(memory::key_of(fresh), bytes);
    used_ = used_ - oldSize + bytes;
    return fresh;
  }

  bool release(void* data) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = blocks_.find(memory::key_of(data));
    if (it == blocks_.end()) return false;
    used_ -= it->second;
    blocks_.erase(it);
    std::free(data);
    return true;
  }

  // The size of a block, or -1 when it is none of ours.
  SIZE_T size_of(const void* data) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = blocks_.find(memory::key_of(data));
    return it == blocks_.end() ? static_cast<SIZE_T>(-1) : it->second;
  }

 private:
  // Whether `bytes` fit when a block of `replaced` bytes gives way.
  bool room_for(SIZE_T bytes, SIZE_T replaced) const {
    if (bytes > memory::kMaxBlockSize) return false;
    return maximum_ == 0 || used_ - replaced + bytes <= maximum_;
  }

  static void* raw_allocate(SIZE_T bytes, bool zero) {
    SIZE_T capacity = bytes == 0 ? 1 : bytes;
    return zero ? std::calloc(capacity, 1) : std::malloc(capacity);
  }

  std::mutex lock_;
  std::unordered_map<uintptr_t, SIZE_T> blocks_;  // disguised address -> size
  const SIZE_T maximum_;
  SIZE_T used_ = 0;
};

HANDLE process_heap() {
  static HANDLE handle = handles::insert(std::make_shared<Heap>(0));
  return handle;
}

std::shared_ptr<Heap> find_heap(HANDLE heap) { return handles::lookup_as<Heap>(heap, ObjectKind::Heap); }

}  // namespace

WINPLAT_API HANDLE GetProcessHeap() { return process_heap(); }

WINPLAT_API HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize) {
  (void)options;  // serialisation is always on; exceptions are never raised
  if (maximumSize != 0 && initialSize > maximumSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return handles::insert(std::make_shared<Heap>(maximumSize));
}

WINPLAT_API BOOL HeapDestroy(HANDLE heap) {
  if (heap == process_heap() || !find_heap(heap)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles::remove(heap);  // the last reference frees the blocks
  return TRUE;
}

WINPLAT_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  auto h = find_heap(heap);
  return h ? h->allocate(flags, bytes) : nullptr;
}

WINPLAT_API LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID memory, SIZE_T bytes) {
  auto h = find_heap(heap);
  return (h && memory != nullptr) ? h->reallocate(flags, memory, bytes) : nullptr;
}

WINPLAT_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID memory) {
  (void)flags;
  auto h = find_heap(heap);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (memory == nullptr) return TRUE;
  if (!h->release(memory)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID memory) {
  (void)flags;
  auto h = find_heap(heap);
  return h ? h->size_of(memory) : static_cast<SIZE_T>(-1);
}
