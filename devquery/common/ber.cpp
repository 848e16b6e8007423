#include "ber.h"

#include <cstring>

namespace devquery::ber {
namespace {

// Bytes of a base-128 sub-identifier.
size_t base128Size(uint64_t value) {
  size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

uint8_t* putBase128(uint8_t* p, uint64_t value) {
  const size_t size = base128Size(value);
  for (size_t i = 0; i < size; ++i) {
    const unsigned shift = static_cast<unsigned>(7 * (size - 1 - i));
    uint8_t byte = static_cast<uint8_t>((value >> shift) & 0x7F);
    if (i + 1 < size) byte |= 0x80;
    p[i] = byte;
  }
  return p + size;
}

// The encoded first sub-identifier, which carries the first two arcs.
bool combinedFirst(const uint32_t* subIds, size_t count, uint64_t* value) {
  if (count < 2) {
    *value = 0;
    return true;
  }
  *value = uint64_t{subIds[0]} * 40u + subIds[1];
  return *value <= UINT32_MAX;
}

}  // namespace

// ---- decoding ----

const uint8_t* BerParseLength(const uint8_t* p, size_t* left, uint32_t* length) {
  if (p == nullptr || *left < 1) return nullptr;
  const uint8_t first = *p++;
  --*left;
  if (first < 0x80) {
    *length = first;
    return p;
  }
  const size_t count = first & 0x7Fu;
  if (count == 0 || count > kMaxLengthBytes || *left < count) return nullptr;
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | p[i];
  *left -= count;
  *length = value;
  return p + count;
}

const uint8_t* BerParseHeader(const uint8_t* p, size_t* left, uint8_t* tag, uint32_t* length) {
  if (p == nullptr || *left < 1) return nullptr;
  const uint8_t t = *p;
  if ((t & kMultiByteTagBits) == kMultiByteTagBits) return nullptr;
  size_t rest = *left - 1;
  const uint8_t* content = BerParseLength(p + 1, &rest, length);
  if (content == nullptr || *length > rest) return nullptr;
  *tag = t;
  *left = rest;
  return content;
}

bool DecodeIntegerContent(const uint8_t* p, uint32_t length, int32_t* value) {
  if (length < 1 || length > kMaxIntegerBytes) return false;
  // Sign-extend from the first byte, then shift the others in.
  uint32_t v = (p[0] & 0x80) ? UINT32_MAX : 0;
  for (uint32_t i = 0; i < length; ++i) v = (v << 8) | p[i];
  *value = static_cast<int32_t>(v);
  return true;
}

bool DecodeUnsignedContent(const uint8_t* p, uint32_t length, uint32_t* value) {
  if (length < 1 || length > kMaxUnsignedBytes) return false;
  if (length == kMaxUnsignedBytes) {
    if (p[0] != 0) return false;
    ++p;
    --length;
  }
  uint32_t v = 0;
  for (uint32_t i = 0; i < length; ++i) v = (v << 8) | p[i];
  *value = v;
  return true;
}

bool DecodeOidContent(const uint8_t* p, uint32_t length, uint32_t* out, size_t capacity, size_t* count) {
  if (capacity < 2) return false;
  if (length == 0) {
    out[0] = 0;
    out[1] = 0;
    *count = 2;
    return true;
  }
  size_t n = 0;
  uint32_t i = 0;
  while (i < length) {
    uint64_t v = 0;
    bool more = true;
    while (more) {
      if (i >= length) return false;  // the last byte still said "more"
      const uint8_t byte = p[i++];
      v = (v << 7) | (byte & 0x7Fu);
      if (v > UINT32_MAX) return false;
      more = (byte & 0x80) != 0;
    }
    if (n == 0) {
      if (capacity < 2) return false;
      out[0] = static_cast<uint32_t>(v / 40);
      out[1] = static_cast<uint32_t>(v % 40);
      n = 2;
    } else {
      if (n >= capacity) return false;
      out[n++] = static_cast<uint32_t>(v);
    }
  }
  *count = n;
  return true;
}

const uint8_t* BerParseInteger(const uint8_t* p, size_t* left, uint8_t* tag, int32_t* value) {
  uint32_t length = 0;
  p = BerParseHeader(p, left, tag, &length);
  if (p == nullptr || !DecodeIntegerContent(p, length, value)) return nullptr;
  *left -= length;
  return p + length;
}

const uint8_t* BerParseUnsigned(const uint8_t* p, size_t* left, uint8_t* tag, uint32_t* value) {
  uint32_t length = 0;
  p = BerParseHeader(p, left, tag, &length);
  if (p == nullptr || !DecodeUnsignedContent(p, length, value)) return nullptr;
  *left -= length;
  return p + length;
}

const uint8_t* BerParseString(const uint8_t* p, size_t* left, uint8_t* tag, uint8_t* out, size_t capacity,
                              size_t* length) {
  uint32_t n = 0;
  p = BerParseHeader(p, left, tag, &n);
  if (p == nullptr || n > capacity) return nullptr;
  if (n > 0) std::memcpy(out, p, n);
  *length = n;
  *left -= n;
  return p + n;
}

const uint8_t* BerParseOid(const uint8_t* p, size_t* left, uint8_t* tag, uint32_t* out, size_t capacity,
                           size_t* count) {
  uint32_t length = 0;
  p = BerParseHeader(p, left, tag, &length);
  if (p == nullptr || !DecodeOidContent(p, length, out, capacity, count)) return nullptr;
  *left -= length;
  return p + length;
}

// ---- sizes ----

size_t BerLengthSize(uint32_t length) {
  if (length < 0x80) return 1;
  if (length < 0x100) return 2;
  if (length <= 0xFFFF) return 3;
  return 0;
}

size_t BerIntegerContentSize(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  size_t size = 4;
  // Drop a leading byte while the top nine bits of what is left agree.
  while (size > 1) {
    const uint32_t top9 = (v >> (8 * size - 9)) & 0x1FFu;
    if (top9 != 0 && top9 != 0x1FF) break;
    --size;
  }
  return size;
}

size_t BerUnsignedContentSize(uint32_t value) {
  size_t size = 1;
  while (size < 4 && (value >> (8 * size)) != 0) ++size;
  // A set top bit would read as negative: a zero byte goes in front.
  if ((value >> (8 * size - 1)) & 1u) ++size;
  return size;
}

size_t BerOidContentSize(const uint32_t* subIds, size_t count) {
  uint64_t first = 0;
  if (!combinedFirst(subIds, count, &first)) return 0;
  if (count < 2) return 1;
  size_t size = base128Size(first);
  for (size_t i = 2; i < count; ++i) size += base128Size(subIds[i]);
  return size;
}

// ---- encoding ----

uint8_t* BerBuildLength(uint8_t* p, size_t* room, uint32_t length) {
  const size_t size = BerLengthSize(length);
  if (p == nullptr || size == 0 || *room < size) return nullptr;
  if (size == 1) {
    p[0] = static_cast<uint8_t>(length);
  } else if (size == 2) {
    p[0] = 0x81;
    p[1] = static_cast<uint8_t>(length);
  } else {
    p[0] = 0x82;
    p[1] = static_cast<uint8_t>(length >> 8);
    p[2] = static_cast<uint8_t>(length);
  }
  *room -= size;
  return p + size;
}

uint8_t* BerBuildHeader(uint8_t* p, size_t* room, uint8_t tag, uint32_t length) {
  if (p == nullptr || *room < 1) return nullptr;
  p[0] = tag;
  --*room;
  return BerBuildLength(p + 1, room, length);
}

uint8_t* BuildSequenceHeader(uint8_t* p, size_t* room, uint8_t tag, uint32_t length) {
  if (p == nullptr || *room < 4 || length > 0xFFFF) return nullptr;
  p[0] = tag;
  p[1] = 0x82;
  p[2] = static_cast<uint8_t>(length >> 8);
  p[3] = static_cast<uint8_t>(length);
  *room -= 4;
  return p + 4;
}

uint8_t* BerBuildInteger(uint8_t* p, size_t* room, uint8_t tag, int32_t value) {
  const size_t size = BerIntegerContentSize(value);
  p = BerBuildHeader(p, room, tag, static_cast<uint32_t>(size));
  if (p == nullptr || *room < size) return nullptr;
  const uint32_t v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (size - 1 - i)));
  *room -= size;
  return p + size;
}

uint8_t* BerBuildUnsigned(uint8_t* p, size_t* room, uint8_t tag, uint32_t value) {
  const size_t size = BerUnsignedContentSize(value);
  p = BerBuildHeader(p, room, tag, static_cast<uint32_t>(size));
  if (p == nullptr || *room < size) return nullptr;
  const uint64_t v = value;
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (size - 1 - i)));
  *room -= size;
  return p + size;
}

uint8_t* BerBuildString(uint8_t* p, size_t* room, uint8_t tag, const uint8_t* bytes, size_t length) {
  if (length > 0xFFFF) return nullptr;
  p = BerBuildHeader(p, room, tag, static_cast<uint32_t>(length));
  if (p == nullptr || *room < length) return nullptr;
  if (length > 0) std::memcpy(p, bytes, length);
  *room -= length;
  return p + length;
}

uint8_t* BerBuildOid(uint8_t* p, size_t* room, uint8_t tag, const uint32_t* subIds, size_t count) {
  const size_t size = BerOidContentSize(subIds, count);
  if (size == 0) return nullptr;
  p = BerBuildHeader(p, room, tag, static_cast<uint32_t>(size));
  if (p == nullptr || *room < size) return nullptr;
  uint64_t first = 0;
  combinedFirst(subIds, count, &first);
  uint8_t* q = putBase128(p, first);
  for (size_t i = 2; i < count; ++i) q = putBase128(q, subIds[i]);
  *room -= size;
  return q;
}

uint8_t* BerBuildNull(uint8_t* p, size_t* room, uint8_t tag) { return BerBuildHeader(p, room, tag, 0); }

}  // namespace devquery::ber
