#include "kernel/resources_image.h"

#include "kernel/text.h"

#include <win/errors.h>

#include <algorithm>

namespace winplat::resources {
namespace {

constexpr size_t kFixedHeaderTail = 16;  // DataVersion .. Characteristics
constexpr size_t kMinHeader = 8 + 4 + 4 + kFixedHeaderTail;
constexpr WORD kOrdinalMark = 0xFFFF;

uint16_t word_at(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t dword_at(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Reads a type or name field at `pos`, which must end before `limit`.
bool read_id(const uint8_t* bytes, size_t& pos, size_t limit, ResourceId& id) {
  if (limit < pos || limit - pos < 2) return false;
  WORD first = word_at(bytes + pos);
  if (first == kOrdinalMark) {
    if (limit - pos < 4) return false;
    id = ResourceId::from_ordinal(word_at(bytes + pos + 2));
    pos += 4;
    return true;
  }
  std::u16string name;
  while (true) {
    if (limit - pos < 2) return false;  // no terminator before the limit
    char16_t c = word_at(bytes + pos);
    pos += 2;
    if (c == 0) break;
    name += text::fold(c);
  }
  // An empty name cannot be asked for; an image holding one is damaged.
  if (name.empty()) return false;
  id = ResourceId{0, std::move(name)};
  return true;
}

// Parses the record at `pos`; on success `next` is where the next starts
// and `entry` is filled (type ordinal 0 for records that hold nothing).
bool read_record(const std::vector<uint8_t>& image, size_t pos, ResourceEntry& entry, size_t& next) {
  const uint8_t* bytes = image.data();
  size_t size = image.size();
  if (size - pos < 8) return false;
  uint32_t dataSize = dword_at(bytes + pos);
  uint32_t headerSize = dword_at(bytes + pos + 4);
  if (headerSize < kMinHeader || headerSize % 4 != 0 || headerSize > size - pos) return false;
  size_t dataStart = pos + headerSize;
  if (dataSize > size - dataStart) return false;

  size_t idPos = pos + 8;
  size_t tailLimit = dataStart - kFixedHeaderTail;  // names end before the fixed tail
  if (!read_id(bytes, idPos, tailLimit, entry.type) || !read_id(bytes, idPos, tailLimit, entry.name)) {
    return false;
  }
  size_t tail = pos + align4(idPos - pos);
  if (tail > tailLimit) return false;
  entry.language = word_at(bytes + tail + 6);
  entry.offset = static_cast<uint32_t>(dataStart);
  entry.size = dataSize;
  // The last record's padding may be missing.
  next = std::min(align4(dataStart + dataSize), size);
  return true;
}

bool all_zero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

}  // namespace

ResourceId ResourceId::from_text(std::u16string_view name) {
  if (name.size() > 1 && name[0] == u'#') {
    uint32_t value = 0;
    bool digits = true;
    for (char16_t c : name.substr(1)) {
      if (c < u'0' || c > u'9' || value > 0xFFFF) {
        digits = false;
        break;
      }
      value = value * 10 + (c - u'0');
    }
    if (digits && value <= 0xFFFF) return from_ordinal(static_cast<WORD>(value));
  }
  return ResourceId{0, text::upper(name)};
}

std::shared_ptr<const ResourceImage> ResourceImage::parse(std::vector<uint8_t> bytes) {
  // Images of 4 GiB or more are not ours; offsets are kept in 32 bits.
  if (bytes.size() > 0xFFFFFFF0u) return nullptr;
  auto image = std::make_shared<ResourceImage>();
  size_t pos = 0;
  while (pos < bytes.size()) {
    // Alignment padding between images is zero and shorter than a header.
    if (bytes.size() - pos < kMinHeader && all_zero(bytes.data() + pos, bytes.size() - pos)) break;
    ResourceEntry entry;
    size_t next = 0;
    if (!read_record(bytes, pos, entry, next)) return nullptr;
    pos = next;
    if (entry.type.is_ordinal() && entry.type.ordinal == 0) continue;
    if (image->entries_.size() == kMaxResources) return nullptr;
    image->entries_.push_back(std::move(entry));
  }
  image->bytes_ = std::move(bytes);
  return image;
}

bool ResourceImage::owns(const void* entry) const {
  if (entries_.empty() || entry == nullptr) return false;
  auto address = reinterpret_cast<uintptr_t>(entry);
  auto first = reinterpret_cast<uintptr_t>(entries_.data());
  auto end = reinterpret_cast<uintptr_t>(entries_.data() + entries_.size());
  return address >= first && address < end && (address - first) % sizeof(ResourceEntry) == 0;
}

const ResourceEntry* ResourceImage::find(const ResourceId& type, const ResourceId& name,
                                         std::span<const WORD> languages, bool anyLanguage,
                                         DWORD& error) const {
  bool typeSeen = false;
  const ResourceEntry* firstOfName = nullptr;
  for (const auto& entry : entries_) {
    if (!(entry.type == type)) continue;
    typeSeen = true;
    if (entry.name == name && firstOfName == nullptr) firstOfName = &entry;
  }
  if (firstOfName == nullptr) {
    error = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
    return nullptr;
  }
  for (WORD language : languages) {
    for (const auto& entry : entries_) {
      if (entry.language == language && entry.type == type && entry.name == name) return &entry;
    }
  }
  if (anyLanguage) return firstOfName;
  error = ERROR_RESOURCE_LANG_NOT_FOUND;
  return nullptr;
}

bool string_in_block(const uint8_t* block, size_t size, unsigned index, const char16_t*& text,
                     size_t& length) {
  size_t pos = 0;
  for (unsigned i = 0;; ++i) {
    if (size - pos < 2) return false;
    size_t count = word_at(block + pos);
    pos += 2;
    if (count > (size - pos) / 2) return false;
    if (i == index) {
      text = reinterpret_cast<const char16_t*>(block + pos);
      length = count;
      return true;
    }
    pos += count * 2;
  }
}

}  // namespace winplat::resources
