// Starting WPCHILD.EXE (platform/kernel/tests/child) from kernel tests.
#pragma once

#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace winplat::testing {

// A machine with WPCHILD.EXE in C:\WINDOWS\system32, where a bare program
// name is found.
class ChildProcessTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine().install_bin("WPCHILD.EXE", "WINDOWS/system32");
  }

  // Runs a command line to its end; the exit code, or ~0u when it could
  // not be started or waited for.
  DWORD run(const std::u16string& commandLine) {
    std::u16string line = commandLine;  // CreateProcessW may write to it
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, reinterpret_cast<LPWSTR>(line.data()), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &si, &pi))
      return ~0u;
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(pi.hProcess, &code))
      code = ~0u;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
  }

  // The NUL-separated strings a child wrote into a file of the machine
  // folder.
  std::vector<std::string> read_strings(const char* name) {
    std::ifstream in(machine().root() / name, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == 0) {
        out.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    }
    return out;
  }
};

}  // namespace winplat::testing
