// The resources of loaded modules: read from the module file when it is
// loaded (the main program's on first use) and kept with the module.
#pragma once

#include "kernel/modules_elf.h"
#include "kernel/resources_image.h"

#include <win/types.h>

#include <memory>
#include <vector>

namespace winplat::resources {

// The resource image of a module file; null when the file has none or it
// is damaged (the module then has no resources).
std::shared_ptr<const ResourceImage> read_resources(const modules::ByteSource& file);

// The resources of a module handle (NULL: the main program). Null with
// ERROR_INVALID_HANDLE for a handle that names no module, and
// ERROR_RESOURCE_DATA_NOT_FOUND for a module without resources.
std::shared_ptr<const ResourceImage> resources_of(HMODULE module, DWORD& error);

// The order FindResource tries languages in, for the machine's locale.
std::vector<WORD> search_languages();

}  // namespace winplat::resources
