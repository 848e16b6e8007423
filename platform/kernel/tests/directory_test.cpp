// CreateDirectory, RemoveDirectory and the current directory.
#include "file_helpers.h"
#include "kernel/machine.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::ScopedHandle;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

class DirectoryTest : public winplat::testing::CurrentDirectoryTest {};

TEST_F(DirectoryTest, CreateDirectoryCases) {
  write_host(host("TEMP/file.txt"), "x");
  struct Row {
    const char16_t* path;
    DWORD error;  // 0: created
  } rows[] = {
      {u"C:\\TEMP\\New", 0},
      {u"c:\\temp\\NEW", ERROR_ALREADY_EXISTS},
      {u"C:\\TEMP\\file.txt", ERROR_ALREADY_EXISTS},  // a file of that name counts too
      {u"C:\\TEMP\\a\\b", ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\file.txt\\sub", ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\Trailing\\", 0},
      {u"C:\\", ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\bad?name", ERROR_INVALID_NAME},
      {u"E:\\folder", ERROR_PATH_NOT_FOUND},
  };
  // Row order matters: the first row makes New, and the second asks for it as c:\temp\NEW and must
  // find it in spite of the letter case.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    BOOL ok = CreateDirectoryW(row.path, nullptr);
    SCOPED_TRACE(utf8(row.path));
    EXPECT_EQ(ok, row.error == 0 ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  EXPECT_TRUE(fs::is_directory(host("TEMP/New")));
  EXPECT_TRUE(fs::is_directory(host("TEMP/Trailing")));
  // The failed C:\TEMP\a\b must not have made its missing parent on the way.
  EXPECT_FALSE(fs::exists(host("TEMP/a")));
}

TEST_F(DirectoryTest, RemoveDirectoryCases) {
  write_host(host("TEMP/full/file.txt"), "x");
  fs::create_directories(host("TEMP/empty"));
  fs::create_directories(host("TEMP/current"));
  // Without this the CURRENT row would name an ordinary empty folder and the removal would
  // succeed.
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\TEMP\\current"));
  struct Row {
    const char16_t* path;
    DWORD error;  // 0: removed
  } rows[] = {
      {u"C:\\TEMP\\full", ERROR_DIR_NOT_EMPTY},
      {u"C:\\TEMP\\full\\file.txt", ERROR_DIRECTORY},
      {u"C:\\TEMP\\missing", ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\missing\\sub", ERROR_PATH_NOT_FOUND},
      {u"C:\\temp\\CURRENT", ERROR_SHARING_VIOLATION},  // Windows holds it open
      {u"C:\\TEMP\\Empty", 0},
  };
  // A missing last component gives ERROR_FILE_NOT_FOUND, a missing parent ERROR_PATH_NOT_FOUND.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    BOOL ok = RemoveDirectoryW(row.path);
    SCOPED_TRACE(utf8(row.path));
    EXPECT_EQ(ok, row.error == 0 ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  EXPECT_TRUE(fs::exists(host("TEMP/full/file.txt")));
  EXPECT_FALSE(fs::exists(host("TEMP/empty")));
  EXPECT_TRUE(fs::exists(host("TEMP/current")));
}

TEST_F(DirectoryTest, CurrentDirectoryMovesRelativeNames) {
  fs::create_directories(host("WINDOWS/Temp"));
  write_host(host("TEMP/file.txt"), "x");
  SetLastError(kSentinelError);
  ASSERT_TRUE(SetCurrentDirectoryW(u"c:\\windows\\TEMP\\"));
  WCHAR buffer[MAX_PATH];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // Letter case as given, no trailing backslash.
  const std::u16string expected = u"C:\\windows\\TEMP";
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), expected.size());
  EXPECT_EQ(std::u16string(buffer), expected);
  // Too small: the size needed with the terminator, buffer untouched.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // The name has 15 characters, so a buffer of 15 lacks room for the terminator and the answer is
  // 16.
  EXPECT_EQ(GetCurrentDirectoryW(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);
  EXPECT_EQ(buffer[0], u'#');

  ScopedHandle h(CreateFileW(u"relative.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  EXPECT_TRUE(h.valid());
  EXPECT_TRUE(fs::exists(host("WINDOWS/Temp/relative.txt")));
  // Two levels up from C:\windows\TEMP is C:\, so this reaches the file in C:\TEMP.
  EXPECT_EQ(GetFileAttributesW(u"..\\..\\TEMP\\file.txt"), FILE_ATTRIBUTE_ARCHIVE);

  struct Row {
    const char16_t* path;
    DWORD error;
  } rows[] = {
      {u"C:\\TEMP\\file.txt", ERROR_DIRECTORY},
      {u"C:\\TEMP\\missing", ERROR_FILE_NOT_FOUND},
      {u"C:\\missing\\sub", ERROR_PATH_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_FALSE(SetCurrentDirectoryW(row.path));
    EXPECT_EQ(GetLastError(), row.error) << utf8(row.path);
  }
  // The refused changes must not have moved the current directory.
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), expected.size());
  EXPECT_EQ(std::u16string(buffer), expected);
}

}  // namespace
