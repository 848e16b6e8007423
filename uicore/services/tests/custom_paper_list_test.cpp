// The user's own papers: the paper file, the ids handed out, and where the
// file lives.
#include "custom_paper_list.h"
#include "model_fixture.h"
#include "model_query.h"
#include "user_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace uicore::testing {
namespace {

CustomPaperItem Paper(const char* name, short width, short length) {
  CustomPaperItem item{};
  std::strncpy(item.name, name, sizeof(item.name) - 1);
  item.width = width;
  item.length = length;
  item.word34 = 0x1234;  // the dialog's own words come back as written
  return item;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The host file of a path on C: whose parts were made in the given case.
std::filesystem::path HostOf(const std::u16string& windowsPath) {
  std::string path(windowsPath.begin() + 3, windowsPath.end());
  for (char& c : path) c = c == '\\' ? '/' : c;
  return std::filesystem::path(winplat_machine_folder()) / "drive_c" / path;
}

uint16_t Word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

class CustomPaperListTest : public ModelContextTest {
 protected:
  void SetUp() override {
    ModelContextTest::SetUp();
    list_.SetFolderForModel(&context_);
  }
  std::filesystem::path HostPath() { return HostOf(list_.GetPath()); }
  CCustomPaperList list_;
};

TEST_F(CustomPaperListTest, TheFileLivesInTheModelsUserFolder) {
  EXPECT_EQ(list_.GetPath(), u"C:\\Documents and Settings\\user\\Application Data\\K9PT Test\\UDPAPER.DAT");
  CCustomPaperList other;
  other.SetFolder(u"C:\\Elsewhere");
  EXPECT_EQ(other.GetPath(), u"C:\\Elsewhere\\UDPAPER.DAT") << "a backslash is put in";
  other.SetFolder(u"");
  EXPECT_EQ(other.GetPath(), u"");
  EXPECT_EQ(other.Load(), 0);
  EXPECT_EQ(other.Save(), 0) << "no path, no file";
}

TEST_F(CustomPaperListTest, SaveWritesTheHeaderAndRecordsAndLoadReadsThemBack) {
  ASSERT_FALSE(std::filesystem::exists(HostPath().parent_path())) << "the model's folder is made on the first save";
  WORD first = 0;
  WORD second = 0;
  ASSERT_EQ(list_.Add(Paper("Index card", 1270, 2032), &first), 1);
  ASSERT_EQ(list_.Add(Paper("Banner", 2100, 9000), &second), 1);
  EXPECT_EQ(first, 456);
  EXPECT_EQ(second, 457);
  ASSERT_EQ(list_.Save(), 1) << GetLastError();

  const std::vector<uint8_t> bytes = FileBytes(HostPath());
  ASSERT_EQ(bytes.size(), 32u + 2 * 46u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PDUV") << "the magic, in file order";
  EXPECT_EQ(Word(bytes, 4), 1) << "file version";
  EXPECT_EQ(Word(bytes, 6), 32) << "header size";
  EXPECT_EQ(Word(bytes, 8), 46) << "record size";
  EXPECT_EQ(Word(bytes, 10), 1) << "record version";
  EXPECT_EQ(Word(bytes, 12), 2) << "count";
  EXPECT_EQ(Word(bytes, 14), 458) << "next id";
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 32), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[32])), "Index card");
  EXPECT_EQ(Word(bytes, 32 + 32), 456) << "id";
  EXPECT_EQ(Word(bytes, 32 + 38), 1270) << "width";
  EXPECT_EQ(Word(bytes, 32 + 42), 2032) << "length";

  CCustomPaperList again;
  again.SetFolderForModel(&context_);
  ASSERT_EQ(again.Load(), 1);
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_STREQ(again.GetItem(1)->name, "Banner");
  EXPECT_EQ(again.GetItem(1)->word34, 0x1234);
  short width = 0;
  short length = 0;
  EXPECT_EQ(again.GetSize(457, &width, &length), 1);
  EXPECT_EQ(width, 2100);
  EXPECT_EQ(length, 9000);
  EXPECT_EQ(again.GetSize(999, &width, &length), 0);
  EXPECT_EQ(again.GetItem(2), nullptr);
  EXPECT_EQ(again.GetItem(-1), nullptr);
  EXPECT_EQ(again.FindByName(u"BANNER"), again.GetItem(1)) << "names compare without case";
  EXPECT_EQ(again.FindByName(u"Poster"), nullptr);
  EXPECT_EQ(again.ListIds(), (std::vector<WORD>{456, 457}));
  WORD third = 0;
  ASSERT_EQ(again.Add(Paper("Strip", 500, 3000), &third), 1);
  EXPECT_EQ(third, 458) << "the counter goes on from the file";
  EXPECT_EQ(again.Remove(0), 1);
  EXPECT_EQ(again.Remove(5), 0);
  EXPECT_EQ(again.ListIds(), (std::vector<WORD>{457, 458})) << "later items move up";
}

TEST_F(CustomPaperListTest, OlderAndDamagedFiles) {
  // A file of 16-byte header and 50-byte records: only 46 bytes of each
  // record are kept.
  auto header = [](uint16_t headerSize, uint16_t itemSize, uint16_t version, uint16_t itemVersion,
                   uint16_t count) {
    std::vector<uint8_t> b(headerSize, 0);
    std::memcpy(b.data(), "PDUV", 4);
    auto put = [&](size_t at, uint16_t v) {
      b[at] = static_cast<uint8_t>(v);
      b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put(4, version);
    put(6, headerSize);
    put(8, itemSize);
    put(10, itemVersion);
    put(12, count);
    put(14, 470);
    return b;
  };
  auto record = [](uint16_t itemSize, const char* name, uint16_t id) {
    std::vector<uint8_t> b(itemSize, 0xEE);
    std::memset(b.data(), 0, 32);
    std::strcpy(reinterpret_cast<char*>(b.data()), name);
    b[32] = static_cast<uint8_t>(id);
    b[33] = static_cast<uint8_t>(id >> 8);
    return b;
  };
  auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto patched = [](std::vector<uint8_t> b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
  };
  const std::vector<uint8_t> good = join(header(32, 46, 1, 1, 1), record(46, "A", 460));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int loaded;
    int count;
  } rows[] = {
      {"16-byte header, 50-byte records",
       join(join(header(16, 50, 1, 1, 2), record(50, "A", 460)), record(50, "B", 461)), 1, 2},
      {"record version 0: a valid header without papers", join(header(32, 46, 1, 0, 1), record(46, "A", 460)), 1, 0},
      {"file version 2", join(header(32, 46, 2, 1, 1), record(46, "A", 460)), 0, 0},
      {"record version 2", join(header(32, 46, 1, 2, 1), record(46, "A", 460)), 0, 0},
      {"another magic", patched(good, 0, 'X'), 0, 0},
      {"a header under 16 bytes", patched(good, 6, 15), 0, 0},
      {"a count the file does not hold", join(header(32, 46, 1, 1, 3), record(46, "A", 460)), 0, 0},
      {"records smaller than the kept 46 bytes", join(header(32, 40, 1, 1, 1), record(40, "A", 460)), 0, 0},
      {"a header size past the end", patched(good, 6, 200), 0, 0},
      {"a header that is cut", std::vector<uint8_t>{'P', 'D', 'U', 'V', 1, 0}, 0, 0},
      {"an unterminated name, a low id and a repeated id are left out",
       join(join(join(join(header(32, 46, 1, 1, 4), record(46, "A", 460)), record(46, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", 461)),
                 record(46, "C", 12)),
            record(46, "D", 460)),
       1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteBytes(HostPath(), row.bytes);
    CCustomPaperList list;
    list.SetFolderForModel(&context_);
    EXPECT_EQ(list.Load(), row.loaded);
    EXPECT_EQ(list.GetCount(), row.count);
  }
  // The first row again, to look at what was kept.
  WriteBytes(HostPath(), rows[0].bytes);
  CCustomPaperList list;
  list.SetFolderForModel(&context_);
  ASSERT_EQ(list.Load(), 1);
  EXPECT_STREQ(list.GetItem(1)->name, "B");
  EXPECT_EQ(list.GetItem(1)->paperId, 461);
  EXPECT_EQ(list.GetItem(1)->word44, 0xEEEE) << "bytes 44 and 45 of the record";
  WORD id = 0;
  ASSERT_EQ(list.Add(Paper("C", 100, 100), &id), 1);
  EXPECT_EQ(id, 470) << "the file's counter";
}

TEST_F(CustomPaperListTest, IdsCountUpThenTheLowestFreeIdIsReused) {
  CCustomPaperList list;
  std::vector<WORD> ids;
  for (int i = 0; i < 3; ++i) {
    WORD id = 0;
    ASSERT_EQ(list.Add(Paper("P", 1000, 1000), &id), 1);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<WORD>{456, 457, 458}));

  // A file whose counter reached the end: the lowest free id comes back.
  CustomPaperFile file;
  file.nextId = 0x7FFF;
  for (WORD id : {456, 458}) {
    CustomPaperItem item = Paper("P", 1000, 1000);
    item.paperId = static_cast<int16_t>(id);
    file.items.push_back(item);
  }
  WriteBytes(HostPath(), SerializeCustomPaperFile(file));
  list.SetFolderForModel(&context_);
  ASSERT_EQ(list.Load(), 1);
  EXPECT_EQ(list.NextId(), 457);
  EXPECT_EQ(list.NextId(), 457) << "the counter stays at its end";

  // A counter behind its own papers never hands out an id twice.
  file.nextId = 456;
  WriteBytes(HostPath(), SerializeCustomPaperFile(file));
  ASSERT_EQ(list.Load(), 1);
  EXPECT_EQ(list.NextId(), 457);
  EXPECT_EQ(list.NextId(), 459);

  // Every id up to 0x7FFE in use: none is left.
  file.nextId = 0x7FFF;
  file.items.clear();
  for (WORD id = 456; id < 0x7FFF; ++id) {
    CustomPaperItem item = Paper("P", 1000, 1000);
    item.paperId = static_cast<int16_t>(id);
    file.items.push_back(item);
  }
  WriteBytes(HostPath(), SerializeCustomPaperFile(file));
  ASSERT_EQ(list.Load(), 1);
  EXPECT_EQ(list.NextId(), 0);
  EXPECT_EQ(list.Add(Paper("One more", 1000, 1000)), 0);
}

TEST_F(CustomPaperListTest, AFailedSaveLeavesTheOldFile) {
  ASSERT_EQ(list_.Add(Paper("Kept", 1000, 2000)), 1);
  ASSERT_EQ(list_.Save(), 1);
  const std::vector<uint8_t> before = FileBytes(HostPath());
  // A reader holds the file open without sharing: it cannot be replaced.
  HANDLE reader = CreateFileW(list_.GetPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_EQ(list_.Add(Paper("Lost", 1000, 2000)), 1);
  SetLastError(0);
  EXPECT_EQ(list_.Save(), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(reader);
  const auto folder = std::filesystem::directory_iterator(HostPath().parent_path());
  EXPECT_EQ(std::distance(begin(folder), end(folder)), 1) << "no temporary file is left behind";
  EXPECT_EQ(FileBytes(HostPath()), before);
}

class UserFolderTest : public ModelContextTest {
 protected:
  std::string Description() const override {
    return std::string(kTestModel) + "item 15 MakerName\n  text=\"K9PT Systems\"\nend\n" +
           "item 14 PdlName\n  text=\"" + pdl_ + "\"\nend\n";
  }
  std::string pdl_ = "PCL XL";
};

TEST_F(UserFolderTest, MakerModelAndPdlAreTheFolderParts) {
  EXPECT_EQ(PerUserFolderOf(&context_),
            u"C:\\Documents and Settings\\user\\Application Data\\K9PT Systems\\K9PT Test\\PCL XL\\");
  WCHAR out[kMaxPathChars];
  ASSERT_EQ(GetPerUserFolder(nullptr, nullptr, out), 1);
  EXPECT_EQ(std::u16string(out), u"C:\\Documents and Settings\\user\\Application Data\\");
}

class ClimbingUserFolderTest : public UserFolderTest {
 protected:
  void SetUp() override {
    pdl_ = "..\\\\..\\\\WINDOWS";
    UserFolderTest::SetUp();
  }
};

TEST_F(ClimbingUserFolderTest, ANameThatClimbsOutGivesNoFolder) {
  WCHAR out[kMaxPathChars] = {u'x'};
  const ModelInfoBinding binding(&context_);
  EXPECT_EQ(GetPerUserFolder(binding.entry, binding.image, out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
  CCustomPaperList list;
  list.SetFolderForModel(&context_);
  EXPECT_EQ(list.GetPath(), u"") << "no paper file outside the user's folder";
}

TEST_F(UserFolderTest, FoldersAreMadeOnlyBelowTheUserDataFolder) {
  const std::u16string base = u"C:\\Documents and Settings\\user\\Application Data\\";
  const struct {
    std::u16string path;
    int result;
    DWORD error;
  } rows[] = {
      {base + u"Maker\\Model\\PDL\\", 1, 0},
      {base + u"Maker\\Model\\PDL", 1, 0},  // exists now
      {base + u"maker\\Other", 1, 0},       // parts match without case
      {base + u"Maker\\..\\..\\Elsewhere", 0, ERROR_INVALID_NAME},
      {base + u"Maker\\.\\Here", 0, ERROR_INVALID_NAME},
      {base + u"Maker\\\\Twice", 0, ERROR_INVALID_NAME},
      {base + u"Maker/Slash", 0, ERROR_INVALID_NAME},
      {u"C:\\WINDOWS\\Evil", 0, ERROR_ACCESS_DENIED},
      {u"C:\\Documents and Settings\\user\\Application", 0, ERROR_ACCESS_DENIED},
      {base, 0, ERROR_ACCESS_DENIED},
      {base + std::u16string(260, u'a'), 0, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.path.begin(), row.path.end()));
    SetLastError(kSentinel);
    EXPECT_EQ(CreateDirectoryRecursive(row.path.c_str()), row.result);
    if (row.result == 0) {
      EXPECT_EQ(GetLastError(), row.error);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(HostOf(base + u"Maker\\Model\\PDL")));
  EXPECT_FALSE(std::filesystem::exists(HostOf(u"C:\\WINDOWS\\Evil")));
  EXPECT_FALSE(std::filesystem::exists(HostOf(base + u"Elsewhere")));

  // A file where a folder should be.
  WriteBytes(HostOf(base + u"Plain"), {1});
  EXPECT_EQ(CreateDirectoryRecursive((base + u"Plain").c_str()), 0);
  EXPECT_EQ(CreateDirectoryRecursive((base + u"Plain\\Below").c_str()), 0);
}

}  // namespace
}  // namespace uicore::testing
