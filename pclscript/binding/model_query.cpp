#include "binding/model_query.h"

#include "binding/driver_files.h"
#include "binding/driver_modules.h"
#include "binding/global_block.h"

#include <modeldata/le.h>
#include <uicore/exports.h>

#include <cstring>

namespace pclscript {
namespace {

// The two-call protocol: size query, zero-initialised block, second call;
// both must answer 0.
template <typename Call>
BYTE* twoCalls(Call call, DWORD* count, DWORD* size) {
  DWORD needed = 0, records = 0;
  if (call(nullptr, &needed, &records) != ERROR_SUCCESS || needed == 0) return nullptr;
  GlobalBlock block(needed);
  if (!block) return nullptr;
  DWORD capacity = needed;
  records = 0;
  if (call(block.get(), &capacity, &records) != ERROR_SUCCESS) return nullptr;
  if (count) *count = records;
  if (size) *size = needed;
  return block.release();
}

}  // namespace

BYTE* GetModelInfoWith(HMODULE uiLibrary, const ModelData* image, HANDLE printer, WORD id, WORD index, DWORD kind,
                       DWORD* count, DWORD* size) {
  if (count) *count = 0;
  if (size) *size = 0;
  if (uiLibrary == nullptr || image == nullptr) return nullptr;
  auto query = GetProcAddressAs<uicore::UiGetMyPrinterInfoFn>(uiLibrary, uicore::kUiGetMyPrinterInfo);
  if (query == nullptr) return nullptr;
  return twoCalls(
      [&](void* out, DWORD* pcb, DWORD* pcount) { return query(printer, image, id, index, kind, out, pcb, pcount); },
      count, size);
}

BYTE* GetModelInfo(const ModelData* image, HANDLE printer, void* ignored, WORD id, WORD index, DWORD kind,
                   DWORD* count, DWORD* size) {
  (void)ignored;
  if (count) *count = 0;
  if (size) *size = 0;
  ModelData* own = nullptr;
  if (image == nullptr) {
    own = LoadModelData(printer);
    image = own;
  }
  BYTE* answer = nullptr;
  if (image != nullptr) {
    LoadedModule ui(LoadDriverModule(printer, image, kUiLibrarySlot));
    answer = GetModelInfoWith(ui.get(), image, printer, id, index, kind, count, size);
  }
  FreeModelData(own);
  return answer;
}

BYTE* EnumModelInfo(HANDLE printer, HMODULE uiLibrary, const ModelData* image, int kind, DWORD* count, DWORD* size) {
  if (count) *count = 0;
  if (size) *size = 0;
  if (uiLibrary == nullptr || image == nullptr) return nullptr;
  auto enumerate = GetProcAddressAs<uicore::UiEnumMyPrinterInfoFn>(uiLibrary, uicore::kUiEnumMyPrinterInfo);
  if (enumerate == nullptr) return nullptr;
  return twoCalls(
      [&](void* out, DWORD* pcb, DWORD* pcount) {
        return enumerate(printer, image, static_cast<DWORD>(kind), out, pcb, pcount);
      },
      count, size);
}

WORD ModelInfo::word(DWORD offset) const { return has(offset, 2) ? modeldata::load_u16(block_ + offset) : 0; }

DWORD ModelInfo::dword(DWORD offset) const { return has(offset, 4) ? modeldata::load_u32(block_ + offset) : 0; }

std::string_view ModelInfo::text(DWORD offset, DWORD field) const {
  if (block_ == nullptr || offset >= size_) return {};
  const DWORD available = size_ - offset < field ? size_ - offset : field;
  const char* start = reinterpret_cast<const char*>(block_ + offset);
  const void* nul = std::memchr(start, 0, available);
  return std::string_view(start, nul ? static_cast<const char*>(nul) - start : available);
}

void ModelInfo::reset() {
  if (block_) GlobalFree(block_);
  block_ = nullptr;
}

ModelInfo queryModelInfo(HMODULE uiLibrary, const ModelData* image, HANDLE printer, WORD id, WORD index,
                         DWORD kind) {
  DWORD count = 0, size = 0;
  BYTE* block = uiLibrary ? GetModelInfoWith(uiLibrary, image, printer, id, index, kind, &count, &size)
                          : GetModelInfo(image, printer, nullptr, id, index, kind, &count, &size);
  return ModelInfo(block, size, count);
}

ModelInfo enumModelInfo(HMODULE uiLibrary, const ModelData* image, HANDLE printer, int kind) {
  DWORD count = 0, size = 0;
  BYTE* block = EnumModelInfo(printer, uiLibrary, image, kind, &count, &size);
  return ModelInfo(block, size, count);
}

}  // namespace pclscript
