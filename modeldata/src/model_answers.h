// Small answers the defaults and the revision read: a fixed-size answer of
// one item and kind in a local buffer, with little-endian readers.
#pragma once

#include "model_query.h"

#include <modeldata/le.h>

#include <cstdint>

namespace modeldata {

struct Reply {
  DWORD result = ERROR_NOT_SUPPORTED;
  DWORD count = 0;
  uint8_t bytes[256] = {};

  bool ok() const { return result == ERROR_SUCCESS; }
  uint32_t u32(size_t offset) const { return load_u32(bytes + offset); }
  uint16_t u16(size_t offset) const { return load_u16(bytes + offset); }
  int16_t i16(size_t offset) const { return static_cast<int16_t>(load_u16(bytes + offset)); }
};

// One answer of at most 256 bytes (the fixed records and the header kinds).
Reply Ask(const ModelData* image, uint16_t id, uint32_t kind, uint16_t index = 0);

// The flags of an item: the first u32 of its kind 1; 0 when not answered.
uint32_t ItemFlags(const ModelData* image, uint16_t id, bool* offered = nullptr);

// True when kind 1 of the item answers at least one record.
bool HasRecords(const ModelData* image, uint16_t id);

}  // namespace modeldata
