// Installed printer drivers: one record per driver name, its files kept
// by name in the version-3 printer-driver directory.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace winplat::spooler {

inline constexpr char16_t kEnvironment[] = u"Windows NT x86";
inline constexpr DWORD kDriverVersion = 3;
// GetPrinterDriverDirectory's answer, and the folder the files live in.
inline constexpr char16_t kDriverDirectory[] = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86";
inline constexpr char16_t kVersionDirectory[] = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3";

struct DriverRecord {
  std::u16string name;
  DWORD version = kDriverVersion;
  std::u16string driverFile;  // file names in the version directory
  std::u16string dataFile;
  std::u16string configFile;
  std::u16string helpFile;  // empty: none
  std::vector<std::u16string> dependentFiles;
  std::u16string monitor;
  std::u16string defaultDataType;
};

// A file name of the version directory as a full Windows path; empty in,
// empty out.
std::u16string driver_file_path(const std::u16string& fileName);

// True for NULL, "" and the one environment this machine has.
bool known_environment(const std::u16string* environment);

std::optional<DriverRecord> find_driver(std::u16string_view name);
// Callers hold the StoreLock for these.
DWORD save_driver(const DriverRecord& driver);
DWORD remove_driver(std::u16string_view name);

}  // namespace winplat::spooler
