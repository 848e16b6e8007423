// Test support: an independent reading of BER bytes, for messages that
// say which element differs instead of printing two hex blobs. Shares no
// code with the codec under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devquery::testing {

using Bytes = std::vector<uint8_t>;

// One line per element: depth, tag, length and (for primitives) content.
std::string DumpBer(const Bytes& bytes);

// Empty when equal; else both dumps side by side from the first line that
// differs.
std::string DiffBer(const Bytes& expected, const Bytes& actual);

// Builders for hand-made messages: a TLV with the shortest definite
// length, and byte concatenation.
Bytes Tlv(uint8_t tag, const Bytes& content);
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Text(const std::string& text);

}  // namespace devquery::testing
