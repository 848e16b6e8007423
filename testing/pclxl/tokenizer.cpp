/*
 * Turns a PCL XL byte stream into operations, each holding the attributes read before its operator
 * and any data block after it. The loop in tokenize() looks at one byte at a time: a value waits
 * in one slot until an attribute id claims it, finished attributes gather in a list, and an
 * operator takes the whole list. Reader holds the position and byte order, and read_value() fills
 * the slot through it. An error ends the loop, since without a known length the next tag can't be
 * found.
 */
#include "testing/pclxl/tokenizer.h"

#include <cstring>
#include <sstream>

namespace pclxl {
namespace {

// Upper bound for one array or data block; a job of this test suite never
// comes near it, a corrupt length does.
constexpr uint64_t kMaxBlock = 64u << 20;

// A failed read leaves the position where it was, so an offset reported afterwards still points at
// the bytes that could not be read.
class Reader {
 public:
  Reader(std::string_view bytes, size_t pos, bool bigEndian)
      : bytes_(bytes), pos_(pos), big_(bigEndian) {}

  size_t pos() const { return pos_; }
  // Compares with the bytes left instead of computing pos_ + n, which could wrap for a huge n. The
  // subtraction is unsigned, so pos_ must not be past the end.
  bool has(size_t n) const { return n <= bytes_.size() - pos_; }
  uint8_t peek() const { return static_cast<uint8_t>(bytes_[pos_]); }
  bool at_end() const { return pos_ >= bytes_.size(); }

  bool byte(uint8_t& out) {
    if (!has(1)) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }

  // Takes at most 4 bytes. Bytes 01 02 give 0x0102 = 258 in big-endian order and 0x0201 = 513 in
  // little-endian order.
  bool unsigned_n(unsigned size, uint32_t& out) {
    if (!has(size)) return false;
    out = 0;
    for (unsigned i = 0; i < size; ++i) {
      uint32_t b = static_cast<uint8_t>(bytes_[pos_ + i]);
      out |= big_ ? b << (8 * (size - 1 - i)) : b << (8 * i);
    }
    pos_ += size;
    return true;
  }

  bool element(Element e, double& out) {
    uint32_t raw = 0;
    if (!unsigned_n(element_size(e), raw)) return false;
    switch (e) {
      case Element::UByte:
      case Element::UInt16:
      case Element::UInt32:
        out = raw;
        break;
      // The raw bits arrive zero-extended, so the cast restores the sign: 0xFFFE becomes -2, not
      // 65534.
      case Element::SInt16:
        out = static_cast<int16_t>(raw);
        break;
      case Element::SInt32:
        out = static_cast<int32_t>(raw);
        break;
      case Element::Real32: {
        float f;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&f, &raw, sizeof f);
        out = f;
        break;
      }
    }
    return true;
  }

  bool bytes(size_t n, std::vector<uint8_t>& out) {
    if (!has(n)) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return true;
  }

  void skip_whitespace() {
    while (!at_end() && is_whitespace(peek())) ++pos_;
  }

 private:
  std::string_view bytes_;
  size_t pos_;
  bool big_;
};

std::string at(size_t offset) {
  std::ostringstream s;
  s << " at offset " << offset;
  return s.str();
}

// Shape sets the number of elements: 1 by default, 2 for Xy, 4 for Box. An array carries its own
// count, itself tagged UByte or UInt16; zero gives an empty value.
bool read_value(Reader& r, TagInfo info, Value& value, std::string& problem) {
  value.shape = info.shape;
  value.element = info.element;
  size_t count = 1;
  if (info.shape == Shape::Xy) count = 2;
  if (info.shape == Shape::Box) count = 4;
  if (info.shape == Shape::Array) {
    size_t start = r.pos();
    uint8_t lengthTag = 0;
    uint32_t length = 0;
    if (!r.byte(lengthTag)) {
      problem = "array without a length" + at(start);
      return false;
    }
    if (lengthTag == static_cast<uint8_t>(Tag::UByte)) {
      if (!r.unsigned_n(1, length)) return problem = "short array length" + at(start), false;
    } else if (lengthTag == static_cast<uint8_t>(Tag::UInt16)) {
      if (!r.unsigned_n(2, length)) return problem = "short array length" + at(start), false;
    } else {
      problem = "array length of type " + std::to_string(lengthTag) + at(start);
      return false;
    }
    // Must come before the resize below, so that a corrupt length is refused before memory is
    // reserved for it. The product is taken in 64 bits so it can't wrap.
    if (static_cast<uint64_t>(length) * element_size(info.element) > kMaxBlock ||
        !r.has(static_cast<size_t>(length) * element_size(info.element))) {
      problem = "array of " + std::to_string(length) + " elements runs past the end" + at(start);
      return false;
    }
    count = length;
  }
  value.items.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // This is where a short scalar, Xy or Box is noticed; an array's extent was checked above.
    if (!r.element(info.element, value.items[i])) {
      problem = "value cut short" + at(r.pos());
      return false;
    }
  }
  return true;
}

}  // namespace

void tokenize(std::string_view bytes, size_t& pos, bool bigEndian, std::vector<Operation>& out,
              std::vector<std::string>& problems) {
  Reader r(bytes, pos, bigEndian);
  std::vector<Attribute> pending;
  bool haveValue = false;
  Value value;
  while (true) {
    r.skip_whitespace();
    if (r.at_end()) break;
    uint8_t b = r.peek();
    if (b == 0x1B) break;  // the closing UEL
    size_t start = r.pos();
    r.byte(b);
    if (auto info = value_tag(b)) {
      // Only one value can wait for its id; a second would overwrite the first.
      if (haveValue) {
        problems.push_back("value without an attribute id" + at(start));
        break;
      }
      std::string problem;
      if (!read_value(r, *info, value, problem)) {
        problems.push_back(problem);
        break;
      }
      haveValue = true;
      continue;
    }
    if (b == static_cast<uint8_t>(Tag::AttrUByte) || b == static_cast<uint8_t>(Tag::AttrUInt16)) {
      uint32_t id = 0;
      if (!r.unsigned_n(b == static_cast<uint8_t>(Tag::AttrUByte) ? 1 : 2, id)) {
        problems.push_back("attribute id cut short" + at(start));
        break;
      }
      if (!haveValue) {
        problems.push_back("attribute id " + std::to_string(id) + " without a value" + at(start));
        break;
      }
      // The value is copied, so the slot can be refilled for the next attribute.
      pending.push_back(Attribute{static_cast<uint16_t>(id), value});
      haveValue = false;
      continue;
    }
    // An operator consumes its own data further down, so a length tag seen here has no operator in
    // front of it.
    if (b == static_cast<uint8_t>(Tag::DataLength) || b == static_cast<uint8_t>(Tag::DataLengthByte)) {
      problems.push_back("embedded data without an operator" + at(start));
      break;
    }
    if (operator_name(b).empty()) {
      problems.push_back("unknown byte " + std::to_string(b) + at(start));
      break;
    }
    if (haveValue) {
      problems.push_back("value without an attribute id before " + std::string(operator_name(b)) +
                         at(start));
      break;
    }
    Operation op;
    op.code = b;
    // The offset is that of the operator byte, not of its first attribute.
    op.offset = start;
    op.attributes = std::move(pending);
    // A moved-from vector has no guaranteed content; clearing makes sure the next operator starts
    // with no attributes.
    pending.clear();
    // Embedded data follows its operator directly, after optional white space.
    size_t save = r.pos();
    r.skip_whitespace();
    if (!r.at_end() && (r.peek() == static_cast<uint8_t>(Tag::DataLength) ||
                        r.peek() == static_cast<uint8_t>(Tag::DataLengthByte))) {
      uint8_t lengthTag = 0;
      r.byte(lengthTag);
      uint32_t length = 0;
      // The length has to be read before the other two tests can use it. On failure the operation
      // is still delivered, without data.
      if (!r.unsigned_n(lengthTag == static_cast<uint8_t>(Tag::DataLength) ? 4 : 1, length) ||
          length > kMaxBlock || !r.has(length)) {
        problems.push_back("embedded data runs past the end" + at(save));
        out.push_back(std::move(op));
        break;
      }
      std::vector<uint8_t> data;
      r.bytes(length, data);
      op.data = std::move(data);
    } else {
      // White space after an operator is not data; leave it for the loop.
      r = Reader(bytes, save, bigEndian);
    }
    // Read before op is moved into the output.
    bool endSession = op.code == op::EndSession;
    out.push_back(std::move(op));
    if (endSession) break;
  }
  // Also reached after an error, so attributes still pending then add a second entry to the
  // problems.
  if (haveValue || !pending.empty()) problems.push_back("attributes without an operator at the end");
  r.skip_whitespace();
  // An ESC was only peeked at, so the caller's position is left on it.
  pos = r.pos();
}

}  // namespace pclxl
