// The loader's exported calls: LoadLibrary*, FreeLibrary, GetProcAddress,
// GetModuleFileName*, GetModuleHandle*.
#include "kernel/machine.h"
#include "kernel/modules_exports.h"
#include "kernel/modules_load.h"
#include "kernel/modules_search.h"
#include "kernel/modules_system.h"
#include "kernel/modules_table.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstring>

using namespace winplat;
using namespace winplat::modules;

namespace {

// The Windows path a module reports; empty for handles that name no module
// in the loader's list (data files are not in it on Windows either).
std::u16string reported_path(const Module& module) {
  switch (module.kind) {
    case ModuleKind::Program:
      return program_windows_path();
    case ModuleKind::System:
    case ModuleKind::Library:
      return module.windowsPath;
    case ModuleKind::DataFile:
      break;
  }
  return {};
}

std::shared_ptr<Module> code_module(HMODULE handle) {
  std::shared_ptr<Module> module = find(handle);
  if (!module || module->kind == ModuleKind::DataFile || module->dl == nullptr) return nullptr;
  return module;
}

std::shared_ptr<Module> module_by_name(std::u16string_view name) {
  std::u16string fileName = with_default_extension(name);
  bool bare = is_bare_name(fileName);
  std::u16string full = bare ? std::u16string() : machine::full_path(fileName);
  if (!bare && full.empty()) return nullptr;
  auto matches = [&](std::u16string_view path) {
    return bare ? text::iequals(file_name_of(path), fileName) : text::iequals(path, full);
  };
  for (const auto& module : all()) {
    if (module->kind == ModuleKind::Library && matches(module->windowsPath)) return module;
  }
  // The system DLLs are always loaded, as kernel32 is.
  const SystemModule* system = find_system_module(file_name_of(fileName));
  if (system != nullptr) {
    std::shared_ptr<Module> module = system_module(*system);
    if (matches(module->windowsPath)) return module;
  }
  if (matches(program_windows_path())) return program();
  return nullptr;
}

}  // namespace

WINPLAT_API HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags) {
  if (fileName == nullptr || reserved != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD error = NO_ERROR;
  HMODULE module = load_module(text::wview(fileName), flags, error);
  if (module == nullptr) SetLastError(error);
  return module;
}

WINPLAT_API HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

WINPLAT_API BOOL FreeLibrary(HMODULE module) {
  DWORD error = free_module(module);
  if (error != NO_ERROR) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API FARPROC GetProcAddress(HMODULE handle, LPCSTR procName) {
  std::shared_ptr<Module> module = code_module(handle);
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (procName == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* address = IS_INTRESOURCE(procName)
                      ? find_ordinal(module->dl, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(procName)))
                      : module->kind == ModuleKind::System ? find_system_export(module->dl, procName)
                                                           : find_export(module->dl, procName);
  if (address == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(address);
}

// The size protocol of Windows Vista and later on every OS version: a path
// that does not fit is cut to size - 1 characters and terminated, the
// result is `size` and the last error ERROR_INSUFFICIENT_BUFFER. (XP left
// the cut path unterminated with no error; no caller wants a string
// without its end.)
WINPLAT_API DWORD GetModuleFileNameW(HMODULE handle, LPWSTR fileName, DWORD size) {
  std::shared_ptr<Module> module = find(handle);
  std::u16string path = module ? reported_path(*module) : std::u16string();
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (fileName == nullptr) size = 0;
  if (path.size() < size) {
    std::memcpy(fileName, path.data(), path.size() * sizeof(WCHAR));
    fileName[path.size()] = 0;
    return static_cast<DWORD>(path.size());
  }
  if (size > 0) {
    std::memcpy(fileName, path.data(), (size - 1) * sizeof(WCHAR));
    fileName[size - 1] = 0;
  }
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

WINPLAT_API HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName == nullptr) return program()->handle;
  std::lock_guard<std::recursive_mutex> guard(loader_lock());
  std::shared_ptr<Module> module = module_by_name(text::wview(moduleName));
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return module->handle;
}
