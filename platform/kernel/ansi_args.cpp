#include "kernel/ansi_args.h"

#include <cstring>

namespace winplat::ansi {

void copy_field(std::u16string_view wide, char* field, size_t capacity) {
  if (capacity == 0) return;
  std::string bytes = narrow(wide);
  while (bytes.size() >= capacity && !wide.empty()) {
    wide.remove_suffix(1);
    bytes = narrow(wide);
  }
  std::memcpy(field, bytes.data(), bytes.size());
  field[bytes.size()] = 0;
}

}  // namespace winplat::ansi
