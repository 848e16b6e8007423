// The wide and the ANSI device mode: every field lands at its offset in
// the other form, and the way back restores the wide device mode.
#include "devmode_forms.h"
#include "text_convert.h"

#include "testing/machine_fixture.h"

#include <modeldata/working_devmode.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace uicore {
namespace {

using modeldata::AnsiWorkingDevmode;
using modeldata::WorkingDevmode;

uint16_t Word(const void* base, size_t offset) {
  const auto* b = static_cast<const uint8_t*>(base) + offset;
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
uint32_t Dword(const void* base, size_t offset) {
  return Word(base, offset) | (static_cast<uint32_t>(Word(base, offset + 2)) << 16);
}

void CopyName(WCHAR* field, const char* text) {
  for (size_t i = 0; text[i] != 0 && i < CCHDEVICENAME; ++i) field[i] = static_cast<WCHAR>(text[i]);
}

// Every field a distinct value, the private part a byte pattern.
WorkingDevmode PatternDevmode() {
  WorkingDevmode dm{};
  CopyName(dm.dm.dmDeviceName, "K9PT Test Printer");
  dm.dm.dmSpecVersion = 0x401;
  dm.dm.dmDriverVersion = 0x400;
  dm.dm.dmSize = 220;
  dm.dm.dmDriverExtra = 1100;
  dm.dm.dmFields = 0x0301AB0F;
  dm.dm.dmOrientation = 2;
  dm.dm.dmPaperSize = 9;
  dm.dm.dmPaperLength = 2970;
  dm.dm.dmPaperWidth = 2100;
  dm.dm.dmScale = 100;
  dm.dm.dmCopies = 3;
  dm.dm.dmDefaultSource = 7;
  dm.dm.dmPrintQuality = 600;
  dm.dm.dmColor = 2;
  dm.dm.dmDuplex = 3;
  dm.dm.dmYResolution = 1200;
  dm.dm.dmTTOption = 2;
  dm.dm.dmCollate = 1;
  CopyName(dm.dm.dmFormName, "A4");
  dm.dm.dmLogPixels = 600;
  dm.dm.dmBitsPerPel = 0x11223344;
  dm.dm.dmPelsWidth = 0x55667788;
  dm.dm.dmPelsHeight = 0x99AABBCC;
  dm.dm.dmNup = 1;
  dm.dm.dmDisplayFrequency = 0x0D0E0F10;
  dm.dm.dmICMMethod = 2;
  dm.dm.dmICMIntent = 3;
  dm.dm.dmMediaType = 257;
  dm.dm.dmDitherType = 0x21222324;
  dm.dm.dmReserved1 = 0x31323334;
  dm.dm.dmReserved2 = 0x41424344;
  dm.dm.dmPanningWidth = 0x51525354;
  dm.dm.dmPanningHeight = 0x61626364;
  for (size_t i = 0; i < sizeof(dm.privatePart); ++i) dm.privatePart[i] = static_cast<uint8_t>(i * 7 + 1);
  return dm;
}

class DevmodeFormsTest : public winplat::testing::MachineTest {};

TEST_F(DevmodeFormsTest, WideToAnsiPutsEveryFieldAtItsOffset) {
  const WorkingDevmode wide = PatternDevmode();
  AnsiWorkingDevmode ansi;
  std::memset(&ansi, 0xCC, sizeof(ansi));
  ASSERT_EQ(DevmodeWToA(&wide.dm, &ansi.dm), 1);
  const uint8_t* a = reinterpret_cast<const uint8_t*>(&ansi);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a), 18), std::string("K9PT Test Printer\0", 18));
  for (size_t i = 17; i < 32; ++i) EXPECT_EQ(a[i], 0) << "the name field is zero-filled behind the text, byte " << i;
  const struct {
    const char* field;
    size_t offset;
    uint32_t value;
    bool dword;
  } rows[] = {
      {"dmSpecVersion", 32, 0x401, false},      {"dmDriverVersion", 34, 0x400, false},
      {"dmSize", 36, 156, false},               {"dmDriverExtra", 38, 1100, false},
      {"dmFields", 40, 0x0301AB0F, true},       {"dmOrientation", 44, 2, false},
      {"dmPaperSize", 46, 9, false},            {"dmPaperLength", 48, 2970, false},
      {"dmPaperWidth", 50, 2100, false},        {"dmScale", 52, 100, false},
      {"dmCopies", 54, 3, false},               {"dmDefaultSource", 56, 7, false},
      {"dmPrintQuality", 58, 600, false},       {"dmColor", 60, 2, false},
      {"dmDuplex", 62, 3, false},               {"dmYResolution", 64, 1200, false},
      {"dmTTOption", 66, 2, false},             {"dmCollate", 68, 1, false},
      {"dmLogPixels", 102, 600, false},         {"dmBitsPerPel", 104, 0x11223344, true},
      {"dmPelsWidth", 108, 0x55667788, true},   {"dmPelsHeight", 112, 0x99AABBCC, true},
      {"dmNup", 116, 1, true},                  {"dmDisplayFrequency", 120, 0x0D0E0F10, true},
      {"dmICMMethod", 124, 2, true},            {"dmICMIntent", 128, 3, true},
      {"dmMediaType", 132, 257, true},          {"dmDitherType", 136, 0x21222324, true},
      {"dmReserved1", 140, 0x31323334, true},   {"dmReserved2", 144, 0x41424344, true},
      {"dmPanningWidth", 148, 0x51525354, true}, {"dmPanningHeight", 152, 0x61626364, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.dword ? Dword(a, row.offset) : Word(a, row.offset), row.value) << row.field << " at " << row.offset;
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(a + 70), 3), std::string("A4\0", 3)) << "dmFormName at 70";
  EXPECT_EQ(std::memcmp(a + 156, wide.privatePart, sizeof(wide.privatePart)), 0) << "private part at 156";
}

TEST_F(DevmodeFormsTest, AnsiToWideRestoresTheWideDevmode) {
  const WorkingDevmode wide = PatternDevmode();
  AnsiWorkingDevmode ansi{};
  ASSERT_EQ(DevmodeWToA(&wide.dm, &ansi.dm), 1);
  WorkingDevmode back;
  std::memset(&back, 0xCC, sizeof(back));
  ASSERT_EQ(DevmodeAToW(&ansi.dm, &back.dm), 1);
  EXPECT_EQ(back.dm.dmSize, 220);
  EXPECT_EQ(std::memcmp(&back, &wide, sizeof(wide)), 0);
}

TEST_F(DevmodeFormsTest, FullNamesKeepNoTerminator) {
  WorkingDevmode wide = PatternDevmode();
  CopyName(wide.dm.dmDeviceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  CopyName(wide.dm.dmFormName, "abcdefghijklmnopqrstuvwxyz6789!?");
  AnsiWorkingDevmode ansi{};
  ASSERT_EQ(DevmodeWToA(&wide.dm, &ansi.dm), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ansi.dm.dmDeviceName), 32), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ansi.dm.dmFormName), 32), "abcdefghijklmnopqrstuvwxyz6789!?");
  EXPECT_EQ(ansi.dm.dmSpecVersion, 0x401) << "the name did not run into the next field";
  WorkingDevmode back{};
  ASSERT_EQ(DevmodeAToW(&ansi.dm, &back.dm), 1);
  EXPECT_EQ(std::memcmp(&back, &wide, sizeof(wide)), 0);
}

TEST_F(DevmodeFormsTest, RefusesWhatIsNotAFullStandardPart) {
  WorkingDevmode wide = PatternDevmode();
  AnsiWorkingDevmode ansi{};
  EXPECT_EQ(DevmodeWToA(nullptr, &ansi.dm), 0);
  EXPECT_EQ(DevmodeWToA(&wide.dm, nullptr), 0);
  wide.dm.dmSize = 156;
  EXPECT_EQ(DevmodeWToA(&wide.dm, &ansi.dm), 0) << "a wide dmSize other than 220";
  ansi.dm.dmSize = 220;
  EXPECT_EQ(DevmodeAToW(&ansi.dm, &wide.dm), 0) << "an ANSI dmSize other than 156";
  EXPECT_EQ(DevmodeAToW(nullptr, &wide.dm), 0);
}

TEST_F(DevmodeFormsTest, FixedBufferConversionsCutAndTerminate) {
  WCHAR wide[12];
  std::fill(std::begin(wide), std::end(wide), u'#');
  AnsiToWide(wide, "abcdefghijklmnopqrst", 10);
  EXPECT_EQ(std::u16string(wide), u"abcdefghi");
  EXPECT_EQ(wide[10], u'#') << "nothing written past cch";
  AnsiToWide(wide, "abc", 0);
  EXPECT_EQ(std::u16string(wide), u"abc") << "cch < 1 counts the source";

  char ansi[12];
  std::fill(std::begin(ansi), std::end(ansi), '#');
  WideToAnsi(ansi, u"abcdefghijklmnopqrst", 10);
  EXPECT_EQ(std::string(ansi), "abcdefghi");
  EXPECT_EQ(ansi[10], '#');
  WideToAnsi(ansi, u"xyz", -1);
  EXPECT_EQ(std::string(ansi), "xyz");
}

class DoubleByteFormsTest : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(DoubleByteFormsTest, CutsNeverSplitADoubleByteCharacter) {
  // Twenty katakana: 40 bytes in code page 932.
  std::u16string name(20, u'\u30A2');
  WorkingDevmode wide = PatternDevmode();
  std::memset(wide.dm.dmDeviceName, 0, sizeof(wide.dm.dmDeviceName));
  std::memcpy(wide.dm.dmDeviceName, name.data(), name.size() * sizeof(WCHAR));
  AnsiWorkingDevmode ansi{};
  ASSERT_EQ(DevmodeWToA(&wide.dm, &ansi.dm), 1);
  EXPECT_EQ(BoundedLength(reinterpret_cast<const char*>(ansi.dm.dmDeviceName), 32), 32u) << "16 whole characters";

  char cut[8];
  WideToAnsi(cut, name.c_str(), 8);
  EXPECT_EQ(std::strlen(cut), 6u) << "three characters; the fourth would leave a lead byte alone";
}

}  // namespace
}  // namespace uicore
