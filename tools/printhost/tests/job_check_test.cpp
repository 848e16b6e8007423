// `printhost check` on a hand-assembled job and on bytes that are none.
#include "job_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace printhost {
namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}

// Two pages, A4 (MediaSize 2) and Ledger (4), in a PJL envelope.
std::string two_page_job() {
  const std::string uel = "\x1B%-12345X";
  std::string job = uel + "@PJL SET COPIES=3\r\n@PJL ENTER LANGUAGE=PCLXL\r\n) HP-PCL XL;2;1;printhost test\r\n";
  job += bytes({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89,  // UnitsPerMeasure (600, 600)
                0xC0, 0x00, 0xF8, 0x86,                    // Measure inch
                0x41,                                      // BeginSession
                0xC0, 0x00, 0xF8, 0x88,                    // SourceType
                0xC0, 0x01, 0xF8, 0x82,                    // DataOrg
                0x48});                                    // OpenDataSource
  for (int media : {2, 4}) {
    job += bytes({0xC0, 0x00, 0xF8, 0x28,           // Orientation portrait
                  0xC0, media, 0xF8, 0x25,          // MediaSize
                  0xC0, 0x01, 0xF8, 0x26,           // MediaSource
                  0x43,                             // BeginPage
                  0xC1, 0x01, 0x00, 0xF8, 0x31,     // PageCopies 1
                  0x44});                           // EndPage
  }
  job += bytes({0x49, 0x42});  // CloseDataSource, EndSession
  return job + uel + "@PJL EOJ\r\n" + uel;
}

class PrinthostCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "printhost-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(PrinthostCheck, DescribesTheStreamHeaderAndEachPagesMedia) {
  fs::path file = write("job.pxl", two_page_job());
  std::string summary;
  Status s = check_job_file(file, 2, summary);
  ASSERT_FALSE(s) << s->message() << "\n" << summary;
  EXPECT_EQ(summary, file.string() +
                         ": PCL XL class 2.1, 2 pages\n"
                         "  @PJL SET COPIES=3\n"
                         "  @PJL ENTER LANGUAGE=PCLXL\n"
                         "  page 1: Orientation=0 MediaSize=2 MediaSource=1\n"
                         "  page 2: Orientation=0 MediaSize=4 MediaSource=1\n");
}

TEST_F(PrinthostCheck, AnotherPageCountThanExpectedFails) {
  std::string summary;
  Status s = check_job_file(write("job.pxl", two_page_job()), 3, summary);
  ASSERT_TRUE(s);
  EXPECT_NE(s->message().find("expected 3 pages, found 2"), std::string::npos) << s->message();
}

TEST_F(PrinthostCheck, BytesThatAreNoJobFailWithTheDecodersProblems) {
  std::string summary;
  Status s = check_job_file(write("junk.pxl", "not a print job"), std::nullopt, summary);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->error, 13u);
  EXPECT_NE(s->message().find("decoding"), std::string::npos);
  s = check_job_file(dir_ / "missing.pxl", std::nullopt, summary);
  ASSERT_TRUE(s);
}

}  // namespace
}  // namespace printhost
