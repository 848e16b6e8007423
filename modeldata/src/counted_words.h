// Copies of counted lists into the fixed-capacity u16 arrays of the output
// records.
#pragma once

#include "image_view.h"

#include <cstdint>

namespace modeldata {

// A counted list of u32 at `list`: copies min(n, capacity) values, each
// narrowed to its low 16 bits, and writes that number to *count. With a
// null `values` it writes n as the count and copies nothing; with a null
// `count` it only skips the list. Returns the offset just past the list.
uint64_t CopyCountedWords(const ImageView& view, uint64_t list, uint16_t* count, uint16_t* values,
                          uint16_t capacity);

// A counted record list at `list` (records of `stride` bytes): for each of
// the first min(n, capacity) records copies the byte (width 1) or the u16
// (any other width) at `fieldOffset` into a u16. Count rules as above.
// Returns list + 4 + stride * n.
uint64_t CopyStridedValues(const ImageView& view, uint64_t list, uint16_t stride,
                           uint16_t fieldOffset, uint16_t width, uint16_t* count, uint16_t* values,
                           uint16_t capacity);

}  // namespace modeldata
