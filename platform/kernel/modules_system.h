// The system DLLs: names a deliverable loads or looks up ("kernel32.dll",
// "winspool.drv", "shfolder.dll" ...) whose functions live in the platform
// library. Each name is its own module with its own handle and path in
// C:\WINDOWS\system32; GetProcAddress on any of them finds what the
// platform library exports under that name. They are loaded from the
// start and never unloaded, as kernel32 is on Windows.
#pragma once

#include "kernel/modules_table.h"

#include <memory>
#include <string_view>

namespace winplat::modules {

struct SystemModule {
  const char16_t* fileName;  // as Windows spells it in system32
};

// The system module of a file name (case-insensitive), or null.
const SystemModule* find_system_module(std::u16string_view fileName);

// The module entry of a system module, made on first use.
std::shared_ptr<Module> system_module(const SystemModule& system);

// An export of a system module by its Windows name. Functions whose
// Windows names clash with the host C library (socket, select,
// gethostbyname ...) are linked as "winsys_<name>"; they are found by
// the Windows name as well.
void* find_system_export(void* dl, const char* name);

}  // namespace winplat::modules
