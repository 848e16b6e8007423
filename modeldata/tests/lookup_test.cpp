// The framing of the model data and the calling contract of
// mdGetMyPrinterInfo: the header checks, the directory, the two-call size
// protocol and every result code.
#include "k9ptsp_fixture.h"

#include <modeldata/model_records.h>

namespace modeldata::testing {
namespace {

constexpr DWORD kSentinel = 0xDEADBEEF;

class LookupTest : public K9ptspTest {
 protected:
  ModelImage colour_ = ModelImage::Sample("K9PT75C.DAT");
};

TEST_F(LookupTest, SizeQueryThenExactBufferThenOneByteLess) {
  // 14 papers of 4 bytes each (IdAndNameId).
  DWORD size = kSentinel;
  DWORD count = kSentinel;
  ASSERT_EQ(info()(colour_.get(), kPaperSizes, 0, 3, nullptr, &size, &count), ERROR_SUCCESS);
  EXPECT_EQ(size, 56u);
  EXPECT_EQ(count, 0u);

  std::vector<uint8_t> buffer(56, 0xCD);
  count = kSentinel;
  ASSERT_EQ(info()(colour_.get(), kPaperSizes, 0, 3, buffer.data(), &size, &count), ERROR_SUCCESS);
  EXPECT_EQ(count, 14u);
  EXPECT_EQ(size, 56u) << "a successful call leaves *pcb as it was";
  EXPECT_EQ(load_u16(buffer.data()), 1);          // Letter
  EXPECT_EQ(load_u16(buffer.data() + 2), 2001);  // its name string

  size = 55;
  count = kSentinel;
  EXPECT_EQ(info()(colour_.get(), kPaperSizes, 0, 3, buffer.data(), &size, &count),
            ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, 56u) << "the needed size comes back with 122";
  EXPECT_EQ(count, 0u);
}

TEST_F(LookupTest, IndexSelectsOneRecordAndAMissingIndexIsNotFoundOnlyWithABuffer) {
  IdAndNameId record{};
  DWORD size = sizeof(record);
  DWORD count = kSentinel;
  ASSERT_EQ(info()(colour_.get(), kPaperSizes, 9, 3, &record, &size, &count), ERROR_SUCCESS);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(record.id, 9);
  EXPECT_EQ(record.nameId, 2009);

  // The size query does not look for the record.
  size = kSentinel;
  EXPECT_EQ(info()(colour_.get(), kPaperSizes, 99, 3, nullptr, &size, &count), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  size = sizeof(record);
  count = kSentinel;
  EXPECT_EQ(info()(colour_.get(), kPaperSizes, 99, 3, &record, &size, &count), ERROR_NOT_FOUND);
  EXPECT_EQ(count, 0u);
}

TEST_F(LookupTest, ResultCodesOfTheContract) {
  const ModelData* none = nullptr;
  struct Row {
    const char* what;
    const ModelData* image;
    WORD id;
    DWORD kind;
    DWORD expected;
  } rows[] = {
      {"null image, walked item", none, kPaperSizes, 3, ERROR_INVALID_DATA},
      {"null image, fixed item", none, kMaxCopies, 1, ERROR_INVALID_DATA},
      {"null image, id 8 is never an item", none, 8, 1, ERROR_NOT_SUPPORTED},
      {"null image, id 0", none, 0, 1, ERROR_NOT_SUPPORTED},
      {"null image, id 97", none, 97, 1, ERROR_NOT_SUPPORTED},
      {"null image, negative id", none, 0xFFFF, 1, ERROR_NOT_SUPPORTED},
      {"null image, kind a fixed item lacks", none, kFitToPaperSupport, 2, ERROR_NOT_SUPPORTED},
      {"null image, kind newer than 0x0101", none, kPclXlVersion, 1, ERROR_NOT_SUPPORTED},
      {"null image, item 46 kind 3", none, kOption46, 3, ERROR_NOT_SUPPORTED},
      {"id 9 is never an item", colour_.get(), 9, 1, ERROR_NOT_SUPPORTED},
      {"absent item", colour_.get(), kPunchUnits, 1, ERROR_NOT_SUPPORTED},
      {"unknown kind", colour_.get(), kPaperSizes, 11, ERROR_NOT_SUPPORTED},
      {"unknown duplex kind answers nothing", colour_.get(), kDuplexUnit, 9, ERROR_SUCCESS},
  };
  for (const Row& row : rows) {
    DWORD size = 0;
    DWORD count = kSentinel;
    EXPECT_EQ(info()(row.image, row.id, 0, row.kind, nullptr, &size, &count), row.expected) << row.what;
  }
}

TEST_F(LookupTest, MissingSizePointerIsRefusedBeforeTheImage) {
  DWORD count = kSentinel;
  EXPECT_EQ(info()(nullptr, kPaperSizes, 0, 3, nullptr, nullptr, &count), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(info()(colour_.get(), kPaperSizes, 0, 3, nullptr, nullptr, &count), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(count, kSentinel);
}

TEST_F(LookupTest, HeaderChecks) {
  struct Row {
    const char* what;
    size_t offset;
    uint32_t value;
    DWORD expected;
  } rows[] = {
      {"signature in natural byte order", header::kSignature, 0x4C515350, ERROR_INVALID_DATA},
      {"format 0x0130", header::kFormatVersion, 0x01300000, ERROR_INVALID_DATA},
      {"format 0x0100", header::kFormatVersion, 0x01000000, ERROR_INVALID_DATA},
      {"format 0x012F, low word ignored", header::kFormatVersion, 0x012FFFFF, ERROR_SUCCESS},
      {"directory ends before the paper entry", header::kDirectoryEnd, 24 + 4 * 19, ERROR_NOT_SUPPORTED},
      {"directory ends right after it", header::kDirectoryEnd, 24 + 4 * 20, ERROR_SUCCESS},
  };
  for (const Row& row : rows) {
    ModelImage image = colour_;
    image.PutU32(row.offset, row.value);
    DWORD size = 0;
    EXPECT_EQ(info()(image.get(), kPaperSizes, 0, 3, nullptr, &size, nullptr), row.expected) << row.what;
  }
}

TEST_F(LookupTest, DirectoryEntries) {
  const uint32_t entry20 = colour_.U32(header::kDirectoryOffset) + 4 * (kPaperSizes - 1);
  struct Row {
    const char* what;
    uint32_t value;
    DWORD expected;
  } rows[] = {
      {"entry 0 is an absent item", 0, ERROR_NOT_SUPPORTED},
      {"entry at TotalSize", static_cast<uint32_t>(colour_.size()), ERROR_INVALID_DATA},
      {"entry far past the end", 0xFFFFFFF0u, ERROR_INVALID_DATA},
  };
  for (const Row& row : rows) {
    ModelImage image = colour_;
    image.PutU32(entry20, row.value);
    DWORD size = 0;
    EXPECT_EQ(info()(image.get(), kPaperSizes, 0, 3, nullptr, &size, nullptr), row.expected) << row.what;
  }
}

TEST_F(LookupTest, OldestAndNewestFormatsAreRead) {
  for (const char* format : {"0x0101", "0x012F"}) {
    const ModelImage image = ModelImage::Compile(std::string("format ") + format +
                                                 "\nitem 11 ModelName\n  text=\"M\"\nend\n");
    const InfoAnswer a = Ask(image, kModelName, 0, 0);
    EXPECT_EQ(a.result, ERROR_SUCCESS) << format;
    EXPECT_EQ(a.bytes, (std::vector<uint8_t>{'M', 0})) << format;
  }
}

TEST_F(LookupTest, StringsReportTheirLengthPlusOneAlways) {
  // "K9PT 75C" and its NUL.
  char text[9];
  DWORD size = 8;
  DWORD count = kSentinel;
  EXPECT_EQ(info()(colour_.get(), kModelName, 0, 0, text, &size, &count), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(count, 0u);
  size = 9;
  EXPECT_EQ(info()(colour_.get(), kModelName, 0, 0, text, &size, &count), ERROR_SUCCESS);
  EXPECT_STREQ(text, "K9PT 75C");
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(count, 1u);
}

}  // namespace
}  // namespace modeldata::testing
