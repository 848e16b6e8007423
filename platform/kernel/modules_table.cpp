#include "kernel/modules_table.h"

#include "kernel/machine.h"
#include "kernel/text.h"

#include <dlfcn.h>
#include <map>

namespace fs = std::filesystem;

namespace winplat::modules {
namespace {

constexpr uintptr_t kProgramHandle = 0x00400000;
constexpr uintptr_t kFirstLibraryHandle = 0x10000000;
constexpr uintptr_t kHandleStep = 0x10000;

struct Table {
  std::recursive_mutex lock;
  // Ordered by handle, which is load order for libraries.
  std::map<uintptr_t, std::shared_ptr<Module>> modules;
  uintptr_t next = kFirstLibraryHandle;
  std::shared_ptr<Module> program;
};

Table& table() {
  static Table* instance = new Table;  // outlives every static destructor
  return *instance;
}

fs::path program_host_path() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

}  // namespace

std::recursive_mutex& loader_lock() { return table().lock; }

std::shared_ptr<Module> find(HMODULE handle) {
  if (handle == nullptr) return program();
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  auto value = reinterpret_cast<uintptr_t>(handle);
  if (value == kProgramHandle) return program();
  auto it = t.modules.find(value);
  return it == t.modules.end() ? nullptr : it->second;
}

std::shared_ptr<Module> find_library(uint64_t device, uint64_t inode) {
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  for (const auto& [value, module] : t.modules) {
    if (module->kind == ModuleKind::Library && module->device == device && module->inode == inode) {
      return module;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<Module>> all() {
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  std::vector<std::shared_ptr<Module>> out;
  out.reserve(t.modules.size());
  for (const auto& [value, module] : t.modules) out.push_back(module);
  return out;
}

HMODULE next_handle() {
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += kHandleStep;
  return reinterpret_cast<HMODULE>(value);
}

void add(std::shared_ptr<Module> module) {
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  auto value = reinterpret_cast<uintptr_t>(module->handle);
  t.modules[value] = std::move(module);
}

void remove(HMODULE handle) {
  std::shared_ptr<Module> doomed;  // destroyed outside the lock
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  auto it = t.modules.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.modules.end()) return;
  doomed = std::move(it->second);
  t.modules.erase(it);
}

std::shared_ptr<Module> program() {
  Table& t = table();
  std::lock_guard<std::recursive_mutex> guard(t.lock);
  if (!t.program) {
    auto module = std::make_shared<Module>();
    module->handle = reinterpret_cast<HMODULE>(kProgramHandle);
    module->kind = ModuleKind::Program;
    module->hostPath = program_host_path();
    module->dl = dlopen(nullptr, RTLD_LAZY);
    t.program = std::move(module);
  }
  return t.program;
}

std::u16string program_windows_path() {
  fs::path host = program()->hostPath;
  std::u16string inside = machine::to_windows(host);
  if (!inside.empty()) return inside;
  return u"C:\\WINDOWS\\system32\\" + text::from_utf8(host.filename().string());
}

}  // namespace winplat::modules
