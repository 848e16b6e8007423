// Owners for the handles and blocks the services take for one call.
#pragma once

#include <win/windows.h>

#include <memory>

namespace uicore {

struct GlobalFreeDeleter {
  void operator()(void* block) const { GlobalFree(block); }
};
// A GlobalAlloc(GMEM_FIXED ...) block.
using GlobalBlock = std::unique_ptr<void, GlobalFreeDeleter>;

inline GlobalBlock AllocZeroed(SIZE_T bytes) { return GlobalBlock(GlobalAlloc(GPTR, bytes)); }

struct FreeLibraryDeleter {
  void operator()(HINSTANCE__* module) const { FreeLibrary(module); }
};
using LoadedModule = std::unique_ptr<HINSTANCE__, FreeLibraryDeleter>;

struct HeapDestroyDeleter {
  void operator()(void* heap) const { HeapDestroy(heap); }
};
using PrivateHeap = std::unique_ptr<void, HeapDestroyDeleter>;

struct ClosePrinterDeleter {
  void operator()(void* printer) const { ClosePrinter(printer); }
};
using OpenedPrinter = std::unique_ptr<void, ClosePrinterDeleter>;

}  // namespace uicore
