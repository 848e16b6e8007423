/*
 * Converts text between UTF-16 and UTF-8 and provides null-tolerant, case-insensitive helpers for
 * wide text. Both conversions decode one code point at a time and hand it to the matching append
 * function, so the encoding rules sit in one place each. Malformed input never makes a conversion
 * fail: it turns into U+FFFD and decoding goes on. Comparison and upper-casing share one fold, so
 * texts that compare equal also have equal upper-case forms. The functions keep no state between
 * calls.
 */
#include "kernel/text.h"

#include <cstring>

namespace winplat::text {

// Does not check its argument, so surrogates must be replaced by the caller, as to_utf8 does. Each
// continuation byte carries six bits: U+00FC gives 0xC0 | 3 = C3 and 0x80 | 0x3C = BC.
void append_utf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_utf16(std::u16string& out, uint32_t c) {
  if (c >= 0x10000) {
    // The subtraction leaves 20 bits, ten for each half. U+1F600 becomes 0xF600, which gives D83D
    // and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

std::string to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    append_utf8(out, c);
  }
  return out;
}

std::u16string from_utf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    uint32_t c;
    size_t extra;
    if (b < 0x80) {
      c = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      // A continuation byte without a lead byte, or a byte from 0xF8 up, which starts no sequence.
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      // Only the lead byte is skipped, so an intact character right after it survives: C3 41 gives
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    i += extra + 1;
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes. C0 80 decodes to 0, below the 0x80
    // required for two bytes, and yields a single U+FFFD because the index has already passed the
    // whole sequence.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
      continue;
    }
    append_utf16(out, c);
  }
  return out;
}

size_t wlen(const WCHAR* text) {
  if (text == nullptr) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

std::u16string_view wview(const WCHAR* text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text, wlen(text));
}

char16_t fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // Latin-1 lower-case letters, except the division sign and y-diaeresis.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  return c;
}

bool iequals(std::u16string_view a, std::u16string_view b) {
  // The fold maps one unit to one unit, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::u16string upper(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = fold(c);
  return out;
}

bool copy_out(std::u16string_view text, WCHAR* buffer, size_t capacity) {
  if (buffer == nullptr || capacity < text.size() + 1) return false;
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  buffer[text.size()] = 0;
  return true;
}

}  // namespace winplat::text
