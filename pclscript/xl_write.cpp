#include "xl_write.h"

#include "output_channel.h"

#include <cstring>
#include <vector>

namespace pclscript::xl {
namespace {

// The value bytes of an attribute, low byte first.
class Token {
 public:
  explicit Token(uint8_t tag) { bytes_.push_back(tag); }
  Token& u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Token& u16(uint16_t v) { return u8(static_cast<uint8_t>(v & 0xFF)).u8(static_cast<uint8_t>(v >> 8)); }
  Token& f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u16(static_cast<uint16_t>(bits & 0xFFFF)).u16(static_cast<uint16_t>(bits >> 16));
  }
  Token& raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  BOOL attribute(DriverPdev* pdev, uint8_t id) {
    bytes_.push_back(tag::kAttrUByte);
    bytes_.push_back(id);
    return writeOutput(pdev, bytes_.data(), static_cast<DWORD>(bytes_.size()));
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

BOOL xlAttribute(DriverPdev* pdev, const MediaAttribute& entry, const void* value, DWORD length) {
  return Token(entry.tag).raw(value, length).attribute(pdev, entry.id);
}

BOOL writeOperator(DriverPdev* pdev, uint8_t op) { return writeOutput(pdev, &op, 1); }

BOOL ubyteAttribute(DriverPdev* pdev, uint8_t id, uint8_t value) {
  return Token(tag::kUByte).u8(value).attribute(pdev, id);
}

BOOL uint16Attribute(DriverPdev* pdev, uint8_t id, uint16_t value) {
  return Token(tag::kUInt16).u16(value).attribute(pdev, id);
}

BOOL sint16Attribute(DriverPdev* pdev, uint8_t id, int16_t value) {
  return Token(tag::kSInt16).u16(static_cast<uint16_t>(value)).attribute(pdev, id);
}

BOOL uint16XyAttribute(DriverPdev* pdev, uint8_t id, uint16_t x, uint16_t y) {
  return Token(tag::kUInt16Xy).u16(x).u16(y).attribute(pdev, id);
}

BOOL sint16XyAttribute(DriverPdev* pdev, uint8_t id, int16_t x, int16_t y) {
  return Token(tag::kSInt16Xy).u16(static_cast<uint16_t>(x)).u16(static_cast<uint16_t>(y)).attribute(pdev, id);
}

BOOL real32XyAttribute(DriverPdev* pdev, uint8_t id, float x, float y) {
  return Token(tag::kReal32Xy).f32(x).f32(y).attribute(pdev, id);
}

BOOL sint16BoxAttribute(DriverPdev* pdev, uint8_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return Token(tag::kSInt16Box)
      .u16(static_cast<uint16_t>(x1))
      .u16(static_cast<uint16_t>(y1))
      .u16(static_cast<uint16_t>(x2))
      .u16(static_cast<uint16_t>(y2))
      .attribute(pdev, id);
}

BOOL ubyteArrayAttribute(DriverPdev* pdev, uint8_t id, const void* bytes, uint16_t length) {
  return Token(tag::kUByteArray).u8(tag::kUInt16).u16(length).raw(bytes, length).attribute(pdev, id);
}

}  // namespace pclscript::xl
