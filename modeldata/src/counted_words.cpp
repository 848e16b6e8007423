#include "counted_words.h"

#include <algorithm>

namespace modeldata {

uint64_t CopyCountedWords(const ImageView& view, uint64_t list, uint16_t* count, uint16_t* values,
                          uint16_t capacity) {
  const uint32_t n = view.u32(list);
  if (count != nullptr) {
    if (values == nullptr) {
      *count = static_cast<uint16_t>(n);
    } else {
      const uint32_t copied = std::min<uint32_t>(n, capacity);
      for (uint32_t i = 0; i < copied; ++i) values[i] = view.lo16(list + 4 + 4 * uint64_t{i});
      *count = static_cast<uint16_t>(copied);
    }
  }
  return list + 4 + 4 * uint64_t{n};
}

uint64_t CopyStridedValues(const ImageView& view, uint64_t list, uint16_t stride,
                           uint16_t fieldOffset, uint16_t width, uint16_t* count, uint16_t* values,
                           uint16_t capacity) {
  const uint32_t n = view.u32(list);
  if (count != nullptr) {
    if (values == nullptr) {
      *count = static_cast<uint16_t>(n);
    } else {
      const uint32_t copied = std::min<uint32_t>(n, capacity);
      for (uint32_t i = 0; i < copied; ++i) {
        const uint64_t field = list + 4 + uint64_t{stride} * i + fieldOffset;
        values[i] = width == 1 ? view.u8(field) : view.word(field);
      }
      *count = static_cast<uint16_t>(copied);
    }
  }
  return list + 4 + uint64_t{stride} * n;
}

}  // namespace modeldata
