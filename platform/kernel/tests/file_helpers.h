// Helpers for the file function tests: fixtures that reach drive C: from
// the host side, host-side file contents, a handle that closes itself, and
// the sentinel conventions of the conformance tables (last error
// 0xDEADBEEF before every call).
#pragma once

#include "kernel/machine.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace winplat::testing {

constexpr DWORD kSentinelError = 0xDEADBEEF;

// A fresh machine whose drive C: files a test reads and writes by host
// path ("TEMP/a.txt" is C:\TEMP\a.txt).
class DriveTest : public MachineTest {
 protected:
  std::filesystem::path host(const std::string& relative) { return machine().drive_c() / relative; }
};

// For tests that move the current directory, which is process-wide: it is
// put back to C:\ after each test.
class CurrentDirectoryTest : public DriveTest {
 protected:
  void TearDown() override {
    machine::set_current_directory(u"C:\\");
    DriveTest::TearDown();
  }
};

inline std::string read_host(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_host(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Closes a file handle when it goes out of scope.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~ScopedHandle() { reset(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  void reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (valid()) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_;
};

inline std::string utf8(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

}  // namespace winplat::testing
