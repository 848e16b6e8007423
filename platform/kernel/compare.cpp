// CompareString: Windows' word sort for the texts the driver set handles.
//
// Windows sorts by weights in levels: first the letters themselves
// (ignoring accents and case), then the accents, then the case, lower
// case first. Symbols sort before digits and digits before letters. In a
// word sort the hyphen and the apostrophe weigh nothing until everything
// else is equal, so "co-op" sorts beside "coop". Latin letters with the
// accents of Latin-1 sort with their base letter; other letters follow
// the Latin ones by their lower-case code.
#include "kernel/casemap.h"
#include "kernel/codepage.h"
#include "kernel/locale.h"

#include <win/kernel.h>

#include <string>
#include <vector>

using namespace winplat;

namespace {

enum Group : uint8_t { kSymbol = 1, kDigit = 2, kLatin = 3, kOtherLetter = 4 };

struct Weight {
  uint8_t group;
  uint32_t primary;
  uint8_t accent;  // 0: none
  uint8_t upper;   // 0 lower (or no case), 1 upper
};

// Latin-1 letters U+00C0..U+00FF: base letter and accent class ('*' for
// the two signs among them). Accent classes: 1 grave, 2 acute,
// 3 circumflex, 4 tilde, 5 diaeresis, 6 ring, 7 ligature, 8 cedilla,
// 9 eth, 10 stroke, 11 thorn, 12 sharp s.
const char kLatin1Base[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
const uint8_t kLatin1Accent[64] = {
    1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 5, 1, 2, 3, 5, 9, 4, 1, 2, 3, 4, 5, 0, 10, 1, 2, 3, 5, 2, 11, 12,
    1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 5, 1, 2, 3, 5, 9, 4, 1, 2, 3, 4, 5, 0, 10, 1, 2, 3, 5, 2, 11, 5,
};

bool word_sort_ignorable(char16_t c) { return c == u'-' || c == u'\''; }

Weight weigh(char16_t c) {
  Weight w{kSymbol, c, 0, 0};
  if (c >= u'0' && c <= u'9') {
    w.group = kDigit;
    return w;
  }
  char base = 0;
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
    base = static_cast<char>(c);
  } else if (c >= 0xC0 && c <= 0xFF && kLatin1Base[c - 0xC0] != '*') {
    base = kLatin1Base[c - 0xC0];
    w.accent = kLatin1Accent[c - 0xC0];
  }
  if (base != 0) {
    w.group = kLatin;
    w.upper = (base >= 'A' && base <= 'Z') ? 1 : 0;
    w.primary = static_cast<uint32_t>((base | 0x20) - 'a');
    return w;
  }
  char16_t lower = casemap::lower(c);
  if (lower != c || casemap::upper(c) != c) {
    w.group = kOtherLetter;
    w.primary = lower;
    w.upper = lower != c ? 1 : 0;
  }
  return w;
}

struct SortKey {
  std::vector<Weight> weights;
  std::u16string ignored;  // hyphens and apostrophes of a word sort, in order
};

SortKey key_of(std::u16string_view text, DWORD flags) {
  SortKey key;
  for (char16_t c : text) {
    if (!(flags & SORT_STRINGSORT) && word_sort_ignorable(c)) {
      key.ignored += c;
      continue;
    }
    Weight w = weigh(c);
    if ((flags & NORM_IGNORESYMBOLS) && w.group == kSymbol) continue;
    key.weights.push_back(w);
  }
  return key;
}

template <typename Field>
int compare_level(const SortKey& a, const SortKey& b, Field field) {
  size_t n = std::min(a.weights.size(), b.weights.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = field(a.weights[i]);
    auto y = field(b.weights[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.weights.size() != b.weights.size()) return a.weights.size() < b.weights.size() ? -1 : 1;
  return 0;
}

int compare_keys(const SortKey& a, const SortKey& b, DWORD flags) {
  int r = compare_level(a, b, [](const Weight& w) { return (uint64_t{w.group} << 32) | w.primary; });
  if (r == 0 && !(flags & NORM_IGNORENONSPACE)) r = compare_level(a, b, [](const Weight& w) { return w.accent; });
  if (r == 0 && !(flags & NORM_IGNORECASE)) r = compare_level(a, b, [](const Weight& w) { return w.upper; });
  if (r == 0 && a.ignored != b.ignored) r = a.ignored < b.ignored ? -1 : 1;
  return r;
}

constexpr DWORD kOfferedFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_STRINGSORT;

template <typename T>
std::basic_string_view<T> view_of(const T* text, int count) {
  if (count >= 0) return std::basic_string_view<T>(text, static_cast<size_t>(count));
  size_t n = 0;
  while (text[n] != 0) ++n;
  return std::basic_string_view<T>(text, n);
}

int compare_wide(std::u16string_view a, std::u16string_view b, DWORD flags) {
  int r = compare_keys(key_of(a, flags), key_of(b, flags), flags);
  return r < 0 ? CSTR_LESS_THAN : (r > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL);
}

bool valid_arguments(DWORD flags, const void* a, int aCount, const void* b, int bCount) {
  if (a == nullptr || b == nullptr || aCount < -1 || bCount < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (flags & ~kOfferedFlags) {
    SetLastError(ERROR_INVALID_FLAGS);
    return false;
  }
  return true;
}

}  // namespace

WINPLAT_API int CompareStringW(LCID lcid, DWORD flags, LPCWSTR a, int aCount, LPCWSTR b, int bCount) {
  (void)lcid;  // one sort order serves every locale the machine knows
  if (!valid_arguments(flags, a, aCount, b, bCount)) return 0;
  return compare_wide(view_of(a, aCount), view_of(b, bCount), flags);
}

WINPLAT_API int CompareStringA(LCID lcid, DWORD flags, LPCSTR a, int aCount, LPCSTR b, int bCount) {
  if (!valid_arguments(flags, a, aCount, b, bCount)) return 0;
  // ANSI texts are read in the code page of the locale asked for.
  UINT cp = locale::ansi_code_page(lcid);
  return compare_wide(codepage::to_wide(view_of(a, aCount), cp), codepage::to_wide(view_of(b, bCount), cp),
                      flags);
}
