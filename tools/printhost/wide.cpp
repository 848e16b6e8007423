#include "wide.h"

#include <win/windows.h>

#include <climits>

namespace printhost {

std::u16string widen(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int inSize = static_cast<int>(utf8.size());
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inSize, nullptr, 0);
  if (size <= 0) return {};
  std::u16string out(static_cast<size_t>(size), u'\0');
  size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inSize, out.data(), size);
  out.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return out;
}

std::string narrow(std::u16string_view utf16) {
  if (utf16.empty() || utf16.size() > INT_MAX) return {};
  const int inSize = static_cast<int>(utf16.size());
  int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inSize, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inSize, out.data(), size, nullptr, nullptr);
  out.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return out;
}

}  // namespace printhost
