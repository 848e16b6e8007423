// Calls of the platform layer that Windows has no counterpart for: making
// a machine folder, and hooks that tests and the host program use.
#pragma once

#include <win/types.h>

struct WinplatMachineOptions {
  DWORD majorVersion;     // 5 (2000/XP/2003) or 6 (Vista)
  DWORD minorVersion;
  DWORD buildNumber;
  const char* computerName;  // UTF-8
  const char* userName;      // UTF-8; also the console user
  UINT ansiCodePage;         // 1252 or 932
  DWORD country;             // LOCALE_ICOUNTRY value
};

// Default options: XP (5.1 build 2600), computer "WINPLAT-PC", user "user",
// code page 1252, country 1.
WINPLAT_API void winplat_default_machine_options(WinplatMachineOptions* options);

// Makes (or completes) a machine folder at a host path: machine.ini,
// the C: drive with WINDOWS\system32\spool\drivers\w32x86\3,
// WINDOWS\Fonts (filled from the host's TrueType fonts), TEMP and the
// user's profile folders for the OS version, registry/ and spooler/.
// An existing machine.ini is kept. FALSE with the last error on failure.
WINPLAT_API BOOL winplat_create_machine(const char* hostFolder, const WinplatMachineOptions* options);

// The host folder of the current machine (WINPLAT_MACHINE), UTF-8, or
// NULL when none is set. The pointer stays valid until the next call.
WINPLAT_API const char* winplat_machine_folder();
