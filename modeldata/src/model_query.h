// Nested questions to the library itself: the few extractors that are
// built from other items' answers, the defaults and the revision all ask
// through GetMyPrinterInfo exactly as a caller would.
#pragma once

#include "printer_info.h"

#include <modeldata/model_data.h>
#include <win/errors.h>
#include <win/types.h>

#include <cstdint>
#include <cstring>

namespace modeldata {

// A zero-filled global memory block for a nested answer or a work copy,
// freed with the object. An allocation that fails leaves it empty (data()
// null), which the callers treat like an absent item.
class TempBlock {
 public:
  TempBlock() = default;
  explicit TempBlock(size_t size);
  ~TempBlock();
  TempBlock(TempBlock&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
    other.bytes_ = nullptr;
  }
  TempBlock& operator=(TempBlock&& other) noexcept;
  TempBlock(const TempBlock&) = delete;
  TempBlock& operator=(const TempBlock&) = delete;

  uint8_t* data() const { return bytes_; }
  size_t size() const { return bytes_ ? size_ : 0; }
  explicit operator bool() const { return bytes_ != nullptr; }

 private:
  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
};

// An answer of any size: the two-call protocol into a TempBlock.
struct Answer {
  DWORD result = ERROR_NOT_SUPPORTED;
  TempBlock block;
  DWORD count = 0;

  bool ok() const { return result == ERROR_SUCCESS; }
  const uint8_t* record(size_t i, size_t size) const { return block.data() + i * size; }
};

Answer AskAll(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind);

// A fixed-size answer into `out` (cleared first). The result of the query.
DWORD AskInto(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind, void* out,
              DWORD size, DWORD* count = nullptr);

template <typename Record>
DWORD AskRecord(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind, Record* out) {
  return AskInto(image, id, index, kind, out, sizeof(Record));
}

// The size a query without a buffer reports; false when it fails.
bool AskSize(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind, DWORD* size);

}  // namespace modeldata
