// Looking up a module's exports in its ELF symbol table.
//
// dlsym on a module handle also searches the libraries the module depends
// on (the platform library, the C library), which on Windows are other
// modules with their own exports. Only symbols the module itself defines
// count as its exports.
#pragma once

#include <win/kernel/modules.h>

#include <string>
#include <string_view>

namespace winplat::modules {

// The address of a symbol the object of `dl` defines itself; null when it
// is missing or comes from another object.
void* own_symbol(void* dl, const char* name);

// The plain C name of a decorated stdcall or fastcall name
// ("_PropPageCallback@12", "Name@8", "@Name@8" -> the name between); empty
// when the name is not decorated.
std::string undecorated_name(std::string_view name);

// An export by name: the exact name, else its undecorated form.
void* find_export(void* dl, const char* name);

// An export by ordinal, through the module's ordinal table (exports.h).
void* find_ordinal(void* dl, WORD ordinal);

// The module's entry point: the WIN_DLL_ENTRY_POINT function, else its
// DllMain export; null when it has neither.
DllMainProc find_entry_point(void* dl);

}  // namespace winplat::modules
