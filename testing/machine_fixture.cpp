#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace winplat::testing {

void set_machine_dword(const char* key, const char* value, DWORD data) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
            ERROR_SUCCESS)
      << key;
  EXPECT_EQ(RegSetValueExA(opened, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data),
            ERROR_SUCCESS)
      << value;
  RegCloseKey(opened);
}

fs::path bin_dir() {
  const char* env = std::getenv("WINPLAT_BIN_DIR");
  return fs::path(env != nullptr && *env != 0 ? env : WINPLAT_BIN_DIR);
}

MachineFolder::MachineFolder(const WinplatMachineOptions* options) {
  std::string pattern = (fs::temp_directory_path() / "winplat-machine-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  if (!winplat_create_machine(root_.c_str(), options)) {
    throw std::runtime_error("winplat_create_machine failed");
  }
  setenv("WINPLAT_MACHINE", root_.c_str(), 1);
}

MachineFolder::~MachineFolder() {
  const char* keep = std::getenv("WINPLAT_KEEP_MACHINE");
  if (keep == nullptr || *keep == 0) {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  unsetenv("WINPLAT_MACHINE");
}

fs::path MachineFolder::driver_dir() const {
  return drive_c() / "WINDOWS/system32/spool/drivers/w32x86/3";
}

fs::path MachineFolder::install_bin(const std::string& name, const std::string& driveFolder) const {
  fs::path folder = drive_c() / driveFolder;
  fs::create_directories(folder);
  fs::path target = folder / name;
  fs::copy_file(bin_dir() / name, target, fs::copy_options::overwrite_existing);
  return target;
}

fs::path MachineFolder::install_driver_file(const std::string& name) const {
  return install_bin(name, "WINDOWS/system32/spool/drivers/w32x86/3");
}

void MachineTest::SetUp() {
  WinplatMachineOptions options;
  winplat_default_machine_options(&options);
  Configure(options);
  machine_ = std::make_unique<MachineFolder>(&options);
}

void MachineTest::TearDown() { machine_.reset(); }

}  // namespace winplat::testing
