#include "text_convert.h"

#include <win/windows.h>

#include <cstring>
#include <vector>

namespace uicore {

size_t BoundedLength(const char* text, size_t size) {
  const void* nul = std::memchr(text, 0, size);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
}

size_t BoundedLength(const WCHAR* text, size_t size) {
  size_t n = 0;
  while (n < size && text[n] != 0) ++n;
  return n;
}

WCHAR* AnsiToWide(WCHAR* dst, const char* src, int cch) {
  if (dst == nullptr) return dst;
  if (src == nullptr) src = "";
  const int srcLength = static_cast<int>(std::strlen(src));
  if (cch < 1) cch = srcLength + 1;
  dst[0] = 0;
  // Convert the whole text first: a conversion into a buffer that is too
  // small fails outright, and the cut must keep what fits.
  const int needed = srcLength == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, src, srcLength, nullptr, 0);
  if (needed > 0) {
    std::vector<WCHAR> wide(static_cast<size_t>(needed));
    const int written = MultiByteToWideChar(CP_ACP, 0, src, srcLength, wide.data(), needed);
    const int kept = written < cch - 1 ? written : cch - 1;
    if (kept > 0) std::memcpy(dst, wide.data(), static_cast<size_t>(kept) * sizeof(WCHAR));
    dst[kept > 0 ? kept : 0] = 0;
  }
  dst[cch - 1] = 0;
  return dst;
}

char* WideToAnsi(char* dst, const WCHAR* src, int cb) {
  if (dst == nullptr) return dst;
  static const WCHAR kEmpty[1] = {0};
  if (src == nullptr) src = kEmpty;
  int srcLength = 0;
  while (src[srcLength] != 0) ++srcLength;
  if (cb < 1) cb = srcLength + 1;
  dst[0] = 0;
  const int needed =
      srcLength == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, src, srcLength, nullptr, 0, nullptr, nullptr);
  if (needed > 0) {
    std::vector<char> ansi(static_cast<size_t>(needed));
    const int written = WideCharToMultiByte(CP_ACP, 0, src, srcLength, ansi.data(), needed, nullptr, nullptr);
    // Keep whole characters only: walk lead bytes so that a cut at the
    // limit does not split a double-byte character.
    int kept = 0;
    while (kept < written) {
      const int step = IsDBCSLeadByte(static_cast<BYTE>(ansi[static_cast<size_t>(kept)])) ? 2 : 1;
      if (kept + step > cb - 1 || kept + step > written) break;
      kept += step;
    }
    if (kept > 0) std::memcpy(dst, ansi.data(), static_cast<size_t>(kept));
    dst[kept] = 0;
  }
  dst[cb - 1] = 0;
  return dst;
}

}  // namespace uicore
