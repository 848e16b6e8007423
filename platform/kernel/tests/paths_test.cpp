// GetFullPathName, GetTempPath, GetTempFileName, the system folders and
// SearchPath: strings, size protocol and errors as on Windows.
#include "file_helpers.h"
#include "kernel/machine.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

class PathsTest : public winplat::testing::CurrentDirectoryTest {};

class VistaPathsTest : public PathsTest {
 protected:
  // Version 6.0 is what turns the expected folders from C:\WINDOWS and C:\Documents and Settings
  // into C:\Windows and C:\Users; the tests based on PathsTest directly expect the version 5
  // names.
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 6;
    options.minorVersion = 0;
    options.buildNumber = 6002;
  }
};

TEST_F(PathsTest, FullPathNames) {
  // The rows with relative names, and the one with a bare "C:", are resolved against this folder,
  // so their expected results hold only while it is current.
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\TEMP"));
  // The work is done on the text alone, so the folders named need not exist. "c:/a/./b/" shows
  // several steps at once: drive letter raised, slashes turned, "." dropped and the closing
  // separator kept, which leaves no file part. "C:" stands for the current folder of the drive, so
  // TEMP counts as its file part.
  struct Row {
    const char16_t* in;
    const char16_t* out;
    const char16_t* filePart;  // nullptr: no file part
  } rows[] = {
      {u"file.txt", u"C:\\TEMP\\file.txt", u"file.txt"},
      {u"..\\x\\Y.txt", u"C:\\x\\Y.txt", u"Y.txt"},
      {u"c:/a/./b/", u"C:\\a\\b\\", nullptr},
      {u"\\root.txt", u"C:\\root.txt", u"root.txt"},
      {u"C:", u"C:\\TEMP", u"TEMP"},
      {u"C:\\", u"C:\\", nullptr},
      {u"missing\\is\\fine", u"C:\\TEMP\\missing\\is\\fine", u"fine"},
  };
  for (const Row& row : rows) {
    WCHAR buffer[MAX_PATH];
    // Starts as a non-null dummy, so a null file part in the result must have been written by the
    // call and cannot be left over.
    LPWSTR part = reinterpret_cast<LPWSTR>(1);
    SetLastError(kSentinelError);
    DWORD length = GetFullPathNameW(row.in, MAX_PATH, buffer, &part);
    SCOPED_TRACE(utf8(row.in));
    EXPECT_EQ(std::u16string(buffer), row.out);
    EXPECT_EQ(length, std::char_traits<char16_t>::length(row.out));
    if (row.filePart == nullptr) {
      EXPECT_EQ(part, nullptr);
    } else {
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(std::u16string(part), row.filePart);
    }
    EXPECT_EQ(GetLastError(), kSentinelError);
  }
  WCHAR small[8];
  std::fill(std::begin(small), std::end(small), u'#');
  EXPECT_EQ(GetFullPathNameW(u"file.txt", 8, small, nullptr), 17u);  // "C:\TEMP\file.txt" + terminator
  // When the buffer is too small the call reports the size needed, 16 characters plus the
  // terminator, and must not leave a part of the path behind.
  EXPECT_EQ(small[0], u'#');
  SetLastError(kSentinelError);
  EXPECT_EQ(GetFullPathNameW(u"", MAX_PATH, small, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

// Success returns the length without the terminator, 10 for C:\WINDOWS, while a buffer that is too
// small returns the size with it, 11. Callers tell the two apart by comparing the result with the
// size they passed.
TEST_F(PathsTest, FoldersOfAVersion5Machine) {
  WCHAR buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryW(buffer, MAX_PATH), 10u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectoryW(buffer, MAX_PATH), 19u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS\\system32");
  const std::u16string temp = u"C:\\Documents and Settings\\user\\Local Settings\\Temp\\";
  EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), temp.size());
  EXPECT_EQ(std::u16string(buffer), temp);
  EXPECT_EQ(GetFileAttributesW(buffer), FILE_ATTRIBUTE_DIRECTORY);

  // Too small: the size with the terminator, nothing written.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(GetWindowsDirectoryW(buffer, 10), 11u);
  // The size given equals the length of the text, one short of what the terminator needs. This is
  // the largest size that must still fail.
  EXPECT_EQ(GetTempPathW(static_cast<DWORD>(temp.size()), buffer), temp.size() + 1);
  EXPECT_EQ(buffer[0], u'#');
}

TEST_F(VistaPathsTest, FoldersOfAVersion6Machine) {
  WCHAR buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryW(buffer, MAX_PATH), 10u);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Windows");
  GetTempPathW(MAX_PATH, buffer);
  EXPECT_EQ(std::u16string(buffer), u"C:\\Users\\user\\AppData\\Local\\Temp\\");
  EXPECT_EQ(GetFileAttributesW(buffer), FILE_ATTRIBUTE_DIRECTORY);
  // The Windows folder is found whatever case names it.
  EXPECT_EQ(GetFileAttributesW(u"C:\\Windows\\System32\\spool\\DRIVERS"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(PathsTest, TempFileNamesAreUniqueFilesMadeOnTheSpot) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 20; ++i) {
    WCHAR name[MAX_PATH] = {};
    SetLastError(kSentinelError);
    // Number 0 asks the call to pick a number itself and create the file. The folder is passed in
    // turn with and without a closing backslash, and both must give the same form of path.
    UINT number = GetTempFileNameW(i % 2 ? u"C:\\TEMP\\" : u"C:\\TEMP", u"TRVX", 0, name);
    ASSERT_NE(number, 0u) << GetLastError();
    std::u16string path(name);
    EXPECT_TRUE(seen.insert(path).second) << "name handed out twice: " << utf8(name);
    // The prefix is cut to three characters, the number is the hex part.
    char expected[32];
    std::snprintf(expected, sizeof expected, "C:\\TEMP\\TRV%X.tmp", number);
    EXPECT_EQ(utf8(name), expected);
    // The file exists, empty, and is closed (no share mode left held).
    EXPECT_EQ(GetFileAttributesW(name), FILE_ATTRIBUTE_ARCHIVE);
    // Share mode 0 asks for sole use of the file, so this open would fail if GetTempFileNameW
    // still held a handle to it.
    HANDLE h = CreateFileW(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
}

TEST_F(PathsTest, TempFileNameWithANumberOrAMissingFolder) {
  WCHAR name[MAX_PATH];
  SetLastError(kSentinelError);
  // A number other than 0 is used as it stands and written in hexadecimal, 0x1A giving TRV1A.tmp.
  // The ERROR_FILE_NOT_FOUND checked below is set by GetFileAttributesW, which finds no such file.
  EXPECT_EQ(GetTempFileNameW(u"C:\\TEMP", u"TRV", 0x1A, name), 0x1Au);
  EXPECT_EQ(std::u16string(name), u"C:\\TEMP\\TRV1A.tmp");
  EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "a given number makes no file";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  std::fill(std::begin(name), std::end(name), u'#');
  SetLastError(kSentinelError);
  EXPECT_EQ(GetTempFileNameW(u"C:\\TEMP\\missing", u"TRV", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_EQ(name[0], u'#');
}

TEST_F(PathsTest, SearchPathLooksInTheGivenFoldersInOrder) {
  write_host(host("TEMP/b/K9PTGC2K.DLL"), "b");
  write_host(host("TEMP/c/K9PTGC2K.DLL"), "c");
  write_host(host("WINDOWS/system32/helper.dll"), "s");
  // The first folder holding the file wins, so b is chosen although c has one too, and the result
  // carries the letters asked for. An extension is added only to a name without one: ".DLL"
  // completes K9PTGC2K, ".EXE" is ignored for K9PTGC2K.DLL. A null path means the system's own
  // search, and a name with a full path bypasses the list.
  struct Row {
    const char16_t* path;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* found;  // nullptr: ERROR_FILE_NOT_FOUND
  } rows[] = {
      {u"C:\\TEMP\\a;C:\\TEMP\\b;C:\\TEMP\\c", u"k9ptgc2k.dll", nullptr, u"C:\\TEMP\\b\\k9ptgc2k.dll"},
      {u"C:\\TEMP\\c\\", u"K9PTGC2K", u".DLL", u"C:\\TEMP\\c\\K9PTGC2K.DLL"},
      {u"C:\\TEMP\\c", u"K9PTGC2K.DLL", u".EXE", u"C:\\TEMP\\c\\K9PTGC2K.DLL"},
      {u"C:\\TEMP\\a", u"K9PTGC2K.DLL", nullptr, nullptr},
      {nullptr, u"HELPER.DLL", nullptr, u"C:\\WINDOWS\\system32\\HELPER.DLL"},
      {u"C:\\TEMP\\a", u"C:\\TEMP\\c\\K9PTGC2K.DLL", nullptr, u"C:\\TEMP\\c\\K9PTGC2K.DLL"},
  };
  for (const Row& row : rows) {
    WCHAR buffer[MAX_PATH] = {};
    LPWSTR part = nullptr;
    SetLastError(kSentinelError);
    DWORD length = SearchPathW(row.path, row.name, row.extension, MAX_PATH, buffer, &part);
    SCOPED_TRACE(utf8(row.name));
    if (row.found == nullptr) {
      EXPECT_EQ(length, 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
      continue;
    }
    EXPECT_EQ(std::u16string(buffer), row.found);
    EXPECT_EQ(length, std::char_traits<char16_t>::length(row.found));
    ASSERT_NE(part, nullptr);
    std::u16string found(row.found);
    // The file part must point into the returned buffer just after the last backslash, so it is
    // compared with the tail of the expected path.
    EXPECT_EQ(std::u16string(part), found.substr(found.rfind(u'\\') + 1));
  }
  WCHAR small[4];
  // The path has 22 characters, so a buffer of 4 gives 23, the size needed with the terminator.
  EXPECT_EQ(SearchPathW(u"C:\\TEMP\\b", u"K9PTGC2K.DLL", nullptr, 4, small, nullptr), 23u);
}

}  // namespace
