// A machine folder with the loader's test modules at hand: copies them in
// under any name and reads what their entry points logged.
#pragma once

#include "kernel/text.h"
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace winplat::testing {

inline constexpr DWORD kSentinel = 0xDEADBEEF;
inline constexpr char kDriverFolder[] = "WINDOWS/system32/spool/drivers/w32x86/3";
inline constexpr char16_t kDriverPath[] = u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\";

inline std::string narrow(std::u16string_view text) { return winplat::text::to_utf8(text); }

class ModuleTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    logPath_ = machine().root() / "module.log";
    setenv("WINPLAT_MODULE_LOG", logPath_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WINPLAT_MODULE_LOG");
    MachineTest::TearDown();
  }

  // Copies a test module into a folder of the C: drive under a file name.
  std::filesystem::path install(const std::string& module, const std::string& folder,
                                const std::string& asName) {
    if (asName == module) return machine().install_bin(module, folder);
    std::filesystem::path target = machine().drive_c() / folder;
    std::filesystem::create_directories(target);
    target /= asName;
    std::filesystem::copy_file(bin_dir() / module, target, std::filesystem::copy_options::overwrite_existing);
    return target;
  }

  // Copies a test module into the printer-driver directory and gives its
  // Windows path there.
  std::u16string install_driver(const std::string& module) {
    machine().install_driver_file(module);
    return std::u16string(kDriverPath) + winplat::text::from_utf8(module);
  }

  // The entry-point calls logged so far, "<tag> <event> <file name>".
  std::vector<std::string> log() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path logPath_;
};

}  // namespace winplat::testing
