// GlobalAlloc and heap calls, pinned to Windows' results.
#include <win/kernel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Checks the results and last errors of the Global and Heap calls, with no machine folder needed.
// The Global tests follow the two kinds of block: a fixed one, whose handle is its address, and a
// moveable one, whose handle leads to the address through GlobalLock and a lock count. The Heap
// tests cover block sizes, growth, ownership and the end of a heap. Many checks set the last error
// to this sentinel first, because for some calls the contract is that the error stays untouched.
constexpr DWORD kSentinelError = 0xDEADBEEF;

// True for n = 0, as there is no byte that differs.
bool all_bytes(const void* p, size_t n, BYTE value) {
  auto* b = static_cast<const BYTE*>(p);
  return std::all_of(b, b + n, [value](BYTE x) { return x == value; });
}

TEST(GlobalMemoryTest, FixedBlockIsItsOwnPointer) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100u);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(GlobalHandle(block), block);
  // Set once for the three calls below: two unlocks and a successful free must all leave it alone.
  SetLastError(kSentinelError);
  EXPECT_TRUE(GlobalUnlock(block));  // a fixed block has no lock count
  EXPECT_EQ(GlobalUnlock(block), TRUE);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GetLastError(), kSentinelError);

  // An allocation of 0 bytes still gives a real block, which has to be freed; null would mean
  // failure.
  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST(GlobalMemoryTest, ZeroInitZeroesEveryByte) {
  // Without GMEM_ZEROINIT the bytes are whatever they are; with it, zero.
  for (UINT flags : {UINT{GPTR}, UINT{GHND}}) {
    HGLOBAL block = GlobalAlloc(flags, 4096);
    ASSERT_NE(block, nullptr);
    // GPTR gives a fixed block and GHND a moveable one; GlobalLock yields the address for both.
    void* p = GlobalLock(block);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all_bytes(p, 4096, 0)) << flags;
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
  }
}

TEST(GlobalMemoryTest, MoveableBlockCountsItsLocks) {
  HGLOBAL block = GlobalAlloc(GHND, 64);
  ASSERT_NE(block, nullptr);
  void* p = GlobalLock(block);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, block);  // the handle is not the address
  // The second lock returns the same address and raises the count to two, which is where the steps
  // below start.
  EXPECT_EQ(GlobalLock(block), p);
  EXPECT_EQ(GlobalHandle(p), block);
  EXPECT_EQ(GlobalSize(block), 64u);

  // The rows are successive states of one block, so their order matters. FALSE alone does not tell
  // the last release from a failure; the caller has to look at the error, which is why a
  // successful release to zero must set NO_ERROR.
  struct Step {
    BOOL result;
    DWORD error;  // after the call; kSentinelError = untouched
  } steps[] = {
      {TRUE, kSentinelError},      // two locks -> one
      {FALSE, NO_ERROR},           // one -> none: FALSE, but the error is 0
      {FALSE, ERROR_NOT_LOCKED},   // no lock to release
  };
  for (const auto& step : steps) {
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalUnlock(block), step.result) << (&step - steps);
    EXPECT_EQ(GetLastError(), step.error) << (&step - steps);
  }
  // The address of a moveable block is no handle of its own.
  SetLastError(kSentinelError);
  // GlobalHandle can go from the address back to the handle, but GlobalSize wants the handle
  // itself.
  EXPECT_EQ(GlobalSize(p), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, UnknownHandlesFailWithInvalidHandle) {
  int onStack = 0;
  HGLOBAL freed = GlobalAlloc(GMEM_FIXED, 8);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  HANDLE heap = GetProcessHeap();
  void* heapBlock = HeapAlloc(heap, 0, 8);
  // A stack address, a freed block, a block from another allocator and an arbitrary number. Each
  // must be recognised as unknown without reading a header in front of it, since that memory may
  // not be there.
  HGLOBAL bogus[] = {&onStack, freed, heapBlock, reinterpret_cast<HGLOBAL>(0x12345674)};
  for (HGLOBAL h : bogus) {
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalFree(h), h);  // the handle comes back on failure
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    EXPECT_EQ(GlobalHandle(h), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  // Succeeds only if the refused Global calls left the heap's block as it was.
  EXPECT_TRUE(HeapFree(heap, 0, heapBlock));

  SetLastError(kSentinelError);
  // 2 GB is refused as out of memory, even where the host could supply it.
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_T{0x80000000}), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST(GlobalMemoryTest, ReAllocMovesOnlyWhenAllowed) {
  // Can be used as a byte pointer without a lock because the block is fixed.
  auto* fixed = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, 16));
  ASSERT_NE(fixed, nullptr);
  std::fill(fixed, fixed + 16, BYTE{0x11});

  // A fixed block without GMEM_MOVEABLE may only stay where it is.
  SetLastError(kSentinelError);
  EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  // The failed call must leave the old block valid and at its old size.
  EXPECT_EQ(GlobalSize(fixed), 16u);
  EXPECT_EQ(GlobalReAlloc(fixed, 8, 0), fixed);
  EXPECT_EQ(GlobalSize(fixed), 8u);
  // Growing back within the old room zeroes what it regains.
  EXPECT_EQ(GlobalReAlloc(fixed, 16, GMEM_ZEROINIT), fixed);
  // The block went from 16 to 8 and back to 16 bytes. The first 8 keep their 0x11, while the rest
  // must read zero and not the 0x11 they held before the shrink.
  EXPECT_TRUE(all_bytes(fixed, 8, 0x11));
  EXPECT_TRUE(all_bytes(fixed + 8, 8, 0));

  // GMEM_MOVEABLE here permits a new address and does not change the kind of block. After this the
  // old pointer must not be used, as the block may have moved.
  auto* moved = static_cast<BYTE*>(GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), 4096u);
  EXPECT_TRUE(all_bytes(moved, 8, 0x11));
  EXPECT_TRUE(all_bytes(moved + 16, 4096 - 16, 0));
  EXPECT_EQ(GlobalHandle(moved), moved);  // still a fixed block
  EXPECT_EQ(GlobalFree(moved), nullptr);

  // A moveable block keeps its handle; locked, it cannot move without the flag.
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(handle, nullptr);
  // Nobody holds a lock, so the memory may move without the flag while the handle stays the same.
  EXPECT_EQ(GlobalReAlloc(handle, 4096, 0), handle);
  EXPECT_EQ(GlobalSize(handle), 4096u);
  ASSERT_NE(GlobalLock(handle), nullptr);
  SetLastError(kSentinelError);
  // The lock means someone may be using the address, so growing in place is the sole option and it
  // fails.
  EXPECT_EQ(GlobalReAlloc(handle, 8192, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalReAlloc(handle, 8192, GMEM_MOVEABLE), handle);
  EXPECT_EQ(GlobalSize(handle), 8192u);
  // The block still has one lock, and freeing it works all the same.
  EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(GlobalMemoryTest, ModifyTurnsAFixedBlockMoveable) {
  void* fixed = GlobalAlloc(GMEM_FIXED, 32);
  ASSERT_NE(fixed, nullptr);
  // With GMEM_MODIFY the size argument is ignored: 0 is passed and the block keeps its 32 bytes.
  HGLOBAL handle = GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE);
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(handle, fixed);
  // The memory stays where it was; what changes is that it now has a separate handle, which is the
  // value to free.
  EXPECT_EQ(GlobalLock(handle), fixed);
  EXPECT_EQ(GlobalSize(handle), 32u);
  EXPECT_EQ(GlobalHandle(fixed), handle);
  EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(GlobalMemoryTest, BlocksMayBeFreedByAnotherThread) {
  HGLOBAL block = GlobalAlloc(GPTR, 256);
  ASSERT_NE(block, nullptr);
  // Starts as the handle, which is what a failed GlobalFree returns, so null proves that the free
  // ran and succeeded.
  HGLOBAL result = block;
  std::thread([&] { result = GlobalFree(block); }).join();
  EXPECT_EQ(result, nullptr);
}

TEST(HeapTest, BlocksOfAHeap) {
  // A maximum of 0 makes a heap that can grow; 8192 is just the initial size.
  HANDLE heap = HeapCreate(0, 8192, 0);
  ASSERT_NE(heap, nullptr);
  auto* p = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 1000));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(all_bytes(p, 1000, 0));
  EXPECT_EQ(HeapSize(heap, 0, p), 1000u);
  std::fill(p, p + 1000, BYTE{0x22});

  auto* q = static_cast<BYTE*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 3000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(HeapSize(heap, 0, q), 3000u);
  EXPECT_TRUE(all_bytes(q, 1000, 0x22));
  // The zero flag applies to the added part, bytes 1000 to 2999; the first 1000 keep their 0x22.
  EXPECT_TRUE(all_bytes(q + 1000, 2000, 0));

  // In place, a block can shrink but not grow.
  EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, q, 5000), nullptr);
  // A refused growth leaves the block valid with its old size, so `q` can still be shrunk and
  // freed.
  EXPECT_EQ(HeapSize(heap, 0, q), 3000u);
  EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, q, 500), q);
  EXPECT_EQ(HeapSize(heap, 0, q), 500u);

  EXPECT_TRUE(HeapFree(heap, 0, q));
  // Freeing null counts as success.
  EXPECT_TRUE(HeapFree(heap, 0, nullptr));
  EXPECT_TRUE(HeapDestroy(heap));
}

TEST(HeapTest, DestroyFreesEveryBlock) {
  HANDLE heap = HeapCreate(0, 8192, 0);
  ASSERT_NE(heap, nullptr);
  // The sizes run from 64 to 163 bytes, and the pointers are dropped on purpose so that
  // HeapDestroy has to find the blocks itself.
  for (int i = 0; i < 100; ++i) ASSERT_NE(HeapAlloc(heap, 0, 64 + i), nullptr);
  EXPECT_TRUE(HeapDestroy(heap));
#if defined(__SANITIZE_ADDRESS__)
  // The blocks were never freed one by one; had HeapDestroy not freed
  // them, LeakSanitizer would find them here (and at exit).
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
  // The handle is gone.
  EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
  SetLastError(kSentinelError);
  // Destroying the heap a second time is an error that gets reported, unlike the failed HeapAlloc,
  // whose result alone is checked.
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(HeapTest, ForeignPointersAndHandlesAreRefused) {
  HANDLE a = HeapCreate(0, 0, 0);
  HANDLE b = HeapCreate(0, 0, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  void* block = HeapAlloc(a, 0, 32);
  ASSERT_NE(block, nullptr);
  int onStack = 0;

  // The first two rows have a valid heap and a wrong pointer, the last a wrong heap and a valid
  // pointer. HeapFree tells these apart by its error code.
  struct Row {
    const char* what;
    HANDLE heap;
    void* pointer;
    DWORD error;
  } rows[] = {
      {"block of another heap", b, block, ERROR_INVALID_PARAMETER},
      {"not a block", a, &onStack, ERROR_INVALID_PARAMETER},
      {"not a heap", reinterpret_cast<HANDLE>(0x7777), block, ERROR_INVALID_HANDLE},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_FALSE(HeapFree(row.heap, 0, row.pointer)) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
    // HeapSize and HeapReAlloc report by result only.
    SetLastError(kSentinelError);
    // Failure is -1 because 0 is a possible size for a block.
    EXPECT_EQ(HeapSize(row.heap, 0, row.pointer), static_cast<SIZE_T>(-1)) << row.what;
    EXPECT_EQ(HeapReAlloc(row.heap, 0, row.pointer, 64), nullptr) << row.what;
    EXPECT_EQ(GetLastError(), kSentinelError) << row.what;
  }
  SetLastError(kSentinelError);
  EXPECT_EQ(HeapAlloc(reinterpret_cast<HANDLE>(0x7777), 0, 8), nullptr);
  EXPECT_EQ(GetLastError(), kSentinelError);

  // Heaps are no objects for CloseHandle, and the process heap stays.
  SetLastError(kSentinelError);
  EXPECT_FALSE(CloseHandle(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The refused CloseHandle must not have harmed the heap: its block can still be measured, and
  // later freed.
  EXPECT_EQ(HeapSize(a, 0, block), 32u);
  SetLastError(kSentinelError);
  EXPECT_FALSE(HeapDestroy(GetProcessHeap()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  EXPECT_TRUE(HeapFree(a, 0, block));
  EXPECT_TRUE(HeapDestroy(a));
  EXPECT_TRUE(HeapDestroy(b));
}

TEST(HeapTest, FixedSizeHeapRefusesBlocksBeyondItsMaximum) {
  SetLastError(kSentinelError);
  // The initial size may not exceed the maximum, and 8192 is more than 4096.
  EXPECT_EQ(HeapCreate(0, 8192, 4096), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  HANDLE heap = HeapCreate(0, 0, 4096);
  ASSERT_NE(heap, nullptr);
  void* first = HeapAlloc(heap, 0, 3000);
  ASSERT_NE(first, nullptr);
  // Two blocks of 3000 would need 6000 bytes out of 4096. Once the first is freed, the same
  // request fits again.
  EXPECT_EQ(HeapAlloc(heap, 0, 3000), nullptr);
  // Null here leaves `first` valid, so it still has to be freed.
  EXPECT_EQ(HeapReAlloc(heap, 0, first, 5000), nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, first));
  void* second = HeapAlloc(heap, 0, 3000);
  EXPECT_NE(second, nullptr);
  EXPECT_TRUE(HeapDestroy(heap));  // frees `second` too
}

TEST(HeapTest, ProcessHeap) {
  HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(GetProcessHeap(), heap);
  void* p = HeapAlloc(heap, HEAP_ZERO_MEMORY, 128);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(all_bytes(p, 128, 0));
  EXPECT_EQ(HeapSize(heap, 0, p), 128u);
  bool freed = false;
  // The block goes back through a handle fetched on the other thread, so the process heap must be
  // one for all threads. The join comes before `freed` is read.
  std::thread([&] { freed = HeapFree(GetProcessHeap(), 0, p) != FALSE; }).join();
  EXPECT_TRUE(freed);
  EXPECT_EQ(HeapAlloc(heap, 0, SIZE_T{0x80000000}), nullptr);
}

}  // namespace
