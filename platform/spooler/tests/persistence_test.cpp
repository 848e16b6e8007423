// The spooler's state lives in the machine folder: a second process sees
// the printers, drivers and printer data of the first and its jobs come
// back; damaged state files are read safely.
#include "spooler/tests/spooler_fixture.h"

#include <win/kernel.h>

namespace fs = std::filesystem;
using namespace winplat::spooler::testing;

namespace {

class PersistenceTest : public SpoolerTest {
 protected:
  void SetUp() override {
    SpoolerTest::SetUp();
    machine().install_bin("WPSPOOL.EXE", "WINDOWS/system32");
    ASSERT_TRUE(install_driver(false));
  }

  // Runs WPSPOOL.EXE to its end; its exit code, ~0u when it did not run.
  DWORD run(const std::u16string& arguments) {
    std::u16string line = u"WPSPOOL.EXE " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return ~0u;
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(pi.hProcess, &code)) {
      code = ~0u;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
  }
};

TEST_F(PersistenceTest, ASecondProcessSeesPrintersDataAndJobs) {
  Printer printer(add_printer(u"Shared"));
  ASSERT_TRUE(printer);
  DWORD value = 42;
  ASSERT_EQ(SetPrinterDataW(printer.get(), u"Answer", REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), ERROR_SUCCESS);

  EXPECT_EQ(run(u"data Shared Answer"), 42u);
  EXPECT_EQ(run(u"data Shared Missing"), 201u);
  EXPECT_EQ(run(u"data Nobody Answer"), 202u);

  ASSERT_EQ(run(u"print Shared hello-from-child"), 0u);
  DWORD job = winplat_spooler_last_job(u"Shared");
  ASSERT_NE(job, 0u);
  char path[1024];
  ASSERT_TRUE(winplat_spooler_job_file(u"Shared", job, path, sizeof path));
  EXPECT_EQ(read_host(path), "hello-from-child");
  DWORD needed = 0;
  EXPECT_FALSE(GetJobW(printer.get(), job, 1, nullptr, 0, &needed));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetJobW(printer.get(), job, 1, buffer.data(), needed, &needed));
  EXPECT_EQ(wstr(reinterpret_cast<JOB_INFO_1W*>(buffer.data())->pDocument), u"child job");

  // Job ids are the machine's, not the process's.
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"parent"), nullptr, nullptr};
  DWORD next = StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE*>(&doc));
  EXPECT_GT(next, job);
  EXPECT_TRUE(EndDocPrinter(printer.get()));
}

TEST_F(PersistenceTest, StateFilesAreReadableText) {
  Printer printer(add_printer(u"Readable"));
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_10.0.0.7", u"10.0.0.7"));
  std::string text = read_host(machine().root() / "spooler/printers/1.ini");
  EXPECT_NE(text.find("name = Readable"), std::string::npos) << text;
  EXPECT_NE(text.find("driver = Test XL Driver"), std::string::npos) << text;
  std::string ports = read_host(machine().root() / "spooler/ports.ini");
  EXPECT_NE(ports.find("[port IP_10.0.0.7]"), std::string::npos) << ports;
  EXPECT_NE(ports.find("address = 10.0.0.7"), std::string::npos) << ports;
  for (const auto& entry : fs::recursive_directory_iterator(machine().root() / "spooler")) {
    EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << "temporary file left: " << entry.path();
  }
}

TEST_F(PersistenceTest, DamagedStateFilesAreReadSafely) {
  Printer printer(add_printer(u"Damaged"));
  ASSERT_TRUE(printer);
  fs::path file = machine().root() / "spooler/printers/1.ini";
  std::string text = read_host(file);
  // A device mode whose sizes do not match its bytes, a value with a bad
  // hex payload and one with an unknown form: all dropped, the printer
  // stays usable.
  text += "\n[devmode]\nhex = 4f 00 ff ff 00 00 dc 00\n";
  text += "\n[data PrinterDriverData]\nBad = REG_BINARY hex 0g\nOdd = REG_BINARY nonsense 00\n";
  text += "Good = REG_DWORD dword 0x7\n";
  std::ofstream(file, std::ios::binary) << text;
  auto level2 = get_printer(printer.get(), 2);
  ASSERT_FALSE(level2.empty());
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->pDevMode, nullptr);
  DWORD needed = 0, read = 0;
  EXPECT_EQ(GetPrinterDataW(printer.get(), u"Bad", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetPrinterDataW(printer.get(), u"Odd", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetPrinterDataW(printer.get(), u"Good", nullptr, reinterpret_cast<BYTE*>(&read), 4, &needed),
            ERROR_SUCCESS);
  EXPECT_EQ(read, 7u);

  // A file that is not a printer at all is skipped by name lookups.
  std::ofstream(machine().root() / "spooler/printers/2.ini", std::ios::binary) << "\x01\x02garbage";
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(u"garbage", &h, nullptr));
  Printer again;
  EXPECT_TRUE(OpenPrinterW(u"Damaged", again.out(), nullptr));
}

}  // namespace
