// The process-wide list of loaded modules, as the Windows loader keeps it.
//
// A module handle (HMODULE, HINSTANCE) names one entry. Values look like
// image bases and are never reused within a process, so a handle that was
// freed names nothing instead of a later module:
//   0x00400000              the main program (GetModuleHandle(NULL))
//   0x70000000 + n*0x10000  the system modules (kernel32.dll, ...), which
//                           are the platform library itself and stay loaded
//   0x10000000 + n*0x10000  libraries and data files, in load order
#pragma once

#include <win/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace winplat::resources {
class ResourceImage;
}

namespace winplat::modules {

enum class ModuleKind {
  Program,   // the main program
  System,    // a system DLL name served by the platform library
  Library,   // an ELF module loaded with dlopen
  DataFile,  // a module file opened for its resources only
};

struct Module {
  HMODULE handle = nullptr;
  ModuleKind kind = ModuleKind::Library;
  // The Windows path GetModuleFileNameW reports; the main program's is
  // computed on each call (see program_windows_path).
  std::u16string windowsPath;
  std::filesystem::path hostPath;
  uint64_t device = 0;  // identity of the file: a module loaded again under
  uint64_t inode = 0;   // another name or letter case is the same module
  void* dl = nullptr;   // dlopen handle (Program, System, Library)
  DWORD references = 1;
  // The module's resources; null when it has none or they are damaged.
  // The main program's are read on first use (resourcesRead).
  std::shared_ptr<const resources::ResourceImage> resources;
  bool resourcesRead = false;
};

// The loader lock: held while modules are loaded, unloaded and while their
// entry points run, as on Windows. Recursive, because an entry point may
// load or free other libraries.
std::recursive_mutex& loader_lock();

// The module a handle names (NULL names the main program); null when the
// handle names no module.
std::shared_ptr<Module> find(HMODULE handle);

// A loaded library (not a data file) of the given file identity.
std::shared_ptr<Module> find_library(uint64_t device, uint64_t inode);

// Every module except the main program, in load order.
std::vector<std::shared_ptr<Module>> all();

// A new handle for a library or data file.
HMODULE next_handle();

void add(std::shared_ptr<Module> module);
void remove(HMODULE handle);

// The main program's module entry (created on first use).
std::shared_ptr<Module> program();

// The Windows path of the main program: its place on the C: drive when it
// lies inside the machine folder, else C:\WINDOWS\system32\<its file name>
// (a host program outside the machine, like a test or the host tool).
std::u16string program_windows_path();

}  // namespace winplat::modules
