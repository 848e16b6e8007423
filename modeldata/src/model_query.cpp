#include "model_query.h"

namespace modeldata {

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
