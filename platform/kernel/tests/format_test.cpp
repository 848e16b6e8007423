// wsprintfA/W and wvsprintfA/W: Windows' format semantics.
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <climits>
#include <cstdarg>
#include <string>
#include <vector>

using winplat::testing::MachineTest;

namespace {

constexpr DWORD kSentinelError = 0xDEADBEEF;
constexpr size_t kBuffer = 1100;  // room past Windows' 1024 to see what is written

class FormatTest : public MachineTest {};

class Format932Test : public MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

// Formats into a sentinel-filled buffer and checks that the result counts
// what was stored and that nothing lies past the terminator.
template <typename... Args>
std::u16string W(const char16_t* format, Args... args) {
  std::vector<WCHAR> buffer(kBuffer, 0xCCCC);
  int n = wsprintfW(buffer.data(), format, args...);
  EXPECT_GE(n, 0);
  EXPECT_EQ(buffer[static_cast<size_t>(n)], 0) << "terminator";
  for (size_t i = static_cast<size_t>(n) + 1; i < kBuffer; ++i) {
    if (buffer[i] != 0xCCCC) {
      ADD_FAILURE() << "written past the terminator at " << i;
      break;
    }
  }
  return std::u16string(buffer.data(), static_cast<size_t>(n));
}

template <typename... Args>
std::string A(const char* format, Args... args) {
  std::vector<char> buffer(kBuffer, '#');
  int n = wsprintfA(buffer.data(), format, args...);
  EXPECT_GE(n, 0);
  EXPECT_EQ(buffer[static_cast<size_t>(n)], 0) << "terminator";
  for (size_t i = static_cast<size_t>(n) + 1; i < kBuffer; ++i) {
    if (buffer[i] != '#') {
      ADD_FAILURE() << "written past the terminator at " << i;
      break;
    }
  }
  return std::string(buffer.data(), static_cast<size_t>(n));
}

int through_list(WCHAR* out, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvsprintfW(out, format, args);
  va_end(args);
  return n;
}

TEST_F(FormatTest, IntegersAreThirtyTwoBit) {
  EXPECT_EQ(W(u"%d", 42), u"42");
  EXPECT_EQ(W(u"%d", -42), u"-42");
  EXPECT_EQ(W(u"%i", INT_MIN), u"-2147483648");
  EXPECT_EQ(W(u"%u", -1), u"4294967295");
  EXPECT_EQ(W(u"%lu", 3000000000u), u"3000000000");
  EXPECT_EQ(W(u"%ld", -5), u"-5");
  EXPECT_EQ(W(u"%x %X", 255, 0xBEEF), u"ff BEEF");
  EXPECT_EQ(W(u"%lx %lX", 0xABCDEF01u, 0xABCDEF01u), u"abcdef01 ABCDEF01");
  EXPECT_EQ(W(u"%hd %hu %hx", 0x18000, 0x12345, 0x12345), u"-32768 9029 2345");
  EXPECT_EQ(A("%d|%u|%x", -1, 7u, 4096), "-1|7|1000");
}

TEST_F(FormatTest, WidthPrecisionAndFlags) {
  EXPECT_EQ(W(u"[%5d]", 42), u"[   42]");
  EXPECT_EQ(W(u"[%-5d]", 42), u"[42   ]");
  EXPECT_EQ(W(u"[%05d]", -42), u"[-0042]");
  EXPECT_EQ(W(u"[%2d]", 12345), u"[12345]");  // the width never cuts
  EXPECT_EQ(W(u"[%.3d]", 7), u"[007]");
  EXPECT_EQ(W(u"[%.0d]", 0), u"[0]");  // a precision of 0 counts as 1
  EXPECT_EQ(W(u"[%#x] [%#X] [%#x]", 255, 255, 0), u"[0xff] [0XFF] [0]");
  EXPECT_EQ(W(u"[%#06x]", 255), u"[0x00ff]");
  // The names the driver set builds with these formats.
  EXPECT_EQ(W(u"JobID_%08lX", 0x1A2Bu), u"JobID_00001A2B");
  EXPECT_EQ(W(u"TRV%05d.SPL", 42), u"TRV00042.SPL");
  EXPECT_EQ(W(u"%s~tmp%04X.tmp", u"C:\\T\\", 0xAB), u"C:\\T\\~tmp00AB.tmp");
  EXPECT_EQ(W(u"%d.%02d.%03d.%03d", 1, 2, 3, 4), u"1.02.003.004");
}

TEST_F(FormatTest, StringsFollowTheFunctionsWidth) {
  // In the W function %s is wide and %S narrow; in the A function the
  // other way round. h and l force narrow and wide in both.
  EXPECT_EQ(W(u"%s|%S|%ls|%hs|%ws", u"w1", "n1", u"w2", "n2", u"w3"), u"w1|n1|w2|n2|w3");
  EXPECT_EQ(A("%s|%S|%ls|%hs", "n1", u"w1", u"w2", "n2"), "n1|w1|w2|n2");
  EXPECT_EQ(W(u"[%.3s]", u"abcdef"), u"[abc]");
  EXPECT_EQ(W(u"[%6s][%-6s]", u"ab", u"ab"), u"[    ab][ab    ]");
  EXPECT_EQ(W(u"[%s]", static_cast<const WCHAR*>(nullptr)), u"[(null)]");
  EXPECT_EQ(A("[%.4s]", static_cast<const char*>(nullptr)), "[(nul]");
  // The precision bounds the read: this text has no terminator.
  const char unterminated[3] = {'x', 'y', 'z'};
  EXPECT_EQ(A("[%.3s]", unterminated), "[xyz]");
  const WCHAR wideUnterminated[2] = {u'p', u'q'};
  EXPECT_EQ(A("[%.2S]", wideUnterminated), "[pq]");
  // 1252 conversions of the other width.
  EXPECT_EQ(W(u"%S", "caf\xE9"), u"caf\u00E9");
  EXPECT_EQ(A("%S", u"\u20AC5"), "\x80" "5");
}

TEST_F(Format932Test, OtherWidthTextsGoThroughTheAnsiCodePage) {
  EXPECT_EQ(W(u"%S", "\x93\xFA\x96\x7B"), u"\u65E5\u672C");
  EXPECT_EQ(A("%S", u"\u65E5\u672C"), "\x93\xFA\x96\x7B");
  // A byte precision never leaves half a character.
  EXPECT_EQ(A("[%.3S]", u"\u65E5\u672C\u8A9E"), "[\x93\xFA]");
  EXPECT_EQ(W(u"[%.1S]", "\x93\xFA\x96\x7B"), u"[\u65E5]");
}

TEST_F(FormatTest, Characters) {
  EXPECT_EQ(W(u"%c%C", u'\u0416', 'a'), u"\u0416a");
  EXPECT_EQ(A("%c%C", 'x', u'\u00E9'), "x\xE9");
  EXPECT_EQ(W(u"[%c]", 0), u"[]");  // a zero character writes nothing
  EXPECT_EQ(A("[%3c][%-3c]", 'x', 'y'), "[  x][y  ]");
  EXPECT_EQ(A("%hc%lc", 'n', u'w'), "nw");
}

TEST_F(FormatTest, PointerIsEightUpperCaseHexDigits) {
  EXPECT_EQ(W(u"F_%p.TMP", reinterpret_cast<void*>(uintptr_t{0x1A2B})), u"F_00001A2B.TMP");
  EXPECT_EQ(A("%p", reinterpret_cast<void*>(static_cast<uintptr_t>(0x123456789ABCDEF0ull))), "9ABCDEF0");
  EXPECT_EQ(A("[%10p]", reinterpret_cast<void*>(uintptr_t{0xFF})), "[  000000FF]");
}

TEST_F(FormatTest, PercentSignsAndUnknownTypes) {
  EXPECT_EQ(W(u"100%%"), u"100%");
  EXPECT_EQ(W(u"100%"), u"100");  // a '%' at the end ends the text
  EXPECT_EQ(W(u"%q%5%"), u"q%");  // no argument is taken
  EXPECT_EQ(A("%d%%%d", 1, 2), "1%2");
}

TEST_F(FormatTest, OutputStopsAt1024CharactersWithTheTerminator) {
  std::u16string longWide(2000, u'x');
  std::vector<WCHAR> wide(kBuffer, 0xCCCC);
  EXPECT_EQ(wsprintfW(wide.data(), u"%s", longWide.c_str()), 1023);
  EXPECT_EQ(wide[1022], u'x');
  EXPECT_EQ(wide[1023], 0);
  EXPECT_EQ(wide[1024], 0xCCCC);

  // Padding and plain text obey the same limit.
  std::vector<char> narrow(kBuffer, '#');
  EXPECT_EQ(wsprintfA(narrow.data(), "%2000d", 1), 1023);
  EXPECT_EQ(narrow[1023], 0);
  EXPECT_EQ(narrow[1024], '#');
  std::string longFormat(1500, 'f');
  EXPECT_EQ(A(longFormat.c_str()), std::string(1023, 'f'));
  EXPECT_EQ(A("%s%s", std::string(1020, 'a').c_str(), "bcdef"), std::string(1020, 'a') + "bcd");
}

TEST_F(FormatTest, ListFormAndBadArguments) {
  WCHAR out[32];
  EXPECT_EQ(through_list(out, u"%s-%d", u"a", 5), 3);
  EXPECT_EQ(std::u16string(out), u"a-5");
  SetLastError(kSentinelError);
  EXPECT_EQ(wsprintfW(nullptr, u"x"), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  char narrow[4];
  SetLastError(kSentinelError);
  EXPECT_EQ(wsprintfA(narrow, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
