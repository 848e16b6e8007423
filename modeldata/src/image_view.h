// Bounded reads over a ModelData image.
//
// The image arrives as a bare pointer; its TotalSize field is the only
// bound there is (loaders accept a file only when TotalSize equals its
// size). Every read goes through ImageView, which refuses anything at or
// past TotalSize: the read yields 0 and the view remembers the overrun, and
// the query that made it answers 13 (bad model data) instead of reading
// outside the block.
#pragma once

#include <modeldata/model_data.h>
#include <win/errors.h>
#include <win/types.h>

#include <cstdint>
#include <string_view>

namespace modeldata {

class ImageView {
 public:
  ImageView() = default;

  // Checks the header: a non-null image, the signature, a TotalSize that
  // holds the header, a format version 0x0101 to 0x012F. 0 or 13.
  DWORD Open(const ModelData* image);

  bool valid() const { return base_ != nullptr; }
  uint32_t total() const { return total_; }
  uint16_t version() const { return FormatVersionOf(versionDword_); }
  uint32_t version_dword() const { return versionDword_; }
  uint32_t directory_offset() const { return directoryOffset_; }
  uint32_t directory_end() const { return directoryEnd_; }

  // True when [offset, offset + length) lies inside the image; marks an
  // overrun otherwise.
  bool Require(uint64_t offset, uint64_t length) const;
  bool Contains(uint64_t offset, uint64_t length) const {
    return offset <= total_ && length <= total_ - offset;
  }

  uint32_t u32(uint64_t offset) const;
  // The low 16 bits of a stored u32 (stored scalars are always 4 bytes).
  uint16_t lo16(uint64_t offset) const { return static_cast<uint16_t>(u32(offset)); }
  // A plain 2-byte little-endian word.
  uint16_t word(uint64_t offset) const;
  int32_t i32(uint64_t offset) const { return static_cast<int32_t>(u32(offset)); }
  uint8_t u8(uint64_t offset) const;

  // Pointer to bytes already checked with Require.
  const uint8_t* at(uint64_t offset) const { return base_ + offset; }

  // A NUL-terminated text at offset within at most `limit` bytes (and never
  // past the image): the text up to its NUL, or the whole `limit` bytes
  // when the field holds no NUL. A text that runs into the end of the image
  // without a NUL is an overrun.
  std::string_view Text(uint64_t offset, uint64_t limit) const;

  bool overrun() const { return overrun_; }
  void MarkOverrun() const { overrun_ = true; }

 private:
  const uint8_t* base_ = nullptr;
  uint32_t total_ = 0;
  uint32_t versionDword_ = 0;
  uint32_t directoryOffset_ = 0;
  uint32_t directoryEnd_ = 0;
  mutable bool overrun_ = false;
};

// The header checks and the directory lookup of item `id`. 0 with the
// item's offset; 13 for a bad image or an entry at or past TotalSize; 50
// for an id below 1 or an absent item.
DWORD FindModelDataItem(const ImageView& view, int16_t id, uint32_t* item);

}  // namespace modeldata
