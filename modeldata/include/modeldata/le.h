// Little-endian loads and stores at byte offsets. Every record that crosses
// a file or library boundary (model data, device modes, output records) is
// read and written through these, never by casting a pointer to a struct
// field, so unaligned offsets and the byte order are always right.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modeldata {

inline uint8_t load_u8(const void* p) { return *static_cast<const uint8_t*>(p); }

inline uint16_t load_u16(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t load_u32(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

inline void store_u8(void* p, uint8_t v) { *static_cast<uint8_t*>(p) = v; }

inline void store_u16(void* p, uint16_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}

inline void store_u32(void* p, uint32_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v >> 16);
  b[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace modeldata
