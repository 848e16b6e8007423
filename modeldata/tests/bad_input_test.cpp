// Model data that lies: short files, items and counts that reach past the
// end, a directory outside the file, texts without an end. Each gets 13
// (or the contract's answer), never a read outside the image: the images
// are held in blocks of exactly TotalSize bytes, so the address sanitizer
// stops any over-read.
#include "info_sweep.h"
#include "k9ptsp_fixture.h"

namespace modeldata::testing {
namespace {

class BadInputTest : public K9ptspTest {
 protected:
  // The first TotalSize bytes of an image, as a loader would accept them.
  static ModelImage Truncated(const ModelImage& image, size_t size) {
    std::vector<uint8_t> bytes(image.get() == nullptr ? 0 : size);
    std::memcpy(bytes.data(), image.get(), size);
    ModelImage cut(std::move(bytes));
    cut.PutU32(header::kTotalSize, static_cast<uint32_t>(size));
    return cut;
  }

  DWORD SizeOf(const ModelImage& image, WORD id, WORD index, DWORD kind) const {
    DWORD size = 0;
    return info()(image.get(), id, index, kind, nullptr, &size, nullptr);
  }

  void ExpectOnlyContractResults(const ModelImage& image, const char* what) const {
    int bad = 0;
    SweepQueries(info(), image.get(), 5, [&](WORD id, WORD index, DWORD kind, DWORD result) {
      if (!IsContractResult(result) && bad++ < 5) {
        ADD_FAILURE() << what << ": id " << id << " index " << index << " kind " << kind << " gave " << result;
      }
    });
  }

  ModelImage colour_ = ModelImage::Sample("K9PT75C.DAT");
};

TEST_F(BadInputTest, TruncatedImagesAnswerWithinTheContract) {
  const size_t full = colour_.size();
  for (size_t size : {size_t{24}, size_t{100}, size_t{24 + 4 * 96}, full / 3, full / 2, full - 1, full - 4}) {
    const ModelImage cut = Truncated(colour_, size);
    ExpectOnlyContractResults(cut, ("truncated to " + std::to_string(size)).c_str());
  }
}

TEST_F(BadInputTest, AnItemCutByTheEndOfTheFileIsBadData) {
  // The constraint pairs are the last item of the sample; cut into their
  // records.
  const uint32_t pairs = colour_.ItemOffset(kConstraintPairs);
  ASSERT_NE(pairs, 0u);
  const ModelImage cut = Truncated(colour_, pairs + 12);
  EXPECT_EQ(SizeOf(cut, kConstraintPairs, 0, 1), ERROR_INVALID_DATA);
  EXPECT_EQ(SizeOf(cut, kPaperSizes, 0, 3), ERROR_SUCCESS) << "items before the cut still answer";
}

TEST_F(BadInputTest, CountsThatCannotFitAreBadData) {
  const uint32_t papers = colour_.ItemOffset(kPaperSizes);
  struct Row {
    const char* what;
    uint32_t offset;
    uint32_t value;
    WORD id;
    DWORD kind;
  } rows[] = {
      {"paper count", papers, 0x7FFFFFFF, kPaperSizes, 3},
      {"paper count, size record", papers, 0x7FFFFFFF, kPaperSizes, 4},
      {"list 1 of the first paper", papers + 20 + 88, 0x40000000, kPaperSizes, 3},
      {"list 1 of the first paper, by index", papers + 20 + 88, 0xFFFFFFFF, kPaperSizes, 4},
      {"source count", colour_.ItemOffset(kPaperSources), 1000000, kPaperSources, 1},
      {"nested source count", colour_.ItemOffset(kSourceGroups) + 4 + 44, 0xFFFF, kSourceGroups, 2},
      {"finisher sub-record count", colour_.ItemOffset(kFinishers) + 4 + 96, 0x10000000, kFinishers, 1},
      {"job-header line length", colour_.ItemOffset(kPjlItems) + 12 + 20 + 4, 0xFFFFFFF0, kPjlItems, 4},
      {"text area length", colour_.ItemOffset(kModelName), 0xFFFFFFFF, kModelName, 0},
  };
  for (const Row& row : rows) {
    ModelImage image = colour_;
    image.PutU32(row.offset, row.value);
    EXPECT_EQ(SizeOf(image, row.id, row.id == kPaperSizes && row.kind == 4 ? 9 : 0, row.kind), ERROR_INVALID_DATA)
        << row.what;
  }
}

TEST_F(BadInputTest, ADirectoryOutsideTheFileIsBadData) {
  // The first entry straddles the end of the file, the others lie past it.
  ModelImage image = colour_;
  image.PutU32(header::kDirectoryOffset, static_cast<uint32_t>(image.size() - 2));
  image.PutU32(header::kDirectoryEnd, 0xFFFFFFFF);
  EXPECT_EQ(SizeOf(image, kPaperSizes, 0, 3), ERROR_INVALID_DATA);
  EXPECT_EQ(SizeOf(image, kModelLibraryName, 0, 0), ERROR_INVALID_DATA);
  EXPECT_EQ(std::string(ModuleNameFromDirectory(image.get(), 0)), "") << "the loader-side reader too";
  image.PutU32(header::kTotalSize, 20);
  EXPECT_EQ(SizeOf(image, kPaperSizes, 0, 3), ERROR_INVALID_DATA) << "a TotalSize without room for the header";
}

TEST_F(BadInputTest, ATextRunningIntoTheEndIsBadData) {
  // The module name text is the last thing in this image; cut its NUL off.
  const ModelImage image = ModelImage::Compile(Model("0x012F", "item 1 ModelLibraryName\n  text=\"K9PTSP.DLL\"\nend\n"));
  const uint32_t text = image.ItemOffset(kModelLibraryName);
  const ModelImage cut = Truncated(image, text + 10);
  EXPECT_EQ(SizeOf(cut, kModelLibraryName, 0, 0), ERROR_INVALID_DATA);
  EXPECT_EQ(std::string(ModuleNameFromDirectory(cut.get(), 0)), "");
  EXPECT_EQ(std::string(ModuleNameFromDirectory(image.get(), 0)), "K9PTSP.DLL");
}

TEST_F(BadInputTest, NamesWithoutANulAreCutToTheirField) {
  // A 16-byte module name with no NUL comes back as 15 characters and a NUL.
  ModelImage image = ModelImage::Compile(Model("0x012F", "item 7 ModuleList\n  module id=1 kind=1 name=\"X\"\nend\n"));
  const uint32_t name = image.ItemOffset(kModuleList) + 4 + 8;
  std::memset(image.bytes().data() + name, 'A', 16);
  const InfoAnswer a = Ask(image, kModuleList, 0, 1);
  ASSERT_EQ(a.result, ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.bytes.data() + 8)), std::string(15, 'A'));
}

TEST_F(BadInputTest, SampleModelsAnswerEveryQueryWithinTheContract) {
  ExpectOnlyContractResults(colour_, "K9PT75C");
  ExpectOnlyContractResults(ModelImage::Sample("K9PT20M.DAT"), "K9PT20M");
}

}  // namespace
}  // namespace modeldata::testing
