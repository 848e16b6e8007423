// libFuzzer target: the hive file parser, and the writer on what it
// accepted (what is written must read back to the same text).
#include "registry/hive_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  winplat::registry::Key root;
  if (!winplat::registry::read_hive(text, root)) return 0;
  std::string written = winplat::registry::write_hive(root);
  winplat::registry::Key again;
  if (!winplat::registry::read_hive(written, again)) std::abort();
  if (winplat::registry::write_hive(again) != written) std::abort();
  return 0;
}
