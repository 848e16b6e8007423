// INI (profile) files: the reading rules, the small-buffer and NULL rules
// of the Windows functions, and how writes replace the file.
#include "file_helpers.h"
#include "kernel/profile_file.h"
#include "kernel/text.h"
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <cstring>

namespace fs = std::filesystem;
using winplat::profile::IniFile;
using winplat::testing::kSentinelError;
using winplat::testing::read_host;
using winplat::testing::ScopedHandle;
using winplat::testing::utf8;
using winplat::testing::write_host;

namespace {

// The nine lines down to the second DriverVersion end in CRLF, the last four in LF only, so both
// line ends are read from one text. The sample also repeats a section name in another case, puts
// text after a bracket and holds both equal and unequal quotes.
const char kSample[] =
    "; settings\r\n"
    "[Version]\r\n"
    "DriverVersion = \"1.2.3\"\r\n"
    "Signature=\"$CHICAGO$\"\r\n"
    "  Blank =   \r\n"
    "NoEquals\r\n"
    "\r\n"
    "[version]\r\n"
    "DriverVersion=second section of the name\r\n"
    "[Other] text after the bracket\n"
    "Key='single'\n"
    "Mixed=\"a'\n"
    "Inner=a \"b\" c\n";

// Section and key lookups ignore case, and of two sections with the same name the first one
// answers: DriverVersion gives 1.2.3, not the text under [version]. One matching pair of single or
// double quotes is taken off a value; unequal quotes, as in Mixed, and quotes inside the text, as
// in Inner, stay.
TEST(IniFile, ReadingRules) {
  IniFile file = IniFile::parse(winplat::text::from_utf8(kSample));
  struct Row {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;  // nullptr: not found
  } rows[] = {
      {u"Version", u"driverversion", u"1.2.3"},
      {u"VERSION", u"Signature", u"$CHICAGO$"},
      {u"Version", u"Blank", u""},
      {u"Version", u"NoEquals", u""},
      {u"Version", u"; settings", nullptr},
      {u"Other", u"KEY", u"single"},
      {u"Other", u"Mixed", u"\"a'"},
      {u"Other", u"Inner", u"a \"b\" c"},
      {u"Other", u"DriverVersion", nullptr},
      {u"Missing", u"Key", nullptr},
  };
  for (const Row& row : rows) {
    auto value = file.value(row.section, row.key);
    SCOPED_TRACE(utf8(row.section) + "/" + utf8(row.key));
    // Stops the test when a key is found or missed against its row, so the comparison below runs
    // only where both sides have a value.
    ASSERT_EQ(value.has_value(), row.value != nullptr);
    if (value) {
      EXPECT_EQ(*value, row.value);
    }
  }
  // The repeated [version] adds no second name; the spelling of the first header is the one
  // listed.
  EXPECT_EQ(file.section_names(), (std::vector<std::u16string>{u"Version", u"Other"}));
  EXPECT_EQ(*file.key_names(u"other"), (std::vector<std::u16string>{u"Key", u"Mixed", u"Inner"}));
  // Lines come without the blanks around the equals sign but with their quotes, which value()
  // takes off. A key without an equals sign stays bare, and the empty line is left out.
  EXPECT_EQ(*file.section_lines(u"Version"),
            (std::vector<std::u16string>{u"DriverVersion=\"1.2.3\"", u"Signature=\"$CHICAGO$\"", u"Blank=",
                                         u"NoEquals"}));
}

TEST(IniFile, ChangesKeepEveryOtherLineAsItWas) {
  IniFile file = IniFile::parse(winplat::text::from_utf8(kSample));
  // Replacing rewrites the line but keeps the key as the file spells it, so the result is
  // Signature=new although the call says signature.
  EXPECT_TRUE(file.set(u"VERSION", u"signature", u"new"));
  // A new key goes after the last key of the first matching section and before the empty line that
  // follows it.
  EXPECT_TRUE(file.set(u"Version", u"Added", u"1"));
  EXPECT_TRUE(file.remove_key(u"other", u"MIXED"));
  // The return value tells whether the text changed: the line went with the call before, so a
  // second removal gives false.
  EXPECT_FALSE(file.remove_key(u"other", u"MIXED"));
  EXPECT_TRUE(file.set(u"New", u"k", u"v"));
  // Serializing ends each line with CRLF, so the lines that came with LF only change their ending
  // here while their text stays.
  EXPECT_EQ(winplat::text::to_utf8(file.serialize()),
            "; settings\r\n"
            "[Version]\r\n"
            "DriverVersion = \"1.2.3\"\r\n"
            "Signature=new\r\n"
            "  Blank =   \r\n"
            "NoEquals\r\n"
            "Added=1\r\n"
            "\r\n"
            "[version]\r\n"
            "DriverVersion=second section of the name\r\n"
            "[Other] text after the bracket\r\n"
            "Key='single'\r\n"
            "Inner=a \"b\" c\r\n"
            "[New]\r\n"
            "k=v\r\n");
  EXPECT_FALSE(file.set(u"New", u"K", u"v")) << "writing the same value is no change";
}

// Gives each test a fresh test.ini with two sections, so a test may change or hold the file
// without disturbing the next one.
class ProfileTest : public winplat::testing::DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    write_host(host("TEMP/test.ini"),
               "[Section]\r\nValue=abcdef\r\nQuoted=\"q\"\r\nNumber=42\r\n[Second]\r\nA=1\r\n");
  }
  // The Windows path of the file that SetUp writes through its host path; the two must be changed
  // together.
  static constexpr const char16_t* kFile = u"C:\\TEMP\\test.ini";
};

TEST_F(ProfileTest, ValuesAndDefaultsWithSmallBuffers) {
  // The size counts the terminator and the result does not: abcdef needs 7, size 6 gives 5
  // characters, and size 1 holds only the terminator. Trailing blanks of the default are cut,
  // which leaves 7 characters of the first one, and a null default counts as empty. A default
  // comes with ERROR_FILE_NOT_FOUND even though the file exists and only the section or key is
  // missing.
  struct Row {
    const char16_t* section;
    const char16_t* key;
    const char16_t* defaultValue;
    DWORD size;
    DWORD result;
    const char16_t* text;
    DWORD error;  // kSentinelError: untouched
  } rows[] = {
      {u"section", u"VALUE", u"d", 16, 6, u"abcdef", kSentinelError},
      {u"Section", u"Value", u"d", 7, 6, u"abcdef", kSentinelError},
      {u"Section", u"Value", u"d", 6, 5, u"abcde", kSentinelError},  // cut: size - 1
      {u"Section", u"Value", u"d", 1, 0, u"", kSentinelError},
      {u"Section", u"Quoted", u"d", 16, 1, u"q", kSentinelError},
      {u"Section", u"Missing", u"default  ", 16, 7, u"default", ERROR_FILE_NOT_FOUND},
      {u"Section", u"Missing", nullptr, 16, 0, u"", ERROR_FILE_NOT_FOUND},
      {u"Section", u"Missing", u"longdefault", 5, 4, u"long", ERROR_FILE_NOT_FOUND},
      {u"Nothing", u"Value", u"d", 16, 1, u"d", ERROR_FILE_NOT_FOUND},
  };
  for (const Row& row : rows) {
    WCHAR buffer[17];  // one more than the largest size, to see overruns
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // A found value must leave the last error alone, which shows only if a known value is set
    // before each call.
    SetLastError(kSentinelError);
    DWORD result = GetPrivateProfileStringW(row.section, row.key, row.defaultValue, buffer, row.size, kFile);
    SCOPED_TRACE(utf8(row.key) + " size " + std::to_string(row.size));
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(std::u16string(buffer), row.text);
    EXPECT_EQ(buffer[row.size], u'#') << "wrote past the size given";
    EXPECT_EQ(GetLastError(), row.error);
  }
  WCHAR untouched[4] = {u'#', u'#', u'#', u'#'};
  // With size 0 there is no room even for a terminator, so nothing may be written.
  EXPECT_EQ(GetPrivateProfileStringW(u"Section", u"Value", u"", untouched, 0, kFile), 0u);
  EXPECT_EQ(untouched[0], u'#');
}

TEST_F(ProfileTest, NullSectionAndNullKeyGiveDoubleNulLists) {
  // The result leaves out the final NUL. The two names take 7 + 1 + 6 + 1 = 15 characters, so size
  // 16 just holds the list, while size 15 keeps 13 characters and closes them with two NULs. The
  // keys take 6 + 7 + 7 = 20. The lists are built with explicit lengths because they hold NULs
  // inside.
  struct Row {
    const char16_t* section;  // nullptr: section names
    DWORD size;
    DWORD result;
    std::u16string list;  // the buffer up to and with the final NUL
  } rows[] = {
      {nullptr, 32, 15, std::u16string(u"Section\0Second\0\0", 16)},
      {nullptr, 16, 15, std::u16string(u"Section\0Second\0\0", 16)},
      {nullptr, 15, 13, std::u16string(u"Section\0Secon\0\0", 15)},  // cut: size - 2
      {nullptr, 4, 2, std::u16string(u"Se\0\0", 4)},
      {u"SECTION", 32, 20, std::u16string(u"Value\0Quoted\0Number\0\0", 21)},
      {u"Section", 9, 7, std::u16string(u"Value\0Q\0\0", 9)},
      {u"Missing", 8, 0, std::u16string(u"\0\0", 2)},
  };
  for (const Row& row : rows) {
    WCHAR buffer[40];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The default is passed but must not appear: a missing section gives an empty list and the
    // result 0.
    DWORD result = GetPrivateProfileStringW(row.section, nullptr, u"default", buffer, row.size, kFile);
    SCOPED_TRACE(::testing::Message() << (row.section ? utf8(row.section) : "(names)") << " size " << row.size);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(std::u16string(buffer, row.list.size()), row.list);
    EXPECT_EQ(buffer[row.size], u'#') << "wrote past the size given";
  }
  WCHAR names[32];
  EXPECT_EQ(GetPrivateProfileSectionNamesW(names, 32, kFile), 15u);
  EXPECT_EQ(std::u16string(names, 16), std::u16string(u"Section\0Second\0\0", 16));
  EXPECT_EQ(GetPrivateProfileSectionNamesW(names, 15, kFile), 13u);
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
  WCHAR buffer[16];
  SetLastError(kSentinelError);
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"dflt", buffer, 16, u"C:\\TEMP\\none.ini"), 4u);
  EXPECT_EQ(std::u16string(buffer), u"dflt");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A query for names has no default to fall back on, so the buffer gets an empty list.
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 16, u"C:\\TEMP\\none.ini"), 0u);
  EXPECT_EQ(buffer[0], 0);
  // The default passes through as an unsigned number: -7 comes back as 4294967289.
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"K", -7, u"C:\\TEMP\\none.ini"), static_cast<UINT>(-7));
}

TEST_F(ProfileTest, NumbersAsWindowsReadsThem) {
  write_host(host("TEMP/numbers.ini"), "[N]\nplain=42\nneg=-5\nhex=0x1F\ntail=12abc\nword=abc\nempty=\n");
  // Reading stops at the first character that is no digit, so 12abc gives 12 and abc gives 0. The
  // default 99 comes back for a missing key or an empty value, not for text that is no number. The
  // result is unsigned, so -5 is 4294967291.
  struct Row {
    const char16_t* key;
    UINT value;
  } rows[] = {
      {u"plain", 42}, {u"neg", static_cast<UINT>(-5)}, {u"hex", 31}, {u"tail", 12},
      {u"word", 0},   {u"empty", 99},                  {u"missing", 99},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GetPrivateProfileIntW(u"n", row.key, 99, u"C:\\TEMP\\numbers.ini"), row.value) << utf8(row.key);
  }
}

TEST_F(ProfileTest, WritesAddReplaceAndDelete) {
  // The steps build on one another: each expects the content the earlier ones left, so their order
  // matters. A null value deletes the key and a null key the whole section. Sections and keys keep
  // the spelling of their first write.
  struct Step {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    const char* content;  // the whole file afterwards
  } steps[] = {
      {u"OutputFileFlag", u"JobID_00000000", u"0000002A", "[OutputFileFlag]\r\nJobID_00000000=0000002A\r\n"},
      {u"OUTPUTFILEFLAG", u"Dest_00000000", u"C:\\out.prn",
       "[OutputFileFlag]\r\nJobID_00000000=0000002A\r\nDest_00000000=C:\\out.prn\r\n"},
      {u"outputfileflag", u"jobid_00000000", u"0000002B",
       "[OutputFileFlag]\r\nJobID_00000000=0000002B\r\nDest_00000000=C:\\out.prn\r\n"},
      {u"Other", u"k", u"v", "[OutputFileFlag]\r\nJobID_00000000=0000002B\r\nDest_00000000=C:\\out.prn\r\n[Other]\r\nk=v\r\n"},
      {u"OutputFileFlag", u"Source_00000000", nullptr,  // deleting what is not there changes nothing
       "[OutputFileFlag]\r\nJobID_00000000=0000002B\r\nDest_00000000=C:\\out.prn\r\n[Other]\r\nk=v\r\n"},
      {u"OutputFileFlag", u"JobID_00000000", nullptr, "[OutputFileFlag]\r\nDest_00000000=C:\\out.prn\r\n[Other]\r\nk=v\r\n"},
      {u"outputFileFlag", nullptr, nullptr, "[Other]\r\nk=v\r\n"},
  };
  const char16_t* file = u"C:\\TEMP\\spool\\OutFile.INI";
  // The folder has to exist beforehand; a write creates the file but not the folder around it.
  fs::create_directories(host("TEMP/spool"));
  for (const Step& step : steps) {
    SetLastError(kSentinelError);
    EXPECT_TRUE(WritePrivateProfileStringW(step.section, step.key, step.value, file));
    EXPECT_EQ(GetLastError(), kSentinelError);
    EXPECT_EQ(read_host(host("TEMP/spool/OutFile.INI")), step.content);
  }
  // Only the file itself is left in the folder: no temporary files.
  EXPECT_EQ(std::distance(fs::directory_iterator(host("TEMP/spool")), fs::directory_iterator()), 1);
  EXPECT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, file));  // a flush
}

TEST_F(ProfileTest, WriteFailuresLeaveTheFileAsItWas) {
  // The file is compared with this copy after all the failed writes, so a partial write by one of
  // them would show.
  const std::string before = read_host(host("TEMP/test.ini"));
  // A line break in a section name or value would end the line early and turn the rest into a line
  // of its own; the second row would add a key named Injected. Such texts are refused, as is a key
  // without a section.
  struct Row {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    const char16_t* file;
    DWORD error;
  } rows[] = {
      {u"S", u"K", u"V", u"C:\\TEMP\\nofolder\\x.ini", ERROR_PATH_NOT_FOUND},
      {u"Section", u"K", u"line\r\nInjected=1", kFile, ERROR_INVALID_PARAMETER},
      {u"Sec\ntion", u"K", u"V", kFile, ERROR_INVALID_PARAMETER},
      {nullptr, u"K", u"V", kFile, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_FALSE(WritePrivateProfileStringW(row.section, row.key, row.value, row.file));
    EXPECT_EQ(GetLastError(), row.error);
  }
  ASSERT_TRUE(SetFileAttributesW(kFile, FILE_ATTRIBUTE_READONLY));
  SetLastError(kSentinelError);
  EXPECT_FALSE(WritePrivateProfileStringW(u"Section", u"Value", u"x", kFile));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The attribute has to go again, or the open for writing that follows would be refused as well.
  ASSERT_TRUE(SetFileAttributesW(kFile, FILE_ATTRIBUTE_NORMAL));
  {
    // Share mode 0 keeps out other opens of the file while this handle is held, so both the write
    // and the read below run into it.
    ScopedHandle held(CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.valid());
    SetLastError(kSentinelError);
    EXPECT_FALSE(WritePrivateProfileStringW(u"Section", u"Value", u"x", kFile));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    WCHAR buffer[8];
    SetLastError(kSentinelError);
    // A read that cannot open the file still fills in the default and returns its length; the last
    // error tells this case from a missing file.
    EXPECT_EQ(GetPrivateProfileStringW(u"Section", u"Value", u"d", buffer, 8, kFile), 1u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(read_host(host("TEMP/test.ini")), before);
}

TEST_F(ProfileTest, WriteReplacesTheFileInsteadOfTruncatingIt) {
  // A reader that has the old file open keeps seeing all of it: the new
  // text went to another file that was renamed over the name.
  ScopedHandle reader(CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(reader.valid());
  // The write must succeed while the reader is still open; the reader shares delete access, so the
  // name can be given to another file under it.
  ASSERT_TRUE(WritePrivateProfileStringW(u"Section", u"Value", u"changed", kFile));
  char old[128] = {};
  DWORD read = 0;
  // The handle was opened before the write and has not been read yet, so this fetches the old text
  // from its start.
  ASSERT_TRUE(ReadFile(reader.get(), old, sizeof old - 1, &read, nullptr));
  EXPECT_EQ(std::string(old, read), "[Section]\r\nValue=abcdef\r\nQuoted=\"q\"\r\nNumber=42\r\n[Second]\r\nA=1\r\n");
  EXPECT_EQ(read_host(host("TEMP/test.ini")),
            "[Section]\r\nValue=changed\r\nQuoted=\"q\"\r\nNumber=42\r\n[Second]\r\nA=1\r\n");
}

TEST_F(ProfileTest, SectionsReadAndReplacedWhole) {
  WCHAR buffer[64];
  // The lines take 13 + 11 + 10 = 34 characters with one NUL each, and the closing NUL is the
  // 35th. Quotes stay, unlike in a single value.
  EXPECT_EQ(GetPrivateProfileSectionW(u"section", buffer, 64, kFile), 34u);
  EXPECT_EQ(std::u16string(buffer, 35), std::u16string(u"Value=abcdef\0Quoted=\"q\"\0Number=42\0\0", 35));
  // Size 10 leaves 8 characters beside the two closing NULs, and the cut may fall inside a line.
  EXPECT_EQ(GetPrivateProfileSectionW(u"Section", buffer, 10, kFile), 8u);
  EXPECT_EQ(std::u16string(buffer, 10), std::u16string(u"Value=ab\0\0", 10));
  // The literal's own terminator supplies the second NUL that ends the list. The old line A=1
  // goes, while the header keeps the spelling Second.
  EXPECT_TRUE(WritePrivateProfileSectionW(u"SECOND", u"x=1\0y=2\0", kFile));
  EXPECT_TRUE(WritePrivateProfileSectionW(u"Third", u"z=3\0", kFile));
  EXPECT_TRUE(WritePrivateProfileSectionW(u"section", nullptr, kFile));
  EXPECT_EQ(read_host(host("TEMP/test.ini")), "[Second]\r\nx=1\r\ny=2\r\n[Third]\r\nz=3\r\n");
}

TEST_F(ProfileTest, BareNamesLiveInTheWindowsDirectory) {
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"V", u"vendor.ini"));
  EXPECT_EQ(read_host(host("WINDOWS/vendor.ini")), "[S]\r\nK=V\r\n");
  WCHAR buffer[8];
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"", buffer, 8, u"VENDOR.INI"), 1u);
  EXPECT_EQ(std::u16string(buffer), u"V");
}

TEST_F(ProfileTest, UnicodeFilesStayUnicode) {
  // The length is given because the bytes hold NULs: 2 for the byte order mark, 10 for the header
  // line, and 10 for the key, equals sign, euro sign and line end.
  write_host(host("TEMP/wide.ini"), std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xAC\x20\r\0\n\0", 22));
  WCHAR buffer[8];
  EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"", buffer, 8, u"C:\\TEMP\\wide.ini"), 1u);
  EXPECT_EQ(buffer[0], u'\u20AC');
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"L", u"x", u"C:\\TEMP\\wide.ini"));
  // The new line adds 10 bytes, 22 + 10 = 32, again in UTF-16 and without a second byte order
  // mark.
  EXPECT_EQ(read_host(host("TEMP/wide.ini")),
            std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xAC\x20\r\0\n\0L\0=\0x\0\r\0\n\0", 32));
}

class Profile932Test : public ProfileTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(Profile932Test, AnsiFilesAndFunctionsUseTheCodePage) {
  // "表示" (U+8868 U+793A) is 95 5C 8E A6 in code page 932.
  ASSERT_TRUE(WritePrivateProfileStringA("Line", "LINE1", "\x95\x5C\x8E\xA6", "C:\\TEMP\\support.ini"));
  // The new file holds code page bytes, not UTF-16. The second byte, 5C, is also the ASCII
  // backslash and must not be taken for one.
  EXPECT_EQ(read_host(host("TEMP/support.ini")), "[Line]\r\nLINE1=\x95\x5C\x8E\xA6\r\n");
  WCHAR wide[8];
  EXPECT_EQ(GetPrivateProfileStringW(u"line", u"line1", u"", wide, 8, u"C:\\TEMP\\support.ini"), 2u);
  EXPECT_EQ(std::u16string(wide), u"\u8868\u793A");
  // A results are counted in bytes; a cut one returns size - 1.
  char narrow[8];
  EXPECT_EQ(GetPrivateProfileStringA("Line", "LINE1", "", narrow, 8, "C:\\TEMP\\support.ini"), 4u);
  EXPECT_STREQ(narrow, "\x95\x5C\x8E\xA6");
  // Three bytes fit before the terminator, so the count ends between the two halves of the second
  // character.
  EXPECT_EQ(GetPrivateProfileStringA("Line", "LINE1", "", narrow, 4, "C:\\TEMP\\support.ini"), 3u);
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", narrow, 8, "C:\\TEMP\\support.ini"), 5u);
  EXPECT_EQ(std::string(narrow, 6), std::string("Line\0\0", 6));
  EXPECT_EQ(GetPrivateProfileIntA("Line", "Missing", 3, "C:\\TEMP\\support.ini"), 3u);
  EXPECT_TRUE(WritePrivateProfileSectionA("Line", "LINE2=x\0", "C:\\TEMP\\support.ini"));
  // The list needs 7 + 1 + 1 = 9 bytes; with 8, the line is cut to 6 and two NULs follow.
  EXPECT_EQ(GetPrivateProfileSectionA("Line", narrow, 8, "C:\\TEMP\\support.ini"), 6u);
  EXPECT_EQ(std::string(narrow, 8), std::string("LINE2=\0\0", 8));
  char roomy[16];
  EXPECT_EQ(GetPrivateProfileSectionA("Line", roomy, 16, "C:\\TEMP\\support.ini"), 8u);
  EXPECT_EQ(std::string(roomy, 9), std::string("LINE2=x\0\0", 9));
}

}  // namespace
