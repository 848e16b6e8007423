// libFuzzer target of the layout dialogs' range texts: the bytes are the
// format (UTF-16) a translation could hold, the first of them choose the
// kind of the limits. Whatever the format, the text is bounded and the
// limits formatted as numbers.
#include "layout_values.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool integers = (data[0] & 1) != 0;
  std::u16string format;
  for (size_t i = 1; i + 1 < size; i += 2) format.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const std::u16string text = uicore::FormatRangeText(format, integers, -1e300, 1e300, u",");
  // Two numbers of at most 64 characters each and the literal text.
  if (text.size() > format.size() + 2 * 64 + 16) __builtin_trap();
  const std::optional<int> typed = uicore::ReadClampedInteger(format, 25, 400);
  if (typed && (*typed < 25 || *typed > 400)) __builtin_trap();
  return 0;
}
