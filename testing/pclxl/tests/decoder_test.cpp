// The job decoder against hand-assembled jobs.
#include "testing/pclxl/images.h"
#include "testing/pclxl/job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Bytes = std::string;

// The hex escape ends at the percent sign, which is no hex digit, so this is ESC and eight more
// characters, nine bytes in all.
const Bytes kUel = "\x1B%-12345X";

// Builds from a list of numbers because stream bytes are often zero, and a string literal
// converted to std::string would end at the first zero. Each number must fit in one byte, as the
// cast drops the rest.
Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// The COMMENT line ends in a bare "\n" while its neighbours use "\r\n", so one job covers both
// line endings. The last line selects little-endian binding, class 2, revision 1.
Bytes header() {
  return kUel +
         "@PJL JOB NAME=\"Report 1\"\r\n"
         "@PJL SET COPIES=3\r\n"
         "@PJL SET DUPLEX=ON\r\n"
         "@PJL COMMENT user=anna\n"
         "@PJL ENTER LANGUAGE=PCLXL\r\n"
         ") HP-PCL XL;2;1;Comment\r\n";
}

// Attributes stand in front of the operator that uses them, so the first two belong to
// BeginSession and the next two to OpenDataSource.
Bytes session_start() {
  return B({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89,  // UnitsPerMeasure uint16_xy (600, 600)
            0xC0, 0x00, 0xF8, 0x86,                    // Measure ubyte 0 (inch)
            0x41,                                      // BeginSession
            0xC0, 0x00, 0xF8, 0x88,                    // SourceType ubyte 0
            0xC0, 0x01, 0xF8, 0x82,                    // DataOrg ubyte 1 (low byte first)
            0x48});                                    // OpenDataSource
}

// The bytes up to and including SetPageOrigin number 21, and the last 6 hold PageCopies and
// EndPage. The broken-job rows cut the page at 21 to drop its end, so a change of length here must
// be carried over there.
Bytes page(uint8_t mediaSize) {
  Bytes b = B({0xC0, 0x00, 0xF8, 0x28});  // Orientation ubyte 0
  b += B({0xC0}) + static_cast<char>(mediaSize) + B({0xF8, 0x25});  // MediaSize
  b += B({0xC0, 0x01, 0xF8, 0x26});    // MediaSource ubyte 1
  b += "\x43";                          // BeginPage
  b += B({0xD3, 0x64, 0x00, 0x64, 0x00, 0xF8, 0x2A, 0x75});  // PageOrigin sint16_xy (100,100), SetPageOrigin
  b += B({0xC1, 0x02, 0x00, 0xF8, 0x31, 0x44});          // PageCopies uint16 2, EndPage
  return b;
}

Bytes session_end() { return B({0x49, 0x42}); }  // CloseDataSource, EndSession

// The two UELs here and the one that opens the header make the three that a complete job counts.
Bytes trailer() { return kUel + "@PJL EOJ NAME=\"Report 1\"\r\n" + kUel; }

Bytes good_job() {
  return header() + session_start() + page(2) + page(4) + session_end() + trailer();
}

TEST(PclXlDecoder, ReadsEnvelopeSessionAndPages) {
  pclxl::Job job = pclxl::decode(good_job());
  // Stops the test on any problem, because the lines below dereference lookups that are null when
  // a page or attribute is missing.
  ASSERT_TRUE(job.ok()) << job.dump();
  EXPECT_EQ(job.uelCount, 3);
  EXPECT_EQ(job.streamClass, 2);
  EXPECT_EQ(job.streamRevision, 1);
  EXPECT_EQ(job.streamComment, "Comment");
  EXPECT_EQ(job.pjl_set("COPIES"), "3");
  EXPECT_EQ(job.pjl_set("DUPLEX"), "ON");
  ASSERT_NE(job.pjl_command("JOB"), nullptr);
  EXPECT_EQ(job.pjl_command("JOB")->values.at("NAME"), "Report 1");
  // Index 3 is the COMMENT line, the one written with a bare "\n".
  EXPECT_EQ(job.header[3].ending, "\n");
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.page_attribute(0, pclxl::attr::MediaSize)->value.integer(), 2);
  EXPECT_EQ(job.page_attribute(1, pclxl::attr::MediaSize)->value.integer(), 4);
  // PageCopies precedes EndPage in the stream, so it is found on the page's end operation and not
  // on its begin.
  EXPECT_EQ(job.page_end_attribute(1, pclxl::attr::PageCopies)->value.integer(), 2);
  // Attributes are not operations of their own, so the entry right after BeginPage is
  // SetPageOrigin.
  const auto* origin = job.operations[job.pages[0].beginIndex + 1].find(pclxl::attr::PageOrigin);
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->value.integer(0), 100);
  EXPECT_EQ(origin->value.integer(1), 100);
  ASSERT_EQ(job.trailer.size(), 1u);
  EXPECT_EQ(job.trailer[0].command, "EOJ");
}

TEST(PclXlDecoder, ReadsArraysRealsAndEmbeddedData) {
  Bytes page;
  page += B({0xC0, 0x01, 0xF8, 0x28});                         // Orientation 1
  page += B({0xC8, 0xC0, 0x02, 0x41, 0x34, 0xF8, 0x25});             // MediaSize "A4" by name
  // Little-endian real32 values: 00 00 80 3F is 0x3F800000, which is 1.0, and 00 00 00 40 is 2.0.
  page += B({0xD5, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0xF8, 0x2F});  // CustomMediaSize (1.0, 2.0)
  page += "\x43";
  page += B({0xC0, 0x00, 0xF8, 0x6D, 0xC0, 0x01, 0xF8, 0x63, 0xC0, 0x00, 0xF8, 0x65});  // StartLine, BlockHeight, CompressMode
  page += B({0xB4, 0xFB, 0x03, 0x01, 0x02, 0x03});                 // ReadRastPattern + 3 data bytes
  page += "\x44";
  pclxl::Job job = pclxl::decode(header() + session_start() + page + session_end() + trailer());
  // ReadRastPattern outside a pattern definition is allowed by the checker;
  // what matters here is how the tokens were read.
  const auto* name = job.page_attribute(0, pclxl::attr::MediaSize);
  ASSERT_NE(name, nullptr) << job.dump();
  EXPECT_EQ(name->value.text(), "A4");
  const auto* custom = job.page_attribute(0, pclxl::attr::CustomMediaSize);
  ASSERT_NE(custom, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(custom->value.number(0)), 1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(custom->value.number(1)), 2.0f);
  // The three attributes before it are stored inside the operation, so ReadRastPattern directly
  // follows BeginPage.
  const auto& read = job.operations[job.pages[0].beginIndex + 1];
  ASSERT_TRUE(read.data.has_value());
  EXPECT_EQ(*read.data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PclXlDecoder, ReportsBrokenJobs) {
  struct Row {
    const char* what;
    Bytes job;
    // Later stages may add more problems to the same job, so the order in which the decoder's
    // stages report is part of what is tested.
    const char* problem;  // a substring of the first problem
  } rows[] = {
      {"no UEL", header().substr(kUel.size()) + session_start() + session_end(), "does not begin with a UEL"},
      {"no ENTER", kUel + "@PJL SET COPIES=1\r\n) HP-PCL XL;2;1;\n", "ENTER LANGUAGE=PCLXL"},
      {"bad stream header", kUel + "@PJL ENTER LANGUAGE=PCLXL\r\n) HP-PCL XX;2;1;\n", "stream header"},
      {"array past the end", header() + B({0xC8, 0xC1, 0xFF, 0xFF, 0x61, 0x62}), "runs past the end"},
      {"value without id", header() + B({0xC0, 0x01, 0x41}), "without an attribute id"},
      {"id without value", header() + B({0xF8, 0x28, 0x41}), "without a value"},
      {"unknown byte", header() + B({0x30}), "unknown byte"},
      {"page before data source",
       header() + B({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0x41}) + page(2) + session_end() + trailer(),
       "BeginPage without an open data source"},
      {"page without end", header() + session_start() + page(2).substr(0, 21) + session_end() + trailer(),
       "out of place"},
      {"missing attribute", header() + session_start() + B({0xC0, 0x02, 0xF8, 0x25, 0x43, 0x44}) + session_end() + trailer(),
       "lacks attribute Orientation"},
      {"no closing UEL", header() + session_start() + session_end(), "no UEL after"},
      {"data past the end", header() + session_start() + B({0xB1, 0xFA, 0xFF, 0xFF, 0x00, 0x00}), "runs past the end"},
  };
  // Two rows traced: the array past the end announces 0xFFFF, that is 65535, elements with two
  // bytes left. The page without end stops after SetPageOrigin, so the CloseDataSource of
  // session_end() falls inside the open page and is out of place.
  for (const auto& row : rows) {
    pclxl::Job job = pclxl::decode(row.job);
    ASSERT_FALSE(job.ok()) << row.what;
    EXPECT_NE(job.problems.front().find(row.problem), std::string::npos)
        << row.what << ": expected \"" << row.problem << "\", got \"" << job.problems.front() << "\"";
  }
}

// Reals of any size read as whole numbers without undefined conversions:
// a fuzzed job gave a SourceWidth of -1.04e34 as a real32.
TEST(PclXlDecoder, HugeRealsReadAsClampedIntegers) {
  pclxl::Value v;
  // One value for each path: below the range, above it, not a number, a fraction cut towards zero,
  // and a number too large for one byte.
  v.items = {-1.04e34, 1.04e34, std::nan(""), -7.9, 300.0};
  EXPECT_EQ(v.integer(0), INT64_MIN);
  EXPECT_EQ(v.integer(1), INT64_MAX);
  EXPECT_EQ(v.integer(2), 0);
  EXPECT_EQ(v.integer(3), -7);
  // text() gives one character for each item, whatever its value; the last keeps the low eight
  // bits of 300, which is 44.
  EXPECT_EQ(v.text().size(), 5u);
  EXPECT_EQ(static_cast<uint8_t>(v.text()[4]), 300 & 0xFF);

  const Bytes fuzzed = kUel + "@PJLENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" +
                       B({0x43, 0xD5, 0x33, 0x3B, 0x00, 0xF8, 0x2D, 0x78, 0xC0, 0x00, 0xF8, 0x2D, 0x7C});
  // 9 bytes of UEL, 25 of PJL, 16 of stream header and 13 of stream. The tag D5 takes eight bytes,
  // so 33 3B 00 F8 is the first real, about -1.04e34, and the F8 in it is not an attribute tag.
  ASSERT_EQ(fuzzed.size(), 63u);
  const pclxl::Job job = pclxl::decode(fuzzed);
  EXPECT_FALSE(job.ok());
}

// A page with one gray 8-bit image of 3 x 2 pixels at (10, 20) with ROP
// 0x88, its rows given by `blocks` (ReadImage operations).
Bytes image_page(const Bytes& blocks) {
  // All rows supplied in `blocks` must fit the size declared here: 3 pixels of one byte, padded to
  // 4 bytes a row.
  Bytes b = B({0xC0, 0x00, 0xF8, 0x28, 0xC0, 0x02, 0xF8, 0x25, 0x43});             // Orientation, MediaSize, BeginPage
  b += B({0xC0, 0x01, 0xF8, 0x03, 0x6A});                                           // ColorSpace eGray, SetColorSpace
  b += B({0xC0, 0x88, 0xF8, 0x2C, 0x7B});                                           // ROP3 0x88, SetROP
  b += B({0xD0, 0x0A, 0x14, 0xF8, 0x4C, 0x6B});                                     // Point (10, 20), SetCursor
  b += B({0xC0, 0x00, 0xF8, 0x64, 0xC0, 0x02, 0xF8, 0x62,                           // ColorMapping direct, ColorDepth 8
          0xC1, 0x03, 0x00, 0xF8, 0x6C, 0xC1, 0x02, 0x00, 0xF8, 0x6B,               // SourceWidth 3, SourceHeight 2
          0xD1, 0x03, 0x00, 0x02, 0x00, 0xF8, 0x67, 0xB0});                          // DestinationSize, BeginImage
  return b + blocks + B({0xB2, 0x44});                                              // EndImage, EndPage
}

// ReadImage of `lines` rows from `line` with the compression and data.
Bytes read_image(int line, int lines, int mode, const Bytes& data) {
  // The first row and the row count are written with a zero high byte, and the data size uses the
  // one-byte form, so each must stay below 256. The cast is needed because a size_t may not narrow
  // to int inside braces.
  return B({0xC1, line, 0x00, 0xF8, 0x6D, 0xC1, lines, 0x00, 0xF8, 0x63, 0xC0, mode, 0xF8, 0x65, 0xB1, 0xFB,
            static_cast<int>(data.size())}) +
         data;
}

TEST(PclXlDecoder, DecompressesImagesWithTheirState) {
  // Row 0 uncompressed (3 bytes + 1 pad), row 1 as PackBits: a run of
  // three 9s and a copied pad byte.
  const Bytes blocks = read_image(0, 1, 0, B({1, 2, 3, 0})) + read_image(1, 1, 1, B({0xFE, 9, 0x00, 0}));
  // In the PackBits row 0xFE repeats the next byte 257 - 254 = 3 times and 0x00 copies one byte,
  // giving 9 9 9 0.
  pclxl::Job job = pclxl::decode(header() + session_start() + image_page(blocks) + session_end() + trailer());
  ASSERT_TRUE(job.ok()) << job.dump();
  // decode() keeps only the problems of the image check, so the images have to be read again here.
  const pclxl::ImageReading reading = pclxl::read_images(job.operations);
  ASSERT_TRUE(reading.problems.empty());
  ASSERT_EQ(reading.images.size(), 1u);
  const pclxl::Image& image = reading.images[0];
  EXPECT_EQ(image.x, 10);
  EXPECT_EQ(image.y, 20);
  EXPECT_EQ(image.rop, 0x88);
  // The pad byte that ends each stored row is not part of the pixels.
  EXPECT_EQ(image.rows, (std::vector<std::vector<uint8_t>>{{1, 2, 3}, {9, 9, 9}}));
  // Column 2 of row 0 holds gray 3, which is repeated in red, green and blue.
  EXPECT_EQ(image.rgb(2, 0), 0x030303u);

  // Delta row: row 0 sets two bytes, row 1 changes byte 1 (one byte at offset 1).
  const Bytes delta = read_image(0, 2, 3, B({3, 0, 0x20, 1, 2}) + B({2, 0, 0x01, 7}));
  // Each delta row starts with a two-byte length, 3 and then 2. The top three bits of a command
  // hold the byte count less one and the low five the offset: 0x20 replaces two bytes at offset 0,
  // and 0x01 one byte at offset 1. Row 1 starts as a copy of row 0, so its first byte stays 1.
  job = pclxl::decode(header() + session_start() + image_page(delta) + session_end() + trailer());
  ASSERT_TRUE(job.ok()) << job.dump();
  EXPECT_EQ(pclxl::read_images(job.operations).images[0].rows,
            (std::vector<std::vector<uint8_t>>{{1, 2, 0}, {1, 7, 0}}));
}

TEST(PclXlDecoder, ReportsImagesThatDoNotDecode) {
  struct Row {
    const char* what;
    Bytes blocks;
    const char* problem;
  } rows[] = {
      {"a row short", read_image(0, 2, 0, B({1, 2, 3, 0, 4})), "does not decode"},
      {"bytes left over", read_image(0, 2, 0, B({1, 2, 3, 0, 4, 5, 6, 0, 9})), "past its rows"},
      {"missing rows", read_image(0, 1, 0, B({1, 2, 3, 0})), "of its 2 rows"},
      {"block out of order", read_image(1, 1, 0, B({1, 2, 3, 0})), "starts at line 1"},
      {"unknown compression", read_image(0, 2, 2, B({1})), "compression 2"},
  };
  // Two uncompressed rows need 2 x 4 = 8 bytes: five leave the second row short, and nine leave
  // one byte over. The pages are otherwise well formed, so the image problem is the first one
  // reported.
  for (const Row& row : rows) {
    pclxl::Job job = pclxl::decode(header() + session_start() + image_page(row.blocks) + session_end() + trailer());
    ASSERT_FALSE(job.ok()) << row.what;
    EXPECT_NE(job.problems.front().find(row.problem), std::string::npos)
        << row.what << ": got \"" << job.problems.front() << "\"";
  }
}

// The "(" binding puts the high byte first: 02 58 is 600, while a little-endian reading would give
// 22530. The job also ends at its closing UEL, showing that neither trailer lines nor a final UEL
// are required.
TEST(PclXlDecoder, ReadsBigEndianBinding) {
  Bytes job = kUel + "@PJL ENTER LANGUAGE=PCLXL\n( HP-PCL XL;1;1;\n" +
              B({0xD1, 0x02, 0x58, 0x02, 0x58, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0x41, 0xC0, 0x00, 0xF8, 0x88, 0xC0, 0x00, 0xF8, 0x82, 0x48, 0x49, 0x42}) +
              kUel;
  pclxl::Job decoded = pclxl::decode(job);
  ASSERT_TRUE(decoded.ok()) << decoded.dump();
  EXPECT_EQ(decoded.operations[0].find(pclxl::attr::UnitsPerMeasure)->value.integer(0), 600);
}

}  // namespace
