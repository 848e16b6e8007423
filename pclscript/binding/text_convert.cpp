#include "binding/text_convert.h"

#include <win/windows.h>

#include <cstring>
#include <string>

namespace pclscript {

size_t wideLength(const WCHAR* text) {
  size_t n = 0;
  if (text != nullptr) {
    while (text[n] != 0) ++n;
  }
  return n;
}

int AnsiToWide(WCHAR* dst, const char* src, int n) {
  if (dst == nullptr || src == nullptr) return 0;
  if (n <= 0) return MultiByteToWideChar(CP_ACP, 0, src, -1, dst, static_cast<int>(std::strlen(src)) + 1);
  // The source may be a fixed field without a terminator: read only to its
  // NUL or its end.
  const void* nul = std::memchr(src, 0, static_cast<size_t>(n));
  const int bytes = nul ? static_cast<int>(static_cast<const char*>(nul) - src) : n;
  int written = bytes == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, src, bytes, dst, n);
  if (written <= 0 && bytes != 0) written = 0;
  if (written < n) dst[written] = 0;
  dst[n - 1] = 0;
  return written;
}

int WideToAnsi(char* dst, const WCHAR* src, int n) {
  if (dst == nullptr || src == nullptr) return 0;
  const int needed = WideCharToMultiByte(CP_ACP, 0, src, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) {
    if (n > 0) dst[0] = 0;
    return 0;
  }
  std::string text(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, src, -1, text.data(), needed, nullptr, nullptr);
  size_t length = static_cast<size_t>(needed) - 1;
  if (n > 0 && length > static_cast<size_t>(n) - 1) {
    // Cut to n - 1 bytes at a character boundary.
    size_t cut = 0;
    while (cut < length) {
      size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[cut])) && cut + 1 < length ? 2 : 1;
      if (cut + step > static_cast<size_t>(n) - 1) break;
      cut += step;
    }
    length = cut;
  }
  std::memcpy(dst, text.data(), length);
  dst[length] = 0;
  if (n > 0) dst[n - 1] = 0;
  return static_cast<int>(length) + 1;
}

void CopyWideStringPadded(WCHAR* dst, const WCHAR* src, size_t n) {
  if (dst == nullptr || n == 0) return;
  size_t i = 0;
  if (src != nullptr) {
    for (; i + 1 < n && src[i] != 0; ++i) dst[i] = src[i];
  }
  for (; i < n; ++i) dst[i] = 0;
}

}  // namespace pclscript
