#include "ber_dump.h"

#include <cstdio>
#include <sstream>

namespace devquery::testing {
namespace {

std::string hex(const uint8_t* p, size_t n) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", p[i]);
    if (i) out += ' ';
    out += buf;
  }
  return out;
}

void dump(const uint8_t* p, size_t n, int depth, std::vector<std::string>& lines) {
  size_t i = 0;
  while (i < n) {
    std::ostringstream line;
    line << std::string(2 * depth, ' ');
    const uint8_t tag = p[i++];
    char tagText[8];
    std::snprintf(tagText, sizeof tagText, "%02X", tag);
    line << "tag " << tagText;
    if (i >= n) {
      lines.push_back(line.str() + " <no length>");
      return;
    }
    size_t length = p[i++];
    if (length & 0x80) {
      const size_t count = length & 0x7F;
      if (count == 0 || count > 4 || i + count > n) {
        lines.push_back(line.str() + " <bad length form " + hex(p + i - 1, 1) + ">");
        return;
      }
      length = 0;
      for (size_t k = 0; k < count; ++k) length = (length << 8) | p[i++];
    }
    line << " len " << length;
    if (i + length > n) {
      lines.push_back(line.str() + " <past end: " + std::to_string(n - i) + " left>");
      return;
    }
    if (tag & 0x20) {
      lines.push_back(line.str());
      dump(p + i, length, depth + 1, lines);
    } else {
      lines.push_back(line.str() + ": " + hex(p + i, length));
    }
    i += length;
  }
}

std::vector<std::string> lines(const Bytes& bytes) {
  std::vector<std::string> out;
  dump(bytes.data(), bytes.size(), 0, out);
  return out;
}

}  // namespace

std::string DumpBer(const Bytes& bytes) {
  std::string out;
  for (const std::string& line : lines(bytes)) out += line + "\n";
  return out;
}

std::string DiffBer(const Bytes& expected, const Bytes& actual) {
  if (expected == actual) return {};
  const auto e = lines(expected);
  const auto a = lines(actual);
  size_t first = 0;
  while (first < e.size() && first < a.size() && e[first] == a[first]) ++first;
  std::ostringstream out;
  out << "first difference at element line " << first << "\n";
  for (size_t i = first; i < e.size() || i < a.size(); ++i) {
    out << "  expected: " << (i < e.size() ? e[i] : "<none>") << "\n";
    out << "  actual:   " << (i < a.size() ? a[i] : "<none>") << "\n";
  }
  if (e == a) out << "  (same elements; raw bytes differ)\n";
  return out.str();
}

Bytes Tlv(uint8_t tag, const Bytes& content) {
  Bytes out{tag};
  const size_t n = content.size();
  if (n < 0x80) {
    out.push_back(static_cast<uint8_t>(n));
  } else if (n < 0x100) {
    out.push_back(0x81);
    out.push_back(static_cast<uint8_t>(n));
  } else {
    out.push_back(0x82);
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(n));
  }
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace devquery::testing
