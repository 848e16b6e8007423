// OS version, user and computer names and locales from machine.ini.
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using winplat::testing::MachineTest;

namespace {

// A marker for the thread's last error. Tests set it just before a call, so finding it afterwards
// proves that the call did not touch the last error, and finding another value proves that the
// call set it.
constexpr DWORD kSentinelError = 0xDEADBEEF;

class SysInfoTest : public MachineTest {};

class VistaTest : public MachineTest {
 protected:
  // These values replace the defaults that the SysInfoTest cases see (5.1, build 2600). No service
  // pack is given here, although VersionFollowsMachineIni expects one. In the user name, the
  // escape \xBC ends at the "r" because that is not a hexadecimal digit.
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 6;
    options.minorVersion = 0;
    options.buildNumber = 6002;
    options.userName = "j\xC3\xBCrgen";  // UTF-8 in machine.ini
    options.computerName = "OFFICE-7";
  }
};

class Japanese932Test : public MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override {
    options.ansiCodePage = 932;
    options.country = 81;
    options.userName = "\xE5\xA4\xAA\xE9\x83\x8E";  // two kanji, UTF-8
  }
};

TEST_F(SysInfoTest, GetVersionExChecksTheStructureSize) {
  // The accepted sizes are those of the plain and the EX structure. Wide: five DWORDs (20 bytes)
  // and 128 WCHARs (256) make 276, and the EX fields add 8 to give 284. Narrow: 20 + 128 = 148,
  // and 156 with the EX fields. The last narrow row passes the wide size to the A form, which must
  // refuse it.
  struct Row {
    DWORD size;
    bool ok;
  } wide[] = {{0, false}, {275, false}, {276, true}, {277, false}, {284, true}, {285, false}},
    narrow[] = {{0, false}, {147, false}, {148, true}, {156, true}, {276, false}};
  for (const auto& row : wide) {
    OSVERSIONINFOEXW info;
    // The fill makes untouched fields recognisable: a WORD then reads 0xCDCD and a DWORD
    // 0xCDCDCDCD. The variable has the EX type for every row, so even the plain form has EX fields
    // behind it that can be checked.
    std::memset(&info, 0xCD, sizeof info);
    info.dwOSVersionInfoSize = row.size;
    SetLastError(kSentinelError);
    EXPECT_EQ(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info)) != FALSE, row.ok) << row.size;
    if (row.ok) {
      EXPECT_EQ(GetLastError(), kSentinelError);
      EXPECT_EQ(info.dwMajorVersion, 5u);
      EXPECT_EQ(info.dwMinorVersion, 1u);
      EXPECT_EQ(info.dwBuildNumber, 2600u);
      EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
      EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 3");
      if (row.size == 284) {
        EXPECT_EQ(info.wServicePackMajor, 3);
        EXPECT_EQ(info.wProductType, VER_NT_WORKSTATION);
      } else {
        EXPECT_EQ(info.wServicePackMajor, 0xCDCD) << "the plain form leaves the EX fields alone";
      }
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << row.size;
      // A refused size must leave the structure as it was, so the first field after the size still
      // holds the fill.
      EXPECT_EQ(info.dwMajorVersion, 0xCDCDCDCDu) << row.size;
    }
  }
  for (const auto& row : narrow) {
    OSVERSIONINFOEXA info;
    std::memset(&info, 0xCD, sizeof info);
    info.dwOSVersionInfoSize = row.size;
    SetLastError(kSentinelError);
    EXPECT_EQ(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&info)) != FALSE, row.ok) << row.size;
    if (row.ok) {
      EXPECT_STREQ(info.szCSDVersion, "Service Pack 3");
      EXPECT_EQ(info.dwBuildNumber, 2600u);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << row.size;
    }
  }
  EXPECT_EQ(GetVersion(), 0x0A280105u);  // build 2600 = 0xA28, minor 1, major 5
}

TEST_F(VistaTest, VersionFollowsMachineIni) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwBuildNumber, 6002u);
  EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 1");
  // 6002 is 0x1772 and fills the high word. The low word 0x0006 holds minor 0 in its upper byte
  // and major 6 in its lower byte.
  EXPECT_EQ(GetVersion(), 0x17720006u);
}

// Runs one name call with a buffer of `capacity` units filled with 'Z'.
template <typename T, typename Call>
std::basic_string<T> name_call(Call call, DWORD capacity, BOOL* result, DWORD* size, DWORD* error) {
  // The buffer has 32 units whatever capacity is announced, and the largest capacity in use is 30.
  // A write beyond the announced capacity therefore lands in memory the caller can inspect.
  std::vector<T> buffer(32, static_cast<T>('Z'));
  *size = capacity;
  SetLastError(kSentinelError);
  *result = call(capacity == 0 ? nullptr : buffer.data(), size);
  *error = GetLastError();
  // All 32 units are returned, not just the text up to the terminator, so the caller can check the
  // terminator and the fill after it. With capacity 0 the call got a null pointer and the result
  // is all 'Z'.
  return std::basic_string<T>(buffer.data(), buffer.size());
}

// The two families agree on failure, where the size is what the caller must provide: 5 for "user",
// 11 for "WINPLAT-PC". On success they part: the user name still reports 5, with the terminator,
// while the computer name reports 10, without it. Their error codes for a short buffer differ too.
// Each row runs through the W and the A form with the same expectations, which works because both
// names are ASCII.
TEST_F(SysInfoTest, UserNameCountsTheTerminatorComputerNameDoesNot) {
  struct Row {
    const char* what;
    bool user;
    DWORD capacity;
    BOOL result;
    DWORD size;
    DWORD error;
  } rows[] = {
      // "user": 4 characters.
      {"user size query", true, 0, FALSE, 5, ERROR_INSUFFICIENT_BUFFER},
      {"user one short", true, 4, FALSE, 5, ERROR_INSUFFICIENT_BUFFER},
      {"user exact", true, 5, TRUE, 5, kSentinelError},
      {"user roomy", true, 30, TRUE, 5, kSentinelError},
      // "WINPLAT-PC": 10 characters.
      {"computer size query", false, 0, FALSE, 11, ERROR_BUFFER_OVERFLOW},
      {"computer one short", false, 10, FALSE, 11, ERROR_BUFFER_OVERFLOW},
      {"computer exact", false, 11, TRUE, 10, kSentinelError},
      {"computer roomy", false, 30, TRUE, 10, kSentinelError},
  };
  for (const auto& row : rows) {
    const std::string name = row.user ? "user" : "WINPLAT-PC";
    BOOL result;
    DWORD size, error;
    std::u16string wide = row.user ? name_call<WCHAR>(GetUserNameW, row.capacity, &result, &size, &error)
                                   : name_call<WCHAR>(GetComputerNameW, row.capacity, &result, &size, &error);
    EXPECT_EQ(result, row.result) << row.what;
    EXPECT_EQ(size, row.size) << row.what;
    EXPECT_EQ(error, row.error) << row.what;
    // On failure the expected text is empty, so the two checks below reduce to requiring that the
    // first unit is still 'Z', that is, that nothing was written. On success the terminator is
    // part of the expected text.
    std::u16string expected = result ? std::u16string(name.begin(), name.end()) + u'\0' : u"";
    EXPECT_EQ(wide.substr(0, expected.size()), expected) << row.what;
    EXPECT_EQ(wide[expected.size()], u'Z') << row.what << ": nothing past the terminator";

    std::string narrow = row.user ? name_call<char>(GetUserNameA, row.capacity, &result, &size, &error)
                                  : name_call<char>(GetComputerNameA, row.capacity, &result, &size, &error);
    EXPECT_EQ(result, row.result) << row.what << " (A)";
    EXPECT_EQ(size, row.size) << row.what << " (A)";
    EXPECT_EQ(error, row.error) << row.what << " (A)";
    if (result) {
      // std::string compares by length and not up to a NUL, so this checks the name, its
      // terminator and the first untouched character at once. For "user" that is six characters.
      EXPECT_EQ(narrow.substr(0, name.size() + 2), name + '\0' + 'Z') << row.what;
    }
  }
  SetLastError(kSentinelError);
  WCHAR buffer[8];
  // The size pointer is required even when a buffer is given, and its absence has its own error
  // code.
  EXPECT_FALSE(GetUserNameW(buffer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(VistaTest, NamesComeFromMachineIniInTheAnsiCodePage) {
  WCHAR wide[32];
  DWORD size = 32;
  ASSERT_TRUE(GetUserNameW(wide, &size));
  EXPECT_EQ(std::u16string(wide), u"j\u00FCrgen");
  char narrow[32];
  // The previous call replaced the capacity with the length it reported, 7 for six letters and the
  // terminator, so the capacity has to be set again before each call.
  size = 32;
  ASSERT_TRUE(GetUserNameA(narrow, &size));
  // U+00FC takes two bytes in machine.ini but a single byte, 0xFC, in the ANSI code page.
  EXPECT_STREQ(narrow, "j\xFCrgen");
  size = 32;
  ASSERT_TRUE(GetComputerNameA(narrow, &size));
  EXPECT_STREQ(narrow, "OFFICE-7");
  EXPECT_EQ(size, 8u);
}

TEST_F(Japanese932Test, AnsiUserNameSizeCountsBytes) {
  char narrow[8];
  DWORD size = 0;
  SetLastError(kSentinelError);
  EXPECT_FALSE(GetUserNameA(nullptr, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 5u);  // two double-byte characters and the terminator
  // The size still holds the 5 reported by the failed query, so this call also proves that the
  // reported size is enough.
  ASSERT_TRUE(GetUserNameA(narrow, &size));
  EXPECT_STREQ(narrow, "\x91\xBE\x98\x59");
  size = 0;
  EXPECT_FALSE(GetUserNameW(nullptr, &size));
  // The W form counts UTF-16 units: two characters and the terminator, against five bytes in the A
  // form.
  EXPECT_EQ(size, 3u);
}

// Returns a locale value as text without its terminator. The API's count includes the terminator:
// "1252" gives 5, and the result has 4 units. A failed call yields a visible marker, which also
// keeps n - 1 from going negative.
std::u16string locale_text(LCID lcid, LCTYPE type) {
  WCHAR buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), 0xCCCC);
  int n = GetLocaleInfoW(lcid, type, buffer, 16);
  if (n <= 0) return u"<failed>";
  EXPECT_EQ(buffer[n - 1], 0);
  return std::u16string(buffer, static_cast<size_t>(n - 1));
}

// The first checks see the machine.ini the fixture prepared, the later ones a file rewritten while
// the test runs. They can pass only if the values are not held from the first reading. The rows
// with LOCALE_NOUSEROVERRIDE expect "." and "1" again, so that flag must bypass the settings in
// the file.
TEST_F(SysInfoTest, LocaleFollowsMachineIni) {
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
  EXPECT_EQ(locale_text(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY), u"1");
  EXPECT_EQ(locale_text(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), u".");
  {
    // Opening the stream truncates the old file, so only the keys below remain. The enclosing
    // block closes the stream, and so flushes it, before the queries run.
    std::ofstream ini(machine().root() / "machine.ini");
    ini << "[Machine]\nLocale=0x0409\nCountry=49\nDecimalSeparator=,\n";
  }
  struct Row {
    LCID lcid;
    LCTYPE type;
    const char16_t* expected;
  } rows[] = {
      {LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, u"49"},
      {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, u","},
      {0x0409, LOCALE_SDECIMAL, u","},  // the machine's locale by number
      {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, u"."},
      {LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY | LOCALE_NOUSEROVERRIDE, u"1"},
      {LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, u"0409"},
      {LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
      {LOCALE_USER_DEFAULT, LOCALE_IDEFAULTCODEPAGE, u"437"},
      {0x0407, LOCALE_SDECIMAL, u","},
      {0x0407, LOCALE_ICOUNTRY, u"49"},
      {0x0411, LOCALE_IDEFAULTANSICODEPAGE, u"932"},
      {0x0411, LOCALE_SISO639LANGNAME, u"ja"},
      {0x0011, LOCALE_SISO3166CTRYNAME, u"JP"},  // a neutral sub-language
  };
  for (const auto& row : rows) {
    EXPECT_EQ(locale_text(row.lcid, row.type), row.expected) << std::hex << row.lcid << " " << row.type;
  }
}

TEST_F(SysInfoTest, LocaleInfoSizeProtocolAndErrors) {
  WCHAR buffer[4] = {0xCCCC, 0xCCCC, 0xCCCC, 0xCCCC};
  SetLastError(kSentinelError);
  // A count of 0 asks for the size: "1252" has four digits and a terminator, hence 5. The query
  // counts as a success and leaves the last error alone. The next call offers 4 units, one too
  // few, and must write nothing.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, nullptr, 0), 5);
  EXPECT_EQ(GetLastError(), kSentinelError);
  EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buffer[0], 0xCCCC);

  DWORD number = 0;
  // With LOCALE_RETURN_NUMBER the buffer receives a DWORD, but its size is still given and
  // returned in WCHARs: 4 bytes are 2 units.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER,
                           reinterpret_cast<LPWSTR>(&number), 2),
            2);
  EXPECT_EQ(number, 1u);

  // Except for the negative count, the rows offer all 16 units of the output buffer, so a refusal
  // cannot come from lack of room. A bad type is reported as invalid flags, a bad locale or count
  // as an invalid parameter.
  struct Row {
    const char* what;
    LCID lcid;
    LCTYPE type;
    int count;
    DWORD error;
  } rows[] = {
      {"unknown type", LOCALE_USER_DEFAULT, 0x7777, 16, ERROR_INVALID_FLAGS},
      {"a text as number", LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_RETURN_NUMBER, 16, ERROR_INVALID_FLAGS},
      {"unknown locale", 0x0401, LOCALE_ICOUNTRY, 16, ERROR_INVALID_PARAMETER},
      {"negative count", LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, -1, ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    WCHAR out[16];
    SetLastError(kSentinelError);
    EXPECT_EQ(GetLocaleInfoW(row.lcid, row.type, out, row.count), 0) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }

  // The A form answers in bytes of the locale's code page.
  char narrow[8];
  // The French thousands separator is a no-break space, the single byte 0xA0 here, so the count
  // with the terminator is 2.
  EXPECT_EQ(GetLocaleInfoA(0x040C, LOCALE_STHOUSAND, narrow, 8), 2);
  EXPECT_STREQ(narrow, "\xA0");
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, nullptr, 0), 2);
}

TEST_F(SysInfoTest, ThreadLocaleIsPerThread) {
  // On a thread of its own, so that the test's thread keeps the machine's.
  std::thread([] {
    // A failing ASSERT_TRUE returns only from this lambda. The thread is still joined and the
    // check after it still runs.
    ASSERT_TRUE(SetThreadLocale(0x0407));
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
    LCID other = 0;
    // A new thread starts with the machine's locale and does not inherit the one its creator has
    // set. The join comes before the read of the variable, so the write from the inner thread is
    // complete.
    std::thread([&] { other = GetThreadLocale(); }).join();
    EXPECT_EQ(other, 0x0409u);
    SetLastError(kSentinelError);
    EXPECT_FALSE(SetThreadLocale(0x0401));  // a language the machine does not know
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The refused call must leave the earlier setting of this thread in place.
    EXPECT_EQ(GetThreadLocale(), 0x0407u);
  }).join();
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
}

// The fixture class sets code page 932 and country 81 but no locale identifier, and 0x0411 is
// expected all the same.
TEST_F(Japanese932Test, JapaneseMachineLocale) {
  EXPECT_EQ(GetThreadLocale(), 0x0411u);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0411);
  EXPECT_EQ(locale_text(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY), u"81");
  EXPECT_EQ(locale_text(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE), u"932");
}

}  // namespace
