// The watermark dialog's controls: where the preview puts the page and
// what it draws on it, where a drag moves the watermark, and where a scroll
// notice moves the self-moving scroll bar.
#include "label_scroll_bar.h"
#include "watermark_preview.h"
#include "watermark_record.h"

#include "testing/machine_fixture.h"

#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstring>

namespace uicore {
namespace {

TEST(WatermarkPreviewGeometry, ThePageIsScaledToTheLargestPaperAndCentred) {
  const RECT client{0, 0, 200, 200};
  // A4 portrait against the largest paper 297 x 431.8 mm.
  const RECT portrait = WatermarkPageRect(client, 2100, 2970, 2970, 4318);
  EXPECT_LT(portrait.right - portrait.left, portrait.bottom - portrait.top);
  EXPECT_EQ((portrait.left + portrait.right) / 2, 100);
  EXPECT_EQ((portrait.top + portrait.bottom) / 2, 100);
  // Landscape: the long side across, in the same control.
  const RECT landscape = WatermarkPageRect(client, 2970, 2100, 4318, 2970);
  EXPECT_GT(landscape.right - landscape.left, landscape.bottom - landscape.top);
  const RECT none = WatermarkPageRect(client, 2100, 2970, 0, 4318);
  EXPECT_TRUE(IsRectEmpty(&none)) << "no largest paper";
}

TEST(WatermarkPreviewGeometry, ADragSetsOffsetsThatStopAtTheEdges) {
  const RECT page{50, 20, 150, 180};
  struct Row {
    POINT at;
    int x, y;
  };
  const Row rows[] = {{{100, 100}, 0, 0}, {{125, 60}, 25, -25}, {{400, -300}, 50, -50}, {{0, 500}, -50, 50}};
  for (const Row& row : rows) {
    int x = 99, y = 99;
    ASSERT_TRUE(WatermarkOffsetsAt(page, row.at, &x, &y));
    EXPECT_EQ(x, row.x) << row.at.x;
    EXPECT_EQ(y, row.y) << row.at.y;
  }
  int x = 7, y = 7;
  EXPECT_FALSE(WatermarkOffsetsAt(RECT{10, 10, 10, 40}, POINT{10, 20}, &x, &y)) << "a page of no width sets nothing";
  EXPECT_EQ(x, 7);
}

TEST(LabelScrollBar, EachNoticeMovesTheBarWithinItsRange) {
  // A range of 0..100 with a page of 20: the last position is 80.
  struct Row {
    UINT code;
    int thumb, current, expected;
  };
  const Row rows[] = {
      {SB_LINEUP, 0, 10, 9},         {SB_LINEDOWN, 0, 10, 11},     {SB_PAGEUP, 0, 10, 0},
      {SB_PAGEDOWN, 0, 70, 80},      {SB_THUMBTRACK, 55, 10, 55},  {SB_THUMBPOSITION, 95, 10, 80},
      {SB_TOP, 0, 40, 0},            {SB_BOTTOM, 0, 40, 80},       {SB_ENDSCROLL, 0, 40, 40},
      {SB_LINEUP, 0, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NextScrollPosition(row.code, row.thumb, row.current, 0, 100, 20), row.expected) << row.code;
  }
}

// A preview on a window of its own, drawing from a device mode the test
// holds.
class PreviewSource : public IWatermarkPreviewSource {
 public:
  bool PreviewDevmode(WorkingDevmode* out) override {
    std::memcpy(out, &devmode, sizeof devmode);
    return true;
  }
  void SetPosition(int x, int y) override {
    lastX = x;
    lastY = y;
    ++moves;
  }
  WorkingDevmode devmode{};
  int lastX = 0, lastY = 0, moves = 0;
};

class WatermarkPreviewWindow : public winplat::testing::MachineTest {};

LPARAM At(int x, int y) { return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | (x & 0xFFFF)); }

int CountColour(HBITMAP bitmap, COLORREF colour) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  const auto* pixels = static_cast<const uint32_t*>(info.bmBits);
  const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int count = 0;
  for (int i = 0; i < info.bmWidth * info.bmHeight; ++i) count += (pixels[i] & 0xFFFFFF) == wanted ? 1 : 0;
  return count;
}

TEST_F(WatermarkPreviewWindow, TheWatermarkIsDrawnOnlyWhenTheDeviceModeSwitchesItOn) {
  HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 0, 0, 160, 220, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  CWatermarkPreview preview;
  ASSERT_TRUE(preview.SubclassWindow(window));
  PreviewSource source;
  source.devmode.dm.dmSize = sizeof(DEVMODEW);
  source.devmode.dm.dmDriverExtra = modeldata::kPrivateSize1100;
  WatermarkRecord record = DefaultWatermarkRecord(WatermarkOptions{}, "TOP SECRET", "DejaVu Sans");
  record.SetPointSize(300);
  record.SetAngleTenths(0);
  record.SetColor(RGB(255, 0, 0));
  record.SetFrame(2);
  std::memcpy(PrivateOf(&source.devmode).Watermark(), record.data(), kWatermarkRecordBytes);
  preview.SetSource(&source);
  preview.SetPaper(nullptr, nullptr);
  ASSERT_FALSE(IsRectEmpty(&preview.PageRect()));

  for (DWORD flags : {0x0u, 0x2u}) {
    PrivateOf(&source.devmode).SetWatermarkFlags(flags);
    HBITMAP picture = winplat_render_window(window);
    ASSERT_NE(picture, nullptr);
    const int red = CountColour(picture, RGB(255, 0, 0));
    const int white = CountColour(picture, RGB(255, 255, 255));
    DeleteObject(picture);
    EXPECT_GT(white, 0) << "the page is drawn";
    if (flags == 0) {
      EXPECT_EQ(red, 0) << "switched off: the empty page";
    } else {
      EXPECT_GT(red, 0) << "switched on: the text and its box";
    }
  }

  // A drag from the middle beyond the page's right edge.
  const RECT page = preview.PageRect();
  const int middleY = (page.top + page.bottom) / 2;
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At((page.left + page.right) / 2, middleY));
  EXPECT_EQ(source.lastX, 0);
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, At(page.right + 40, middleY));
  SendMessageW(window, WM_LBUTTONUP, 0, At(page.right + 40, middleY));
  EXPECT_EQ(source.lastX, 50) << "the position stops at the edge";
  EXPECT_EQ(source.lastY, 0);
  const int moves = source.moves;
  SendMessageW(window, WM_MOUSEMOVE, 0, At(page.left, middleY));
  EXPECT_EQ(source.moves, moves) << "after the release a move sets nothing";
  preview.UnsubclassWindow();
  DestroyWindow(window);
}

}  // namespace
}  // namespace uicore
