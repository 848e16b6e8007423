#include "model_query.h"

#include <win/kernel/memory.h>

namespace modeldata {

TempBlock::TempBlock(size_t size)
    : bytes_(static_cast<uint8_t*>(GlobalAlloc(GPTR, size ? size : 1))), size_(size) {}

TempBlock::~TempBlock() {
  if (bytes_ != nullptr) GlobalFree(bytes_);
}

TempBlock& TempBlock::operator=(TempBlock&& other) noexcept {
  if (this != &other) {
    if (bytes_ != nullptr) GlobalFree(bytes_);
    bytes_ = other.bytes_;
    size_ = other.size_;
    other.bytes_ = nullptr;
  }
  return *this;
}

Answer AskAll(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind) {
  Answer a;
  DWORD size = 0;
  a.result = GetMyPrinterInfo(image, id, index, kind, nullptr, &size, &a.count);
  if (a.result != ERROR_SUCCESS) return a;
  a.block = TempBlock(size);
  if (!a.block) {
    a.result = ERROR_OUTOFMEMORY;
    return a;
  }
  a.result = GetMyPrinterInfo(image, id, index, kind, a.block.data(), &size, &a.count);
  if (a.result != ERROR_SUCCESS) a.count = 0;
  return a;
}

DWORD AskInto(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind, void* out,
              DWORD size, DWORD* count) {
  std::memset(out, 0, size);
  DWORD available = size;
  DWORD written = 0;
  const DWORD result = GetMyPrinterInfo(image, id, index, kind, out, &available, &written);
  if (count != nullptr) *count = written;
  return result;
}

bool AskSize(const ModelData* image, uint16_t id, uint16_t index, uint32_t kind, DWORD* size) {
  *size = 0;
  return GetMyPrinterInfo(image, id, index, kind, nullptr, size, nullptr) == ERROR_SUCCESS;
}

}  // namespace modeldata
