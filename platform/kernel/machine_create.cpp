#include "kernel/machine.h"
#include "kernel/text.h"

#include <win/kernel.h>
#include <win/winplat.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The host's TrueType fonts that every machine folder shows in
// WINDOWS\Fonts.
const char* const kHostFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
};

void link_host_fonts(const fs::path& fonts) {
  std::error_code ec;
  for (const char* folder : kHostFontFolders) {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".ttf") continue;
      fs::path target = fonts / it->path().filename();
      std::error_code linkError;
      if (!fs::exists(target, linkError)) fs::create_symlink(it->path(), target, linkError);
    }
  }
}

void make_profile(const fs::path& c, const WinplatMachineOptions& o) {
  std::string user = o.userName;
  if (o.majorVersion >= 6) {
    fs::path home = c / "Users" / user;
    for (const char* sub : {"AppData/Roaming", "AppData/Local/Temp", "AppData/LocalLow", "Documents"})
      fs::create_directories(home / sub);
    fs::create_directories(c / "ProgramData");
  } else {
    fs::path home = c / "Documents and Settings" / user;
    for (const char* sub : {"Application Data", "Local Settings/Application Data",
                            "Local Settings/Temp", "My Documents"})
      fs::create_directories(home / sub);
    fs::create_directories(c / "Documents and Settings/All Users/Application Data");
  }
}

}  // namespace

WINPLAT_API void winplat_default_machine_options(WinplatMachineOptions* options) {
  if (options == nullptr) return;
  options->majorVersion = 5;
  options->minorVersion = 1;
  options->buildNumber = 2600;
  options->computerName = "WINPLAT-PC";
  options->userName = "user";
  options->ansiCodePage = 1252;
  options->country = 1;
}

WINPLAT_API BOOL winplat_create_machine(const char* hostFolder, const WinplatMachineOptions* options) {
  if (hostFolder == nullptr || *hostFolder == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WinplatMachineOptions o;
  winplat_default_machine_options(&o);
  if (options != nullptr) o = *options;
  if (o.computerName == nullptr || o.userName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  try {
    fs::path root(hostFolder);
    fs::path c = root / "drive_c";
    fs::create_directories(c / "WINDOWS/system32/spool/drivers/w32x86/3");
    fs::create_directories(c / "WINDOWS/system32/spool/PRINTERS");
    fs::create_directories(c / "WINDOWS/Fonts");
    fs::create_directories(c / "WINDOWS/Temp");
    fs::create_directories(c / "TEMP");
    fs::create_directories(c / "Program Files");
    fs::create_directories(root / "registry");
    fs::create_directories(root / "spooler");
    make_profile(c, o);
    link_host_fonts(c / "WINDOWS/Fonts");

    fs::path ini = root / "machine.ini";
    if (!fs::exists(ini)) {
      std::ofstream out(ini);
      out << "; The Windows machine this folder stands for.\n"
          << "[Machine]\n"
          << "Version=" << o.majorVersion << "." << o.minorVersion << "." << o.buildNumber << "\n"
          << "ServicePack=" << (o.majorVersion >= 6 ? "Service Pack 1" : "Service Pack 3") << "\n"
          << "ComputerName=" << o.computerName << "\n"
          << "UserName=" << o.userName << "\n"
          << "ConsoleUser=" << o.userName << "\n"
          << "CodePage=" << o.ansiCodePage << "\n"
          << "Country=" << o.country << "\n"
          << "Locale=" << (o.ansiCodePage == 932 ? "0x0411" : "0x0409") << "\n"
          << "DecimalSeparator=.\n"
          << "; [Net] RedirectUdp161=16161 sends UDP datagrams for port 161 to port 16161\n"
          << "; instead (a test's SNMP agent); HostResolver=1 asks the host's resolver\n"
          << "; for names this machine does not know.\n";
      if (!out) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
      }
    }
  } catch (const fs::filesystem_error&) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API const char* winplat_machine_folder() {
  thread_local std::string folder;
  fs::path root = winplat::machine::root();
  if (root.empty()) return nullptr;
  folder = root.string();
  return folder.c_str();
}
