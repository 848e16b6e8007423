// CreateFileW and the functions on file handles, against the behaviour of
// Windows: dispositions and their last errors, share modes between open
// handles, case-insensitive names, reading, writing and positioning.
#include "file_helpers.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::read_host;
using winplat::testing::ScopedHandle;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

// Covers opening files with CreateFileW and working through the handle: dispositions, sharing,
// access rights, the file pointer, duplicates, attributes and times. Tests go through open, which
// sets the sentinel just before the call, so a last error read straight afterwards belongs to that
// open. Files are prepared and inspected from the host side, which shows what a refused open left
// untouched. ScopedHandle closes handles at the end of a scope; raw handles are used where the
// moment of closing is itself under test.
class CreateFileTest : public winplat::testing::DriveTest {
 protected:

  // Returns the raw handle, valid or not, so the caller must check and close it. The last error
  // has to be read before any other Windows call.
  HANDLE open(const char16_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags = 0) {
    SetLastError(kSentinelError);
    return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
  }
};

// A successful open sets the last error: ERROR_SUCCESS for a file that was made or simply opened,
// ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS met an existing one. The sentinel
// therefore never survives here, unlike in the tables for deleting or copying.
TEST_F(CreateFileTest, DispositionsOnExistingAndMissingFiles) {
  struct Row {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;           // last error after the call
    const char* content;   // file content afterwards; nullptr: no file
  } rows[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {0, true, false, ERROR_INVALID_PARAMETER, "old"},
      {6, false, false, ERROR_INVALID_PARAMETER, nullptr},
  };
  for (const Row& row : rows) {
    fs::path file = host("TEMP/row.bin");
    // Removes what the previous row left, so that each row starts from exactly the state it names.
    // A missing file is no error here.
    fs::remove(file);
    if (row.exists) write_host(file, "old");
    ScopedHandle h(open(u"C:\\TEMP\\row.bin", GENERIC_READ | GENERIC_WRITE, 0, row.disposition));
    // Saved at once, because closing the handle and the checks below could change it.
    DWORD error = GetLastError();
    SCOPED_TRACE(::testing::Message() << "disposition " << row.disposition << (row.exists ? " on existing" : " on missing"));
    EXPECT_EQ(h.valid(), row.opens);
    EXPECT_EQ(error, row.error);
    h.reset();
    // A null content means that no file may exist, while "" means an empty file that does.
    if (row.content == nullptr) {
      EXPECT_FALSE(fs::exists(file));
    } else {
      EXPECT_EQ(read_host(file), row.content);
    }
  }
}

TEST_F(CreateFileTest, FailuresCarryTheWindowsError) {
  write_host(host("TEMP/plain.txt"), "x");
  write_host(host("TEMP/locked.txt"), "keep");
  // Takes the write permission away on the host side instead of through SetFileAttributesW, so the
  // refusals must follow from the host's permissions.
  fs::permissions(host("TEMP/locked.txt"), fs::perms::owner_read | fs::perms::group_read);
  // 8 characters of folder and 260 of name make 268, beyond MAX_PATH.
  std::u16string longName = u"C:\\TEMP\\" + std::u16string(260, u'n');
  struct Row {
    const char16_t* path;
    DWORD access;
    DWORD disposition;
    DWORD error;  // 0: opens
  } rows[] = {
      {u"C:\\TEMP\\nofolder\\a.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\plain.txt\\a.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\locked.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\locked.txt", GENERIC_READ, OPEN_EXISTING, 0},
      {u"C:\\TEMP\\locked.txt", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
      {u"C:\\TEMP\\locked.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
      {u"C:\\TEMP\\newfolder\\", GENERIC_WRITE, CREATE_NEW, ERROR_INVALID_NAME},
      {u"D:\\file.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {u"C:\\TEMP\\a|b.txt", GENERIC_WRITE, CREATE_NEW, ERROR_INVALID_NAME},
      {u"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {longName.c_str(), GENERIC_WRITE, CREATE_NEW, ERROR_PATH_NOT_FOUND},
  };
  // Opening locked.txt for reading works, but TRUNCATE_EXISTING with GENERIC_READ alone is a
  // parameter error, since truncating requires GENERIC_WRITE.
  for (const Row& row : rows) {
    ScopedHandle h(open(row.path, row.access, FILE_SHARE_READ, row.disposition));
    DWORD error = GetLastError();
    // Shortens the trace for the overlong name.
    SCOPED_TRACE(utf8(row.path).substr(0, 60));
    EXPECT_EQ(h.valid(), row.error == 0);
    if (row.error != 0) {
      EXPECT_EQ(h.get(), INVALID_HANDLE_VALUE);
      EXPECT_EQ(error, row.error);
    }
  }
  // The refused CREATE_ALWAYS must not have emptied the file before it found out that writing is
  // denied.
  EXPECT_EQ(read_host(host("TEMP/locked.txt")), "keep");
  EXPECT_FALSE(fs::exists(host("TEMP/newfolder")));
}

// Sharing is tested both ways: the second open's access must be allowed by the first's share mode,
// and the first's access by the second's. In the fourth row the first handle reads and shares
// everything the second wants, yet the second shares only writing, so it is refused.
TEST_F(CreateFileTest, ShareModesBetweenOpenHandles) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE,
                  SD = FILE_SHARE_DELETE;
  struct Row {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  } rows[] = {
      {R, SR, R, SR, true},
      {R, SR, W, SR | SW, false},      // the first does not share writing
      {R, SR | SW, W, SR | SW, true},
      {R, SR | SW, W, SW, false},      // the second does not share the first's reading
      {W, 0, R, SR | SW, false},
      {R | W, 0, 0, SR, true},         // an open for attributes only is never refused
      {0, 0, R | W, 0, true},          // ... and refuses no one
      {DELETE, SR | SW, R, SR | SW, false},
      {DELETE, SR | SW, R, SR | SW | SD, true},
  };
  write_host(host("TEMP/shared.txt"), "data");
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.firstAccess << "/" << row.firstShare << " then "
                                      << row.secondAccess << "/" << row.secondShare);
    // Both handles close at the end of each pass, so no row inherits a share mode from the one
    // before.
    ScopedHandle first(open(u"C:\\TEMP\\shared.txt", row.firstAccess, row.firstShare, OPEN_EXISTING));
    ASSERT_TRUE(first.valid());
    // Spelled in other letter case on purpose: the share mode must belong to the file and not to
    // the name it was opened by.
    ScopedHandle second(open(u"C:\\temp\\SHARED.TXT", row.secondAccess, row.secondShare, OPEN_EXISTING));
    EXPECT_EQ(second.valid(), row.secondOpens);
    if (!row.secondOpens) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
  }
}

TEST_F(CreateFileTest, SecondOpenWaitsForCloseAndNeverTruncatesWhileRefused) {
  write_host(host("TEMP/job.spl"), "content");
  // A share mode of 0 keeps out any other open for data until this handle closes.
  HANDLE first = open(u"C:\\TEMP\\job.spl", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);

  HANDLE second = open(u"c:\\Temp\\Job.SPL", GENERIC_WRITE, 0, CREATE_ALWAYS);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // The share check has to come before the truncation, or a refused caller would still destroy the
  // content.
  EXPECT_EQ(read_host(host("TEMP/job.spl")), "content") << "a refused CREATE_ALWAYS truncated the file";

  SetLastError(kSentinelError);
  EXPECT_TRUE(CloseHandle(first));
  // The same call as before now opens the file, so only the first handle stood in its way. It
  // empties the file and reports ERROR_ALREADY_EXISTS although it succeeded.
  second = open(u"c:\\Temp\\Job.SPL", GENERIC_WRITE, 0, CREATE_ALWAYS);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_EQ(read_host(host("TEMP/job.spl")), "");
}

TEST_F(CreateFileTest, OtherLetterCaseFindsTheFileAndNewNamesKeepTheirCase) {
  write_host(host("Program Files/Vendor/Settings.DAT"), "abc");
  ScopedHandle h(open(u"c:\\PROGRAM FILES\\vendor\\settings.dat", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  ASSERT_TRUE(h.valid());
  char buffer[8] = {};
  DWORD read = 0xDEADBEEF;
  // The buffer holds 8 bytes and the file 3: a short read succeeds, and only the count tells how
  // much arrived.
  EXPECT_TRUE(ReadFile(h.get(), buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buffer, read), "abc");

  ScopedHandle made(open(u"C:\\program files\\VENDOR\\NewFile.Txt", GENERIC_WRITE, 0, CREATE_NEW));
  ASSERT_TRUE(made.valid());
  // The existing folders keep their host spelling, and the new file takes its letter case from the
  // caller.
  EXPECT_TRUE(fs::exists(host("Program Files/Vendor/NewFile.Txt")));
}

TEST_F(CreateFileTest, ReadWriteAndPointerRules) {
  ScopedHandle h(open(u"C:\\TEMP\\io.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW));
  ASSERT_TRUE(h.valid());
  DWORD written = 0xDEADBEEF;
  ASSERT_TRUE(WriteFile(h.get(), "hello world", 11, &written, nullptr));
  EXPECT_EQ(written, 11u);

  struct Row {
    LONG distance;
    DWORD method;
    DWORD result;
    DWORD error;  // kSentinelError: last error untouched
  } rows[] = {
      {6, FILE_BEGIN, 6, kSentinelError},
      {-1, FILE_CURRENT, 5, kSentinelError},
      {0, FILE_END, 11, kSentinelError},
      {5, FILE_END, 16, kSentinelError},   // past the end is allowed
      {-1, FILE_BEGIN, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
      {0, 3, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER},
  };
  // The pointer carries over from row to row: 6, then 5 after moving back one, then 11 at the end,
  // then 16.
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    DWORD result = SetFilePointer(h.get(), row.distance, nullptr, row.method);
    SCOPED_TRACE(::testing::Message() << row.distance << " from " << row.method);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(GetLastError(), row.error);
  }
  // The failed moves left the pointer where the last good one put it.
  EXPECT_EQ(SetFilePointer(h.get(), 0, nullptr, FILE_CURRENT), 16u);

  // The move to 16 did not lengthen the file, so the read from 6 yields just the five bytes up to
  // 11.
  EXPECT_EQ(SetFilePointer(h.get(), 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  DWORD read = 0xDEADBEEF;
  ASSERT_TRUE(ReadFile(h.get(), buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "world");
  // At the end a plain read succeeds with nothing.
  read = 0xDEADBEEF;
  EXPECT_TRUE(ReadFile(h.get(), buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);

  // Through an OVERLAPPED the read is positioned; at the end it fails.
  OVERLAPPED at{};
  at.Offset = 2;
  // Reads three bytes from offset 2, whatever the pointer was, and leaves the pointer behind them
  // at 5.
  ASSERT_TRUE(ReadFile(h.get(), buffer, 3, &read, &at));
  EXPECT_EQ(std::string(buffer, read), "llo");
  EXPECT_EQ(SetFilePointer(h.get(), 0, nullptr, FILE_CURRENT), 5u);
  // Offset 11 is exactly the file's length. A plain read there succeeds with 0 bytes, but with an
  // OVERLAPPED it fails with ERROR_HANDLE_EOF.
  at.Offset = 11;
  SetLastError(kSentinelError);
  EXPECT_FALSE(ReadFile(h.get(), buffer, 3, &read, &at));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));
  EXPECT_EQ(read, 0u);

  // SetEndOfFile cuts at the pointer.
  EXPECT_EQ(SetFilePointer(h.get(), 5, nullptr, FILE_BEGIN), 5u);
  // Cuts the 11 bytes to 5, which the size below confirms.
  EXPECT_TRUE(SetEndOfFile(h.get()));
  DWORD high = 0xDEADBEEF;
  EXPECT_EQ(GetFileSize(h.get(), &high), 5u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(FlushFileBuffers(h.get()));
  EXPECT_EQ(GetFileType(h.get()), static_cast<DWORD>(FILE_TYPE_DISK));
}

TEST_F(CreateFileTest, PositionsBeyondFourGigabytesNeedTheHighPart) {
  ScopedHandle h(open(u"C:\\TEMP\\big.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW));
  ASSERT_TRUE(h.valid());
  LONG high = 1;
  SetLastError(kSentinelError);
  // The high part 1 and the low part 0x10 together mean 0x100000010. The low half is returned and
  // the high half comes back through the pointer.
  EXPECT_EQ(SetFilePointer(h.get(), 0x10, &high, FILE_BEGIN), 0x10u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(GetLastError(), kSentinelError);

  // Without a high part the new position cannot be told: refused, pointer kept.
  SetLastError(kSentinelError);
  // From 0x100000010 the move would end at 0x18000000F, which does not fit the 32-bit result.
  EXPECT_EQ(SetFilePointer(h.get(), 0x7FFFFFFF, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // A low part of 0xFFFFFFFF is a success that clears the last error.
  high = 0;
  SetLastError(kSentinelError);
  // The valid low part equals INVALID_SET_FILE_POINTER, so only the last error separates success
  // from failure. Were the sentinel left in place, a caller would take this for an error.
  EXPECT_EQ(SetFilePointer(h.get(), static_cast<LONG>(0xFFFFFFFF), &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(high, 0);

  LARGE_INTEGER distance, position;
  distance.QuadPart = 0x100000000LL;
  EXPECT_TRUE(SetFilePointerEx(h.get(), distance, &position, FILE_BEGIN));
  EXPECT_EQ(position.QuadPart, 0x100000000LL);
  // One byte written at 0x100000000 makes the size 0x100000001, which GetFileSize splits into a
  // low part of 1 and a high part of 1.
  EXPECT_TRUE(WriteFile(h.get(), "z", 1, nullptr, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(h.get(), &sizeHigh), 1u);
  EXPECT_EQ(sizeHigh, 1u);
  LARGE_INTEGER size;
  EXPECT_TRUE(GetFileSizeEx(h.get(), &size));
  EXPECT_EQ(size.QuadPart, 0x100000001LL);
}

TEST_F(CreateFileTest, AccessRightsOfTheHandleAreChecked) {
  write_host(host("TEMP/rights.txt"), "abc");
  char buffer[4];
  DWORD count = 0xDEADBEEF;
  struct Row {
    DWORD access;
    bool reads, writes;
  } rows[] = {
      {GENERIC_READ, true, false},
      {GENERIC_WRITE, false, true},
      {0, false, false},
      {GENERIC_READ | GENERIC_WRITE, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.access);
    // Opening with fewer rights succeeds, even with none; the refusal comes later, from the call
    // that needs the missing right.
    ScopedHandle h(open(u"C:\\TEMP\\rights.txt", row.access, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
    ASSERT_TRUE(h.valid());
    SetLastError(kSentinelError);
    EXPECT_EQ(ReadFile(h.get(), buffer, 1, &count, nullptr), row.reads ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.reads ? kSentinelError : ERROR_ACCESS_DENIED);
    SetLastError(kSentinelError);
    EXPECT_EQ(WriteFile(h.get(), "x", 1, &count, nullptr), row.writes ? TRUE : FALSE);
    EXPECT_EQ(GetLastError(), row.writes ? kSentinelError : ERROR_ACCESS_DENIED);
    SetLastError(kSentinelError);
    // Cutting needs write access, like WriteFile. It falls where the pointer stands, so the
    // GENERIC_WRITE row, having written one byte, shortens "abc" to one byte for the rows after
    // it.
    EXPECT_EQ(SetEndOfFile(h.get()), row.writes ? TRUE : FALSE);
    // Size and type need no data access.
    EXPECT_NE(GetFileSize(h.get(), nullptr), INVALID_FILE_SIZE);
  }
}

TEST_F(CreateFileTest, HandlesThatAreNotOpenFiles) {
  char buffer[4];
  DWORD count = 0xDEADBEEF;
  HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7ff0));
  // INVALID_HANDLE_VALUE, null and a made-up value must all be refused alike, with the last error
  // set.
  for (HANDLE h : {INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr), bogus}) {
    SetLastError(kSentinelError);
    EXPECT_FALSE(ReadFile(h, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A failed read still sets the count, so a caller that looks only at the count sees no data.
    EXPECT_EQ(count, 0u);
    SetLastError(kSentinelError);
    EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(kSentinelError);
    // FILE_TYPE_UNKNOWN is the failure value here, with the last error giving the reason.
    EXPECT_EQ(GetFileType(h), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  // Kept as a raw handle because it is closed twice below; a ScopedHandle would try once more at
  // the end of the scope.
  HANDLE h = open(u"C:\\TEMP\\once.txt", GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  SetLastError(kSentinelError);
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(CreateFileTest, DuplicatedHandleSharesThePosition) {
  ScopedHandle h(open(u"C:\\TEMP\\dup.txt", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW));
  ASSERT_TRUE(h.valid());
  HANDLE copy = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), h.get(), GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  // The duplicate is a handle of its own and needs its own close.
  ScopedHandle second(copy);
  EXPECT_TRUE(WriteFile(h.get(), "abc", 3, nullptr, nullptr));
  // The three bytes written through the first handle moved the pointer seen through the second.
  EXPECT_EQ(SetFilePointer(second.get(), 0, nullptr, FILE_CURRENT), 3u);
  // Closing one handle keeps the file open (and its share mode held).
  h.reset();
  // Asks only to read, but the duplicate still holds the original share mode of 0.
  ScopedHandle other(open(u"C:\\TEMP\\dup.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  EXPECT_FALSE(other.valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST_F(CreateFileTest, DeleteOnCloseRemovesTheFileWithTheLastHandle) {
  HANDLE h = open(u"C:\\TEMP\\scratch.tmp", GENERIC_WRITE, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteFile(h, "x", 1, nullptr, nullptr));
  // The file is visible on the disk while open; only the close removes it.
  EXPECT_TRUE(fs::exists(host("TEMP/scratch.tmp")));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(fs::exists(host("TEMP/scratch.tmp")));
}

TEST_F(CreateFileTest, ReadOnlyAttributeOnCreation) {
  // The attribute travels in the flags argument of CreateFileW.
  ScopedHandle h(open(u"C:\\TEMP\\ro.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(h.valid());
  // The handle that made it may still write; the file is read-only after.
  EXPECT_TRUE(WriteFile(h.get(), "x", 1, nullptr, nullptr));
  h.reset();
  EXPECT_EQ(GetFileAttributesW(u"C:\\TEMP\\ro.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
  // The right to write belonged to the handle that made the file, so a new open for writing is
  // refused.
  ScopedHandle again(open(u"C:\\TEMP\\ro.txt", GENERIC_WRITE, 0, OPEN_EXISTING));
  EXPECT_FALSE(again.valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(CreateFileTest, FileTimesRoundTrip) {
  ScopedHandle h(open(u"C:\\TEMP\\times.txt", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW));
  ASSERT_TRUE(h.valid());
  // 2004-08-25 12:00:00 UTC.
  FILETIME when{0x1F0A5000u, 0x01C48AA6u};
  FILETIME zero{0, 0};
  // Three cases in one call: a null pointer for the creation time, a zero value for the access
  // time and a real value for the write time.
  ASSERT_TRUE(SetFileTime(h.get(), nullptr, &zero, &when));
  FILETIME created{}, accessed{}, written{};
  ASSERT_TRUE(GetFileTime(h.get(), &created, &accessed, &written));
  // Both halves must come back exactly, so the write time may not be rounded on its way through
  // the host file system.
  EXPECT_EQ(written.dwHighDateTime, when.dwHighDateTime);
  EXPECT_EQ(written.dwLowDateTime, when.dwLowDateTime);
  // A zero time leaves that time alone.
  EXPECT_NE(accessed.dwHighDateTime, 0u);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Asks by name while the handle is still open with a share mode of 0, which must not block
  // reading the attributes.
  ASSERT_TRUE(GetFileAttributesExW(u"c:\\temp\\TIMES.txt", GetFileExInfoStandard, &data));
  EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, when.dwLowDateTime);
  EXPECT_EQ(data.nFileSizeLow, 0u);
}

}  // namespace
