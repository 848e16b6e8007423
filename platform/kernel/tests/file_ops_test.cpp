// DeleteFile, CopyFile, MoveFile(Ex), Get/SetFileAttributes: results and
// last errors as on Windows, and what each leaves on the disk.
#include "file_helpers.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <chrono>
#include <cstring>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::read_host;
using winplat::testing::ScopedHandle;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

// Runs the calls that delete, copy, move and mark files by name, checking the return value, the
// last error and then the files left on the host disk. The fixture's helpers set up the obstacles:
// make_read_only marks a file through the Windows call, and hold opens one with a chosen share
// mode so that later calls collide with it. Table rows run in order against the same files, so
// moving or inserting a row can change what the following ones meet. The last error is set to
// kSentinelError before each table call, which shows that a success leaves it alone.
class FileOpsTest : public winplat::testing::DriveTest {
 protected:
  // Takes a host-style path such as "TEMP/ro.txt". A failed ASSERT leaves only this helper, so the
  // calling test carries on with the file still writable.
  void make_read_only(const std::string& relative) {
    ASSERT_TRUE(SetFileAttributesW(windows(relative).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  // Turns "TEMP/ro.txt" into C:\TEMP\ro.txt. Each byte becomes one UTF-16 unit, so only ASCII
  // names come through correctly.
  static std::u16string windows(const std::string& relative) {
    std::u16string out = u"C:\\";
    for (char c : relative) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
    return out;
  }
  // The file must exist already. The caller owns the handle returned and has to check it, as a
  // failed open is not reported here.
  HANDLE hold(const char16_t* path, DWORD access, DWORD share) {
    return CreateFileW(path, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
  }
};

TEST_F(FileOpsTest, DeleteFileCases) {
  write_host(host("TEMP/plain.txt"), "x");
  write_host(host("TEMP/ro.txt"), "x");
  make_read_only("TEMP/ro.txt");
  write_host(host("TEMP/held.txt"), "x");
  write_host(host("TEMP/shared.txt"), "x");
  // The two handles differ only in FILE_SHARE_DELETE, which decides whether DeleteFileW is refused
  // while they are open.
  ScopedHandle held(hold(u"C:\\TEMP\\held.txt", GENERIC_READ, FILE_SHARE_READ));
  ScopedHandle shared(hold(u"C:\\TEMP\\shared.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE));
  ASSERT_TRUE(held.valid() && shared.valid());
  struct Row {
    const char16_t* path;
    DWORD error;  // 0: deleted
  } rows[] = {
      {u"c:\\temp\\PLAIN.TXT", 0},
      {u"C:\\TEMP\\plain.txt", ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\nofolder\\x.txt", ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP", ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\ro.txt", ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\held.txt", ERROR_SHARING_VIOLATION},
      {u"C:\\TEMP\\shared.txt", 0},
  };
  // The first row deletes plain.txt under the spelling PLAIN.TXT, which is why the second row
  // finds no file.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    BOOL ok = DeleteFileW(row.path);
    SCOPED_TRACE(utf8(row.path));
    EXPECT_EQ(ok, row.error == 0 ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  EXPECT_TRUE(fs::exists(host("TEMP/ro.txt")));
  EXPECT_TRUE(fs::exists(host("TEMP/held.txt")));
  // The name is gone from the disk although the handle in shared is still open at this point.
  EXPECT_FALSE(fs::exists(host("TEMP/shared.txt")));
  // With the handle closed the same delete succeeds, so the open handle was the sole obstacle.
  held.reset();
  EXPECT_TRUE(DeleteFileW(u"C:\\TEMP\\held.txt"));
}

TEST_F(FileOpsTest, CopyFileCases) {
  write_host(host("TEMP/src.txt"), "source");
  write_host(host("TEMP/dst.txt"), "target");
  write_host(host("TEMP/ro.txt"), "read-only");
  make_read_only("TEMP/ro.txt");
  struct Row {
    const char16_t* from;
    const char16_t* to;
    BOOL failIfExists;
    DWORD error;  // 0: copied
  } rows[] = {
      {u"C:\\TEMP\\src.txt", u"C:\\TEMP\\dst.txt", TRUE, ERROR_FILE_EXISTS},
      {u"C:\\TEMP\\missing.txt", u"C:\\TEMP\\new.txt", FALSE, ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\src.txt", u"C:\\TEMP\\nofolder\\new.txt", FALSE, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\src.txt", u"C:\\TEMP\\ro.txt", FALSE, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\src.txt", u"C:\\TEMP", FALSE, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP", u"C:\\TEMP\\new.txt", FALSE, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\src.txt", u"c:\\temp\\SRC.TXT", FALSE, ERROR_SHARING_VIOLATION},
      {u"C:\\TEMP\\src.txt", u"C:\\TEMP\\dst.txt", FALSE, 0},
  };
  // The copy that succeeds comes last, so that dst.txt still holds "target" while the refusals
  // run.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    BOOL ok = CopyFileW(row.from, row.to, row.failIfExists);
    SCOPED_TRACE(utf8(row.from) + " -> " + utf8(row.to));
    EXPECT_EQ(ok, row.error == 0 ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  // The SRC.TXT row names the source in other letter case. Emptying the target before noticing
  // that both are one file would leave nothing here.
  EXPECT_EQ(read_host(host("TEMP/src.txt")), "source") << "a copy onto itself lost the data";
  EXPECT_EQ(read_host(host("TEMP/dst.txt")), "source");
  EXPECT_EQ(read_host(host("TEMP/ro.txt")), "read-only");
  // Two failing rows name this target, one with a missing source and one with a folder as source.
  // Neither may leave an empty file behind.
  EXPECT_FALSE(fs::exists(host("TEMP/new.txt")));
}

TEST_F(FileOpsTest, CopyCarriesReadOnlyAndWriteTime) {
  write_host(host("TEMP/src.txt"), "source");
  // Two days back, so a copy stamped with the current time cannot match by chance.
  fs::last_write_time(host("TEMP/src.txt"), fs::file_time_type::clock::now() - std::chrono::hours(48));
  make_read_only("TEMP/src.txt");
  ASSERT_TRUE(CopyFileW(u"C:\\TEMP\\src.txt", u"C:\\TEMP\\copy.txt", TRUE));
  EXPECT_EQ(GetFileAttributesW(u"C:\\TEMP\\copy.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(fs::last_write_time(host("TEMP/copy.txt")), fs::last_write_time(host("TEMP/src.txt")));
  // The store pattern: clear read-only, then copy over.
  write_host(host("TEMP/new.txt"), "newer");
  ASSERT_TRUE(SetFileAttributesW(u"C:\\TEMP\\copy.txt", FILE_ATTRIBUTE_NORMAL));
  // Overwriting a read-only target gives ERROR_ACCESS_DENIED, as the ro.txt row of CopyFileCases
  // shows, hence the attribute is cleared first.
  EXPECT_TRUE(CopyFileW(u"C:\\TEMP\\new.txt", u"C:\\TEMP\\copy.txt", FALSE));
  EXPECT_EQ(read_host(host("TEMP/copy.txt")), "newer");
}

TEST_F(FileOpsTest, MoveFileCases) {
  write_host(host("TEMP/a.txt"), "a");
  write_host(host("TEMP/b.txt"), "b");
  write_host(host("TEMP/ro.txt"), "ro");
  make_read_only("TEMP/ro.txt");
  write_host(host("TEMP/held.txt"), "held");
  // Reading and writing are shared but deleting is not, and that is enough to refuse both moving
  // this file and replacing it.
  ScopedHandle held(hold(u"C:\\TEMP\\held.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
  ASSERT_TRUE(held.valid());
  struct Row {
    const char16_t* from;
    const char16_t* to;
    DWORD flags;  // ~0u: MoveFileW
    DWORD error;  // 0: moved
  } rows[] = {
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\b.txt", ~0u, ERROR_ALREADY_EXISTS},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\b.txt", 0, ERROR_ALREADY_EXISTS},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\ro.txt", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\missing.txt", u"C:\\TEMP\\c.txt", ~0u, ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\nofolder\\c.txt", ~0u, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\held.txt", u"C:\\TEMP\\c.txt", ~0u, ERROR_SHARING_VIOLATION},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\held.txt", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\a.txt", u"C:\\TEMP\\b.txt", MOVEFILE_REPLACE_EXISTING, 0},
      {u"C:\\TEMP\\b.txt", u"C:\\TEMP\\c.txt", ~0u, 0},
      {u"C:\\TEMP\\c.txt", u"C:\\TEMP\\x.txt", MOVEFILE_DELAY_UNTIL_REBOOT, ERROR_NOT_SUPPORTED},
  };
  // The rows form a chain: a.txt has to survive the refusals, then replaces b.txt, which then
  // becomes c.txt. The last row needs that c.txt as its source.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    // ~0u is only a marker in the table and is not passed on. A flags value of 0 does go to
    // MoveFileExW, so both functions are checked for refusing an existing target.
    BOOL ok = row.flags == ~0u ? MoveFileW(row.from, row.to) : MoveFileExW(row.from, row.to, row.flags);
    SCOPED_TRACE(utf8(row.from) + " -> " + utf8(row.to));
    EXPECT_EQ(ok, row.error == 0 ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  EXPECT_FALSE(fs::exists(host("TEMP/a.txt")));
  EXPECT_FALSE(fs::exists(host("TEMP/b.txt")));
  // The content "a" came through b.txt, whose own "b" was replaced on the way.
  EXPECT_EQ(read_host(host("TEMP/c.txt")), "a");
  EXPECT_EQ(read_host(host("TEMP/ro.txt")), "ro");
  EXPECT_EQ(read_host(host("TEMP/held.txt")), "held");
}

TEST_F(FileOpsTest, MoveChangesLetterCaseAndMovesFolders) {
  write_host(host("TEMP/sub/name.txt"), "n");
  // Only the last component is renamed: the folder spelled SUB in the target stays sub on the
  // host.
  ASSERT_TRUE(MoveFileW(u"C:\\TEMP\\sub\\name.txt", u"C:\\TEMP\\SUB\\Name.TXT"));
  EXPECT_TRUE(fs::exists(host("TEMP/sub/Name.TXT")));
  // Needs a host file system that tells letter case apart, as otherwise the old spelling would
  // still find the file.
  EXPECT_FALSE(fs::exists(host("TEMP/sub/name.txt")));
  ASSERT_TRUE(MoveFileW(u"C:\\TEMP\\sub", u"C:\\TEMP\\moved"));
  EXPECT_EQ(read_host(host("TEMP/moved/Name.TXT")), "n");
}

TEST_F(FileOpsTest, AttributesOfNames) {
  write_host(host("TEMP/file.txt"), "12345");
  write_host(host("TEMP/ro.txt"), "x");
  make_read_only("TEMP/ro.txt");
  struct Row {
    const char16_t* path;
    DWORD attributes;
    DWORD error;  // when INVALID_FILE_ATTRIBUTES
  } rows[] = {
      {u"C:\\TEMP", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"c:\\temp\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"C:\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {u"C:\\TEMP\\FILE.TXT", FILE_ATTRIBUTE_ARCHIVE, 0},
      {u"C:\\TEMP\\ro.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
      {u"C:\\TEMP\\missing.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {u"C:\\TEMP\\nofolder\\x.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\file.txt\\", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
      {u"C:\\TEMP\\a*.txt", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
  };
  // A trailing backslash is accepted after a folder but makes the name of a file invalid.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    DWORD attributes = GetFileAttributesW(row.path);
    SCOPED_TRACE(utf8(row.path));
    EXPECT_EQ(attributes, row.attributes);
    EXPECT_EQ(GetLastError(), row.error == 0 ? kSentinelError : row.error);
  }
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Filled with junk so that a field left unset shows: nFileSizeHigh would read 0xABABABAB instead
  // of 0.
  std::memset(&data, 0xAB, sizeof data);
  ASSERT_TRUE(GetFileAttributesExW(u"C:\\TEMP\\file.txt", GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FileOpsTest, SetFileAttributesKeepsReadOnlyAndRefusesWhatItCannotKeep) {
  write_host(host("TEMP/file.txt"), "x");
  struct Row {
    DWORD set;
    BOOL ok;
    DWORD error;
    DWORD after;
  } rows[] = {
      {FILE_ATTRIBUTE_READONLY, TRUE, 0, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, TRUE, 0, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
      {FILE_ATTRIBUTE_NORMAL, TRUE, 0, FILE_ATTRIBUTE_ARCHIVE},
      // Differs from Windows: hidden and system have no place to be kept.
      {FILE_ATTRIBUTE_HIDDEN, FALSE, ERROR_NOT_SUPPORTED, FILE_ATTRIBUTE_ARCHIVE},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, FALSE, ERROR_NOT_SUPPORTED, FILE_ATTRIBUTE_ARCHIVE},
  };
  // All rows act on one file, so each starts from the attributes the previous row left. The
  // FILE_ATTRIBUTE_NORMAL row clears read-only, and the refused rows after it must show plain
  // ARCHIVE. For SYSTEM with READONLY this proves that the call is refused whole, without applying
  // the read-only half.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    SCOPED_TRACE(::testing::Message() << std::hex << row.set);
    EXPECT_EQ(SetFileAttributesW(u"c:\\temp\\File.txt", row.set), row.ok);
    EXPECT_EQ(GetLastError(), row.ok ? kSentinelError : row.error);
    // ARCHIVE is reported for the file even when the call did not ask for it.
    EXPECT_EQ(GetFileAttributesW(u"C:\\TEMP\\file.txt"), row.after);
  }
  SetLastError(kSentinelError);
  EXPECT_FALSE(SetFileAttributesW(u"C:\\TEMP\\missing.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
