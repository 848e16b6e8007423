// GlobalAlloc and its family.
//
// One table for the whole process holds every block, so any module may
// free what another allocated. Fixed blocks are found by their address,
// moveable ones by their handle. Handle values are 4 modulo 16, so they
// can never be the address of a block (malloc gives 16-byte alignment).
#include "kernel/block_key.h"

#include <win/kernel.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

using namespace winplat;

namespace {

struct Block {
  uintptr_t key = 0;         // disguised address of the bytes
  void* moveableData = nullptr;  // the address in clear: the owner holds only the handle
  SIZE_T size = 0;           // as asked for
  SIZE_T capacity = 0;       // as allocated (at least 1)
  uintptr_t handle = 0;      // 0 for a fixed block
  UINT lockCount = 0;

  void* data() const { return memory::pointer_of(key); }
  bool moveable() const { return handle != 0; }
};

struct Table {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::unique_ptr<Block>> byKey;
  std::unordered_map<uintptr_t, Block*> byHandle;
  uintptr_t nextHandle = 0x00150004;

  uintptr_t new_handle() {
    uintptr_t h = nextHandle;
    nextHandle += 16;
    return h;
  }
};

Table& table() {
  static Table* instance = new Table;  // outlives every static destructor
  return *instance;
}

// The block a handle names: a moveable block's handle, or a fixed block's
// address. Caller holds the table lock.
Block* find(Table& t, HGLOBAL memory) {
  auto h = t.byHandle.find(reinterpret_cast<uintptr_t>(memory));
  if (h != t.byHandle.end()) return h->second;
  auto f = t.byKey.find(memory::key_of(memory));
  if (f != t.byKey.end() && !f->second->moveable()) return f->second.get();
  return nullptr;
}

HGLOBAL handle_of(const Block& b) {
  return b.moveable() ? reinterpret_cast<HGLOBAL>(b.handle) : b.data();
}

void* allocate(SIZE_T capacity, bool zero) {
  return zero ? std::calloc(capacity, 1) : std::malloc(capacity);
}

// Moves a block to new storage of `bytes`; false when there is no memory.
bool move_block(Table& t, Block& b, SIZE_T bytes, bool zero) {
  SIZE_T capacity = bytes == 0 ? 1 : bytes;
  void* fresh = allocate(capacity, zero);
  if (fresh == nullptr) return false;
  std::memcpy(fresh, b.data(), std::min(b.size, bytes));
  auto node = t.byKey.extract(b.key);
  std::free(b.data());
  b.key = memory::key_of(fresh);
  if (b.moveable()) b.moveableData = fresh;
  b.capacity = capacity;
  b.size = bytes;
  node.key() = b.key;
  t.byKey.insert(std::move(node));
  return true;
}

HGLOBAL fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

WINPLAT_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > memory::kMaxBlockSize) return fail(ERROR_NOT_ENOUGH_MEMORY);
  auto block = std::make_unique<Block>();
  block->size = bytes;
  block->capacity = bytes == 0 ? 1 : bytes;
  void* data = allocate(block->capacity, (flags & GMEM_ZEROINIT) != 0);
  if (data == nullptr) return fail(ERROR_NOT_ENOUGH_MEMORY);
  block->key = memory::key_of(data);

  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (flags & GMEM_MOVEABLE) {
    block->handle = t.new_handle();
    block->moveableData = data;
    t.byHandle.emplace(block->handle, block.get());
  }
  HGLOBAL result = handle_of(*block);
  t.byKey.emplace(block->key, std::move(block));
  return result;
}

WINPLAT_API HGLOBAL GlobalFree(HGLOBAL memory) {
  if (memory == nullptr) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = find(t, memory);
  if (b == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
  }
  // Windows frees a locked block too.
  if (b->moveable()) t.byHandle.erase(b->handle);
  void* data = b->data();
  t.byKey.erase(b->key);
  std::free(data);
  return nullptr;
}

WINPLAT_API SIZE_T GlobalSize(HGLOBAL memory) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = find(t, memory);
  if (b == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return b->size;
}

WINPLAT_API LPVOID GlobalLock(HGLOBAL memory) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = find(t, memory);
  if (b == nullptr) return fail(ERROR_INVALID_HANDLE);
  if (b->moveable()) ++b->lockCount;
  return b->data();
}

WINPLAT_API BOOL GlobalUnlock(HGLOBAL memory) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = find(t, memory);
  if (b == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!b->moveable()) return TRUE;
  if (b->lockCount == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->lockCount == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API HGLOBAL GlobalHandle(LPCVOID pointer) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto f = t.byKey.find(memory::key_of(pointer));
  if (f != t.byKey.end()) return handle_of(*f->second);
  auto h = t.byHandle.find(reinterpret_cast<uintptr_t>(pointer));
  if (h != t.byHandle.end()) return reinterpret_cast<HGLOBAL>(h->first);
  return fail(ERROR_INVALID_HANDLE);
}

WINPLAT_API HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Block* b = find(t, memory);
  if (b == nullptr) return fail(ERROR_INVALID_HANDLE);

  if (flags & GMEM_MODIFY) {
    // Only the block's kind changes; the bytes stay where they are.
    if ((flags & GMEM_MOVEABLE) && !b->moveable()) {
      b->handle = t.new_handle();
      b->moveableData = b->data();
      t.byHandle.emplace(b->handle, b);
    }
    return handle_of(*b);
  }
  if (bytes > memory::kMaxBlockSize) return fail(ERROR_NOT_ENOUGH_MEMORY);

  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  const bool mayMove = (flags & GMEM_MOVEABLE) || (b->moveable() && b->lockCount == 0);
  if (mayMove) {
    // Moving even when the block would fit keeps every block exactly as
    // large as asked, so AddressSanitizer sees overruns past a shrunk end.
    if (!move_block(t, *b, bytes, zero)) return fail(ERROR_NOT_ENOUGH_MEMORY);
    return handle_of(*b);
  }
  if (bytes > b->capacity) return fail(ERROR_NOT_ENOUGH_MEMORY);
  if (zero && bytes > b->size) std::memset(static_cast<BYTE*>(b->data()) + b->size, 0, bytes - b->size);
  b->size = bytes;
  return handle_of(*b);
}
