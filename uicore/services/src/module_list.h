// File names of the model's module list, and loading a library beside a
// module that is already loaded.
#pragma once

#include <uicore/model_context.h>

#include <win/windows.h>

namespace uicore {

// Entries of the module list that the services load.
inline constexpr WORD kModuleListDeviceQueries = 1;  // installed options, ports

// The file name of a module-list entry: kinds 1 and 4 as stored, kind 2
// followed by "2k.Dll", kind 5 with "2K" in place of its "%s". 1, or 0 with
// an empty text when the entry is absent or does not fit `characters`.
int GetModelFileName(LPWSTR out, int characters, const ModelContext* context, WORD entry);

// LoadLibraryW of fileName in the folder of a loaded module; NULL when the
// module's path cannot be read, the file name carries a path, or the
// library does not load.
HMODULE LoadLibraryBesideModule(HMODULE module, LPCWSTR fileName);

}  // namespace uicore
