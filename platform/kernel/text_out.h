// The size protocol of the Windows functions that return a path or a
// name: when the text fits with its terminator it is copied and its
// length without the terminator is returned; otherwise nothing is written
// and the size needed, terminator included, is returned.
#pragma once

#include <win/types.h>

#include <cstring>
#include <string_view>

namespace winplat::text {

template <typename Char>
DWORD put_sized(std::basic_string_view<Char> value, Char* buffer, DWORD capacity) {
  auto length = static_cast<DWORD>(value.size());
  if (buffer == nullptr || capacity <= length) return length + 1;
  std::memcpy(buffer, value.data(), value.size() * sizeof(Char));
  buffer[value.size()] = 0;
  return length;
}

}  // namespace winplat::text
