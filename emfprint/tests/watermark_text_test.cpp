// A long watermark on Windows 9x is drawn one character at a time along its
// turned baseline, leaving out the characters far outside the slot; other
// systems draw it as one run.
#include "impose/print_section.h"
#include "overlay/watermark_text.h"
#include "spool/container_reader.h"
#include "spool/w9x_reader.h"

#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace emfprint {
namespace {

TEST(WatermarkText, ARunIsSplitOnceItPassesTheWidestRun) {
  EXPECT_FALSE(NeedsCharacterLayout(1000, 30)) << "30000 still fits";
  EXPECT_TRUE(NeedsCharacterLayout(1000, 31));
  EXPECT_TRUE(NeedsCharacterLayout(1, 40000));
  EXPECT_FALSE(NeedsCharacterLayout(0, 40000));
  EXPECT_TRUE(NeedsCharacterLayout(1 << 20, 1 << 20)) << "no overflow on huge sizes";
}

TEST(WatermarkText, CharactersFollowTheTurnedBaselineFromHalfTheWidthBefore) {
  const std::vector<SIZE> sizes = {{10, 20}, {30, 20}, {20, 20}};  // 60 wide
  const RECT wide{-1000, -1000, 1000, 1000};
  struct Case {
    const char* name;
    double degrees;
    std::vector<POINT> expected;
  };
  const Case cases[] = {
      {"level", 0, {{70, 100}, {80, 100}, {110, 100}}},
      {"a quarter turn goes up the page", 90, {{100, 130}, {100, 120}, {100, 90}}},
      {"upside down goes right to left", 180, {{130, 100}, {120, 100}, {90, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placed = LayOutCharacters(sizes, POINT{100, 100}, 60, c.degrees * std::numbers::pi / 180, wide);
    ASSERT_EQ(placed.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(placed[i].at.x, c.expected[i].x) << "character " << i;
      EXPECT_EQ(placed[i].at.y, c.expected[i].y) << "character " << i;
      EXPECT_TRUE(placed[i].drawn);
    }
  }
}

TEST(WatermarkText, OnlyCharactersWithinTheirOwnSizeOfTheBoundsAreDrawn) {
  // Six 10 x 20 characters at x = 75 to 125 on y = 100; the bounds end at
  // x = 100, so 105 is kept (within its width), 115 and 125 are not.
  const std::vector<SIZE> sizes(6, SIZE{10, 20});
  const auto placed = LayOutCharacters(sizes, POINT{105, 100}, 60, 0, RECT{0, 0, 100, 200});
  std::vector<bool> drawn;
  for (const auto& c : placed) drawn.push_back(c.drawn);
  EXPECT_EQ(drawn, (std::vector<bool>{true, true, true, true, false, false}));
  // The same above and below: widened by the height.
  EXPECT_TRUE(LayOutCharacters({{10, 20}}, POINT{50, 219}, 0, 0, RECT{0, 0, 100, 200})[0].drawn);
  EXPECT_FALSE(LayOutCharacters({{10, 20}}, POINT{50, 221}, 0, 0, RECT{0, 0, 100, 200})[0].drawn);
  EXPECT_FALSE(LayOutCharacters({{10, 20}}, POINT{50, -21}, 0, 0, RECT{0, 0, 100, 200})[0].drawn);
}

class WatermarkTextDrawing : public winplat::testing::MachineTest {
 protected:
  struct Run {
    int chars;
    POINT at;
  };

  // Draws a watermark of 100 "W"s about 400 dots high into the middle of
  // a 5000-dot slot on a recording DC and returns the text runs recorded.
  static std::vector<Run> Draw(EmfJobReader& reader) {
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(dc, nullptr);
    if (dc == nullptr) return {};
    LOGFONTA lf{};
    lf.lfHeight = -400;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    PrintSection section(reader, 0);
    const std::string text(100, 'W');
    const SIZE extent = section.DrawWatermarkText(dc, RECT{0, 0, 5000, 5000}, text.c_str(), 2500, 2500, 0);
    EXPECT_GT(extent.cx, 30000) << "the whole text is measured";
    SelectObject(dc, old);
    DeleteObject(font);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<Run> runs;
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bits(size);
    GetEnhMetaFileBits(emf, size, bits.data());
    DeleteEnhMetaFile(emf);
    for (size_t at = 0; at + 8 <= bits.size();) {
      DWORD type = 0, length = 0;
      std::memcpy(&type, &bits[at], 4);
      std::memcpy(&length, &bits[at + 4], 4);
      if (length < 8 || at + length > bits.size()) break;
      if ((type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW) && length >= 48) {
        Run r{};
        std::memcpy(&r.at.x, &bits[at + 36], 4);
        std::memcpy(&r.at.y, &bits[at + 40], 4);
        std::memcpy(&r.chars, &bits[at + 44], 4);
        runs.push_back(r);
      }
      at += length;
    }
    return runs;
  }
};

TEST_F(WatermarkTextDrawing, Windows9xDrawsOnlyTheCharactersOverTheSlot) {
  EmfJobReader9x reader;
  const auto runs = Draw(reader);
  ASSERT_GE(runs.size(), 10u) << "a 5000-dot slot holds more than ten 400-dot characters";
  EXPECT_LT(runs.size(), 25u) << "characters far outside the slot are left out";
  for (const Run& r : runs) {
    EXPECT_EQ(r.chars, 1);
    EXPECT_GT(r.at.x, -1000);
    EXPECT_LT(r.at.x, 6000);
  }
  for (size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i].at.x, runs[i - 1].at.x) << "left to right";
}

TEST_F(WatermarkTextDrawing, OtherSystemsDrawOneRun) {
  EmfContainerReader reader;
  const auto runs = Draw(reader);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].chars, 100);
}

}  // namespace
}  // namespace emfprint
