// Shared by the global-memory and heap tables.
//
// The tables keep the addresses of their blocks disguised. Memory only
// the table still points at is memory its owner lost: LeakSanitizer then
// reports it, as it would for a lost malloc block, instead of seeing it
// as reachable through the table.
#pragma once

#include <win/types.h>

namespace winplat::memory {

// A 32-bit process never gets a single block of 2 GB or more.
constexpr SIZE_T kMaxBlockSize = 0x7FFFFFFF;

constexpr uintptr_t kDisguise = static_cast<uintptr_t>(0xA5A5A5A5A5A5A5A5ull);

inline uintptr_t key_of(const void* p) { return reinterpret_cast<uintptr_t>(p) ^ kDisguise; }
inline void* pointer_of(uintptr_t key) { return reinterpret_cast<void*>(key ^ kDisguise); }

}  // namespace winplat::memory
