#include "kernel/modules_load.h"

#include "kernel/modules_elf.h"
#include "kernel/modules_exports.h"
#include "kernel/modules_search.h"
#include "kernel/modules_system.h"
#include "kernel/modules_table.h"
#include "kernel/resources_module.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace winplat::modules {
namespace {

constexpr DWORD kDataFileFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
constexpr DWORD kKnownFlags = kDataFileFlags | LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES;

// What dlopen's message says about a file we already know is an ELF module.
DWORD dlopen_error(const char* message) {
  if (message == nullptr) return ERROR_BAD_EXE_FORMAT;
  // A library it needs is missing, as a missing dependent DLL on Windows.
  if (std::strstr(message, "cannot open shared object file") != nullptr) return ERROR_MOD_NOT_FOUND;
  // A function or variable it imports is not there.
  if (std::strstr(message, "undefined symbol") != nullptr) return ERROR_PROC_NOT_FOUND;
  return ERROR_BAD_EXE_FORMAT;
}

// A bare name that names an already loaded library by its file name gives
// that library, as on Windows, without searching again.
std::shared_ptr<Module> loaded_by_file_name(std::u16string_view name) {
  for (const auto& module : all()) {
    if (module->kind == ModuleKind::Library && text::iequals(file_name_of(module->windowsPath), name)) {
      return module;
    }
  }
  return nullptr;
}

HMODULE add_reference(Module& module) {
  if (module.kind == ModuleKind::Library) ++module.references;
  return module.handle;
}

// Calls the entry point; the loader lock is held, as on Windows.
BOOL call_entry_point(const Module& module, DWORD reason) {
  DllMainProc entry = find_entry_point(module.dl);
  return entry == nullptr ? TRUE : entry(module.handle, reason, nullptr);
}

std::shared_ptr<Module> new_module(const FoundModule& found, ModuleKind kind, const struct stat& info,
                                   const ByteSource& file) {
  auto module = std::make_shared<Module>();
  module->handle = next_handle();
  module->kind = kind;
  module->windowsPath = found.windowsPath;
  module->hostPath = found.hostPath;
  module->device = static_cast<uint64_t>(info.st_dev);
  module->inode = static_cast<uint64_t>(info.st_ino);
  // Damaged resources do not stop the load; the module then has none.
  module->resources = resources::read_resources(file);
  module->resourcesRead = true;
  return module;
}

HMODULE load_data_file(const FoundModule& found, const struct stat& info, const ByteSource& file,
                       DWORD& error) {
  if (auto loaded = find_library(static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino))) {
    return add_reference(*loaded);
  }
  auto module = new_module(found, ModuleKind::DataFile, info, file);
  add(module);
  error = NO_ERROR;
  return module->handle;
}

HMODULE load_library(const FoundModule& found, const struct stat& info, const ByteSource& file,
                     DWORD& error) {
  if (auto loaded = find_library(static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino))) {
    return add_reference(*loaded);
  }
  auto module = new_module(found, ModuleKind::Library, info, file);
  // Listed before dlopen, so that code running while the file loads (static
  // constructors) already finds the module by name.
  add(module);
  module->dl = dlopen(found.hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module->dl == nullptr) {
    error = dlopen_error(dlerror());
    remove(module->handle);
    return nullptr;
  }
  if (!call_entry_point(*module, DLL_PROCESS_ATTACH)) {
    // Windows calls the entry point again to detach and unloads the file.
    call_entry_point(*module, DLL_PROCESS_DETACH);
    dlclose(module->dl);
    remove(module->handle);
    error = ERROR_DLL_INIT_FAILED;
    return nullptr;
  }
  error = NO_ERROR;
  return module->handle;
}

}  // namespace

HMODULE load_module(std::u16string_view name, DWORD flags, DWORD& error) {
  if ((flags & ~kKnownFlags) != 0) {
    error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  // Windows maps such a file without running it; a dlopen always runs the
  // file's initialisers, so there is no such mode here.
  if ((flags & DONT_RESOLVE_DLL_REFERENCES) != 0) {
    error = ERROR_NOT_SUPPORTED;
    return nullptr;
  }
  bool asData = (flags & kDataFileFlags) != 0;
  std::u16string fileName = with_default_extension(name);

  std::lock_guard<std::recursive_mutex> guard(loader_lock());
  if (is_bare_name(fileName)) {
    if (auto loaded = loaded_by_file_name(fileName)) return add_reference(*loaded);
  }
  FoundModule found;
  error = find_module_file(fileName, found);
  if (error != NO_ERROR) return nullptr;
  if (found.system != nullptr) return system_module(*found.system)->handle;

  struct stat info;
  if (::stat(found.hostPath.c_str(), &info) != 0) {
    error = ERROR_MOD_NOT_FOUND;
    return nullptr;
  }
  FileSource file(found.hostPath);
  if (!file.ok()) {
    error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  error = check_module_image(file);
  if (error != NO_ERROR) return nullptr;
  return asData ? load_data_file(found, info, file, error) : load_library(found, info, file, error);
}

DWORD free_module(HMODULE handle) {
  std::lock_guard<std::recursive_mutex> guard(loader_lock());
  std::shared_ptr<Module> module = find(handle);
  if (!module || handle == nullptr) return ERROR_MOD_NOT_FOUND;
  switch (module->kind) {
    case ModuleKind::Program:
    case ModuleKind::System:
      return NO_ERROR;  // never unloaded
    case ModuleKind::DataFile:
      remove(handle);
      return NO_ERROR;
    case ModuleKind::Library:
      break;
  }
  if (--module->references > 0) return NO_ERROR;
  call_entry_point(*module, DLL_PROCESS_DETACH);
  dlclose(module->dl);
  module->dl = nullptr;
  remove(handle);
  return NO_ERROR;
}

}  // namespace winplat::modules
