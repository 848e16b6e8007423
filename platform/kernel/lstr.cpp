// lstr* string calls, CharNext/CharPrev and CharUpper/CharLower.
#include "kernel/casemap.h"
#include "kernel/codepage.h"

#include <win/kernel.h>

#include <string>

using namespace winplat;

namespace {

template <typename T>
int length_of(const T* text) {
  if (text == nullptr) return 0;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

template <typename T>
T* copy(T* target, const T* source) {
  if (target == nullptr || source == nullptr) return nullptr;
  T* out = target;
  while ((*out++ = *source++) != 0) {
  }
  return target;
}

template <typename T>
T* copy_n(T* target, const T* source, int maxLength) {
  if (target == nullptr) return nullptr;
  if (maxLength <= 0) return target;
  int i = 0;
  if (source != nullptr) {
    for (; i < maxLength - 1 && source[i] != 0; ++i) target[i] = source[i];
  }
  target[i] = 0;
  return target;
}

template <typename T>
T* concat(T* target, const T* source) {
  if (target == nullptr || source == nullptr) return nullptr;
  copy(target + length_of(target), source);
  return target;
}

// A pointer whose high bits are zero carries a single character.
bool is_single_char(const void* p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

using WideMap = char16_t (*)(char16_t);

// Maps one character of the code page; characters whose mapping has no
// single byte (and look-alikes of the best fit) stay as they are.
char map_ansi_char(char c, WideMap map, UINT cp) {
  std::u16string wide = codepage::to_wide(std::string_view(&c, 1), cp);
  if (wide.size() != 1) return c;
  char16_t mapped = map(wide[0]);
  if (mapped == wide[0]) return c;
  BOOL usedDefault = FALSE;
  char out[2];
  int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, &mapped, 1, out, 2, nullptr, &usedDefault);
  return (n == 1 && !usedDefault) ? out[0] : c;
}

// Double-byte characters are left alone, as Windows does.
LPSTR map_ansi(LPSTR text, WideMap map) {
  if (text == nullptr) return nullptr;
  const UINT cp = GetACP();
  if (is_single_char(text)) {
    char c = static_cast<char>(reinterpret_cast<uintptr_t>(text) & 0xFF);
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<BYTE>(map_ansi_char(c, map, cp))));
  }
  for (char* p = text; *p != 0;) {
    if (codepage::is_lead_byte(cp, static_cast<BYTE>(*p)) && p[1] != 0) {
      p += 2;
      continue;
    }
    *p = map_ansi_char(*p, map, cp);
    ++p;
  }
  return text;
}

LPWSTR map_wide(LPWSTR text, WideMap map) {
  if (text == nullptr) return nullptr;
  if (is_single_char(text)) {
    auto c = static_cast<char16_t>(reinterpret_cast<uintptr_t>(text) & 0xFFFF);
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(map(c)));
  }
  for (WCHAR* p = text; *p != 0; ++p) *p = map(*p);
  return text;
}

}  // namespace

WINPLAT_API int lstrlenA(LPCSTR text) { return length_of(text); }
WINPLAT_API int lstrlenW(LPCWSTR text) { return length_of(text); }
WINPLAT_API LPSTR lstrcpyA(LPSTR target, LPCSTR source) { return copy(target, source); }
WINPLAT_API LPWSTR lstrcpyW(LPWSTR target, LPCWSTR source) { return copy(target, source); }
WINPLAT_API LPSTR lstrcpynA(LPSTR target, LPCSTR source, int maxLength) {
  return copy_n(target, source, maxLength);
}
WINPLAT_API LPWSTR lstrcpynW(LPWSTR target, LPCWSTR source, int maxLength) {
  return copy_n(target, source, maxLength);
}
WINPLAT_API LPSTR lstrcatA(LPSTR target, LPCSTR source) { return concat(target, source); }
WINPLAT_API LPWSTR lstrcatW(LPWSTR target, LPCWSTR source) { return concat(target, source); }

namespace {

// lstrcmp(i): CompareString of the user locale; NULL sorts first.
template <typename T, typename Compare>
int compare_texts(const T* a, const T* b, DWORD flags, Compare compare) {
  if (a == nullptr || b == nullptr) return (a == nullptr ? 0 : 1) - (b == nullptr ? 0 : 1);
  return compare(LOCALE_USER_DEFAULT, flags, a, -1, b, -1) - CSTR_EQUAL;
}

}  // namespace

WINPLAT_API int lstrcmpA(LPCSTR a, LPCSTR b) { return compare_texts(a, b, 0, CompareStringA); }
WINPLAT_API int lstrcmpW(LPCWSTR a, LPCWSTR b) { return compare_texts(a, b, 0, CompareStringW); }
WINPLAT_API int lstrcmpiA(LPCSTR a, LPCSTR b) { return compare_texts(a, b, NORM_IGNORECASE, CompareStringA); }
WINPLAT_API int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  return compare_texts(a, b, NORM_IGNORECASE, CompareStringW);
}

WINPLAT_API LPSTR CharNextA(LPCSTR current) {
  if (current == nullptr) return nullptr;
  if (*current == 0) return const_cast<LPSTR>(current);
  if (IsDBCSLeadByte(static_cast<BYTE>(*current)) && current[1] != 0) return const_cast<LPSTR>(current + 2);
  return const_cast<LPSTR>(current + 1);
}

WINPLAT_API LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
  if (start == nullptr || current == nullptr || current <= start) return const_cast<LPSTR>(start);
  // Only a walk from the start tells a trail byte from a character.
  const UINT cp = GetACP();
  LPCSTR p = start;
  for (;;) {
    LPCSTR next = p;
    if (*p != 0) next += (codepage::is_lead_byte(cp, static_cast<BYTE>(*p)) && p[1] != 0) ? 2 : 1;
    if (next >= current || next == p) return const_cast<LPSTR>(p);
    p = next;
  }
}

WINPLAT_API LPWSTR CharNextW(LPCWSTR current) {
  if (current == nullptr) return nullptr;
  return const_cast<LPWSTR>(*current == 0 ? current : current + 1);
}

WINPLAT_API LPWSTR CharPrevW(LPCWSTR start, LPCWSTR current) {
  if (start == nullptr || current == nullptr || current <= start) return const_cast<LPWSTR>(start);
  return const_cast<LPWSTR>(current - 1);
}

WINPLAT_API LPSTR CharUpperA(LPSTR text) { return map_ansi(text, casemap::upper); }
WINPLAT_API LPSTR CharLowerA(LPSTR text) { return map_ansi(text, casemap::lower); }
WINPLAT_API LPWSTR CharUpperW(LPWSTR text) { return map_wide(text, casemap::upper); }
WINPLAT_API LPWSTR CharLowerW(LPWSTR text) { return map_wide(text, casemap::lower); }
