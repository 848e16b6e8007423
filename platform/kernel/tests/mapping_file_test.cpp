// Mappings of files: read-only views of a whole file, writes through a
// view reaching the file, growing a file, and the errors of the create.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using winplat::testing::MachineTest;

namespace {

// Checks mappings backed by real files, from create through view to the bytes left on disk. Tests
// write a file through its host path, open the same file through its Windows path, map it, and
// read it back through the host once the view and handles are closed. Failure checks first set the
// last error to this sentinel, so a code left by an earlier call cannot pass for the expected one.
constexpr DWORD kSentinel = 0xDEADBEEF;

class FileMappingTest : public MachineTest {
 protected:
  fs::path host(const char* name) { return machine().drive_c() / "TEMP" / name; }
  void write(const char* name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test opens the file.
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  std::string read(const char* name) {
    std::ifstream in(host(name), std::ios::binary);
    // Stream buffer iterators take the bytes raw, including whitespace and NULs, which the grown
    // file relies on.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  HANDLE open(const char16_t* path, DWORD access) {
    // Sharing both read and write lets a test hold several handles to one file, as with data.bin
    // below. OPEN_EXISTING makes a missing file an error instead of creating an empty one.
    return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }
};

// The way the driver reads its model data: map, close the handles at
// once, keep only the view.
TEST_F(FileMappingTest, ReadOnlyViewOutlivesTheFileAndMappingHandles) {
  write("model.dat", "LQSP and the rest of the data");
  HANDLE file = open(u"C:\\TEMP\\MODEL.DAT", GENERIC_READ);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A size of 0 takes the length of the file.
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr) << GetLastError();
  EXPECT_TRUE(CloseHandle(file));
  auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  EXPECT_TRUE(CloseHandle(mapping));
  ASSERT_NE(view, nullptr);
  // The length is given because the file holds 29 bytes and no terminator.
  EXPECT_EQ(std::string(view, 29), "LQSP and the rest of the data");
  EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(FileMappingTest, WritesThroughAViewReachTheFile) {
  write("font.ttf", std::string(100, 'a'));
  HANDLE file = open(u"C:\\TEMP\\font.ttf", GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr) << GetLastError();
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  view[10] = 'Z';
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  CloseHandle(file);
  // The file keeps its length: 10 bytes before the change, the 'Z' at offset 10, and 89 after it
  // make 100.
  EXPECT_EQ(read("font.ttf"), std::string(10, 'a') + "Z" + std::string(89, 'a'));
}

TEST_F(FileMappingTest, WritableMappingGrowsTheFile) {
  write("grow.bin", "abc");
  HANDLE file = open(u"C:\\TEMP\\grow.bin", GENERIC_READ | GENERIC_WRITE);
  // Asking for 4096 bytes over a 3-byte file extends the file at create time; no view is ever
  // mapped here.
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
  ASSERT_NE(mapping, nullptr) << GetLastError();
  CloseHandle(mapping);
  CloseHandle(file);
  EXPECT_EQ(fs::file_size(host("grow.bin")), 4096u);
  // The explicit 4 keeps the NUL in the expected string, so the first added byte is checked to be
  // zero.
  EXPECT_EQ(read("grow.bin").substr(0, 4), std::string("abc\0", 4));
}

TEST_F(FileMappingTest, CreateRefusesWhatTheFileDoesNotAllow) {
  write("empty.bin", "");
  write("data.bin", "0123456789");
  HANDLE empty = open(u"C:\\TEMP\\empty.bin", GENERIC_READ);
  HANDLE readOnly = open(u"C:\\TEMP\\data.bin", GENERIC_READ);
  HANDLE writeOnly = CreateFileW(u"C:\\TEMP\\data.bin", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
  ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
  // data.bin is 10 bytes long, so a size of 11 is the smallest that overruns it. A write-only
  // handle fails even for PAGE_READONLY, because a mapping needs read access to the file.
  struct Row {
    const char* what;
    HANDLE file;
    DWORD protect;
    DWORD size;
    const char16_t* name;
    DWORD error;
  } rows[] = {
      {"an empty file, size 0", empty, PAGE_READONLY, 0, nullptr, ERROR_FILE_INVALID},
      {"read-write of a read-only handle", readOnly, PAGE_READWRITE, 0, nullptr, ERROR_ACCESS_DENIED},
      {"any mapping of a write-only handle", writeOnly, PAGE_READONLY, 0, nullptr, ERROR_ACCESS_DENIED},
      {"read-only beyond the end of the file", readOnly, PAGE_READONLY, 11, nullptr, ERROR_NOT_ENOUGH_MEMORY},
      {"a named mapping of a file", readOnly, PAGE_READONLY, 0, u"FILEMAP", ERROR_NOT_SUPPORTED},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(CreateFileMappingW(row.file, nullptr, row.protect, 0, row.size, row.name), nullptr) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  // Copy-on-write of a read-only handle is allowed and leaves the file alone.
  HANDLE copy = CreateFileMappingW(readOnly, nullptr, PAGE_WRITECOPY, 0, 0, nullptr);
  ASSERT_NE(copy, nullptr) << GetLastError();
  auto* view = static_cast<char*>(MapViewOfFile(copy, FILE_MAP_COPY, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // The write lands in a private copy of the page, so it works although the file handle has no
  // write access.
  view[0] = 'X';
  UnmapViewOfFile(view);
  CloseHandle(copy);
  EXPECT_EQ(read("data.bin"), "0123456789");
  CloseHandle(writeOnly);
  CloseHandle(readOnly);
  CloseHandle(empty);
}

TEST_F(FileMappingTest, AnsiNamesReachTheSameMapping) {
  // Created through the ANSI call and opened through the wide one, so both must arrive at the same
  // name. The name one digit off shows that the open really compares it.
  HANDLE made = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, "TRVAJOB0042");
  ASSERT_NE(made, nullptr);
  HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, u"TRVAJOB0042");
  EXPECT_NE(opened, nullptr);
  SetLastError(kSentinel);
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "TRVAJOB0043"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  CloseHandle(opened);
  CloseHandle(made);
}

}  // namespace
