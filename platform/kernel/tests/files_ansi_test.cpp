// The A file functions: names in the machine's ANSI code page, results
// sized in bytes, double-byte names never split.
#include "file_helpers.h"
#include "kernel/machine.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <cstring>

namespace fs = std::filesystem;
using winplat::testing::kSentinelError;
using winplat::testing::read_host;
using winplat::testing::write_host;

namespace {

// Checks that the A functions convert names from the ANSI code page on the way in and back to it
// on the way out, with lengths counted in bytes. The tests on this fixture expect code page 1252,
// while the derived fixture selects 932, where one character can take two bytes. Results are
// compared with the UTF-8 names on the host disk or with the W functions.
class AnsiFiles1252Test : public winplat::testing::CurrentDirectoryTest {};

class AnsiFiles932Test : public AnsiFiles1252Test {
 protected:
  // Deriving from AnsiFiles1252Test brings its clean-up of the current directory, not its tests,
  // which do not run again under 932.
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(AnsiFiles1252Test, NamesAreConvertedWithTheAnsiCodePage) {
  // "caf\xE9" is "café" in code page 1252.
  HANDLE h = CreateFileA("C:\\TEMP\\caf\xE9.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteFile(h, "x", 1, nullptr, nullptr));
  // This handle shares nothing, so it has to be closed before CopyFileA opens the file.
  CloseHandle(h);
  // The single byte 0xE9 became U+00E9, stored on the host as the UTF-8 bytes C3 A9.
  EXPECT_EQ(read_host(machine().drive_c() / "TEMP" / "caf\xC3\xA9.txt"), "x");
  EXPECT_EQ(GetFileAttributesW(u"C:\\TEMP\\CAF\u00c9.TXT"), FILE_ATTRIBUTE_ARCHIVE);

  WIN32_FIND_DATAA data;
  std::memset(&data, 0xAB, sizeof data);
  HANDLE find = FindFirstFileA("C:\\TEMP\\caf*", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "caf\xE9.txt");
  EXPECT_EQ(data.nFileSizeLow, 1u);
  SetLastError(kSentinelError);
  EXPECT_FALSE(FindNextFileA(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  FindClose(find);

  EXPECT_TRUE(CopyFileA("C:\\TEMP\\caf\xE9.txt", "C:\\TEMP\\copy.txt", TRUE));
  EXPECT_TRUE(MoveFileA("C:\\TEMP\\copy.txt", "C:\\TEMP\\moved.txt"));
  EXPECT_TRUE(DeleteFileA("C:\\TEMP\\MOVED.TXT"));
  EXPECT_TRUE(CreateDirectoryA("C:\\TEMP\\Folder", nullptr));
  EXPECT_TRUE(RemoveDirectoryA("c:\\temp\\folder"));
  SetLastError(kSentinelError);
  EXPECT_FALSE(DeleteFileA(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(AnsiFiles1252Test, FoldersAndTempNames) {
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryA(buffer, MAX_PATH), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  // C:\WINDOWS has 10 characters, so 10 bytes leave no room for the terminator and 11 is asked
  // for.
  EXPECT_EQ(GetWindowsDirectoryA(buffer, 10), 11u);
  EXPECT_EQ(GetSystemDirectoryA(buffer, MAX_PATH), 19u);
  EXPECT_EQ(GetTempPathA(MAX_PATH, buffer), 51u);
  EXPECT_STREQ(buffer, "C:\\Documents and Settings\\user\\Local Settings\\Temp\\");
  char name[MAX_PATH];
  // The number 0 asks for a unique name and creates the file, so its attributes can be read next.
  UINT number = GetTempFileNameA(buffer, "TRV", 0, name);
  ASSERT_NE(number, 0u);
  EXPECT_EQ(GetFileAttributesA(name), FILE_ATTRIBUTE_ARCHIVE);
  SetLastError(kSentinelError);
  EXPECT_EQ(GetTempFileNameA("C:\\nowhere", "TRV", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(AnsiFiles932Test, DoubleByteNamesAreNeverSplit) {
  // U+8868 is 0x95 0x5C in code page 932: its trail byte is a backslash.
  const char* folder = "C:\\TEMP\\\x95\x5C";
  ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
  EXPECT_TRUE(fs::is_directory(machine().drive_c() / "TEMP" / "\xE8\xA1\xA8"));
  ASSERT_TRUE(SetCurrentDirectoryA(folder));

  char buffer[MAX_PATH];
  std::memset(buffer, '#', sizeof buffer);
  // Ten bytes, nine characters: the size is counted in bytes.
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buffer), 10u);
  EXPECT_STREQ(buffer, folder);
  // The ten bytes of the name would fit, but not the terminator.
  EXPECT_EQ(GetCurrentDirectoryA(10, buffer), 11u);

  LPSTR part = nullptr;
  // A search for the last backslash byte by byte would stop at the trail byte 0x5C and return an
  // empty file part.
  EXPECT_EQ(GetFullPathNameA("C:\\TEMP\\\x95\x5C", MAX_PATH, buffer, &part), 10u);
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "\x95\x5C") << "the file part began inside a double-byte character";

  write_host(machine().drive_c() / "TEMP" / "\xE8\xA1\xA8" / "K9PTGC2K.DLL", "x");
  part = nullptr;
  // 10 bytes of folder, a separator and 12 of file name make 23. The separator must be added
  // although the folder's last byte is 0x5C.
  EXPECT_EQ(SearchPathA(folder, "K9PTGC2K", ".DLL", MAX_PATH, buffer, &part), 23u);
  EXPECT_STREQ(buffer, "C:\\TEMP\\\x95\x5C\\K9PTGC2K.DLL");
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part, "K9PTGC2K.DLL");
}

}  // namespace
