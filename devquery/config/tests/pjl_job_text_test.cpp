// The PJL job text of GetPJLData_w9x_32: lines, name rules, the block and
// its length query.
#include "pjl_job_text.h"
#include "qvrxac32_fixture.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <vector>

namespace devquery::testing {
namespace {

using config::PjlJobName;
using config::PjlOwnerName;

TEST_F(Qvrxac32Test, WritesHeaderAndTrailerIntoTheBlock) {
  unsigned needed = 0;
  EXPECT_EQ(pjlData_("Report.doc", 4, nullptr, 0, &needed, nullptr, nullptr), 0) << "the length query";

  const std::string header =
      "\x1b%-12345X@PJL JOB NAME=\"Report.doc\"\r\n"  // job name in quotes
      "@PJL SET LOG_NUP=4\r\n"                          // N-up in decimal
      "@PJL JOB OWNER=\"user\"\r\n"                     // the logged-on user
      "@PJL SET HOSTIP=127.0.0.1\r\n"                   // the address of the computer's own name
      "@PJL ENTER LANGUAGE=GDI\r\n";
  const std::string trailer = "\x1b%-12345X@PJL EOJ=\"Report.doc\"\r\n\x1b%-12345X";
  EXPECT_EQ(needed, kPjlBlockHeadBytes + header.size() + kPjlBlockGapBytes + trailer.size());

  std::vector<uint8_t> block(needed + 8, 0xAB);
  auto* out = reinterpret_cast<PjlJobBlock*>(block.data());
  int headerOffset = -1;
  int trailerOffset = -1;
  EXPECT_EQ(pjlData_("Report.doc", 4, out, needed - 1, &needed, &headerOffset, &trailerOffset), 0)
      << "one byte short";
  EXPECT_EQ(block[kPjlBlockHeadBytes], 0xAB) << "writes nothing";
  EXPECT_EQ(headerOffset, -1);

  ASSERT_EQ(pjlData_("Report.doc", 4, out, needed, &needed, &headerOffset, &trailerOffset), 1);
  EXPECT_EQ(headerOffset, static_cast<int>(kPjlBlockHeadBytes));
  EXPECT_EQ(trailerOffset, static_cast<int>(kPjlBlockHeadBytes + header.size() + kPjlBlockGapBytes));
  EXPECT_EQ(out->header, reinterpret_cast<char*>(block.data()) + headerOffset);
  EXPECT_EQ(out->trailer, reinterpret_cast<char*>(block.data()) + trailerOffset);
  ASSERT_EQ(out->headerLength, static_cast<int32_t>(header.size()));
  ASSERT_EQ(out->trailerLength, static_cast<int32_t>(trailer.size()));
  EXPECT_EQ(std::string(out->header, out->headerLength), header);
  EXPECT_EQ(std::string(out->trailer, out->trailerLength), trailer);
  for (size_t i = 0; i < kPjlBlockGapBytes; ++i) {
    EXPECT_EQ(block[kPjlBlockHeadBytes + header.size() + i], 0xAB) << "the gap stays as the caller left it";
  }
  EXPECT_EQ(block[needed], 0xAB) << "nothing past the block";
}

TEST_F(Qvrxac32Test, HostAddressIsTheFirstAddressOfTheComputerName) {
  ASSERT_TRUE(winplat_net_add_host("PRINT-CLIENT", "10.20.30.40"));
  EXPECT_EQ(config::FormatLocalHostAddress("\\\\PRINT-CLIENT"), "10.20.30.40") << "leading backslashes skipped";
  EXPECT_EQ(config::FormatLocalHostAddress("no-such-computer"), "") << "a failed lookup leaves it empty";
  EXPECT_EQ(config::FormatLocalHostAddress(""), "");
  EXPECT_EQ(config::PjlHeader("j", 1, "o", "").find("@PJL JOB OWNER=\"o\"\r\n@PJL SET HOSTIP=\r\n@PJL ENTER"), 48u) << "and the line stays";
}

TEST(PjlJobText, JobNamesFollowTheLengthRules) {
  const std::string tail20 = "quarterly-report.txt";
  const struct {
    const char* what;
    std::string doc;
    std::string expected;
  } rows[] = {
      {"short", "Report", "Report"},
      {"80 bytes stay", std::string(80, 'a'), std::string(80, 'a')},
      {"100 bytes ending in a file name", "C:\\" + std::string(100 - 3 - 1 - 20, 'd') + "\\" + tail20, tail20},
      {"100 bytes without a backslash", std::string(100, 'b'), std::string(80, 'b')},
      {"a backslash at the end does not count", std::string(99, 'c') + "\\", std::string(80, 'c')},
      {"a long file name after the backslash is cut too", "x\\" + std::string(98, 'e'), std::string(80, 'e')},
      {"short names keep their path", "C:\\docs\\a.txt", "C:\\docs\\a.txt"},
      {"control characters and quotes become blanks", "a\"b\rc\nd\x1b" "e\tf", "a b c d e f"},
      {"at most 255 characters are looked at", std::string(300, 'g') + "\\tail", std::string(80, 'g')},
  };
  for (const auto& row : rows) EXPECT_EQ(PjlJobName(row.doc.c_str()), row.expected) << row.what;
}

TEST(PjlJobText, OwnerNamesFollowTheLengthRules) {
  EXPECT_EQ(PjlOwnerName("user"), "user");
  EXPECT_EQ(PjlOwnerName(("DOMAIN\\" + std::string(90, 'u')).c_str()), std::string(80, 'u'));
  EXPECT_EQ(PjlOwnerName(("DOMAIN\\" + std::string(20, 'u')).c_str()).size(), 27u) << "80 bytes or less stay";
  EXPECT_EQ(PjlOwnerName(std::string(90, 'o').c_str()), std::string(80, 'o'));
  EXPECT_EQ(PjlOwnerName("a\"b"), "a b");
}

class DoubleBytePjlTest : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(DoubleBytePjlTest, NamesAreNotCutInsideADoubleByteCharacter) {
  // 0x95 0x5C is one character whose trail byte looks like a backslash.
  std::string doc = "x";
  for (int i = 0; i < 50; ++i) doc += "\x95\x5C";  // 101 bytes
  const std::string name = PjlJobName(doc.c_str());
  EXPECT_EQ(name.size(), 79u) << "x and 39 characters; the 40th would end at byte 81";
  EXPECT_EQ(name.substr(0, 3), "x\x95\x5C") << "the trail byte is no backslash to cut at";
  const std::string owner = PjlOwnerName(doc.c_str());
  EXPECT_EQ(owner.size(), 79u);
}

}  // namespace
}  // namespace devquery::testing
