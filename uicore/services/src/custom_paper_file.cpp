#include "custom_paper_file.h"

#include <modeldata/le.h>

#include <cstring>

namespace uicore {
namespace {

using modeldata::load_u16;
using modeldata::load_u32;
using modeldata::store_u16;
using modeldata::store_u32;

namespace at {
constexpr size_t kMagic = 0;
constexpr size_t kVersion = 4;
constexpr size_t kHeaderSize = 6;
constexpr size_t kItemSize = 8;
constexpr size_t kItemVersion = 10;
constexpr size_t kCount = 12;
constexpr size_t kNextId = 14;
constexpr size_t kCheckedHeader = 16;
}  // namespace at

namespace item_at {
constexpr size_t kName = 0;
constexpr size_t kId = 32;
constexpr size_t kWord34 = 34;
constexpr size_t kWord36 = 36;
constexpr size_t kWidth = 38;
constexpr size_t kWord40 = 40;
constexpr size_t kLength = 42;
constexpr size_t kWord44 = 44;
static_assert(kWord44 + 2 == kCustomPaperItemSize);
}  // namespace item_at

constexpr uint16_t kFileVersion = 1;
constexpr uint16_t kFirstUserPaperIdInFile = 456;
constexpr uint16_t kItemVersion = 1;

}  // namespace

void DecodeCustomPaperItem(const uint8_t* bytes, CustomPaperItem* item) {
  std::memcpy(item->name, bytes + item_at::kName, kCustomPaperNameBytes);
  item->paperId = static_cast<int16_t>(load_u16(bytes + item_at::kId));
  item->word34 = load_u16(bytes + item_at::kWord34);
  item->word36 = load_u16(bytes + item_at::kWord36);
  item->width = static_cast<int16_t>(load_u16(bytes + item_at::kWidth));
  item->word40 = load_u16(bytes + item_at::kWord40);
  item->length = static_cast<int16_t>(load_u16(bytes + item_at::kLength));
  item->word44 = load_u16(bytes + item_at::kWord44);
}

void EncodeCustomPaperItem(const CustomPaperItem& item, uint8_t* bytes) {
  std::memcpy(bytes + item_at::kName, item.name, kCustomPaperNameBytes);
  store_u16(bytes + item_at::kId, static_cast<uint16_t>(item.paperId));
  store_u16(bytes + item_at::kWord34, item.word34);
  store_u16(bytes + item_at::kWord36, item.word36);
  store_u16(bytes + item_at::kWidth, static_cast<uint16_t>(item.width));
  store_u16(bytes + item_at::kWord40, item.word40);
  store_u16(bytes + item_at::kLength, static_cast<uint16_t>(item.length));
  store_u16(bytes + item_at::kWord44, item.word44);
}

bool IsValidCustomPaperHeader(const uint8_t* header) {
  return load_u32(header + at::kMagic) == kCustomPaperMagic && load_u16(header + at::kVersion) < 2 &&
         load_u16(header + at::kItemVersion) < 2 && load_u16(header + at::kHeaderSize) > 15;
}

bool ParseCustomPaperFile(const uint8_t* data, size_t size, CustomPaperFile* out) {
  out->nextId = 0;
  out->items.clear();
  if (data == nullptr || size < at::kCheckedHeader || size > kMaxCustomPaperFileBytes) return false;
  if (!IsValidCustomPaperHeader(data)) return false;
  const size_t headerSize = load_u16(data + at::kHeaderSize);
  const size_t itemSize = load_u16(data + at::kItemSize);
  const size_t count = load_u16(data + at::kCount);
  // Every announced record must be there in full, and hold the 46 bytes
  // that are kept of it.
  if (itemSize < kCustomPaperItemSize || headerSize > size || count > (size - headerSize) / itemSize) return false;
  out->nextId = load_u16(data + at::kNextId);
  // Records of another record version are not papers this driver knows.
  if (load_u16(data + at::kItemVersion) != kItemVersion) return true;
  // A record whose name runs past its field, whose id is not a user
  // paper's or repeats an earlier one is no paper: it is left out.
  out->items.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    CustomPaperItem item;
    DecodeCustomPaperItem(data + headerSize + i * itemSize, &item);
    const bool terminated = std::memchr(item.name, 0, kCustomPaperNameBytes) != nullptr;
    const bool userId = static_cast<uint16_t>(item.paperId) >= kFirstUserPaperIdInFile;
    bool repeated = false;
    for (const CustomPaperItem& kept : out->items) repeated = repeated || kept.paperId == item.paperId;
    if (terminated && userId && !repeated) out->items.push_back(item);
  }
  return true;
}

std::vector<uint8_t> SerializeCustomPaperFile(const CustomPaperFile& file) {
  std::vector<uint8_t> bytes(kCustomPaperHeaderSize + file.items.size() * kCustomPaperItemSize, 0);
  store_u32(bytes.data() + at::kMagic, kCustomPaperMagic);
  store_u16(bytes.data() + at::kVersion, kFileVersion);
  store_u16(bytes.data() + at::kHeaderSize, kCustomPaperHeaderSize);
  store_u16(bytes.data() + at::kItemSize, kCustomPaperItemSize);
  store_u16(bytes.data() + at::kItemVersion, kItemVersion);
  store_u16(bytes.data() + at::kCount, static_cast<uint16_t>(file.items.size()));
  store_u16(bytes.data() + at::kNextId, file.nextId);
  for (size_t i = 0; i < file.items.size(); ++i) {
    EncodeCustomPaperItem(file.items[i], bytes.data() + kCustomPaperHeaderSize + i * kCustomPaperItemSize);
  }
  return bytes;
}

}  // namespace uicore
