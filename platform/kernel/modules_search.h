// Finding the file of a module name, as LoadLibraryW and GetModuleHandleW
// read names.
//
// A name without an extension gets ".dll"; a trailing '.' means "no
// extension" and is dropped. A name with a folder part ("C:\x\a.dll",
// "sub\a.dll", "\x\a.dll") is a path: relative ones start at the current
// directory and only that one file is tried. A bare file name is first
// one of the system DLLs, which the platform library itself serves; else
// it is searched, in Windows' safe search order:
//   1. the folder of the main program,
//   2. the system folder C:\WINDOWS\system32,
//   3. the Windows folder C:\WINDOWS,
//   4. the current directory.
// (Windows would go on with the folders of PATH; the machine has none.)
// Each folder is matched case-insensitively, so "k9ptsp.dll" finds
// K9PTSP.DLL.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace winplat::modules {

struct SystemModule;

struct FoundModule {
  std::u16string windowsPath;        // full Windows path, letter case as asked
  std::filesystem::path hostPath;    // the file (empty for a system module)
  const SystemModule* system = nullptr;
};

// The name with ".dll" added when it has no extension.
std::u16string with_default_extension(std::u16string_view name);

// True when the name has no folder part.
bool is_bare_name(std::u16string_view name);

// The last component of a Windows path.
std::u16string_view file_name_of(std::u16string_view path);

// Finds the module file of a name (extension already added). NO_ERROR, or
// ERROR_MOD_NOT_FOUND when there is no such file.
DWORD find_module_file(std::u16string_view name, FoundModule& out);

}  // namespace winplat::modules
