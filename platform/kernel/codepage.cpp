// Code pages: MultiByteToWideChar, WideCharToMultiByte, lead bytes.
//
// The ANSI and OEM code pages are converted through glibc's iconv. Each
// code page gets two lookup tables, built from iconv once on first use:
// bytes (or lead/trail pairs) to UTF-16 and UTF-16 code units back. Where
// Windows gives a byte a character that iconv leaves undefined (1252's
// 0x81, 932's 0xA0 ...), the table row below supplies Windows' value.
// UTF-8 is converted here directly, strictly, as Windows Vista and later
// do: every ill-formed sequence becomes U+FFFD (or fails with
// MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS).
#include "kernel/codepage.h"
#include "kernel/text.h"

#include "kernel/locale.h"
#include "kernel/machine.h"

#include <win/kernel.h>

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace winplat::codepage {
namespace {

struct ByteRange {
  BYTE first;
  BYTE last;
  bool holds(BYTE b) const { return b >= first && b <= last; }
};

// A byte that Windows maps although iconv's table leaves it undefined.
struct WindowsExtra {
  BYTE byte;
  char16_t wide;
};

struct CodePageInfo {
  UINT id;
  const char* iconvName;
  std::vector<ByteRange> lead;   // empty for single-byte code pages
  std::vector<ByteRange> trail;  // bytes that may follow a lead byte
  char16_t defaultWide;          // what an undefined byte sequence becomes
  std::vector<WindowsExtra> extras;

  bool is_lead(BYTE b) const {
    for (const auto& r : lead) {
      if (r.holds(b)) return true;
    }
    return false;
  }
  bool is_trail(BYTE b) const {
    for (const auto& r : trail) {
      if (r.holds(b)) return true;
    }
    return false;
  }
  bool double_byte() const { return !lead.empty(); }
};

const std::vector<CodePageInfo>& code_pages() {
  static const std::vector<CodePageInfo>* table = new std::vector<CodePageInfo>{
      {437, "CP437", {}, {}, u'?', {}},
      {850, "CP850", {}, {}, u'?', {}},
      {852, "CP852", {}, {}, u'?', {}},
      {866, "CP866", {}, {}, u'?', {}},
      {932, "CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}, u'\u30FB',
       {{0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}}},
      {936, "CP936", {{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}, u'?', {}},
      {949, "CP949", {{0x81, 0xFE}}, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}, u'?', {}},
      {950, "CP950", {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}, u'?', {}},
      {1250, "CP1250", {}, {}, u'?',
       {{0x81, u'\u0081'}, {0x83, u'\u0083'}, {0x88, u'\u0088'}, {0x90, u'\u0090'}, {0x98, u'\u0098'}}},
      {1251, "CP1251", {}, {}, u'?', {{0x98, u'\u0098'}}},
      {1252, "CP1252", {}, {}, u'?',
       {{0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'}}},
  };
  return *table;
}

constexpr uint16_t kUnmapped = 0xFFFF;  // no lead byte of any table is 0xFF

struct Tables {
  bool ok = false;
  std::array<char16_t, 256> single{};
  std::array<bool, 256> singleDefined{};
  std::vector<char16_t> pairs;   // lead * 256 + trail; 0 = undefined
  std::vector<uint16_t> encode;  // per UTF-16 unit: byte, lead << 8 | trail, or kUnmapped
};

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; the number of output bytes, or -1 when iconv
  // refuses the input or it needs more room than `capacity`.
  int convert(const char* in, size_t inSize, char* out, size_t capacity) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t srcLeft = inSize;
    size_t dstLeft = capacity;
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) {
      return -1;
    }
    return static_cast<int>(capacity - dstLeft);
  }

 private:
  iconv_t cd_;
};

// One UTF-16 unit from a byte sequence, or 0 when iconv has none.
char16_t decode_one(Iconv& dec, const char* bytes, size_t n) {
  unsigned char out[8];
  if (dec.convert(bytes, n, reinterpret_cast<char*>(out), sizeof out) != 2) return 0;
  return static_cast<char16_t>(out[0] | (out[1] << 8));
}

void build(const CodePageInfo& info, Tables& t) {
  Iconv dec("UTF-16LE", info.iconvName);
  Iconv enc(info.iconvName, "UTF-16LE");
  if (!dec.valid() || !enc.valid()) return;

  for (int b = 0; b < 256; ++b) {
    if (info.is_lead(static_cast<BYTE>(b))) continue;
    char byte = static_cast<char>(b);
    char16_t w = decode_one(dec, &byte, 1);
    t.single[b] = w;
    t.singleDefined[b] = (w != 0 || b == 0);
  }
  for (const auto& extra : info.extras) {
    if (!t.singleDefined[extra.byte]) {
      t.single[extra.byte] = extra.wide;
      t.singleDefined[extra.byte] = true;
    }
  }
  if (info.double_byte()) {
    t.pairs.assign(65536, 0);
    for (int lead = 0; lead < 256; ++lead) {
      if (!info.is_lead(static_cast<BYTE>(lead))) continue;
      for (int trail = 0; trail < 256; ++trail) {
        if (!info.is_trail(static_cast<BYTE>(trail))) continue;
        char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        t.pairs[lead * 256 + trail] = decode_one(dec, pair, 2);
      }
    }
  }

  t.encode.assign(65536, kUnmapped);
  for (uint32_t w = 0; w < 0x10000; ++w) {
    if (w >= 0xD800 && w <= 0xDFFF) continue;  // a lone surrogate is no character
    char in[2] = {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
    unsigned char out[4];
    int n = enc.convert(in, 2, reinterpret_cast<char*>(out), sizeof out);
    if (n == 1 && !info.is_lead(out[0])) {
      t.encode[w] = out[0];
    } else if (n == 2 && info.is_lead(out[0]) && info.is_trail(out[1])) {
      t.encode[w] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }
  }
  for (const auto& extra : info.extras) {
    if (t.encode[extra.wide] == kUnmapped) t.encode[extra.wide] = extra.byte;
  }
  t.ok = true;
}

struct Entry {
  const CodePageInfo* info = nullptr;
  std::once_flag once;
  Tables tables;
};

const CodePageInfo* find_info(UINT cp) {
  for (const auto& info : code_pages()) {
    if (info.id == cp) return &info;
  }
  return nullptr;
}

// The code page with its tables, or null when it is unknown or iconv
// cannot convert it.
const Entry* find_entry(UINT cp) {
  static auto* entries = [] {
    auto* list = new std::vector<std::unique_ptr<Entry>>;
    for (const auto& info : code_pages()) {
      list->push_back(std::make_unique<Entry>());
      list->back()->info = &info;
    }
    return list;
  }();
  for (auto& entry : *entries) {
    if (entry->info->id != cp) continue;
    std::call_once(entry->once, [&] { build(*entry->info, entry->tables); });
    return entry->tables.ok ? entry.get() : nullptr;
  }
  return nullptr;
}

// Bytes to UTF-16; false when some bytes were no character.
bool decode(const Entry& e, std::string_view in, std::u16string& out) {
  const CodePageInfo& info = *e.info;
  const Tables& t = e.tables;
  bool clean = true;
  out.reserve(out.size() + in.size());
  for (size_t i = 0; i < in.size();) {
    auto b = static_cast<BYTE>(in[i]);
    if (info.is_lead(b)) {
      if (i + 1 < in.size() && info.is_trail(static_cast<BYTE>(in[i + 1]))) {
        char16_t w = t.pairs[b * 256 + static_cast<BYTE>(in[i + 1])];
        if (w == 0) {
          clean = false;
          w = info.defaultWide;
        }
        out += w;
        i += 2;
      } else {
        // A lead byte without its trail byte; what follows is read anew,
        // so a terminator behind it is kept.
        clean = false;
        out += info.defaultWide;
        ++i;
      }
      continue;
    }
    if (t.singleDefined[b]) {
      out += t.single[b];
    } else {
      clean = false;
      out += info.defaultWide;
    }
    ++i;
  }
  return clean;
}

char16_t decode_code(const Entry& e, uint16_t code) {
  if (code <= 0xFF) return e.tables.singleDefined[code] ? e.tables.single[code] : 0;
  return e.tables.pairs.empty() ? 0 : e.tables.pairs[code];
}

// UTF-16 to bytes; characters without a mapping become `defaultChar`.
// With noBestFit only mappings that convert back to the same character
// count (iconv's tables, like Windows', map some look-alikes: U+00A5 to
// 932's 0x5C). Sets *usedDefault when the default was needed.
void encode(const Entry& e, std::u16string_view in, bool noBestFit, std::string_view defaultChar,
            std::string& out, bool* usedDefault) {
  out.reserve(out.size() + in.size());
  for (char16_t w : in) {
    uint16_t code = e.tables.encode[w];
    if (code != kUnmapped && noBestFit && decode_code(e, code) != w) code = kUnmapped;
    if (code == kUnmapped) {
      out += defaultChar;
      *usedDefault = true;
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
  }
}

// Strict UTF-8: each maximal ill-formed subsequence becomes one U+FFFD.
bool utf8_decode(std::string_view in, std::u16string& out) {
  bool clean = true;
  out.reserve(out.size() + in.size());
  size_t i = 0;
  while (i < in.size()) {
    auto b = static_cast<BYTE>(in[i]);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int need;
    uint32_t c;
    BYTE lo = 0x80, hi = 0xBF;  // range of the next continuation byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // no overlong forms
      if (b == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      out += u'\uFFFD';
      clean = false;
      ++i;
      continue;
    }
    size_t j = i + 1;
    int got = 0;
    while (got < need && j < in.size()) {
      auto t = static_cast<BYTE>(in[j]);
      if (t < lo || t > hi) break;
      c = (c << 6) | (t & 0x3F);
      lo = 0x80;
      hi = 0xBF;
      ++j;
      ++got;
    }
    i = j;
    if (got < need) {
      out += u'\uFFFD';
      clean = false;
      continue;
    }
    text::append_utf16(out, c);
  }
  return clean;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
bool utf8_encode(std::u16string_view in, std::string& out) {
  bool clean = true;
  out.reserve(out.size() + in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
      clean = false;
    }
    text::append_utf8(out, c);
  }
  return clean;
}

// The longest prefix of whole characters that fits in `limit` bytes.
size_t whole_prefix(UINT cp, const std::string& text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    size_t step = 1;
    if (cp == CP_UTF8) {
      while (end + step < text.size() && (static_cast<BYTE>(text[end + step]) & 0xC0) == 0x80) ++step;
    } else if (is_lead_byte(cp, static_cast<BYTE>(text[end]))) {
      step = 2;
    }
    if (end + step > limit) break;
    end += step;
  }
  return end;
}

// The first character of a caller's default character, in bytes.
std::string default_char_of(UINT cp, LPCSTR given) {
  if (given == nullptr) return "?";
  if (given[0] != 0 && given[1] != 0 && is_lead_byte(cp, static_cast<BYTE>(given[0]))) {
    return std::string(given, 2);
  }
  return std::string(1, given[0]);
}

}  // namespace

UINT resolve(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    case CP_THREAD_ACP:
      return locale::ansi_code_page(locale::thread_locale());
    case CP_MACCP:
      return 10000;  // the Macintosh Roman code page, which we do not offer
    default:
      return codePage;
  }
}

bool supported(UINT codePage) {
  UINT cp = resolve(codePage);
  return cp == CP_UTF8 || find_entry(cp) != nullptr;
}

bool is_lead_byte(UINT codePage, BYTE b) {
  const CodePageInfo* info = find_info(resolve(codePage));
  return info != nullptr && info->is_lead(b);
}

std::u16string to_wide(std::string_view text, UINT codePage) {
  std::u16string out;
  UINT cp = resolve(codePage);
  if (cp == CP_UTF8) {
    utf8_decode(text, out);
  } else if (const Entry* e = find_entry(cp)) {
    decode(*e, text, out);
  }
  return out;
}

std::string from_wide(std::u16string_view text, UINT codePage) {
  std::string out;
  UINT cp = resolve(codePage);
  if (cp == CP_UTF8) {
    utf8_encode(text, out);
  } else if (const Entry* e = find_entry(cp)) {
    bool used = false;
    encode(*e, text, false, "?", out, &used);
  }
  return out;
}

std::u16string to_wide(const char* text, UINT codePage) {
  return text == nullptr ? std::u16string() : to_wide(std::string_view(text), codePage);
}

std::string from_wide(const WCHAR* text, UINT codePage) {
  if (text == nullptr) return {};
  size_t n = 0;
  while (text[n] != 0) ++n;
  return from_wide(std::u16string_view(text, n), codePage);
}

}  // namespace winplat::codepage

using namespace winplat;

WINPLAT_API UINT GetACP() { return machine::config().ansiCodePage; }
WINPLAT_API UINT GetOEMCP() { return locale::machine_oem_code_page(); }

WINPLAT_API BOOL IsValidCodePage(UINT codePage) {
  // The pseudo code pages (CP_ACP ...) are not code pages of their own.
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_MACCP || codePage == CP_THREAD_ACP) {
    return FALSE;
  }
  return codepage::supported(codePage) ? TRUE : FALSE;
}

namespace {

int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

WINPLAT_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount,
                                    LPWSTR wide, int wideCount) {
  if (multiByte == nullptr || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 ||
      (wideCount > 0 && wide == nullptr) ||
      (wideCount > 0 && static_cast<const void*>(wide) == static_cast<const void*>(multiByte))) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  UINT cp = codepage::resolve(codePage);
  const DWORD allowed = cp == CP_UTF8 ? MB_ERR_INVALID_CHARS : (MB_PRECOMPOSED | MB_ERR_INVALID_CHARS);
  if (cp != CP_UTF8 && !codepage::supported(cp)) return fail(ERROR_INVALID_PARAMETER);
  if (flags & ~allowed) return fail(ERROR_INVALID_FLAGS);

  size_t size = multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteCount);
  std::string_view in(multiByte, size);
  std::u16string out;
  bool clean = cp == CP_UTF8 ? codepage::utf8_decode(in, out) : codepage::decode(*codepage::find_entry(cp), in, out);
  if (!clean && (flags & MB_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);

  if (out.size() > 0x7FFFFFFF) return fail(ERROR_INVALID_PARAMETER);
  int needed = static_cast<int>(out.size());
  if (wideCount == 0) return needed;
  if (needed > wideCount) {
    // Windows fills the buffer with what fits before it fails.
    std::memcpy(wide, out.data(), static_cast<size_t>(wideCount) * sizeof(WCHAR));
    return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(wide, out.data(), out.size() * sizeof(WCHAR));
  return needed;
}

WINPLAT_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount,
                                    LPSTR multiByte, int multiByteCount, LPCSTR defaultChar,
                                    LPBOOL usedDefaultChar) {
  if (wide == nullptr || wideCount == 0 || wideCount < -1 || multiByteCount < 0 ||
      (multiByteCount > 0 && multiByte == nullptr) ||
      (multiByteCount > 0 && static_cast<const void*>(wide) == static_cast<const void*>(multiByte))) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  UINT cp = codepage::resolve(codePage);
  if (cp == CP_UTF8) {
    if (defaultChar != nullptr || usedDefaultChar != nullptr) return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~WC_ERR_INVALID_CHARS) return fail(ERROR_INVALID_FLAGS);
  } else {
    if (!codepage::supported(cp)) return fail(ERROR_INVALID_PARAMETER);
    if (flags & ~WC_NO_BEST_FIT_CHARS) return fail(ERROR_INVALID_FLAGS);
  }

  size_t size = 0;
  if (wideCount == -1) {
    while (wide[size] != 0) ++size;
    ++size;
  } else {
    size = static_cast<size_t>(wideCount);
  }
  std::u16string_view in(wide, size);
  std::string out;
  bool used = false;
  if (cp == CP_UTF8) {
    if (!codepage::utf8_encode(in, out) && (flags & WC_ERR_INVALID_CHARS)) {
      return fail(ERROR_NO_UNICODE_TRANSLATION);
    }
  } else {
    codepage::encode(*codepage::find_entry(cp), in, (flags & WC_NO_BEST_FIT_CHARS) != 0,
                     codepage::default_char_of(cp, defaultChar), out, &used);
  }
  if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;

  if (out.size() > 0x7FFFFFFF) return fail(ERROR_INVALID_PARAMETER);
  int needed = static_cast<int>(out.size());
  if (multiByteCount == 0) return needed;
  if (needed > multiByteCount) {
    // Windows fills the buffer with the whole characters that fit.
    size_t fits = codepage::whole_prefix(cp, out, static_cast<size_t>(multiByteCount));
    std::memcpy(multiByte, out.data(), fits);
    return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(multiByte, out.data(), out.size());
  return needed;
}

WINPLAT_API BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
  UINT cp = codepage::resolve(codePage);
  if (cp == CP_UTF8 || !codepage::supported(cp)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return codepage::is_lead_byte(cp, testChar) ? TRUE : FALSE;
}

WINPLAT_API BOOL IsDBCSLeadByte(BYTE testChar) { return codepage::is_lead_byte(CP_ACP, testChar) ? TRUE : FALSE; }
