// The machine folder, Windows path mapping, last error and handles.
#include "kernel/handles.h"
#include "kernel/machine.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <fstream>
#include <thread>

#include "kernel/text.h"

namespace fs = std::filesystem;
using winplat::testing::MachineTest;

namespace {

// Pins how Windows paths map to and from the machine folder on the host, then configuration, UTF-8
// decoding, the last error and handles. The path tests run on a machine folder reached through
// machine(), and compare full_path, to_host and to_windows with literal results or with host paths
// built from drive_c(). The three plain suites at the end need no machine folder.
class MachinePathTest : public MachineTest {};

TEST_F(MachinePathTest, FullPathNormalisesSeparatorsAndDots) {
  struct Row {
    const char16_t* in;
    const char16_t* out;
  } rows[] = {
      {u"C:\\A\\b.txt", u"C:\\A\\b.txt"},
      {u"c:/A/./x/../b.txt", u"C:\\A\\b.txt"},
      {u"\\WINDOWS\\", u"C:\\WINDOWS"},
      {u"C:\\..\\..", u"C:\\"},
      {u"rel\\f", u"C:\\rel\\f"},  // current directory starts at C:\ .
  };
  // The second row shows the steps together: slashes turn into backslashes, the drive letter goes
  // to upper case, "." drops out and "x\.." cancels, which leaves C:\A\b.txt. Surplus ".." stops
  // at the root.
  for (const auto& row : rows) {
    EXPECT_EQ(winplat::machine::full_path(row.in), row.out)
        << winplat::text::to_utf8(row.in);
  }
}

TEST_F(MachinePathTest, FullPathRejectsOtherDrivesUncAndBadNames) {
  struct Row {
    const char16_t* in;
    DWORD error;
  } rows[] = {
      {u"D:\\x", ERROR_PATH_NOT_FOUND},
      {u"\\\\server\\share\\x", ERROR_BAD_NETPATH},
      {u"C:\\a?b", ERROR_INVALID_NAME},
      {u"C:\\a\\b:c", ERROR_INVALID_NAME},
      {u"", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& row : rows) {
    // Starts at a value no row expects, so an empty result that came without an error code fails
    // too.
    DWORD error = 0xDEADBEEF;
    EXPECT_TRUE(winplat::machine::full_path(row.in, &error).empty());
    EXPECT_EQ(error, row.error) << winplat::text::to_utf8(row.in);
  }
}

TEST_F(MachinePathTest, HostPathMatchesExistingComponentsIgnoringCase) {
  // Spelled with the case on disk, since the host may tell "windows" from "WINDOWS".
  fs::path expected = machine().drive_c() / "WINDOWS" / "system32" / "spool";
  EXPECT_EQ(winplat::machine::to_host(u"c:\\windows\\SYSTEM32\\Spool"), expected);
  // A new component keeps the case it was given.
  EXPECT_EQ(winplat::machine::to_host(u"C:\\windows\\NewDir\\File.TXT"),
            machine().drive_c() / "WINDOWS" / "NewDir" / "File.TXT");
}

TEST_F(MachinePathTest, WindowsPathOfHostPath) {
  EXPECT_EQ(winplat::machine::to_windows(machine().drive_c() / "WINDOWS" / "Fonts"),
            u"C:\\WINDOWS\\Fonts");
  EXPECT_EQ(winplat::machine::to_windows(machine().drive_c()), u"C:\\");
  // A host path outside drive C has no Windows form and gives an empty string.
  EXPECT_TRUE(winplat::machine::to_windows(machine().root()).empty());
}

TEST_F(MachinePathTest, ConfigFollowsMachineIni) {
  auto c = winplat::machine::config();
  EXPECT_EQ(c.majorVersion, 5u);
  EXPECT_EQ(c.minorVersion, 1u);
  EXPECT_EQ(c.ansiCodePage, 1252u);
  {
    // The block closes the stream, which flushes the file before config() reads it.
    std::ofstream out(machine().root() / "machine.ini");
    out << "[Machine]\nVersion=6.0.6002\nCodePage=932\nUserName=taro\n";
  }
  // The second call must see the new file, so values kept from the first call would fail here.
  c = winplat::machine::config();
  EXPECT_EQ(c.majorVersion, 6u);
  EXPECT_EQ(c.buildNumber, 6002u);
  EXPECT_EQ(c.ansiCodePage, 932u);
  EXPECT_EQ(c.userName, u"taro");
}

TEST_F(MachinePathTest, FreshMachineHasDriverDirectoryAndFonts) {
  EXPECT_TRUE(fs::is_directory(machine().driver_dir()));
  EXPECT_TRUE(fs::exists(machine().drive_c() / "WINDOWS/Fonts/DejaVuSans.ttf"));
  EXPECT_TRUE(fs::is_directory(machine().drive_c() / "Documents and Settings/user/Local Settings/Temp"));
}

TEST(HostText, Utf8DecodingRefusesMalformedSequences) {
  struct Row {
    const char* in;
    std::u16string out;
  } rows[] = {
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\xAF", u"\uFFFD"},          // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
      {"\xE2\x82", u"\uFFFD\uFFFD"},     // cut short
  };
  // A complete but illegal sequence becomes one U+FFFD, while a cut-short one gives one for each
  // byte: E2 82 yields two.
  for (const auto& row : rows) {
    EXPECT_EQ(winplat::text::from_utf8(row.in), row.out) << row.in;
  }
}

TEST(LastError, IsPerThread) {
  SetLastError(42);
  DWORD seen = 0xDEADBEEF;
  std::thread other([&] { seen = GetLastError(); SetLastError(7); });
  // The join makes `seen` readable here, and ensures the other thread's 7 was set before this
  // thread checks for its own 42.
  other.join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(GetLastError(), 42u);
}

TEST(Handles, CloseTwiceFailsWithInvalidHandle) {
  auto object = std::make_shared<winplat::KernelObject>(winplat::ObjectKind::Other);
  HANDLE h = winplat::handles::insert(object);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  // Clears the trace of earlier calls, so the error below can come from the second close alone.
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
