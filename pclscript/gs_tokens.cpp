#include "gs_tokens.h"

#include "gs_codes.h"
#include "output_channel.h"

#include <vector>

namespace pclscript::xl::gs {
namespace {

class Token {
 public:
  explicit Token(uint8_t t) { bytes_.push_back(t); }
  Token& u8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Token& u16(uint16_t v) { return u8(static_cast<uint8_t>(v & 0xFF)).u8(static_cast<uint8_t>(v >> 8)); }
  BOOL attribute(DriverPdev* pdev, uint8_t id) {
    bytes_.push_back(tag::kAttrUByte);
    bytes_.push_back(id);
    return writeOutput(pdev, bytes_.data(), static_cast<DWORD>(bytes_.size()));
  }

 private:
  std::vector<uint8_t> bytes_;
};

uint16_t bits(int16_t v) { return static_cast<uint16_t>(v); }

}  // namespace

BOOL send(DriverPdev* pdev, uint8_t code) { return writeOutput(pdev, &code, 1); }

BOOL ubyte(DriverPdev* pdev, uint8_t id, uint8_t value) { return Token(tag::kUByte).u8(value).attribute(pdev, id); }

BOOL uint16(DriverPdev* pdev, uint8_t id, uint16_t value) {
  return Token(tag::kUInt16).u16(value).attribute(pdev, id);
}

BOOL ubyteXy(DriverPdev* pdev, uint8_t id, uint8_t x, uint8_t y) {
  return Token(tag::kUByteXy).u8(x).u8(y).attribute(pdev, id);
}

BOOL uint16Xy(DriverPdev* pdev, uint8_t id, uint16_t x, uint16_t y) {
  return Token(tag::kUInt16Xy).u16(x).u16(y).attribute(pdev, id);
}

BOOL sint16Xy(DriverPdev* pdev, uint8_t id, int16_t x, int16_t y) {
  return Token(tag::kSInt16Xy).u16(bits(x)).u16(bits(y)).attribute(pdev, id);
}

BOOL uint16Box(DriverPdev* pdev, uint8_t id, uint16_t l, uint16_t t, uint16_t r, uint16_t b) {
  return Token(tag::kUInt16Box).u16(l).u16(t).u16(r).u16(b).attribute(pdev, id);
}

BOOL sint16Box(DriverPdev* pdev, uint8_t id, int16_t l, int16_t t, int16_t r, int16_t b) {
  return Token(tag::kSInt16Box).u16(bits(l)).u16(bits(t)).u16(bits(r)).u16(bits(b)).attribute(pdev, id);
}

BOOL ubyteArray8(DriverPdev* pdev, uint8_t id, const uint8_t* bytes, uint8_t count) {
  Token t(tag::kUByteArray);
  t.u8(tag::kUByte).u8(count);
  for (uint8_t i = 0; i < count; ++i) t.u8(bytes[i]);
  return t.attribute(pdev, id);
}

BOOL uint16Array(DriverPdev* pdev, uint8_t id, const uint16_t* values, uint16_t count) {
  Token t(tag::kUInt16Array);
  t.u8(tag::kUInt16).u16(count);
  for (uint16_t i = 0; i < count; ++i) t.u16(values[i]);
  return t.attribute(pdev, id);
}

BOOL embeddedData(DriverPdev* pdev, const void* bytes, DWORD length) {
  const uint8_t head[] = {tag::kDataLength, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                          static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
  return writeOutput(pdev, head, sizeof(head)) && writeOutput(pdev, bytes, length);
}

}  // namespace pclscript::xl::gs
