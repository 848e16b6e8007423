// Print jobs: bytes kept in the job file and written to an output file or
// a file port, injected write faults, GetJob/SetJob status with cancel,
// pause and the user name, and ending or aborting a document.
#include "spooler/tests/spooler_fixture.h"

namespace fs = std::filesystem;
using namespace winplat::spooler::testing;

namespace {

class JobsTest : public OfficePrinterTest {
 protected:
  void TearDown() override {
    winplat_spooler_inject_write(0, 0, 0);
    OfficePrinterTest::TearDown();
  }

  static DWORD start(HANDLE printer, const char16_t* document, const char16_t* output = nullptr) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(document), const_cast<LPWSTR>(output), nullptr};
    return StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&doc));
  }

  static BOOL write(HANDLE printer, const std::string& bytes, DWORD* written = nullptr) {
    DWORD count = kSentinel;
    BOOL ok = WritePrinter(printer, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &count);
    if (written) *written = count;
    return ok;
  }

  std::string job_bytes(DWORD jobId) {
    char path[1024];
    if (!winplat_spooler_job_file(u"Office", jobId, path, sizeof path)) return "(no job file)";
    return read_host(path);
  }

  static std::vector<BYTE> get_job(HANDLE printer, DWORD jobId, DWORD level) {
    DWORD needed = 0;
    if (GetJobW(printer, jobId, level, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    std::vector<BYTE> buffer(needed);
    if (!GetJobW(printer, jobId, level, buffer.data(), needed, &needed)) return {};
    return buffer;
  }

  static DWORD job_status(HANDLE printer, DWORD jobId) {
    auto buffer = get_job(printer, jobId, 1);
    return buffer.empty() ? kSentinel : reinterpret_cast<JOB_INFO_1W*>(buffer.data())->Status;
  }
};

TEST_F(JobsTest, JobBytesEndUpInTheJobFile) {
  DWORD id = start(printer(), u"Report");
  ASSERT_NE(id, 0u) << GetLastError();
  EXPECT_EQ(job_status(printer(), id), static_cast<DWORD>(JOB_STATUS_SPOOLING));
  EXPECT_TRUE(StartPagePrinter(printer()));
  DWORD written = 0;
  EXPECT_TRUE(write(printer(), "\x1B%-12345X@PJL\r\n", &written));
  EXPECT_EQ(written, 15u);
  EXPECT_TRUE(write(printer(), std::string(5000, 'x')));
  EXPECT_TRUE(write(printer(), std::string()));
  EXPECT_TRUE(EndPagePrinter(printer()));
  EXPECT_TRUE(EndDocPrinter(printer()));

  EXPECT_EQ(job_bytes(id), "\x1B%-12345X@PJL\r\n" + std::string(5000, 'x'));
  EXPECT_EQ(winplat_spooler_last_job(u"Office"), id);
  EXPECT_EQ(winplat_spooler_last_job(nullptr), id);
  auto info = get_job(printer(), id, 2);
  ASSERT_FALSE(info.empty());
  auto* job = reinterpret_cast<JOB_INFO_2W*>(info.data());
  EXPECT_EQ(job->JobId, id);
  EXPECT_EQ(job->Status, static_cast<DWORD>(JOB_STATUS_PRINTED));
  EXPECT_EQ(job->TotalPages, 1u);
  EXPECT_EQ(job->PagesPrinted, 1u);
  EXPECT_EQ(job->Size, 5015u);
  EXPECT_EQ(wstr(job->pDocument), u"Report");
  EXPECT_EQ(wstr(job->pPrinterName), u"Office");
  EXPECT_EQ(wstr(job->pMachineName), u"\\\\WINPLAT-PC") << "machine.ini's computer name";
  EXPECT_EQ(wstr(job->pUserName), u"user");
  EXPECT_EQ(wstr(job->pDatatype), u"RAW");
  EXPECT_EQ(wstr(job->pDriverName), kDriver);
  EXPECT_EQ(job->pDevMode, nullptr);
  EXPECT_GE(job->Submitted.wYear, 2020);

  // Job ids grow; a second job gets its own file.
  DWORD second = start(printer(), u"Again");
  ASSERT_GT(second, id);
  EXPECT_TRUE(write(printer(), "2"));
  EXPECT_TRUE(EndDocPrinter(printer()));
  EXPECT_EQ(job_bytes(second), "2");
  EXPECT_EQ(job_bytes(id).size(), 5015u);
}

TEST_F(JobsTest, OutputNameAndFilePortsReceiveTheFinishedJob) {
  // The output name is a Windows path of the machine; the file appears
  // when the job is finished.
  fs::create_directories(machine().drive_c() / "out");
  DWORD id = start(printer(), u"To file", u"C:\\out\\job.prn");
  ASSERT_NE(id, 0u) << GetLastError();
  EXPECT_TRUE(write(printer(), "PCLXL"));
  EXPECT_FALSE(fs::exists(machine().drive_c() / "out/job.prn"));
  EXPECT_TRUE(EndDocPrinter(printer()));
  EXPECT_EQ(read_host(machine().drive_c() / "out/job.prn"), "PCLXL");
  EXPECT_EQ(job_bytes(id), "PCLXL") << "the job is kept as well";

  // A local port named by a path prints into it, as the local monitor does.
  ASSERT_TRUE(winplat_spooler_add_local_port(u"C:\\out\\port.pxl"));
  Printer filePort(add_printer(u"File Port", u"C:\\out\\port.pxl"));
  ASSERT_TRUE(filePort);
  ASSERT_NE(start(filePort.get(), u"Port job"), 0u);
  EXPECT_TRUE(write(filePort.get(), "via port"));
  EXPECT_TRUE(EndDocPrinter(filePort.get()));
  EXPECT_EQ(read_host(machine().drive_c() / "out/port.pxl"), "via port");

  // FILE: writes where the document says; without a name the job is kept only.
  Printer file(add_printer(u"File", u"FILE:"));
  ASSERT_NE(start(file.get(), u"Named", u"C:\\out\\named.prn"), 0u);
  EXPECT_TRUE(write(file.get(), "named"));
  EXPECT_TRUE(EndDocPrinter(file.get()));
  EXPECT_EQ(read_host(machine().drive_c() / "out/named.prn"), "named");
}

TEST_F(JobsTest, StartDocRejectsBadRequests) {
  struct Row {
    const char* what;
    const char16_t* output;
    const char16_t* datatype;
    DWORD level;
    DWORD error;
  } rows[] = {
      {"output folder missing", u"C:\\nowhere\\x.prn", nullptr, 1, ERROR_PATH_NOT_FOUND},
      {"output on another drive", u"D:\\x.prn", nullptr, 1, ERROR_PATH_NOT_FOUND},
      {"unknown datatype", nullptr, u"PostScript", 1, ERROR_INVALID_DATATYPE},
      {"level 3", nullptr, nullptr, 3, ERROR_INVALID_LEVEL},
  };
  for (const auto& row : rows) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"x"), const_cast<LPWSTR>(row.output), const_cast<LPWSTR>(row.datatype)};
    SetLastError(kSentinel);
    EXPECT_EQ(StartDocPrinterW(printer(), row.level, reinterpret_cast<BYTE*>(&doc)), 0u) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  SetLastError(kSentinel);
  EXPECT_FALSE(write(printer(), "no document"));
  EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);
  SetLastError(kSentinel);
  EXPECT_FALSE(EndDocPrinter(printer()));
  EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);

  ASSERT_NE(start(printer(), u"one"), 0u);
  SetLastError(kSentinel);
  EXPECT_EQ(start(printer(), u"two"), 0u) << "one document at a time per handle";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_STATE);
  EXPECT_TRUE(EndDocPrinter(printer()));
}

TEST_F(JobsTest, InjectedWriteFailureAndShortWrite) {
  DWORD id = start(printer(), u"Faults");
  ASSERT_NE(id, 0u);
  winplat_spooler_inject_write(2, 0, ERROR_DISK_FULL);
  EXPECT_TRUE(write(printer(), "one"));
  DWORD written = kSentinel;
  SetLastError(kSentinel);
  EXPECT_FALSE(write(printer(), "two", &written));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(write(printer(), "three")) << "the fault fires once";

  winplat_spooler_inject_write(1, 2, 0);
  EXPECT_TRUE(write(printer(), "four", &written));
  EXPECT_EQ(written, 2u) << "a short write reports what it wrote";
  EXPECT_TRUE(write(printer(), "five", &written));
  EXPECT_EQ(written, 4u);
  EXPECT_TRUE(EndDocPrinter(printer()));
  EXPECT_EQ(job_bytes(id), "onethreefofive");
}

TEST_F(JobsTest, CancelledJobFailsItsWritesAndVanishesAtEndDoc) {
  DWORD id = start(printer(), u"Cancel me");
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(write(printer(), "before"));
  // Another handle cancels it, as the print queue window would.
  Printer admin;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(u"Office", admin.out(), &defaults));
  ASSERT_TRUE(SetJobW(admin.get(), id, 0, nullptr, JOB_CONTROL_CANCEL));
  EXPECT_EQ(job_status(printer(), id) & (JOB_STATUS_DELETING | JOB_STATUS_DELETED),
            static_cast<DWORD>(JOB_STATUS_DELETING))
      << "the status bits the graphics driver polls";
  SetLastError(kSentinel);
  EXPECT_FALSE(write(printer(), "after"));
  EXPECT_EQ(GetLastError(), ERROR_PRINT_CANCELLED);
  EXPECT_TRUE(EndDocPrinter(printer()));
  SetLastError(kSentinel);
  DWORD needed = 0;
  EXPECT_FALSE(GetJobW(printer(), id, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  char path[512];
  EXPECT_FALSE(winplat_spooler_job_file(nullptr, id, path, sizeof path));
  EXPECT_EQ(winplat_spooler_last_job(u"Office"), 0u);
}

TEST_F(JobsTest, PausedJobPrintsWhenResumedAndAgainWhenRestarted) {
  fs::create_directories(machine().drive_c() / "out");
  DWORD id = start(printer(), u"Held", u"C:\\out\\held.prn");
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(SetJobW(printer(), id, 0, nullptr, JOB_CONTROL_PAUSE));
  EXPECT_TRUE(write(printer(), "held"));
  EXPECT_TRUE(EndDocPrinter(printer()));
  EXPECT_EQ(job_status(printer(), id), static_cast<DWORD>(JOB_STATUS_PAUSED));
  EXPECT_FALSE(fs::exists(machine().drive_c() / "out/held.prn"));
  ASSERT_TRUE(SetJobW(printer(), id, 0, nullptr, JOB_CONTROL_RESUME));
  EXPECT_EQ(job_status(printer(), id), static_cast<DWORD>(JOB_STATUS_PRINTED));
  EXPECT_EQ(read_host(machine().drive_c() / "out/held.prn"), "held");

  // Restarting a printed job prints it once more.
  fs::remove(machine().drive_c() / "out/held.prn");
  ASSERT_TRUE(SetJobW(printer(), id, 0, nullptr, JOB_CONTROL_RESTART));
  EXPECT_EQ(read_host(machine().drive_c() / "out/held.prn"), "held");
  EXPECT_EQ(job_status(printer(), id), static_cast<DWORD>(JOB_STATUS_PRINTED));

  // Deleting a finished job removes it and its bytes.
  ASSERT_TRUE(SetJobW(printer(), id, 0, nullptr, JOB_CONTROL_DELETE));
  EXPECT_EQ(job_status(printer(), id), kSentinel);
  SetLastError(kSentinel);
  EXPECT_FALSE(SetJobW(printer(), id, 0, nullptr, JOB_CONTROL_RESUME));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(JobsTest, SetJobLevel1ChangesTheUserName) {
  DWORD id = start(printer(), u"Owner");
  ASSERT_NE(id, 0u);
  // As a replaying print processor does: read level 1 into a block with
  // room behind it, point pUserName there, write it back with command 0.
  DWORD needed = 0;
  EXPECT_FALSE(GetJobW(printer(), id, 1, nullptr, 0, &needed));
  std::u16string name = u"alice";
  std::vector<BYTE> block(needed + (name.size() + 1) * 2);
  ASSERT_TRUE(GetJobW(printer(), id, 1, block.data(), needed, &needed));
  auto* info = reinterpret_cast<JOB_INFO_1W*>(block.data());
  auto* copy = reinterpret_cast<WCHAR*>(block.data() + needed);
  std::memcpy(copy, name.c_str(), (name.size() + 1) * 2);
  info->pUserName = copy;
  ASSERT_TRUE(SetJobW(printer(), id, 1, block.data(), 0)) << GetLastError();
  auto after = get_job(printer(), id, 1);
  auto* changed = reinterpret_cast<JOB_INFO_1W*>(after.data());
  EXPECT_EQ(wstr(changed->pUserName), u"alice");
  EXPECT_EQ(wstr(changed->pDocument), u"Owner");
  EXPECT_EQ(changed->Status, static_cast<DWORD>(JOB_STATUS_SPOOLING));
  EXPECT_TRUE(EndDocPrinter(printer()));

  // The ANSI form reads the same job.
  DWORD ansiNeeded = 0;
  EXPECT_FALSE(GetJobA(printer(), id, 1, nullptr, 0, &ansiNeeded));
  std::vector<BYTE> ansi(ansiNeeded);
  ASSERT_TRUE(GetJobA(printer(), id, 1, ansi.data(), ansiNeeded, &ansiNeeded));
  EXPECT_STREQ(reinterpret_cast<JOB_INFO_1A*>(ansi.data())->pUserName, "alice");
  EXPECT_STREQ(reinterpret_cast<JOB_INFO_1A*>(ansi.data())->pMachineName, "\\\\WINPLAT-PC");

  SetLastError(kSentinel);
  EXPECT_FALSE(SetJobW(printer(), id, 0, nullptr, 99));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(JobsTest, AbortPrinterRemovesTheJobAndCloseEndsAnOpenDocument) {
  DWORD aborted = start(printer(), u"Abort");
  ASSERT_NE(aborted, 0u);
  EXPECT_TRUE(write(printer(), "gone"));
  EXPECT_TRUE(AbortPrinter(printer()));
  EXPECT_EQ(job_status(printer(), aborted), kSentinel);
  SetLastError(kSentinel);
  EXPECT_FALSE(AbortPrinter(printer()));
  EXPECT_EQ(GetLastError(), ERROR_SPL_NO_STARTDOC);

  HANDLE other = nullptr;
  ASSERT_TRUE(OpenPrinterW(u"Office", &other, nullptr));
  DWORD kept = start(other, u"Left open");
  ASSERT_NE(kept, 0u);
  EXPECT_TRUE(write(other, "kept"));
  EXPECT_TRUE(ClosePrinter(other));
  EXPECT_EQ(job_status(printer(), kept), static_cast<DWORD>(JOB_STATUS_PRINTED));
  EXPECT_EQ(job_bytes(kept), "kept");
}

TEST_F(JobsTest, EnumJobsListsTheQueueInOrder) {
  DWORD first = start(printer(), u"First");
  EXPECT_TRUE(EndDocPrinter(printer()));
  DWORD second = start(printer(), u"Second");
  DWORD needed = 0, returned = kSentinel;
  EXPECT_FALSE(EnumJobsW(printer(), 0, 10, 1, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumJobsW(printer(), 0, 10, 1, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 2u);
  auto* jobs = reinterpret_cast<JOB_INFO_1W*>(buffer.data());
  EXPECT_EQ(jobs[0].JobId, first);
  EXPECT_EQ(jobs[0].Position, 1u);
  EXPECT_EQ(jobs[1].JobId, second);
  EXPECT_EQ(jobs[1].Position, 2u);
  EXPECT_EQ(wstr(jobs[1].pDocument), u"Second");
  ASSERT_TRUE(EnumJobsW(printer(), 1, 10, 1, buffer.data(), needed, &needed, &returned));
  EXPECT_EQ(returned, 1u);
  EXPECT_TRUE(EndDocPrinter(printer()));
  auto level2 = get_printer(printer(), 2);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->cJobs, 0u) << "printed jobs are not queued";
}

TEST_F(JobsTest, JobCarriesTheHandlesDeviceMode) {
  auto devmode = make_devmode(u"Office", DMPAPER_A4, 4, 0x42);
  PRINTER_DEFAULTSW defaults{nullptr, reinterpret_cast<DEVMODEW*>(devmode.data()), PRINTER_ACCESS_USE};
  Printer withMode;
  ASSERT_TRUE(OpenPrinterW(u"Office", withMode.out(), &defaults));
  DWORD id = start(withMode.get(), u"Mode");
  ASSERT_NE(id, 0u);
  auto info = get_job(withMode.get(), id, 2);
  auto* dm = reinterpret_cast<JOB_INFO_2W*>(info.data())->pDevMode;
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(inside(info, dm));
  EXPECT_EQ(std::memcmp(dm, devmode.data(), devmode.size()), 0);
  EXPECT_TRUE(EndDocPrinter(withMode.get()));
}

}  // namespace
