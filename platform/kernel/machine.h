// The machine folder: the state of one Windows machine kept in a host
// folder named by WINPLAT_MACHINE (machine.ini, drive_c/, registry/,
// spooler/). Every area of the platform finds its files through here.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace winplat::machine {

struct Config {
  DWORD majorVersion = 5;
  DWORD minorVersion = 1;
  DWORD buildNumber = 2600;
  std::u16string servicePack = u"Service Pack 3";
  std::u16string computerName = u"WINPLAT-PC";
  std::u16string userName = u"user";
  std::u16string consoleUser = u"user";  // empty: no one is logged on at the console
  UINT ansiCodePage = 1252;
  DWORD country = 1;
  LCID locale = 0x0409;
  std::u16string decimalSeparator = u".";
};

// The host folder of the machine; empty when WINPLAT_MACHINE is unset.
std::filesystem::path root();

// machine.ini of the current machine, re-read when the file changes;
// defaults when there is none.
Config config();

// The folder of the C: drive.
std::filesystem::path drive_c();

// Turns a Windows path into an absolute, normalised Windows path
// ("C:\A\b.txt"): relative paths start at the current directory, '/' and
// '\' both separate, "." and ".." are resolved. Empty when the path is not
// one the machine can hold (another drive, a UNC path, a bad character);
// then `error` says why (ERROR_INVALID_NAME, ERROR_PATH_NOT_FOUND,
// ERROR_BAD_NETPATH).
std::u16string full_path(std::u16string_view path, DWORD* error = nullptr);

// The host path of a Windows path. Each existing component is matched
// case-insensitively; missing ones keep the given case. Empty (with the
// error) when full_path fails or no machine is set.
std::filesystem::path to_host(std::u16string_view path, DWORD* error = nullptr);

// The Windows path of a host path inside drive_c ("C:\..."); empty when
// the host path lies outside it.
std::u16string to_windows(const std::filesystem::path& host);

// The process's current directory, a full Windows path ending without a
// backslash except for the root ("C:\").
std::u16string current_directory();
void set_current_directory(std::u16string_view fullPath);

}  // namespace winplat::machine
