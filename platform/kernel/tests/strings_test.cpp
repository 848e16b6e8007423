// lstr*, CharNext/CharPrev, CharUpper/CharLower and CompareString.
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <string>

using winplat::testing::MachineTest;

namespace {

constexpr DWORD kSentinelError = 0xDEADBEEF;

class StringsTest : public MachineTest {};

class Strings932Test : public MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

int sign(int v) { return (v > 0) - (v < 0); }

TEST_F(StringsTest, LstrcpynAlwaysTerminatesWithinItsCount) {
  struct Row {
    const char* source;
    int count;
    const char* expected;  // what the 8-byte buffer holds, '#' = untouched
  } rows[] = {
      {"abcdef", 4, "abc\0####"},
      {"ab", 4, "ab\0#####"},
      {"abc", 1, "\0#######"},
      {"abc", 0, "########"},  // nothing is written
      {"", 8, "\0#######"},
  };
  for (const auto& row : rows) {
    char narrow[8];
    WCHAR wide[8];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    std::fill(std::begin(wide), std::end(wide), u'#');
    std::u16string wideSource(row.source, row.source + std::char_traits<char>::length(row.source));
    EXPECT_EQ(lstrcpynA(narrow, row.source, row.count), narrow);
    EXPECT_EQ(lstrcpynW(wide, wideSource.c_str(), row.count), wide);
    std::string expected(row.expected, 8);
    EXPECT_EQ(std::string(narrow, 8), expected) << row.source << " " << row.count;
    EXPECT_EQ(std::u16string(wide, 8), std::u16string(expected.begin(), expected.end()))
        << row.source << " " << row.count;
  }
}

TEST_F(StringsTest, CopyConcatAndLengthTolerateNull) {
  char buffer[16] = "ab";
  EXPECT_EQ(lstrcatA(buffer, "cd"), buffer);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(lstrlenA(buffer), 4);
  EXPECT_EQ(lstrcpyA(buffer, "xyz"), buffer);
  EXPECT_STREQ(buffer, "xyz");

  WCHAR wide[16] = u"ab";
  EXPECT_EQ(lstrcatW(wide, u"\u65E5"), wide);
  EXPECT_EQ(std::u16string(wide), u"ab\u65E5");
  EXPECT_EQ(lstrlenW(wide), 3);

  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenW(nullptr), 0);
  EXPECT_EQ(lstrcpyA(buffer, nullptr), nullptr);
  EXPECT_EQ(lstrcpyW(nullptr, u"x"), nullptr);
  EXPECT_EQ(lstrcatA(nullptr, "x"), nullptr);
}

TEST_F(StringsTest, LstrcmpSortsLikeWindowsNotLikeStrcmp) {
  struct Row {
    const char16_t* a;
    const char16_t* b;
    int cmp;   // lstrcmpW
    int cmpi;  // lstrcmpiW
  } rows[] = {
      {u"abc", u"abc", 0, 0},
      {u"a", u"B", -1, -1},  // strcmp says 'a' > 'B'
      {u"a", u"A", -1, 0},   // lower case first, then equal without case
      {u"A", u"a", 1, 0},
      {u"abc", u"abcd", -1, -1},
      {u"e", u"\u00E9", -1, -1},       // the accent weighs after the letter
      {u"\u00E9", u"f", -1, -1},       // strcmp says 0xE9 > 'f'
      {u"\u00C9cole", u"\u00E9cole", 1, 0},
      {u"1", u"a", -1, -1},
      {u"_", u"1", -1, -1},            // symbols before digits
      {u"co-op", u"coo", 1, 1},        // the hyphen weighs nothing at first
      {u"co-op", u"coop", 1, 1},       // ... but tells the two apart at last
      {u"Co-op", u"co-op", 1, 0},
      {u"\u0430", u"\u0411", -1, -1},  // Cyrillic: by letter, not by code
  };
  for (const auto& row : rows) {
    std::string what = std::to_string(&row - rows);
    EXPECT_EQ(sign(lstrcmpW(row.a, row.b)), row.cmp) << what;
    EXPECT_EQ(sign(lstrcmpW(row.b, row.a)), -row.cmp) << what;
    EXPECT_EQ(sign(lstrcmpiW(row.a, row.b)), row.cmpi) << what;
  }
  EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
  EXPECT_LT(lstrcmpW(nullptr, u""), 0);
  EXPECT_GT(lstrcmpiA("", nullptr), 0);
}

TEST_F(StringsTest, AnsiComparisonReadsTheCodePage) {
  EXPECT_EQ(lstrcmpiA("\xC9" "COLE", "\xE9" "cole"), 0);  // 1252 E-acute in both cases
  EXPECT_LT(lstrcmpA("\xE9", "f"), 0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "ABCx", 3, "abcy", 3), CSTR_EQUAL);
}

TEST_F(StringsTest, CompareStringFlagsAndErrors) {
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abc", -1, u"abd", -1), CSTR_LESS_THAN);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abd", 2, u"abc", 2), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORENONSPACE, u"\u00E9", -1, u"e", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORESYMBOLS, u"a.b", -1, u"ab", -1), CSTR_EQUAL);
  // A string sort weighs the hyphen as a symbol, before the letters.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, SORT_STRINGSORT, u"co-op", -1, u"coo", -1), CSTR_LESS_THAN);

  struct Row {
    const char* what;
    DWORD flags;
    const WCHAR* a;
    int aCount;
    DWORD error;
  } rows[] = {
      {"null text", 0, nullptr, -1, ERROR_INVALID_PARAMETER},
      {"count below -1", 0, u"a", -2, ERROR_INVALID_PARAMETER},
      {"unknown flag", 0x40000000, u"a", -1, ERROR_INVALID_FLAGS},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, row.flags, row.a, row.aCount, u"b", -1), 0) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

TEST_F(StringsTest, CaseMappingInPlaceAndSingleCharacter) {
  WCHAR wide[] = u"abc\u00E9\u00FF\u0430\u00DF";
  EXPECT_EQ(CharUpperW(wide), wide);
  EXPECT_EQ(std::u16string(wide), u"ABC\u00C9\u0178\u0410\u00DF");  // sharp s has no one-letter upper case
  EXPECT_EQ(CharLowerW(wide), wide);
  EXPECT_EQ(std::u16string(wide), u"abc\u00E9\u00FF\u0430\u00DF");

  auto single = [](WCHAR c) { return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)); };
  EXPECT_EQ(CharUpperW(single(u'q')), single(u'Q'));
  EXPECT_EQ(CharLowerW(single(u'\u00C9')), single(u'\u00E9'));

  char narrow[] = "\xE9t\xE9 \xFF";
  EXPECT_EQ(CharUpperA(narrow), narrow);
  EXPECT_STREQ(narrow, "\xC9T\xC9 \x9F");  // 1252: y-diaeresis upper case lives at 0x9F
  EXPECT_EQ(CharLowerA(narrow), narrow);
  EXPECT_STREQ(narrow, "\xE9t\xE9 \xFF");
  EXPECT_EQ(CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('a'))),
            reinterpret_cast<LPSTR>(static_cast<uintptr_t>('A')));
}

TEST_F(Strings932Test, CaseMappingLeavesDoubleByteCharactersAlone) {
  // 0x83 0x61 is one katakana; its trail byte is the letter 'a' and must
  // not become 'A'.
  char text[] = "a\x83\x61" "b";
  EXPECT_EQ(CharUpperA(text), text);
  EXPECT_STREQ(text, "A\x83\x61" "B");
  char lower[] = "A\x83\x41" "B";
  CharLowerA(lower);
  EXPECT_STREQ(lower, "a\x83\x41" "b");
}

TEST_F(Strings932Test, CharNextAndPrevStepOverDoubleByteCharacters) {
  const char text[] = "a\x93\xFA\x83\x61z";
  EXPECT_EQ(CharNextA(text), text + 1);
  EXPECT_EQ(CharNextA(text + 1), text + 3);
  EXPECT_EQ(CharNextA(text + 3), text + 5);
  EXPECT_EQ(CharNextA(text + 6), text + 6);  // the terminator stays put
  EXPECT_EQ(CharPrevA(text, text + 5), text + 3);
  // 0x61 at text + 4 is a trail byte, not a character of its own.
  EXPECT_EQ(CharPrevA(text, text + 6), text + 5);
  EXPECT_EQ(CharPrevA(text, text + 3), text + 1);
  EXPECT_EQ(CharPrevA(text, text), text);
  // A lead byte right before the terminator is a character by itself.
  const char cut[] = "\x93";
  EXPECT_EQ(CharNextA(cut), cut + 1);

  const WCHAR wide[] = u"ab";
  EXPECT_EQ(CharNextW(wide), wide + 1);
  EXPECT_EQ(CharNextW(wide + 2), wide + 2);
  EXPECT_EQ(CharPrevW(wide, wide + 1), wide);
  EXPECT_EQ(CharPrevW(wide, wide), wide);
}

}  // namespace
