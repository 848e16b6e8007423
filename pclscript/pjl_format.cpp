#include "pjl_format.h"

#include <cstring>

namespace pclscript::pjl {

std::string_view ItemValue::text(size_t i) const {
  if (i >= kMaxTexts) return {};
  const auto& t = texts[i];
  const void* nul = std::memchr(t.data(), 0, t.size());
  return std::string_view(t.data(), nul ? static_cast<const char*>(nul) - t.data() : t.size() - 1);
}

void ItemValue::setText(size_t i, std::string_view s) {
  if (i >= kMaxTexts) return;
  auto& t = texts[i];
  t.fill(0);
  const size_t n = s.size() < t.size() - 1 ? s.size() : t.size() - 1;
  std::memcpy(t.data(), s.data(), n);
}

bool expandNewlines(std::string_view format, std::string_view lineEnd, std::string* out) {
  if (format.find("\\n") == std::string_view::npos) {
    out->assign(format);
    return false;
  }
  out->clear();
  const size_t room = kExpandedFormatSize - 1;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size() && format[i + 1] == 'n') {
      if (out->size() + lineEnd.size() <= room) out->append(lineEnd);
      ++i;
    } else if (out->size() < room) {
      out->push_back(format[i]);
    }
  }
  return true;
}

void blankLineControls(std::string* text, bool quoted) {
  for (char& c : *text) {
    if (c == '\r' || c == '\n' || c == '\x1B' || (quoted && c == '"')) c = ' ';
  }
}

void sanitizeText(char* text, size_t n) {
  for (size_t i = 0; i < n && text[i] != 0; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) text[i] = ' ';
  }
}

size_t splitText(std::string_view text, ItemValue* value) {
  size_t count = 0;
  while (count < kMaxTexts) {
    const size_t cut = text.find("%r");
    value->setText(count++, text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 2);
  }
  return count;
}

namespace {

// A conversion of the driver's formatter: "%", an optional "0", up to five
// width digits, the conversion character.
struct Conversion {
  bool zeroFill = false;
  bool hasWidth = false;
  unsigned width = 0;
  char type = 0;  // 0: the format ended right after "%"
};

Conversion parseConversion(std::string_view format, size_t* i) {
  Conversion c;
  if (*i < format.size() && format[*i] == '0') {
    c.zeroFill = true;
    ++*i;
  }
  for (int digits = 0; digits < 5 && *i < format.size() && format[*i] >= '0' && format[*i] <= '9'; ++digits) {
    c.hasWidth = true;
    c.width = c.width * 10 + static_cast<unsigned>(format[*i] - '0');
    ++*i;
  }
  if (*i < format.size()) c.type = format[(*i)++];
  return c;
}

std::string decimal(long long v) { return std::to_string(v); }

// %d: a longer number keeps its last `width` characters; a shorter one is
// zero-padded only with the 0 flag. %l pads always.
std::string fitWidth(std::string digits, const Conversion& c, bool alwaysPad) {
  if (!c.hasWidth) return digits;
  if (digits.size() > c.width) return digits.substr(digits.size() - c.width);
  if (alwaysPad || c.zeroFill) digits.insert(0, c.width - digits.size(), '0');
  return digits;
}

std::string hexUpper(uint32_t v) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), kDigits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  if (s.size() < 2) s.insert(0, 1, '0');
  return s;
}

// Signed 24.8 fixed point: the fraction to three decimals, trailing zeros
// dropped.
std::string fixed248(int32_t v) {
  std::string s;
  uint32_t a = static_cast<uint32_t>(v);
  if (v < 0) {
    s = "-";
    a = 0u - a;
  }
  uint32_t whole = a >> 8;
  uint32_t thousandths = ((a & 0xFF) * 1000 + 128) / 256;
  if (thousandths >= 1000) {
    ++whole;
    thousandths -= 1000;
  }
  s += std::to_string(whole);
  if (thousandths != 0) {
    std::string f = std::to_string(thousandths);
    f.insert(0, 3 - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

bool takesNumber(char type) {
  return type == 'd' || type == 'l' || type == 'u' || type == 'x' || type == 'X' || type == 'f' || type == 'b' ||
         type == 'c';
}

std::string formatNumber(const Conversion& c, uint16_t number) {
  switch (c.type) {
    case 'd': return fitWidth(decimal(number), c, false);
    case 'l': return fitWidth(decimal(number), c, true);
    case 'u': return decimal(number);
    case 'x':
    case 'X': return hexUpper(number);
    case 'f': return fixed248(number);
    case 'b': return number != 0 ? "true" : "false";
    default: return std::string(1, static_cast<char>(number & 0xFF));
  }
}

void appendBounded(std::string* out, std::string_view s) {
  const size_t room = kMaxLineText - out->size();
  out->append(s.substr(0, s.size() < room ? s.size() : room));
}

}  // namespace

bool fillFormat(std::string_view format, const ItemValue& value, std::string* out) {
  out->clear();
  size_t nextText = 0;
  size_t nextNumber = 0;
  bool quoted = false;
  for (size_t i = 0; i < format.size() && out->size() < kMaxLineText;) {
    const char ch = format[i++];
    if (ch != '%') {
      if (ch == '"') quoted = !quoted;
      out->push_back(ch == '\x1B' ? ' ' : ch);
      continue;
    }
    const Conversion c = parseConversion(format, &i);
    std::string piece;
    if (c.type == 0) {
      break;
    } else if (c.type == 's') {
      if (nextText >= value.textCount()) return false;
      piece.assign(value.text(nextText++));
    } else if (takesNumber(c.type)) {
      if (nextNumber >= value.numberCount()) return false;
      piece = formatNumber(c, value.numbers[nextNumber++]);
    } else {
      piece.assign(1, c.type);
      if (c.type == '"') quoted = !quoted;
      appendBounded(out, piece);
      continue;
    }
    blankLineControls(&piece, quoted);
    appendBounded(out, piece);
  }
  return true;
}

}  // namespace pclscript::pjl
