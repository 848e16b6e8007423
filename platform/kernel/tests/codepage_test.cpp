// MultiByteToWideChar, WideCharToMultiByte and the lead-byte calls,
// pinned to Windows' results.
#include "testing/machine_fixture.h"

#include <win/kernel.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

using winplat::testing::MachineTest;

namespace {

constexpr DWORD kSentinelError = 0xDEADBEEF;
constexpr WCHAR kWideSentinel = 0xCCCC;
constexpr char kByteSentinel = '\x5A';

class CodePageTest : public MachineTest {};

class CodePage932Test : public MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

// Converts with a generous buffer; the text and the call's result.
std::u16string to_wide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  std::vector<WCHAR> buffer(bytes.size() + 4, kWideSentinel);
  int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), buffer.data(),
                              static_cast<int>(buffer.size()));
  return n > 0 ? std::u16string(buffer.data(), static_cast<size_t>(n)) : u"<failed>";
}

std::string to_bytes(UINT cp, const std::u16string& text, DWORD flags = 0, BOOL* used = nullptr) {
  std::vector<char> buffer(text.size() * 4 + 4, kByteSentinel);
  int n = WideCharToMultiByte(cp, flags, text.data(), static_cast<int>(text.size()), buffer.data(),
                              static_cast<int>(buffer.size()), nullptr, used);
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : "<failed>";
}

TEST_F(CodePageTest, MultiByteToWideCharRejectsBadArguments) {
  WCHAR out[8];
  struct Row {
    const char* what;
    UINT cp;
    DWORD flags;
    const char* src;
    int srcCount;
    WCHAR* dst;
    int dstCount;
    DWORD error;
  } rows[] = {
      {"null source", 1252, 0, nullptr, 3, out, 8, ERROR_INVALID_PARAMETER},
      {"zero source count", 1252, 0, "abc", 0, out, 8, ERROR_INVALID_PARAMETER},
      {"source count below -1", 1252, 0, "abc", -2, out, 8, ERROR_INVALID_PARAMETER},
      {"negative output count", 1252, 0, "abc", 3, out, -1, ERROR_INVALID_PARAMETER},
      {"null output with a count", 1252, 0, "abc", 3, nullptr, 8, ERROR_INVALID_PARAMETER},
      {"unknown code page", 12345, 0, "abc", 3, out, 8, ERROR_INVALID_PARAMETER},
      {"UTF-8 takes no MB_PRECOMPOSED", CP_UTF8, MB_PRECOMPOSED, "abc", 3, out, 8, ERROR_INVALID_FLAGS},
      {"unknown flag", 1252, 0x100, "abc", 3, out, 8, ERROR_INVALID_FLAGS},
      // Windows decomposes here; we do not offer composition and say so.
      {"MB_COMPOSITE (not offered)", 1252, MB_COMPOSITE, "abc", 3, out, 8, ERROR_INVALID_FLAGS},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_EQ(MultiByteToWideChar(row.cp, row.flags, row.src, row.srcCount, row.dst, row.dstCount), 0)
        << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

TEST_F(CodePageTest, WideCharToMultiByteRejectsBadArguments) {
  char out[8];
  BOOL used = FALSE;
  struct Row {
    const char* what;
    UINT cp;
    DWORD flags;
    const WCHAR* src;
    int srcCount;
    char* dst;
    int dstCount;
    const char* defaultChar;
    BOOL* usedDefault;
    DWORD error;
  } rows[] = {
      {"null source", 1252, 0, nullptr, 3, out, 8, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {"zero source count", 1252, 0, u"abc", 0, out, 8, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {"null output with a count", 1252, 0, u"abc", 3, nullptr, 8, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {"unknown code page", 4711, 0, u"abc", 3, out, 8, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {"UTF-8 with a default char", CP_UTF8, 0, u"abc", 3, out, 8, "?", nullptr, ERROR_INVALID_PARAMETER},
      {"UTF-8 with used-default", CP_UTF8, 0, u"abc", 3, out, 8, nullptr, &used, ERROR_INVALID_PARAMETER},
      {"WC_ERR_INVALID_CHARS is for UTF-8 only", 1252, WC_ERR_INVALID_CHARS, u"abc", 3, out, 8, nullptr,
       nullptr, ERROR_INVALID_FLAGS},
      {"UTF-8 takes no best-fit flag", CP_UTF8, WC_NO_BEST_FIT_CHARS, u"abc", 3, out, 8, nullptr, nullptr,
       ERROR_INVALID_FLAGS},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinelError);
    EXPECT_EQ(WideCharToMultiByte(row.cp, row.flags, row.src, row.srcCount, row.dst, row.dstCount,
                                  row.defaultChar, row.usedDefault),
              0)
        << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

TEST_F(CodePageTest, SizeProtocolCountsTheTerminatorOfMinusOne) {
  WCHAR out[8];
  std::fill(std::begin(out), std::end(out), kWideSentinel);
  SetLastError(kSentinelError);
  // A size query writes nothing and leaves the last error alone.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 0), 3);
  EXPECT_EQ(out[0], kWideSentinel);
  EXPECT_EQ(GetLastError(), kSentinelError);

  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 8), 4);
  EXPECT_EQ(std::u16string(out, 4), std::u16string(u"abc\0", 4));
  EXPECT_EQ(out[4], kWideSentinel);

  // Too small: fails, but what fits is written.
  std::fill(std::begin(out), std::end(out), kWideSentinel);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(out[0], u'a');
  EXPECT_EQ(out[1], u'b');
  EXPECT_EQ(out[2], kWideSentinel);

  char bytes[8];
  std::fill(std::begin(bytes), std::end(bytes), kByteSentinel);
  SetLastError(kSentinelError);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, bytes, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(bytes, 4), std::string("abc") + kByteSentinel);
}

TEST_F(CodePageTest, Windows1252UpperHalfBothWays) {
  // The 0x80-0x9F block is where 1252 differs from Latin-1; the five bytes
  // that the code page leaves unassigned map to the C1 controls as on
  // Windows.
  struct Row {
    BYTE byte;
    char16_t wide;
  } rows[] = {
      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x82, u'\u201A'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'},
      {0x90, u'\u0090'}, {0x93, u'\u201C'}, {0x99, u'\u2122'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'},
      {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}, {0x5C, u'\\'},
  };
  for (const auto& row : rows) {
    std::string byte(1, static_cast<char>(row.byte));
    EXPECT_EQ(to_wide(1252, byte, MB_ERR_INVALID_CHARS), std::u16string(1, row.wide)) << int(row.byte);
    BOOL used = 2;
    EXPECT_EQ(to_bytes(1252, std::u16string(1, row.wide), 0, &used), byte) << int(row.byte);
    EXPECT_EQ(used, FALSE) << int(row.byte);
  }
}

TEST_F(CodePageTest, UnmappableCharactersTakeTheDefaultChar) {
  const std::u16string text = u"A\u65E5B";  // a kanji has no 1252 form
  char out[8];
  BOOL used = 2;
  std::fill(std::begin(out), std::end(out), kByteSentinel);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), 3, out, 8, nullptr, &used), 3);
  EXPECT_EQ(std::string(out, 3), "A?B");
  EXPECT_EQ(used, TRUE);

  used = 2;
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), 3, out, 8, "*", &used), 3);
  EXPECT_EQ(std::string(out, 3), "A*B");
  EXPECT_EQ(used, TRUE);

  used = 2;
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"AB", 2, out, 8, "*", &used), 2);
  EXPECT_EQ(used, FALSE);

  // The size query counts the default characters too.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.data(), -1, nullptr, 0, nullptr, nullptr), 4);
}

TEST_F(CodePageTest, AnsiCodePageFollowsMachineIni) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  EXPECT_EQ(to_wide(CP_ACP, "\x93"), u"\u201C");
  EXPECT_FALSE(IsDBCSLeadByte(0x93));
  {
    std::ofstream ini(machine().root() / "machine.ini");
    ini << "[Machine]\nCodePage=932\nLocale=0x0411\n";
  }
  EXPECT_EQ(GetACP(), 932u);
  EXPECT_EQ(GetOEMCP(), 932u);
  EXPECT_EQ(to_wide(CP_ACP, "\x93\xFA"), u"\u65E5");
  EXPECT_TRUE(IsDBCSLeadByte(0x93));
}

TEST_F(CodePage932Test, DoubleByteTextRoundTrips) {
  EXPECT_EQ(GetACP(), 932u);
  struct Row {
    const char* what;
    std::string bytes;
    std::u16string wide;
  } rows[] = {
      {"kanji", "\x93\xFA\x96\x7B\x8C\xEA", u"\u65E5\u672C\u8A9E"},
      {"hiragana and ASCII", "a\x82\xA0" "b", u"a\u3042b"},
      {"half-width katakana are single bytes", "\xB1\xB2\xDF", u"\uFF71\uFF72\uFF9F"},
      {"trail byte in the ASCII range", "\x83\x5C\x83\x61", u"\u30BD\u30C2"},
      {"backslash stays a backslash", "C:\\\x95\\", u"C:\\\u8868"},
      {"bytes iconv leaves out map as on Windows", "\x80\xA0\xFD", u"\u0080\uF8F0\uF8F1"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(to_wide(CP_ACP, row.bytes, MB_ERR_INVALID_CHARS), row.wide) << row.what;
    BOOL used = 2;
    EXPECT_EQ(to_bytes(CP_ACP, row.wide, 0, &used), row.bytes) << row.what;
    EXPECT_EQ(used, FALSE) << row.what;
    // Sizes: characters one way, bytes the other.
    EXPECT_EQ(MultiByteToWideChar(932, 0, row.bytes.data(), static_cast<int>(row.bytes.size()), nullptr, 0),
              static_cast<int>(row.wide.size()))
        << row.what;
    EXPECT_EQ(WideCharToMultiByte(932, 0, row.wide.data(), static_cast<int>(row.wide.size()), nullptr, 0,
                                  nullptr, nullptr),
              static_cast<int>(row.bytes.size()))
        << row.what;
  }
}

TEST_F(CodePage932Test, LeadByteRanges) {
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsDBCSLeadByteEx(932, static_cast<BYTE>(b)) != FALSE, lead) << b;
    EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE, lead) << b;
    EXPECT_FALSE(IsDBCSLeadByteEx(1252, static_cast<BYTE>(b))) << b;
  }
  SetLastError(kSentinelError);
  EXPECT_FALSE(IsDBCSLeadByteEx(4711, 0x81));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(CodePage932Test, BrokenDoubleByteSequences) {
  struct Row {
    const char* what;
    std::string bytes;
    std::u16string lenient;  // without MB_ERR_INVALID_CHARS
  } rows[] = {
      {"lead byte at the end", "a\x93", u"a\u30FB"},
      {"lead byte before a byte that cannot trail", "\x93\x20x", u"\u30FB x"},
      {"undefined pair", "\x85\x40", u"\u30FB"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(to_wide(932, row.bytes), row.lenient) << row.what;
    WCHAR out[8];
    SetLastError(kSentinelError);
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, row.bytes.data(),
                                  static_cast<int>(row.bytes.size()), out, 8),
              0)
        << row.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << row.what;
  }
  // A lead byte just before the terminator does not swallow it.
  WCHAR out[4];
  EXPECT_EQ(MultiByteToWideChar(932, 0, "\x93", -1, out, 4), 2);
  EXPECT_EQ(out[1], 0);
}

TEST_F(CodePage932Test, TooSmallBufferNeverGetsHalfACharacter) {
  char out[4];
  std::fill(std::begin(out), std::end(out), kByteSentinel);
  SetLastError(kSentinelError);
  EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u65E5\u672C", 2, out, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(out, 3), std::string("\x93\xFA") + kByteSentinel);
}

TEST_F(CodePage932Test, NoBestFitRefusesLookAlikes) {
  // U+00A5 (yen sign) has no 932 code of its own; the best fit is 0x5C.
  BOOL used = 2;
  EXPECT_EQ(to_bytes(932, u"\u00A5", 0, &used), "\x5C");
  EXPECT_EQ(used, FALSE);
  EXPECT_EQ(to_bytes(932, u"\u00A5", WC_NO_BEST_FIT_CHARS, &used), "?");
  EXPECT_EQ(used, TRUE);
  // The katakana middle dot maps to itself and survives the flag.
  EXPECT_EQ(to_bytes(932, u"\u30FB", WC_NO_BEST_FIT_CHARS, &used), "\x81\x45");
  EXPECT_EQ(used, FALSE);
}

TEST_F(CodePageTest, Utf8RoundTripAndIllFormedInput) {
  const std::u16string text = u"\u00E9\u20AC\U0001F600";
  const std::string bytes = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(to_wide(CP_UTF8, bytes, MB_ERR_INVALID_CHARS), text);
  EXPECT_EQ(to_bytes(CP_UTF8, text), bytes);

  struct Row {
    const char* what;
    std::string bytes;
    std::u16string lenient;
  } rows[] = {
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"truncated sequence", "a\xE2\x82", u"a\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"stray continuation", "\x80z", u"\uFFFDz"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(to_wide(CP_UTF8, row.bytes), row.lenient) << row.what;
    WCHAR out[8];
    SetLastError(kSentinelError);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row.bytes.data(),
                                  static_cast<int>(row.bytes.size()), out, 8),
              0)
        << row.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << row.what;
  }

  const std::u16string lone = u"a\xD800";
  EXPECT_EQ(to_bytes(CP_UTF8, lone), "a\xEF\xBF\xBD");
  char out[8];
  SetLastError(kSentinelError);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 2, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST_F(CodePageTest, ThreadCodePageFollowsTheThreadLocale) {
  EXPECT_EQ(to_wide(CP_THREAD_ACP, "\x93\xFA"), u"\u201C\u00FA");
  // On a thread of its own, so that the test's thread keeps the machine's.
  std::thread([] {
    ASSERT_TRUE(SetThreadLocale(0x0411));
    EXPECT_EQ(to_wide(CP_THREAD_ACP, "\x93\xFA"), u"\u65E5");
    EXPECT_EQ(to_wide(CP_ACP, "\x93\xFA"), u"\u201C\u00FA");  // the machine's stays 1252
    ASSERT_TRUE(SetThreadLocale(0x0407));
    EXPECT_EQ(to_wide(CP_THREAD_ACP, "\x93\xFA"), u"\u201C\u00FA");
  }).join();
  EXPECT_EQ(to_wide(CP_THREAD_ACP, "\x93\xFA"), u"\u201C\u00FA");
}

TEST_F(CodePageTest, ValidCodePages) {
  for (UINT cp : {437u, 850u, 932u, 1250u, 1251u, 1252u, 65001u}) EXPECT_TRUE(IsValidCodePage(cp)) << cp;
  for (UINT cp : {0u, 1u, 3u, 4711u, 65000u}) EXPECT_FALSE(IsValidCodePage(cp)) << cp;
}

}  // namespace
