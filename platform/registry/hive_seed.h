// The keys a hive that does not exist yet starts with.
#pragma once

#include "registry/hive.h"

namespace winplat::registry {

// SOFTWARE\Classes, SOFTWARE\Microsoft\Windows NT\CurrentVersion
// (CurrentVersion, CurrentBuildNumber, CSDVersion, SystemRoot),
// SOFTWARE\Microsoft\Internet Explorer (Version) and
// SYSTEM\CurrentControlSet\Control\Print, from machine.ini.
void seed_machine_hive(Key& root);
// Software\Microsoft\Windows\CurrentVersion.
void seed_user_hive(Key& root);

}  // namespace winplat::registry
