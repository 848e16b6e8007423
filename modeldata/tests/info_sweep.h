// Asks an image every question there is: every id (and a few past the
// directory), every kind, a few indexes, first for the size, then with a
// buffer of exactly that size and with one byte less. Shared by the bad
// input tests and the fuzz target; `info` is mdGetMyPrinterInfo.
#pragma once

#include <modeldata/exports.h>
#include <win/errors.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace modeldata::testing {

// The results mdGetMyPrinterInfo may give at all.
inline bool IsContractResult(DWORD result) {
  return result == ERROR_SUCCESS || result == ERROR_INVALID_DATA || result == ERROR_NOT_SUPPORTED ||
         result == ERROR_INSUFFICIENT_BUFFER || result == ERROR_NOT_FOUND;
}

// Calls visit(id, index, kind, result) for every answer.
template <typename Visit>
void SweepQueries(MdGetMyPrinterInfoFn info, const ModelData* image, WORD extraIndex, Visit&& visit) {
  const WORD indexes[] = {0, 1, 9, extraIndex, 0xFFFF};
  for (WORD id = 0; id <= 98; ++id) {
    for (DWORD kind = 0; kind <= 16; ++kind) {
      for (WORD index : indexes) {
        DWORD size = 0;
        DWORD count = 0;
        DWORD result = info(image, id, index, kind, nullptr, &size, &count);
        visit(id, index, kind, result);
        if (result != ERROR_SUCCESS || size > (1u << 24)) continue;
        // Buffers of exactly the size given, so that the address sanitizer
        // sees any write past it (new[0] is a valid, empty block).
        for (DWORD given : {size, size - 1}) {
          if (given > size) continue;  // size 0: no smaller buffer
          std::unique_ptr<uint8_t[]> buffer(new uint8_t[given]);
          std::memset(buffer.get(), 0xCD, given);
          DWORD room = given;
          result = info(image, id, index, kind, buffer.get(), &room, &count);
          visit(id, index, kind, result);
        }
      }
    }
  }
}

}  // namespace modeldata::testing
