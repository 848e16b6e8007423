// The shell folders of the machine's user, by CSIDL and by known-folder
// id, for the OS version of machine.ini.
#pragma once

#include <win/types.h>

#include <string>

namespace winplat::shell {

// The Windows path of a CSIDL folder (flags masked off); empty when the
// CSIDL is not one we know.
std::u16string csidl_path(int csidl);
// The Windows path of a known folder; empty when the id is not one we know.
std::u16string known_folder_path(const KNOWNFOLDERID& id);

// Whether a folder exists; with `create` a missing one (and its missing
// parents) is made. False when it does not exist afterwards.
bool ensure_folder(const std::u16string& path, bool create);

}  // namespace winplat::shell
