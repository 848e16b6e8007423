#include "kernel/resources_module.h"

#include "kernel/machine.h"
#include "kernel/modules_table.h"

#include <win/errors.h>

namespace winplat::resources {

std::shared_ptr<const ResourceImage> read_resources(const modules::ByteSource& file) {
  std::vector<uint8_t> bytes;
  if (modules::read_section(file, modules::kResourceSection, modules::kMaxResourceImageBytes, bytes) !=
          NO_ERROR ||
      bytes.empty()) {
    return nullptr;
  }
  return ResourceImage::parse(std::move(bytes));
}

std::shared_ptr<const ResourceImage> resources_of(HMODULE handle, DWORD& error) {
  std::shared_ptr<modules::Module> module = modules::find(handle);
  if (!module) {
    error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (module->kind == modules::ModuleKind::Program) {
    std::lock_guard<std::recursive_mutex> guard(modules::loader_lock());
    if (!module->resourcesRead) {
      modules::FileSource file(module->hostPath);
      if (file.ok()) module->resources = read_resources(file);
      module->resourcesRead = true;
    }
  }
  if (!module->resources) {
    error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return nullptr;
  }
  return module->resources;
}

std::vector<WORD> search_languages() {
  auto locale = static_cast<WORD>(machine::config().locale & 0xFFFF);
  auto primary = static_cast<WORD>(locale & 0x3FF);
  auto id = [](WORD primaryLanguage, WORD sublanguage) {
    return static_cast<WORD>(MAKELANGID(primaryLanguage, sublanguage));
  };
  return {
      id(0, 0),        // language neutral
      locale,          // the machine's locale
      id(primary, 0),  // its primary language, neutral sublanguage
      id(primary, 1),  // its primary language, default sublanguage
      id(0, 1),        // user default
      id(0, 2),        // system default
      id(9, 1),        // English (US)
      id(9, 0),        // English, neutral sublanguage
  };
}

}  // namespace winplat::resources
