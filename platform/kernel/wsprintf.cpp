// wsprintfA/W and wvsprintfA/W: one formatter for both widths.
//
// Arguments are read as a 32-bit caller pushes them, widened to what our
// 64-bit build passes: integers and characters as int, strings and %p as
// pointers.
#include "kernel/codepage.h"

#include <win/kernel.h>

#include <cstdarg>
#include <string>
#include <string_view>

using namespace winplat;

namespace {

// Windows' limit: 1024 characters with the terminator.
constexpr size_t kMaxChars = 1023;

template <typename Char>
class Sink {
 public:
  explicit Sink(Char* out) : out_(out) {}
  void put(Char c) {
    if (count_ < kMaxChars) out_[count_++] = c;
  }
  void put(std::basic_string_view<Char> text) {
    for (Char c : text) put(c);
  }
  void pad(Char c, size_t n) {
    for (size_t i = 0; i < n && count_ < kMaxChars; ++i) out_[count_++] = c;
  }
  bool full() const { return count_ >= kMaxChars; }
  int finish() {
    out_[count_] = 0;
    return static_cast<int>(count_);
  }

 private:
  Char* out_;
  size_t count_ = 0;
};

struct Conversion {
  bool left = false;
  bool alternate = false;
  bool zero = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
  char size = 0;  // 'h', 'l' (also for 'w'), or 0
};

template <typename Char>
bool is_digit(Char c) {
  return c >= '0' && c <= '9';
}

// Digits beyond this are read but change nothing: no field can be wider
// than the output.
template <typename Char>
size_t read_number(const Char*& p) {
  size_t n = 0;
  while (is_digit(*p)) {
    if (n < 100000) n = n * 10 + static_cast<size_t>(*p - '0');
    ++p;
  }
  return n;
}

template <typename Char>
Conversion read_conversion(const Char*& p) {
  Conversion conv;
  for (;; ++p) {
    if (*p == '-') {
      conv.left = true;
    } else if (*p == '#') {
      conv.alternate = true;
    } else if (*p == '0') {
      conv.zero = true;
    } else {
      break;
    }
  }
  conv.width = read_number(p);
  if (*p == '.') {
    ++p;
    conv.hasPrecision = true;
    conv.precision = read_number(p);
  }
  if (*p == 'h') {
    conv.size = 'h';
    ++p;
  } else if (*p == 'l' || *p == 'w') {
    conv.size = 'l';
    ++p;
  }
  return conv;
}

// Writes a finished text into its field.
template <typename Char>
void field(Sink<Char>& sink, const Conversion& conv, std::basic_string_view<Char> text) {
  size_t fill = conv.width > text.size() ? conv.width - text.size() : 0;
  if (conv.left) {
    sink.put(text);
    sink.pad(' ', fill);
  } else {
    sink.pad(conv.zero ? '0' : ' ', fill);
    sink.put(text);
  }
}

template <typename Char>
std::basic_string<Char> digits_of(uint32_t value, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::basic_string<Char> out;
  do {
    out.insert(out.begin(), static_cast<Char>(set[value % base]));
    value /= base;
  } while (value != 0);
  return out;
}

template <typename Char>
void number(Sink<Char>& sink, const Conversion& conv, char type, va_list* args) {
  uint32_t raw = va_arg(*args, unsigned int);
  bool negative = false;
  uint32_t magnitude = raw;
  if (type == 'd' || type == 'i') {
    int32_t v = conv.size == 'h' ? static_cast<int16_t>(raw) : static_cast<int32_t>(raw);
    negative = v < 0;
    magnitude = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  } else if (conv.size == 'h') {
    magnitude = raw & 0xFFFF;
  }
  bool hex = type == 'x' || type == 'X';
  std::basic_string<Char> digits = digits_of<Char>(magnitude, hex ? 16 : 10, type == 'X');
  // A precision of 0 counts as 1, so 0 still prints "0".
  size_t minDigits = conv.hasPrecision && conv.precision > 1 ? conv.precision : 1;
  if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');

  std::basic_string<Char> prefix;
  if (negative) prefix += '-';
  if (hex && conv.alternate && magnitude != 0) {
    prefix += '0';
    prefix += static_cast<Char>(type);
  }
  if (conv.zero && !conv.left && !conv.hasPrecision) {
    // Zeros go between the sign (or 0x) and the digits.
    size_t total = prefix.size() + digits.size();
    if (conv.width > total) digits.insert(0, conv.width - total, '0');
  }
  Conversion plain = conv;
  plain.zero = false;
  field<Char>(sink, plain, prefix + digits);
}

// %p: the low 32 bits as eight upper-case hex digits.
template <typename Char>
void pointer_of(Sink<Char>& sink, const Conversion& conv, va_list* args) {
  auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(va_arg(*args, void*)));
  std::basic_string<Char> digits = digits_of<Char>(value, 16, true);
  digits.insert(0, 8 - digits.size(), '0');
  Conversion plain = conv;
  plain.zero = false;
  field<Char>(sink, plain, digits);
}

// The characters of a narrow text that `limit` wide characters need: a
// walk by whole characters that reads no byte past them.
size_t narrow_extent(const char* s, size_t limit, UINT cp) {
  size_t bytes = 0;
  for (size_t chars = 0; chars < limit && s[bytes] != 0; ++chars) {
    bytes += (codepage::is_lead_byte(cp, static_cast<BYTE>(s[bytes])) && s[bytes + 1] != 0) ? 2 : 1;
  }
  return bytes;
}

template <typename T>
size_t bounded_length(const T* s, size_t limit) {
  size_t n = 0;
  while (n < limit && s[n] != 0) ++n;
  return n;
}

// The text of a %s / %S argument in the output's width, cut to the
// precision.
std::string narrow_text(const void* arg, bool wideArg, const Conversion& conv) {
  size_t limit = conv.hasPrecision ? conv.precision : SIZE_MAX;
  if (arg == nullptr) return std::string("(null)").substr(0, limit);
  if (!wideArg) {
    auto* s = static_cast<const char*>(arg);
    return std::string(s, bounded_length(s, limit));
  }
  // Every wide character gives at least one byte, so `limit` of them are
  // enough to fill `limit` bytes.
  auto* w = static_cast<const WCHAR*>(arg);
  UINT cp = GetACP();
  std::string converted = codepage::from_wide(std::u16string_view(w, bounded_length(w, limit)), cp);
  if (converted.size() > limit) {
    size_t keep = 0;
    while (keep < converted.size()) {
      size_t step = codepage::is_lead_byte(cp, static_cast<BYTE>(converted[keep])) ? 2 : 1;
      if (keep + step > limit) break;
      keep += step;
    }
    converted.resize(keep);
  }
  return converted;
}

std::u16string wide_text(const void* arg, bool wideArg, const Conversion& conv) {
  size_t limit = conv.hasPrecision ? conv.precision : SIZE_MAX;
  if (arg == nullptr) return std::u16string(u"(null)").substr(0, limit);
  if (wideArg) {
    auto* w = static_cast<const WCHAR*>(arg);
    return std::u16string(w, bounded_length(w, limit));
  }
  auto* s = static_cast<const char*>(arg);
  UINT cp = GetACP();
  std::u16string converted = codepage::to_wide(std::string_view(s, narrow_extent(s, limit, cp)), cp);
  if (converted.size() > limit) converted.resize(limit);
  return converted;
}

template <typename Char>
std::basic_string<Char> text_of(const void* arg, bool wideArg, const Conversion& conv) {
  if constexpr (sizeof(Char) == 1) {
    return narrow_text(arg, wideArg, conv);
  } else {
    return wide_text(arg, wideArg, conv);
  }
}

// Whether a %s / %c argument is wide: the function's own width for the
// lower-case type, the other width for the upper-case one; h and l force.
template <typename Char>
bool wide_argument(const Conversion& conv, char type) {
  if (conv.size == 'h') return false;
  if (conv.size == 'l') return true;
  bool ownWidth = type == 's' || type == 'c';
  return ownWidth == (sizeof(Char) == 2);
}

template <typename Char>
void character(Sink<Char>& sink, const Conversion& conv, char type, va_list* args) {
  auto value = static_cast<uint32_t>(va_arg(*args, int));
  bool wide = wide_argument<Char>(conv, type);
  if (wide) {
    WCHAR w[2] = {static_cast<WCHAR>(value & 0xFFFF), 0};
    if (w[0] == 0) return;
    field<Char>(sink, conv, text_of<Char>(w, true, Conversion{}));
  } else {
    char c[2] = {static_cast<char>(value & 0xFF), 0};
    if (c[0] == 0) return;
    field<Char>(sink, conv, text_of<Char>(c, false, Conversion{}));
  }
}

template <typename Char>
void string(Sink<Char>& sink, const Conversion& conv, char type, va_list* args) {
  const void* arg = va_arg(*args, const void*);
  field<Char>(sink, conv, text_of<Char>(arg, wide_argument<Char>(conv, type), conv));
}

template <typename Char>
int format(Char* out, const Char* fmt, va_list* args) {
  Sink<Char> sink(out);
  for (const Char* p = fmt; *p != 0 && !sink.full();) {
    if (*p != '%') {
      sink.put(*p++);
      continue;
    }
    ++p;
    Conversion conv = read_conversion(p);
    if (*p == 0) break;
    Char type = *p++;
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        number(sink, conv, static_cast<char>(type), args);
        break;
      case 'c':
      case 'C':
        character(sink, conv, static_cast<char>(type), args);
        break;
      case 's':
      case 'S':
        string(sink, conv, static_cast<char>(type), args);
        break;
      case 'p':
        pointer_of(sink, conv, args);
        break;
      default:
        sink.put(type);  // "%%" and any other character stand for themselves
        break;
    }
  }
  return sink.finish();
}

template <typename Char>
int format_list(Char* out, const Char* fmt, va_list arguments) {
  if (out == nullptr || fmt == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  va_list copy;
  va_copy(copy, arguments);
  int n = format(out, fmt, &copy);
  va_end(copy);
  return n;
}

}  // namespace

WINPLAT_API int wvsprintfA(LPSTR out, LPCSTR format, va_list arguments) {
  return format_list(out, format, arguments);
}

WINPLAT_API int wvsprintfW(LPWSTR out, LPCWSTR format, va_list arguments) {
  return format_list(out, format, arguments);
}

WINPLAT_API int wsprintfA(LPSTR out, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int n = format_list(out, format, arguments);
  va_end(arguments);
  return n;
}

WINPLAT_API int wsprintfW(LPWSTR out, LPCWSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int n = format_list(out, format, arguments);
  va_end(arguments);
  return n;
}
