// Loading and unloading modules: the work behind LoadLibraryExW and
// FreeLibrary, with the Windows reference-count and entry-point rules.
#pragma once

#include <win/types.h>

#include <string_view>

namespace winplat::modules {

// Loads a module by name (see modules_search.h for how names are found).
// The same file loaded again, under any name, gives the same handle and one
// more reference. A library is dlopened RTLD_LOCAL and its entry point
// called with DLL_PROCESS_ATTACH; with one of the data-file flags only its
// resources are read and no code of it runs. Null with `error` set on
// failure: ERROR_MOD_NOT_FOUND (no file), ERROR_BAD_EXE_FORMAT (not a
// module of this machine), ERROR_DLL_INIT_FAILED (the entry point said
// FALSE), ERROR_INVALID_PARAMETER (unknown flags).
HMODULE load_module(std::u16string_view name, DWORD flags, DWORD& error);

// Drops one reference; the last one calls the entry point with
// DLL_PROCESS_DETACH and unloads the library. ERROR_MOD_NOT_FOUND for a
// handle that names no module.
DWORD free_module(HMODULE handle);

}  // namespace winplat::modules
