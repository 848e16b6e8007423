// A fresh machine folder for every test.
//
// MachineTest makes a new folder under the system temp folder, fills it
// with winplat_create_machine and points WINPLAT_MACHINE at it for the
// test's lifetime; the folder is removed afterwards unless
// WINPLAT_KEEP_MACHINE is set in the environment.
#pragma once

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace winplat::testing {

class MachineFolder {
 public:
  explicit MachineFolder(const WinplatMachineOptions* options = nullptr);
  ~MachineFolder();
  MachineFolder(const MachineFolder&) = delete;
  MachineFolder& operator=(const MachineFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path drive_c() const { return root_ / "drive_c"; }
  // The printer-driver directory on the host side.
  std::filesystem::path driver_dir() const;

  // Copies a build output (bin/<name>) into a folder of the C: drive given
  // as a host-relative path below drive_c ("WINDOWS/system32/...").
  // Returns the host path of the copy.
  std::filesystem::path install_bin(const std::string& name, const std::string& driveFolder) const;
  // Copies a build output into the printer-driver directory.
  std::filesystem::path install_driver_file(const std::string& name) const;

 private:
  std::filesystem::path root_;
};

// Sets a REG_DWORD value of a HKEY_LOCAL_MACHINE key of the current
// machine (the key is made when missing): the settings tests shorten.
void set_machine_dword(const char* key, const char* value, DWORD data);

// The folder that holds the build outputs (deliverables, programs).
std::filesystem::path bin_dir();

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Options for the machine; override to test other OS versions or code pages.
  virtual void Configure(WinplatMachineOptions& options) { (void)options; }

  MachineFolder& machine() { return *machine_; }

 private:
  std::unique_ptr<MachineFolder> machine_;
};

}  // namespace winplat::testing
