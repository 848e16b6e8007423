// A module's resources: the .res image the resource compiler wrote,
// embedded in the module file (section .winres), parsed into a table.
//
// The image is a sequence of records, each starting on a 4-byte boundary:
//   +0  DWORD DataSize
//   +4  DWORD HeaderSize         (from +0 up to the data)
//   +8  type  WORD 0xFFFF + WORD ordinal, or a NUL-terminated UTF-16 name
//       name  the same
//       padding to a 4-byte boundary
//       DWORD DataVersion, WORD MemoryFlags, WORD LanguageId,
//       DWORD Version, DWORD Characteristics
//   +HeaderSize  DataSize bytes of data, then padding to 4 bytes
// A record of type 0 (the empty record that opens every .res file) holds
// no resource. Several images may follow one another (one per .rc file).
// The image comes from a file, so each length is checked against the
// bytes really there; a damaged image is refused as a whole.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winplat::resources {

// More resources than this in one module are taken for damage.
inline constexpr size_t kMaxResources = 65536;

// A resource type or name: an ordinal, or a text kept upper-cased (the
// resource compiler upper-cases names and FindResource compares them
// without regard to case).
struct ResourceId {
  WORD ordinal = 0;  // when text is empty
  std::u16string text;

  bool is_ordinal() const { return text.empty(); }
  bool operator==(const ResourceId& other) const = default;

  static ResourceId from_ordinal(WORD ordinal) { return ResourceId{ordinal, {}}; }
  // "#123" names ordinal 123, as on Windows; other texts are names.
  static ResourceId from_text(std::u16string_view text);
};

struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  uint32_t offset = 0;  // of the data in the image
  uint32_t size = 0;
};

class ResourceImage {
 public:
  // The image, or null when the bytes are not a well-formed .res image.
  static std::shared_ptr<const ResourceImage> parse(std::vector<uint8_t> bytes);

  const std::vector<ResourceEntry>& entries() const { return entries_; }
  const uint8_t* data(const ResourceEntry& entry) const { return bytes_.data() + entry.offset; }

  // True when `entry` is one of this image's entries (an HRSRC check).
  bool owns(const void* entry) const;

  // The resource of a type and name in the first of `languages` that has
  // it, else (when `anyLanguage`) in the first language the image lists.
  // Null with ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND
  // or ERROR_RESOURCE_LANG_NOT_FOUND in `error`.
  const ResourceEntry* find(const ResourceId& type, const ResourceId& name, std::span<const WORD> languages,
                            bool anyLanguage, DWORD& error) const;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<ResourceEntry> entries_;
};

// String tables: block n (name n) holds the strings n*16-16 .. n*16-1, each
// a WORD length and that many UTF-16 characters. The text of one index of a
// block; false when the block is too short for it.
bool string_in_block(const uint8_t* block, size_t size, unsigned index, const char16_t*& text,
                     size_t& length);

}  // namespace winplat::resources
