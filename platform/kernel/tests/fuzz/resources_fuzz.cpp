// Fuzz target for what the resource calls read from module files: the ELF
// section table, the .res image, string-table blocks and version blocks.
// Seeds: the compiled test script (build-fuzz/seeds/resources_fuzz).
#include "kernel/modules_elf.h"
#include "kernel/resources_image.h"
#include "kernel/resources_version.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace winplat;

void walk(const resources::ResourceImage& image) {
  for (const auto& entry : image.entries()) {
    const uint8_t* data = image.data(entry);
    if (entry.type.is_ordinal() && entry.type.ordinal == 6) {  // RT_STRING
      for (unsigned i = 0; i < 16; ++i) {
        const char16_t* text = nullptr;
        size_t length = 0;
        if (resources::string_in_block(data, entry.size, i, text, length) && length > 0) {
          volatile char16_t last = text[length - 1];
          (void)last;
        }
      }
    }
    if (entry.type.is_ordinal() && entry.type.ordinal == 16) {  // RT_VERSION
      resources::VersionValue value;
      for (const char16_t* path : {u"\\", u"\\VarFileInfo\\Translation",
                                   u"\\StringFileInfo\\040904b0\\FileVersion"}) {
        if (resources::find_version_value(data, entry.size, path, value) && value.length > 0) {
          size_t bytes = value.isText ? value.length * 2 : value.length;
          volatile uint8_t last = value.data[bytes - 1];
          (void)last;
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as a .res image ...
  if (auto image = resources::ResourceImage::parse(std::vector<uint8_t>(data, data + size))) walk(*image);
  // ... and as a module file carrying one.
  modules::MemorySource file(data, size);
  std::vector<uint8_t> section;
  if (modules::check_module_image(file) == 0 &&
      modules::read_section(file, modules::kResourceSection, modules::kMaxResourceImageBytes, section) == 0) {
    if (auto image = resources::ResourceImage::parse(std::move(section))) walk(*image);
  }
  return 0;
}
