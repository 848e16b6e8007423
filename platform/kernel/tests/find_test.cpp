// FindFirstFile / FindNextFile / FindClose: wildcard rules, order and the
// find data, as Windows reports them.
#include "file_helpers.h"
#include "kernel/machine.h"
#include "kernel/wildcard.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

TEST(Wildcard, DosMatchingRules) {
  struct Row {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  } rows[] = {
      {u"*", u"anything.at.all", true},
      {u"*.*", u"noext", true},
      {u"*.*", u"a.b.c", true},
      {u"*.txt", u"REPORT.TXT", true},
      {u"*.txt", u"report.txt.bak", false},
      {u"*.txt", u"a.b.txt", true},
      {u"*.", u"noext", true},
      {u"*.", u"has.ext", false},
      {u"file?.txt", u"file1.txt", true},
      {u"file?.txt", u"file.txt", true},     // '?' before a dot may match nothing
      {u"file?.txt", u"file12.txt", false},
      {u"a??", u"a", true},                  // ... and so may '?'s at the end
      {u"a??", u"abc", true},
      {u"a??", u"abcd", false},
      {u"?", u"ab", false},
      {u"TRV*.SPL", u"trv50001.spl", true},
      {u"TRV*.SPL", u"trv50001.spl2", false},
      {u"abc.*", u"abc", true},
      {u"abc.", u"abc", true},
      {u"*a*b*", u"xaxxbx", true},
      {u"*a*b*", u"xbxxax", false},
      {u"\u00e9t\u00e9.txt", u"\u00c9T\u00c9.TXT", true},  // Latin-1 case folds too
  };
  for (const Row& row : rows) {
    EXPECT_EQ(winplat::files::wildcard_match(row.pattern, row.name), row.matches)
        << utf8(row.pattern) << " vs " << utf8(row.name);
  }
}

class FindTest : public winplat::testing::CurrentDirectoryTest {
 protected:
  void SetUp() override {
    CurrentDirectoryTest::SetUp();
    for (const char* name : {"Alpha.txt", "beta.TXT", "gamma.doc", "noext", "file1.txt", "file.txt", "a.b.c"}) {
      write_host(host("TEMP/dir") / name, "12345");
    }
    fs::create_directories(host("TEMP/dir/Sub"));
  }

  // Every name a search reports, in order; or the error of FindFirstFileW.
  std::vector<std::string> names(const char16_t* pattern, DWORD* error = nullptr) {
    std::vector<std::string> out;
    WIN32_FIND_DATAW data;
    SetLastError(kSentinelError);
    HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) {
      if (error) *error = GetLastError();
      return out;
    }
    do {
      out.push_back(utf8(data.cFileName));
      SetLastError(kSentinelError);
    } while (FindNextFileW(find, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(find));
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(FindTest, PatternsFindTheNamesWindowsFinds) {
  struct Row {
    const char16_t* pattern;
    Names found;
  } rows[] = {
      {u"C:\\TEMP\\dir\\*", {".", "..", "a.b.c", "Alpha.txt", "beta.TXT", "file.txt", "file1.txt", "gamma.doc", "noext", "Sub"}},
      {u"C:\\TEMP\\dir\\*.*", {".", "..", "a.b.c", "Alpha.txt", "beta.TXT", "file.txt", "file1.txt", "gamma.doc", "noext", "Sub"}},
      {u"c:\\temp\\DIR\\*.TXT", {"Alpha.txt", "beta.TXT", "file.txt", "file1.txt"}},
      {u"C:\\TEMP\\dir\\file?.txt", {"file.txt", "file1.txt"}},
      {u"C:\\TEMP\\dir\\*.", {".", "..", "noext", "Sub"}},
      {u"C:\\TEMP\\dir\\ALPHA.TXT", {"Alpha.txt"}},
      {u"C:\\TEMP\\dir\\a.b.*", {"a.b.c"}},
      {u"C:/TEMP/dir/g*", {"gamma.doc"}},
      {u"C:\\TEMP\\dir", {"dir"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(names(row.pattern), row.found) << utf8(row.pattern);
  }
}

TEST_F(FindTest, RelativePatternsAndTheRoot) {
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\TEMP"));
  EXPECT_EQ(names(u"dir\\b*"), Names{"beta.TXT"});
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\TEMP\\dir"));
  EXPECT_EQ(names(u"gamma.*"), Names{"gamma.doc"});
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\"));
  // The root has no "." and "..".
  Names root = names(u"C:\\*");
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front(), ".");
  EXPECT_NE(std::find(root.begin(), root.end(), "TEMP"), root.end());
}

TEST_F(FindTest, FailuresCarryTheWindowsError) {
  struct Row {
    const char16_t* pattern;
    DWORD error;
  } rows[] = {
      {u"C:\\TEMP\\dir\\missing*", ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\dir\\", ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\nodir\\*", ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\dir\\file.txt\\*", ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\d*\\*", ERROR_INVALID_NAME},
      {u"C:\\TEMP\\dir\\a|b", ERROR_INVALID_NAME},
      {u"", ERROR_PATH_NOT_FOUND},
  };
  for (const Row& row : rows) {
    DWORD error = 0;
    EXPECT_TRUE(names(row.pattern, &error).empty());
    EXPECT_EQ(error, row.error) << utf8(row.pattern);
  }
}

TEST_F(FindTest, FindDataDescribesTheEntry) {
  WIN32_FIND_DATAW data;
  std::memset(&data, 0xAB, sizeof data);
  HANDLE find = FindFirstFileW(u"C:\\TEMP\\dir\\beta.txt", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.cAlternateFileName[0], 0);
  EXPECT_EQ(data.dwReserved0, 0u);
  EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_EQ(std::u16string(data.cFileName), u"beta.TXT");
  SetLastError(kSentinelError);
  EXPECT_FALSE(FindNextFileW(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  // A find handle is not closed by CloseHandle, and FindClose closes only
  // find handles.
  SetLastError(kSentinelError);
  EXPECT_FALSE(CloseHandle(find));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(FindClose(find));
  SetLastError(kSentinelError);
  EXPECT_FALSE(FindClose(find));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  ASSERT_NE(find = FindFirstFileW(u"C:\\TEMP\\dir\\sub", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(data.nFileSizeLow, 0u);
  EXPECT_TRUE(FindClose(find));
}

TEST_F(FindTest, NamesRemovedDuringTheSearchArePassedOver) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(u"C:\\TEMP\\dir\\file*", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"file.txt");
  ASSERT_TRUE(DeleteFileW(u"C:\\TEMP\\dir\\file1.txt"));
  SetLastError(kSentinelError);
  EXPECT_FALSE(FindNextFileW(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  FindClose(find);
}

}  // namespace
