#include "image_view.h"

#include <cstring>

namespace modeldata {

DWORD ImageView::Open(const ModelData* image) {
  if (image == nullptr) return ERROR_INVALID_DATA;
  const auto* b = reinterpret_cast<const uint8_t*>(image);
  if (load_u32(b + header::kSignature) != kModelDataSignature) return ERROR_INVALID_DATA;
  const uint32_t total = load_u32(b + header::kTotalSize);
  // A TotalSize that does not even hold the header cannot be the file's.
  if (total < kHeaderSize) return ERROR_INVALID_DATA;
  const uint32_t versionDword = load_u32(b + header::kFormatVersion);
  const uint16_t version = FormatVersionOf(versionDword);
  if (version < kMinFormatVersion || version > kMaxFormatVersion) return ERROR_INVALID_DATA;
  base_ = b;
  total_ = total;
  versionDword_ = versionDword;
  directoryOffset_ = load_u32(b + header::kDirectoryOffset);
  directoryEnd_ = load_u32(b + header::kDirectoryEnd);
  overrun_ = false;
  return ERROR_SUCCESS;
}

bool ImageView::Require(uint64_t offset, uint64_t length) const {
  if (base_ != nullptr && Contains(offset, length)) return true;
  overrun_ = true;
  return false;
}

uint32_t ImageView::u32(uint64_t offset) const {
  return Require(offset, 4) ? load_u32(base_ + offset) : 0;
}

uint16_t ImageView::word(uint64_t offset) const {
  return Require(offset, 2) ? load_u16(base_ + offset) : 0;
}

uint8_t ImageView::u8(uint64_t offset) const {
  return Require(offset, 1) ? base_[offset] : 0;
}

std::string_view ImageView::Text(uint64_t offset, uint64_t limit) const {
  if (!Require(offset, 0)) return {};
  const uint64_t room = total_ - offset;
  const uint64_t span = limit < room ? limit : room;
  const char* start = reinterpret_cast<const char*>(base_ + offset);
  const void* nul = std::memchr(start, 0, span);
  if (nul != nullptr) return std::string_view(start, static_cast<const char*>(nul) - start);
  if (span < limit) {
    overrun_ = true;
    return {};
  }
  return std::string_view(start, span);
}

DWORD FindModelDataItem(const ImageView& view, int16_t id, uint32_t* item) {
  if (!view.valid()) return ERROR_INVALID_DATA;
  if (id < 1) return ERROR_NOT_SUPPORTED;
  const uint64_t entry = uint64_t{view.directory_offset()} + 4u * static_cast<uint64_t>(id) - 4u;
  if (entry >= view.directory_end()) return ERROR_NOT_SUPPORTED;
  // The directory itself must lie inside the image.
  if (!view.Contains(entry, 4)) return ERROR_INVALID_DATA;
  const uint32_t offset = view.u32(entry);
  if (offset == 0) return ERROR_NOT_SUPPORTED;
  if (offset >= view.total()) return ERROR_INVALID_DATA;
  *item = offset;
  return ERROR_SUCCESS;
}

}  // namespace modeldata
