#include "kernel/casemap.h"

#include "kernel/text.h"

#include <locale.h>
#include <wctype.h>

namespace winplat::casemap {
namespace {

// glibc's C.UTF-8 locale carries the full Unicode case tables; without it
// we fall back to the ASCII and Latin-1 fold of the file system.
locale_t unicode_locale() {
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

char16_t narrow(wint_t mapped, char16_t original) {
  // A mapping that leaves the basic plane has no one-unit form.
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : original;
}

}  // namespace

char16_t upper(char16_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  locale_t loc = unicode_locale();
  if (loc == static_cast<locale_t>(nullptr)) return text::fold(c);
  return narrow(towupper_l(c, loc), c);
}

char16_t lower(char16_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  locale_t loc = unicode_locale();
  if (loc == static_cast<locale_t>(nullptr)) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    return c;
  }
  return narrow(towlower_l(c, loc), c);
}

}  // namespace winplat::casemap
