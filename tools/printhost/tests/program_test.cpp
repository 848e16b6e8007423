// The printhost program as the run script and a user call it: exit codes,
// the one-line messages on stderr, and the demo job it writes.
#include "testing/machine_fixture.h"
#include "testing/pclxl/job.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs the built printhost binary through a shell in a fresh scratch folder and judges it by exit
// code, captured output and the files it leaves. The fixture makes and removes the folder, run()
// turns one command line into an Outcome, and the test bodies compare that with what they expect.
// Relative paths in the arguments land in the scratch folder, because the shell changes into it
// before the program starts. Tests that need an installed printer call installed() first and skip
// when it returns false.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care must check for existence themselves.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrinthostProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string. dir_ is set only after success; if the call fails, TearDown gets an empty path and
    // not the unexpanded pattern.
    std::string pattern = (fs::temp_directory_path() / "printhost-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs bin/printhost with `args` (no shell quoting: the tests' paths have
  // no blanks) in the scratch folder.
  Outcome run(const std::string& args) const {
    const fs::path program = winplat::testing::bin_dir() / "printhost";
    // Single quotes protect the paths built here, while `args` is left for the shell to split at
    // blanks. Both output files are overwritten by the next run, which is why Outcome holds copies
    // of their text: a test can still read an earlier result after running again.
    const std::string command = "cd '" + dir_.string() + "' && '" + program.string() + "' " + args + " >'" +
                                (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
    Outcome r;
    int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. -1 stands for a shell that did not exit
    // normally or could not be started; a printhost killed by a signal normally shows up as the
    // shell's 128 plus the signal number, such as 139 for a segmentation fault.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(dir_ / "stdout");
    r.err = read_file(dir_ / "stderr");
    return r;
  }

  static bool graphics_driver_built() { return fs::exists(winplat::testing::bin_dir() / "K9PTGC2K.DLL"); }

  // A machine with the sample printer installed; false (the test skips)
  // while the driver set cannot be installed yet.
  bool installed(const std::string& machine) const {
    if (!graphics_driver_built()) return false;
    Outcome r = run("install --machine " + machine);
    // The failed expectation is recorded here, so a failing install still fails the test even
    // though the caller then skips the rest.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0;
  }

  fs::path dir_;
};

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. Expecting
// exactly 1 therefore also requires the message to end its line.
size_t lines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST_F(PrinthostProgram, TheRunScriptsDemoCommandPrintsThreePages) {
  const std::string machine = (dir_ / "out" / "machine").string();
  const fs::path output = dir_ / "out" / "demo.pxl";
  Outcome r = run("--machine " + machine + " --output " + output.string());
  // Checked before the driver test because the machine folder must exist even when the install
  // step then stops.
  EXPECT_TRUE(fs::exists(fs::path(machine) / "machine.ini"));
  if (!graphics_driver_built()) {
    // Nothing pretends to work: the install step says what is missing.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("K9PTGC2K.DLL is not built"), std::string::npos) << r.err;
    GTEST_SKIP() << "K9PTGC2K.DLL is not built yet; checked that printhost says so";
  }
  // Only these two errors turn a failed print into a skip; other failures reach the assertion
  // below and fail the test.
  if (r.exitCode != 0 && (r.err.find("ERROR_NOT_SUPPORTED") != std::string::npos ||
                          r.err.find("ERROR_CALL_NOT_IMPLEMENTED") != std::string::npos)) {
    GTEST_SKIP() << "the driver set cannot print yet: " << r.err;
  }
  ASSERT_EQ(r.exitCode, 0) << r.err;
  pclxl::Job job = pclxl::decode_file(output);
  EXPECT_TRUE(job.ok()) << job.dump();
  EXPECT_EQ(job.pages.size(), 3u) << job.dump();

  // The file was decoded in this process above; now the program's own check command has to reach
  // the same page count.
  Outcome check = run("check " + output.string() + " --pages 3");
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_NE(check.out.find("3 pages"), std::string::npos) << check.out;

  // Again over the same machine: the install is kept, the job printed anew.
  Outcome again = run("--machine " + machine + " --output " + output.string());
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("printers kept"), std::string::npos) << again.out;
}

TEST_F(PrinthostProgram, WithoutArgumentsTheMachineIsOutMachineHere) {
  // With no arguments the defaults are relative paths, which resolve in dir_ because run() changes
  // into it.
  Outcome r = run("");
  EXPECT_TRUE(fs::exists(dir_ / "out" / "machine" / "machine.ini"));
  if (!graphics_driver_built()) {
    EXPECT_EQ(r.exitCode, 1) << r.err;
  } else if (r.exitCode == 0) {
    EXPECT_TRUE(fs::exists(dir_ / "out" / "demo.pxl"));
  }
}

TEST_F(PrinthostProgram, AFailedStepIsOneLineWithItsWin32Error) {
  Outcome r = run("print --machine m --printer Nobody");
  EXPECT_EQ(r.exitCode, 1);
  // Compares the whole of stderr including the final newline, so one extra line of output fails
  // the test. Machine m has had no printer installed, which lets this run without the driver set.
  EXPECT_EQ(r.err, "printhost: OpenPrinterW(\"Nobody\") failed (Win32 error 1801 ERROR_INVALID_PRINTER_NAME)\n");
}

TEST_F(PrinthostProgram, AMissingEmfFileIsOneLineNamingIt) {
  Outcome r = run("print --machine m --emf pages.emf");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(lines(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("pages.emf"), std::string::npos) << r.err;
}

TEST_F(PrinthostProgram, UsageErrorsExitWithTwo) {
  Outcome r = run("print --copies none");
  // Exit code 2 is for a command line that cannot be understood; steps that fail while running
  // give 1, as in the tests above.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "printhost: --copies expects a number from 1 to 32767, got 'none' (see 'printhost help')\n");
  EXPECT_EQ(run("help").exitCode, 0);
}

TEST_F(PrinthostProgram, CheckRejectsWhatIsNoJob) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it.
  std::ofstream(dir_ / "junk.pxl") << "not a print job";
  Outcome r = run("check junk.pxl");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(lines(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("decoding junk.pxl failed"), std::string::npos) << r.err;
  Outcome missing = run("check nothing.pxl");
  EXPECT_EQ(missing.exitCode, 1);
}

// Width and height of a PNG file (its header chunk); 0 x 0 when it is none.
std::pair<uint32_t, uint32_t> png_size(const fs::path& path) {
  const std::string bytes = read_file(path);
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width is at 16 and the height at 20. Reading both needs bytes 0 to 23, hence the minimum
  // of 24.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    // Each byte goes through uint8_t first, since a plain char of 0x80 or more may be negative and
    // would spread ones over the higher bits. Bytes 00 00 02 58 give 600.
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) | (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
  };
  return {be32(16), be32(20)};
}

TEST_F(PrinthostProgram, TheSheetListsItsPagesAndControls) {
  const std::string machine = (dir_ / "m").string();
  if (!installed(machine)) GTEST_SKIP() << "the driver set is not built yet";
  Outcome r = run("sheet --machine " + machine);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* line : {"page 1 \"Paper\" (template 100)", "  112 ComboBox", "  133 Button \"Normal\" checked",
                           "  142 Button \"Restore Defaults\""}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
}

TEST_F(PrinthostProgram, AScriptChangesThePaperPageAndPicturesIt) {
  const std::string machine = (dir_ / "m").string();
  if (!installed(machine)) GTEST_SKIP() << "the driver set is not built yet";
  std::ofstream(dir_ / "landscape.txt") << "page 100\n"
                                           "set \"Orientation:\" Landscape\n"
                                           "key 133 right\n"
                                           "picture two-up\n"
                                           "click 138\n"
                                           "ok\n";
  Outcome r = run("sheet --machine " + machine + " --script landscape.txt --pictures pics");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("sheet confirmed"), std::string::npos) << r.out;
  // The comma after the layout number is part of the match, so a layout of 10 would not pass for
  // 1.
  EXPECT_NE(r.out.find("orientation 2, duplex 1, layout 1,"), std::string::npos) << "two pages per sheet\n" << r.out;
  EXPECT_EQ(r.out.find("is not available"), std::string::npos)
      << "the poster dialog opens; the script leaves it, so it is cancelled\n" << r.out;
  for (const char* name : {"two-up.png", "100.png"}) {
    // A missing picture gives 0 x 0 and fails the size checks below, so there is no separate
    // existence test. The script asks only for two-up; 100.png has to appear as well.
    const auto [width, height] = png_size(dir_ / "pics" / name);
    EXPECT_GT(width, 600u) << name << ": the whole sheet with its controls";
    EXPECT_GT(height, 400u) << name;
  }
}

TEST_F(PrinthostProgram, TheDeviceSheetOpensThroughTheConfigurationFileOrSaysWhyNot) {
  const std::string machine = (dir_ / "m").string();
  if (!installed(machine)) GTEST_SKIP() << "the driver set is not built yet";
  Outcome r = run("sheet --machine " + machine + " --sheet device");
  // Both outcomes are accepted, but each has its own conditions: a success must list a page, and a
  // failure must give the reason and list none.
  if (r.exitCode == 0) {
    // Device pages are built: the sheet lists them.
    EXPECT_NE(r.out.find("page 1 "), std::string::npos) << r.out;
    return;
  }
  // None yet: the driver's own reason, not a half-made sheet.
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("DrvDevicePropertySheets failed: the driver has none of this sheet's pages in this version"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("ERROR_NOT_SUPPORTED"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("page 1 "), std::string::npos) << r.out;
}

TEST_F(PrinthostProgram, TheGalleryPicturesEveryPageAndDialogItReaches) {
  const std::string machine = (dir_ / "m").string();
  if (!installed(machine)) GTEST_SKIP() << "the driver set is not built yet";
  Outcome r = run("sheet --machine " + machine + " --gallery gallery");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (int id : {100, 101, 102, 150, 200, 250, 300, 350, 366, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900,
                 950, 1000, 1050, 1100, 1150, 1200, 1250, 1350, 1360, 1370}) {
    // The blank after the number keeps "pictured 100 " from matching the line for 1000.
    EXPECT_NE(r.out.find("pictured " + std::to_string(id) + " "), std::string::npos) << id << "\n" << r.out;
    EXPECT_GT(png_size(dir_ / "gallery" / (std::to_string(id) + ".png")).first, 200u) << id;
  }
}

}  // namespace
