// Feeds arbitrary text to the INI reader: every query and a rewrite must
// stay in bounds, and a rewritten file must read back the same.
#include "kernel/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  auto file = winplat::profile::IniFile::parse(text);
  auto names = file.section_names();
  for (const auto& name : names) {
    auto keys = file.key_names(name);
    if (!keys) std::abort();
    for (const auto& key : *keys) {
      if (!file.value(name, key)) std::abort();
    }
    file.section_lines(name);
  }
  auto again = winplat::profile::IniFile::parse(file.serialize());
  if (again.section_names() != names) std::abort();
  if (!names.empty()) {
    file.set(names.front(), u"fuzz", u"value");
    if (file.value(names.front(), u"FUZZ") != std::u16string(u"value")) std::abort();
    file.remove_section(names.back());
  }
  return 0;
}
