#include "kernel/modules_exports.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

namespace winplat::modules {
namespace {

struct link_map* link_map_of(void* dl) {
  struct link_map* map = nullptr;
  if (dl == nullptr || dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void* own_symbol(void* dl, const char* name) {
  struct link_map* own = link_map_of(dl);
  if (own == nullptr) return nullptr;
  dlerror();
  void* address = dlsym(dl, name);
  if (address == nullptr) return nullptr;
  Dl_info info{};
  struct link_map* owner = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) return nullptr;
  return owner == own ? address : nullptr;
}

std::string undecorated_name(std::string_view name) {
  size_t at = name.rfind('@');
  if (at == std::string_view::npos || at + 1 == name.size()) return {};
  for (size_t i = at + 1; i < name.size(); ++i) {
    if (!is_digit(name[i])) return {};
  }
  std::string_view base = name.substr(0, at);
  if (!base.empty() && (base.front() == '_' || base.front() == '@')) base.remove_prefix(1);
  if (base.empty() || base.find('@') != std::string_view::npos) return {};
  return std::string(base);
}

void* find_export(void* dl, const char* name) {
  if (void* exact = own_symbol(dl, name)) return exact;
  std::string plain = undecorated_name(name);
  return plain.empty() ? nullptr : own_symbol(dl, plain.c_str());
}

void* find_ordinal(void* dl, WORD ordinal) {
  if (ordinal == 0) return nullptr;
  auto* table = static_cast<const WinplatExportOrdinal*>(own_symbol(dl, WINPLAT_EXPORT_ORDINALS_SYMBOL));
  if (table == nullptr) return nullptr;
  // The symbol's size bounds the walk even when the end marker is missing.
  Dl_info info{};
  void* entry = nullptr;
  if (dladdr1(table, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return nullptr;
  const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
  size_t count = symbol->st_size / sizeof(WinplatExportOrdinal);
  for (size_t i = 0; i < count && table[i].name != nullptr; ++i) {
    if (table[i].ordinal == ordinal) return find_export(dl, table[i].name);
  }
  return nullptr;
}

DllMainProc find_entry_point(void* dl) {
  if (auto* slot = static_cast<const DllMainProc*>(own_symbol(dl, WINPLAT_DLL_ENTRY_POINT_SYMBOL))) {
    return *slot;
  }
  return reinterpret_cast<DllMainProc>(own_symbol(dl, "DllMain"));
}

}  // namespace winplat::modules
