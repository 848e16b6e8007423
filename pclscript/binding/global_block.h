// RAII for GlobalAlloc blocks and the handles the binding helpers open.
#pragma once

#include <win/windows.h>

#include <utility>

namespace pclscript {

// Owns a fixed GlobalAlloc block (GPTR); release() hands it to the caller.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(SIZE_T bytes) : block_(bytes ? GlobalAlloc(GPTR, bytes) : nullptr) {}
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  GlobalBlock(GlobalBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  GlobalBlock& operator=(GlobalBlock&& other) noexcept {
    if (this != &other) {
      if (block_) GlobalFree(block_);
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;

  BYTE* get() const { return static_cast<BYTE*>(block_); }
  explicit operator bool() const { return block_ != nullptr; }
  BYTE* release() { return static_cast<BYTE*>(std::exchange(block_, nullptr)); }

 private:
  HGLOBAL block_ = nullptr;
};

// A module loaded for the length of a call.
class LoadedModule {
 public:
  explicit LoadedModule(HMODULE module = nullptr) : module_(module) {}
  ~LoadedModule() {
    if (module_) FreeLibrary(module_);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  HMODULE get() const { return module_; }
  explicit operator bool() const { return module_ != nullptr; }
  HMODULE release() { return std::exchange(module_, nullptr); }

 private:
  HMODULE module_;
};

// A kernel handle closed at the end of its scope (INVALID_HANDLE_VALUE and
// NULL are no handle).
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
  ~ScopedHandle() {
    if (valid()) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace pclscript
