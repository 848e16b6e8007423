#include "kernel/modules_system.h"

#include "kernel/modules_exports.h"
#include "kernel/text.h"

#include <dlfcn.h>
#include <string>

namespace winplat::modules {
namespace {

constexpr uintptr_t kFirstSystemHandle = 0x70000000;
constexpr uintptr_t kSystemHandleStep = 0x10000;

// The system DLLs whose functions the platform library offers. A name
// that is not here and not a file in the machine is not found.
const SystemModule kSystemModules[] = {
    {u"kernel32.dll"}, {u"ntdll.dll"},    {u"user32.dll"},   {u"gdi32.dll"},
    {u"advapi32.dll"}, {u"winspool.drv"}, {u"spoolss.dll"},  {u"comctl32.dll"},
    {u"comdlg32.dll"}, {u"compstui.dll"}, {u"shell32.dll"},  {u"shfolder.dll"},
    {u"shlwapi.dll"},  {u"ole32.dll"},    {u"oleaut32.dll"}, {u"version.dll"},
    {u"wtsapi32.dll"}, {u"userenv.dll"},  {u"wsock32.dll"},  {u"ws2_32.dll"},
    {u"setupapi.dll"}, {u"imm32.dll"},    {u"mscms.dll"},
};

// The dlopen handle of the platform library itself.
void* platform_library() {
  static void* handle = [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&find_system_module), &info) == 0 || info.dli_fname == nullptr) {
      return static_cast<void*>(nullptr);
    }
    return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  }();
  return handle;
}

constexpr std::string_view kRenamedPrefix = "winsys_";

}  // namespace

void* find_system_export(void* dl, const char* name) {
  if (void* exact = find_export(dl, name)) return exact;
  std::string renamed(kRenamedPrefix);
  renamed += name;
  return find_export(dl, renamed.c_str());
}

const SystemModule* find_system_module(std::u16string_view fileName) {
  for (const auto& system : kSystemModules) {
    if (text::iequals(fileName, system.fileName)) return &system;
  }
  return nullptr;
}

std::shared_ptr<Module> system_module(const SystemModule& system) {
  std::lock_guard<std::recursive_mutex> guard(loader_lock());
  auto index = static_cast<uintptr_t>(&system - kSystemModules);
  auto handle = reinterpret_cast<HMODULE>(kFirstSystemHandle + index * kSystemHandleStep);
  if (auto known = find(handle)) return known;
  auto module = std::make_shared<Module>();
  module->handle = handle;
  module->kind = ModuleKind::System;
  module->windowsPath = std::u16string(u"C:\\WINDOWS\\system32\\") + system.fileName;
  module->dl = platform_library();
  add(module);
  return module;
}

}  // namespace winplat::modules
