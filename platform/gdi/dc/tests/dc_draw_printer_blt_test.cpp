// Printer DCs: bit-block transfers, DIBs and gradients as the DDI calls
// GDI makes for them, and a banded page played into every band.
#include "gdi/dc/tests/dc_draw_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <vector>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using winplat::gdi::testing::only;
using winplat::gdi::testing::PrinterDrawTest;

namespace {

// A 24-bpp DIB header of a size (bottom-up when height > 0).
BITMAPINFO dib_info(LONG width, LONG height, WORD bits = 24) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

class PrinterBltTest : public PrinterDrawTest {
 protected:
  void TearDown() override {
    if (source_) {
      SelectObject(source_, old_);
      DeleteDC(source_);
      DeleteObject(bitmap_);
    }
    PrinterDrawTest::TearDown();
  }

  // A memory DC with a 16 x 8 24-bpp DIB section whose pixel (x, y) is
  // blue x * 16, green y * 32, red 0x80.
  HDC source() {
    source_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info = dib_info(16, -8);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap_, nullptr);
    auto* rows = static_cast<BYTE*>(bits);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        BYTE* p = rows + y * 48 + x * 3;
        p[0] = static_cast<BYTE>(x * 16);
        p[1] = static_cast<BYTE>(y * 32);
        p[2] = 0x80;
      }
    }
    old_ = SelectObject(source_, bitmap_);
    return source_;
  }

 private:
  HDC source_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(PrinterBltTest, SourceCopiesAreDrvCopyBitsOtherRopsDrvBitBlt) {
  HDC dc = page();
  HDC src = source();
  ASSERT_TRUE(BitBlt(dc, 100, 200, 10, 5, src, 2, 3, SRCCOPY));
  ASSERT_TRUE(BitBlt(dc, 100, 200, 10, 5, src, 2, 3, SRCAND));
  ASSERT_TRUE(BitBlt(dc, 100, 200, 10, 5, src, 2, 3, MERGECOPY));
  // The DIB's pixels are blue-first (PAL_BGR); the device takes PAL_RGB:
  // pixel (2, 3) is blue 0x20, green 0x60, red 0x80 -> 0x206080.
  EXPECT_THAT(drawn(),
              ElementsAre("DrvCopyBits pdev=1 dst=(100,200,110,205) clip=trivial src=16x8/5 s=0x206080 from=(2,3) "
                          "xlate=fn(0x8>0x4) ink=(100,200,110,205)",
                          "DrvBitBlt pdev=1 trg=(100,200,110,205) rop=0x8888 clip=trivial brush=none org=(0,0) "
                          "src=16x8/5 s=0x206080 from=(2,3) xlate=fn(0x8>0x4)",
                          // MERGECOPY reads the pattern: the white stock brush.
                          "DrvBitBlt pdev=1 trg=(100,200,110,205) rop=0xC0C0 clip=trivial brush=solid:0xFFFFFF "
                          "org=(0,0) src=16x8/5 s=0x206080 from=(2,3) xlate=fn(0x8>0x4)"));
}

TEST_F(PrinterBltTest, PatternOnlyRopsNeedNoSource) {
  HDC dc = page();
  ASSERT_TRUE(PatBlt(dc, 0, 0, 20, 10, PATINVERT));
  ASSERT_TRUE(PatBlt(dc, 0, 0, 20, 10, DSTINVERT));
  ASSERT_TRUE(BitBlt(dc, 0, 0, 20, 10, nullptr, 0, 0, BLACKNESS));
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(PatBlt(dc, 0, 0, 20, 10, SRCCOPY));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_THAT(drawn(), ElementsAre(HasSubstr("trg=(0,0,20,10) rop=0x5A5A clip=trivial brush=solid:0xFFFFFF "),
                                   HasSubstr("trg=(0,0,20,10) rop=0x5555 clip=trivial brush=none "),
                                   HasSubstr("trg=(0,0,20,10) rop=0x0 clip=trivial brush=none ")));
}

TEST_F(PrinterBltTest, ChangesOfSizeAreDrvStretchBltOrDrvStretchBltRop) {
  HDC dc = page();
  HDC src = source();
  ASSERT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
  ASSERT_TRUE(StretchBlt(dc, 0, 0, 32, 16, src, 0, 0, 16, 8, SRCCOPY));
  ASSERT_TRUE(StretchBlt(dc, 0, 0, 32, 16, src, 0, 0, 16, 8, SRCINVERT));
  // Mirrored: the destination comes right to left.
  ASSERT_TRUE(StretchBlt(dc, 32, 0, -32, 16, src, 0, 0, 16, 8, SRCCOPY));
  EXPECT_THAT(drawn(), ElementsAre("DrvStretchBlt pdev=1 dst=(0,0,32,16) srcrect=(0,0,16,8) clip=trivial src=16x8/5 "
                                   "s=0x80 xlate=fn(0x8>0x4) mode=4 htorg=(0,0) ca=24",
                                   "DrvStretchBltROP pdev=1 dst=(0,0,32,16) srcrect=(0,0,16,8) clip=trivial src=16x8/5 "
                                   "s=0x80 xlate=fn(0x8>0x4) mode=4 brush=none rop=0x6666",
                                   HasSubstr("DrvStretchBlt pdev=1 dst=(32,0,0,16) srcrect=(0,0,16,8) clip=trivial ")));
}

TEST_F(PrinterBltTest, MasksAndTransparentColours) {
  HDC dc = page();
  HDC src = source();
  BYTE maskRows[16] = {0xF0, 0, 0x0F, 0};
  HBITMAP mask = CreateBitmap(16, 8, 1, 1, maskRows);
  ASSERT_TRUE(MaskBlt(dc, 10, 10, 8, 4, src, 1, 1, mask, 2, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
  ASSERT_TRUE(TransparentBlt(dc, 0, 0, 16, 8, src, 0, 0, 16, 8, RGB(0x80, 0x20, 0x10)));
  EXPECT_THAT(drawn(), ElementsAre("DrvBitBlt pdev=1 trg=(10,10,18,14) rop=0xAACC clip=trivial brush=none org=(0,0) "
                                   "src=16x8/5 s=0x102080 from=(1,1) xlate=fn(0x8>0x4) mask=16x8/1 s=0x1 "
                                   "maskfrom=(2,0)",
                                   // The key is a source value: blue first.
                                   HasSubstr("DrvTransparentBlt pdev=1 dst=(0,0,16,8) srcrect=(0,0,16,8) clip=trivial "
                                             "src=16x8/5 s=0x80 xlate=fn(0x8>0x4) key=0x802010")));
  DeleteObject(mask);
}

TEST_F(PrinterBltTest, DibsGoToTheDeviceWithoutAMemoryDc) {
  HDC dc = page();
  // Four rows bottom-up: row 0 in memory is the bottom row of the image.
  BITMAPINFO info = dib_info(2, 4);
  BYTE bits[4][8] = {};
  for (int row = 0; row < 4; ++row) bits[row][0] = static_cast<BYTE>(0x10 * (row + 1));  // blue of pixel 0
  ASSERT_EQ(StretchDIBits(dc, 0, 0, 4, 8, 0, 0, 2, 4, bits, &info, DIB_RGB_COLORS, SRCCOPY), 4);
  // The source's top row is the last one in memory.
  ASSERT_EQ(SetDIBitsToDevice(dc, 50, 60, 2, 4, 0, 0, 0, 4, bits, &info, DIB_RGB_COLORS), 4);
  EXPECT_THAT(drawn(), ElementsAre(HasSubstr("DrvStretchBlt pdev=1 dst=(0,0,4,8) srcrect=(0,0,2,4) clip=trivial "
                                             "src=2x4/5 s=0x400000 "),
                                   HasSubstr("DrvCopyBits pdev=1 dst=(50,60,52,64) clip=trivial src=2x4/5 s=0x400000 "
                                             "from=(0,0) ")));
  SetLastError(0xDEADBEEF);
  BITMAPINFO rle = dib_info(2, 4, 8);
  rle.bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 8, 0, 0, 2, 4, bits, &rle, DIB_RGB_COLORS, SRCCOPY), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PrinterBltTest, QuarterTurnedImagesGoAsTransposedSources) {
  HDC dc = page();
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM turn{0, 1, -1, 0, 100, 0};  // (x, y) -> (100 - y, x)
  SetWorldTransform(dc, &turn);
  BITMAPINFO info = dib_info(2, 4);
  BYTE bits[4][8] = {};
  bits[3][0] = 0x40;  // the top left pixel (last row in memory): blue 0x40
  ASSERT_EQ(StretchDIBits(dc, 0, 0, 2, 4, 0, 0, 2, 4, bits, &info, DIB_RGB_COLORS, SRCCOPY), 4);
  // The 2 x 4 image lies 4 wide and 2 high on the device; its top row runs
  // down the right edge, so the transposed source is drawn mirrored.
  EXPECT_THAT(drawn(), ElementsAre(HasSubstr("DrvStretchBlt pdev=1 dst=(100,0,96,2) srcrect=(0,0,4,2) clip=trivial "
                                             "src=4x2/5 s=0x400000 ")));
}

TEST_F(PrinterBltTest, GradientsGoWithDeviceVertices) {
  HDC dc = page();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExtEx(dc, 2, 2, nullptr);
  TRIVERTEX v[] = {{10, 10, 0xFF00, 0, 0, 0}, {60, 30, 0, 0, 0xFF00, 0}, {10, 30, 0, 0xFF00, 0, 0}};
  GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(dc, v, 3, &rect, 1, GRADIENT_FILL_RECT_H));
  GRADIENT_TRIANGLE triangle{0, 1, 2};
  ASSERT_TRUE(GradientFill(dc, v, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
  GRADIENT_TRIANGLE bad{0, 1, 3};
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(GradientFill(dc, v, 3, &bad, 1, GRADIENT_FILL_TRIANGLE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_THAT(drawn(), ElementsAre("DrvGradientFill pdev=1 mode=0 v=[20,20,0xFF00,0x0,0x0;120,60,0x0,0x0,0xFF00;20,60,"
                                   "0x0,0xFF00,0x0] mesh=[0,1] extents=(20,20,120,60) clip=trivial xlate=trivial "
                                   "dither=(0,0)",
                                   HasSubstr("mode=2 v=[20,20,0xFF00,0x0,0x0;120,60,0x0,0x0,0xFF00;20,60,0x0,0xFF00,"
                                             "0x0] mesh=[0,1,2] extents=(20,20,121,61) ")));
}

TEST_F(PrinterBltTest, RotatedRectangleGradientsBecomeTriangles) {
  HDC dc = page();
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM turn{0, 1, -1, 0, 100, 0};
  SetWorldTransform(dc, &turn);
  TRIVERTEX v[] = {{10, 10, 0xFF00, 0, 0, 0}, {60, 30, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(dc, v, 2, &rect, 1, GRADIENT_FILL_RECT_V));
  // Corners top left, top right, bottom right, bottom left; vertical
  // shading gives the top corners the first colour.
  EXPECT_THAT(drawn(), ElementsAre(HasSubstr("mode=2 v=[90,10,0xFF00,0x0,0x0;90,60,0xFF00,0x0,0x0;70,60,0x0,0x0,"
                                             "0xFF00;70,10,0x0,0x0,0xFF00] mesh=[0,1,2,0,2,3] extents=(70,10,91,61) ")));
}

TEST_F(PrinterDrawTest, BandedPagesPlayEveryCallIntoEachBand) {
  setenv("FAKE_GD_BANDS", "3", 1);
  HDC dc = page();
  // Bands of 2272 rows: (0, 0), (0, 2272), (0, 4544). The band bitmap is
  // 64 pixels wide.
  RECT tall{10, 2000, 20, 5000};
  ASSERT_TRUE(FillRect(dc, &tall, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  SelectObject(dc, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(dc, 0, 3000, 41, 3011));  // in the second band only
  EXPECT_THAT(drawn(), testing::IsEmpty()) << "nothing is drawn before the bands";
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_THAT(only(log(), {"DrvStartBanding", "DrvNextBand", "DrvBitBlt", "DrvFillPath"}),
              ElementsAre("DrvStartBanding pdev=1 band=2272",
                          "DrvBitBlt pdev=1 trg=(10,2000,20,5000) rop=0xF0F0 clip=rect(10,2000,20,2272) "
                          "brush=solid:0x0 org=(0,0)",
                          "DrvNextBand pdev=1 next=2272",
                          "DrvBitBlt pdev=1 trg=(10,-272,20,2728) rop=0xF0F0 clip=rect(10,0,20,2272) "
                          "brush=solid:0x0 org=(0,-2272)",
                          "DrvFillPath pdev=1 path=M0,728 L40,728 L40,738 L0,738 Z clip=trivial brush=solid:0xFFFFFF "
                          "org=(0,-2272) mix=0xD0D options=1",
                          "DrvNextBand pdev=1 next=4544",
                          "DrvBitBlt pdev=1 trg=(10,-2544,20,456) rop=0xF0F0 clip=rect(10,0,20,456) brush=solid:0x0 "
                          "org=(0,-4544)",
                          "DrvNextBand pdev=1 next=-1"));
  // The next page starts with an empty journal.
  ASSERT_GT(StartPage(dc), 0);
  clear_log();
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_THAT(only(log(), {"DrvBitBlt", "DrvFillPath"}), testing::IsEmpty());
  ASSERT_GT(StartPage(dc), 0);
}

TEST_F(PrinterBltTest, BandedPagesReadSourcesAsTheyWereWhenDrawn) {
  setenv("FAKE_GD_BANDS", "2", 1);
  HDC dc = page();
  HDC src = source();
  ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 4, src, 0, 0, SRCAND));
  // Drawing on the source after the call does not change the page.
  RECT all{0, 0, 16, 8};
  FillRect(src, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_THAT(only(log(), {"DrvBitBlt"}), ElementsAre(HasSubstr(" src=16x8/5 s=0x80 from=(0,0) ")));
  ASSERT_GT(StartPage(dc), 0);
}

TEST_F(PrinterBltTest, BandedPagesKeepTheirOwnCopyOfACallersDib) {
  // The caller's rows are read in place during the call; a banded page
  // plays the call later, from its own copy.
  setenv("FAKE_GD_BANDS", "2", 1);
  HDC dc = page();
  BITMAPINFO info = dib_info(2, 4);
  std::vector<BYTE> bits(4 * 8, 0);
  bits[3 * 8] = 0x40;  // the top left pixel (last row in memory): blue 0x40
  ASSERT_EQ(StretchDIBits(dc, 0, 0, 2, 4, 0, 0, 2, 4, bits.data(), &info, DIB_RGB_COLORS, SRCAND), 4);
  std::fill(bits.begin(), bits.end(), BYTE{0xFF});
  bits.clear();
  bits.shrink_to_fit();
  ASSERT_GT(EndPage(dc), 0);
  const auto calls = only(log(), {"DrvBitBlt"});
  ASSERT_FALSE(calls.empty());
  EXPECT_THAT(calls, Each(HasSubstr(" src=2x4/5 s=0x400000 ")));
  ASSERT_GT(StartPage(dc), 0);
}

}  // namespace
