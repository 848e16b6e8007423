// The print path up to the job's bytes, with the GDI tests' logging
// graphics driver installed in the driver's place: what printhost hands to
// CreateDC, one page per document page, and where the job's bytes go. The
// real driver's output is checked in print_test.cpp.
#include "install.h"
#include "print_job.h"

#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace printhost {
namespace {

constexpr char kFakeDriver[] = "FAKEGD.DLL";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrinthostPrintPath : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    const fs::path fake = winplat::testing::bin_dir() / kFakeDriver;
    if (!fs::exists(fake)) GTEST_SKIP() << kFakeDriver << " (the GDI tests' driver) is not built";
    bin_ = machine().root() / "bin";
    fs::create_directories(bin_ / "models");
    fs::copy_file(fake, bin_ / "K9PTGC2K.DLL");
    std::ofstream(bin_ / "models" / "K9PT75C.DAT") << "model data";
    Status s = install_driver_set(bin_);
    ASSERT_FALSE(s) << s->message();
    log_ = machine().root() / "calls.log";
    setenv("WINPLAT_FAKE_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("WINPLAT_FAKE_LOG");
    MachineTest::TearDown();
  }

  // The log line of the driver call that begins with `call`.
  std::string logged(const std::string& call) const {
    std::istringstream lines(read_file(log_));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(call, 0) == 0) return line;
    }
    return "(no " + call + " in the log)";
  }

  fs::path bin_, log_;
};

TEST_F(PrinthostPrintPath, EachDocumentPageIsAPageOfTheJob) {
  PrintRequest request;
  request.output = (machine().root() / "out" / "job.prn").string();
  PrintResult result;
  Status s = print_document(request, DemoDocument(3), &result);
  ASSERT_FALSE(s) << s->message();
  EXPECT_GT(result.jobId, 0u);
  const std::string bytes = read_file(result.jobFile);
  EXPECT_EQ(bytes, "page 1 pdev 1\npage 2 pdev 1\npage 3 pdev 1\nend\n");
  // The host output is a copy of the spooler's job.
  EXPECT_EQ(read_file(request.output), bytes);
  EXPECT_NE(logged("DrvStartDoc").find("doc=printhost demo"), std::string::npos) << logged("DrvStartDoc");
}

TEST_F(PrinthostPrintPath, TheSettingsReachTheDriversDeviceMode) {
  PrintRequest request;
  request.settings.orientation = DMORIENT_LANDSCAPE;
  request.settings.resolution = 1200;
  Status s = print_document(request, DemoDocument(1));
  ASSERT_FALSE(s) << s->message();
  EXPECT_NE(logged("DrvEnablePDEV").find("devmode=K9PT 75C PCL XL/orient=2/quality=1200/extra=0"),
            std::string::npos)
      << logged("DrvEnablePDEV");
}

TEST_F(PrinthostPrintPath, WithoutSettingsTheDcGetsThePrintersDefault) {
  // Without an interface driver the printer has no default device mode,
  // and printhost does not invent one.
  Status s = print_document(PrintRequest{}, DemoDocument(1));
  ASSERT_FALSE(s) << s->message();
  EXPECT_NE(logged("DrvEnablePDEV").find("devmode=null"), std::string::npos) << logged("DrvEnablePDEV");
}

TEST_F(PrinthostPrintPath, AWindowsOutputPathIsTheJobsOutputFile) {
  PrintRequest request;
  request.output = "C:\\printed.prn";
  PrintResult result;
  Status s = print_document(request, DemoDocument(2), &result);
  ASSERT_FALSE(s) << s->message();
  EXPECT_EQ(read_file(machine().drive_c() / "printed.prn"), "page 1 pdev 1\npage 2 pdev 1\nend\n");
  EXPECT_TRUE(result.output.empty());
}

TEST_F(PrinthostPrintPath, AFailingDriverStepIsReportedWithItsError) {
  setenv("FAKE_GD_FAIL", "DrvStartDoc", 1);
  PrintRequest request;
  request.output = (machine().root() / "never.prn").string();
  Status s = print_document(request, DemoDocument(1));
  unsetenv("FAKE_GD_FAIL");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->message(), "StartDocW(\"printhost demo\") failed (Win32 error 5 ERROR_ACCESS_DENIED)");
  EXPECT_FALSE(fs::exists(request.output));
}

TEST_F(PrinthostPrintPath, AnOutputFolderThatCannotBeMadeFailsAfterPrinting) {
  fs::path blocker = machine().root() / "blocker";
  std::ofstream(blocker) << "a file where a folder should be";
  PrintRequest request;
  request.output = (blocker / "job.prn").string();
  Status s = print_document(request, DemoDocument(1));
  ASSERT_TRUE(s);
  EXPECT_NE(s->message().find("creating the folder of"), std::string::npos) << s->message();
}

}  // namespace
}  // namespace printhost
