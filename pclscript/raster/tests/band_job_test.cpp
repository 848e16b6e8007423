// Pages printed in bands through a printer DC, read back pixel by pixel
// from the decoded band images: the bands cover the page once, each ROP
// class gives its truth table with the magnified brush, hatches keep their
// phase across bands, colours are halftoned (1-bpp bands) or go through
// the halftoned page buffer (24-bpp bands), and a band that cannot be
// sent fails its page and the job.
#include "tests/support/job_fixture.h"
#include "tests/support/memory_bitmap.h"
#include "tests/support/page_raster.h"

#include <testing/message_boxes.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace pclscript {
namespace {

using testing::PageRaster;

// A memory DC with a 64 x 64 1-bpp bitmap: white except rows 16..31 and
// 48..63, which are black.
struct StripedSource : testing::MemoryBitmap {
  explicit StripedSource(HDC reference) : MemoryBitmap(reference, stripes()) {}
  // White (1) or black (0) at (x, y) of the bitmap.
  static int value(LONG, LONG y) { return (y / 16) % 2 == 1 ? 0 : 1; }

 private:
  static HBITMAP stripes() {
    std::vector<BYTE> bits(8 * 64, 0xFF);
    for (int y = 0; y < 64; ++y)
      if (value(0, y) == 0)
        for (int b = 0; b < 8; ++b) bits[y * 8 + b] = 0x00;
    return CreateBitmap(64, 64, 1, 1, bits.data());
  }
};

// An 8 x 8 checker of 4 x 4 squares as a monochrome pattern brush: bit 1
// (white) in the top-left square.
HBRUSH checkerBrush() {
  BYTE rows[16] = {};
  for (int y = 0; y < 8; ++y) rows[2 * y] = y < 4 ? 0xF0 : 0x0F;
  HBITMAP b = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(b);
  DeleteObject(b);
  return brush;
}

// The checker at the band's magnification (4 at 600 dpi), anchored to the
// page: white (1) or black (0).
int checkerValue(LONG x, LONG y) {
  const LONG px = (x / 4) % 8, py = (y / 4) % 8;
  return (px < 4) == (py < 4) ? 1 : 0;
}

double blackShare(const PageRaster& page, const RECTL& r) {
  return static_cast<double>(page.blackIn(r)) / static_cast<double>((r.right - r.left) * (r.bottom - r.top));
}

class BandJobTest : public testing::PrintJobTest {
 protected:
  // Prints one page; the pixels of `window` of it.
  PageRaster print(const RECTL& window, const std::function<void(HDC)>& draw,
                   const modeldata::WorkingDevmode* devmode = nullptr) {
    const auto bytes = printDrawing(devmode, draw);
    job_ = pclxl::decode(bytes);
    EXPECT_TRUE(job_.ok()) << job_.dump();
    return PageRaster(job_, 0, window);
  }
  pclxl::Job job_;
};

class MonoBandTest : public BandJobTest {
 protected:
  void SetUp() override {
    BandJobTest::SetUp();
    installModel(testing::monoModelDescription());
  }
};

TEST_F(MonoBandTest, BandsCoverThePageOnceAndCarryTheDrawing) {
  const RECTL box{300, 3150, 600, 3250};  // across the first band's end
  const PageRaster page = print({box.left - 8, box.top - 8, box.right + 8, box.bottom + 8}, [&](HDC dc) {
    RECT r{box.left, box.top, box.right, box.bottom};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  });
  ASSERT_GE(page.images(), 2u) << "the page is sent band by band";
  LONG next = 0;
  for (const auto& [top, bottom] : page.bands()) {
    EXPECT_EQ(top, next) << "bands follow each other without gap or overlap";
    next = bottom;
  }
  EXPECT_EQ(next, page.height());
  const LONG area = (box.right - box.left) * (box.bottom - box.top);
  EXPECT_EQ(page.blackIn(box), static_cast<size_t>(area));
  EXPECT_EQ(page.blackIn({box.left - 8, box.top - 8, box.right + 8, box.bottom + 8}), static_cast<size_t>(area))
      << "nothing black around it";
}

TEST_F(MonoBandTest, EachRopClassGivesItsTruthTableWithTheMagnifiedBrush) {
  const struct {
    const char* what;
    DWORD rop;
  } cases[] = {{"constant black", BLACKNESS},      {"constant white", WHITENESS},
               {"not destination", DSTINVERT},     {"source copy", SRCCOPY},
               {"source xor destination", SRCINVERT}, {"pattern copy", PATCOPY},
               {"pattern xor destination", PATINVERT}, {"pattern and source", MERGECOPY},
               {"all three", 0x00B8074A},          {"pattern or source or destination", 0x00FE02A9}};
  // One 64 x 64 area a case, five a row, on multiples of the checker's
  // period; the first row lies across the first band's end.
  auto corner = [](size_t i) { return POINTL{640 + static_cast<LONG>(i % 5) * 128, 3168 + static_cast<LONG>(i / 5) * 128}; };
  const PageRaster page = print({640, 3168, 640 + 5 * 128, 3168 + 2 * 128}, [&](HDC dc) {
    StripedSource source(dc);
    HBRUSH brush = checkerBrush();
    HGDIOBJ old = SelectObject(dc, brush);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const POINTL at = corner(i);
      // The destination: the left half black.
      RECT left{at.x, at.y, at.x + 32, at.y + 64};
      FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EXPECT_TRUE(BitBlt(dc, at.x, at.y, 64, 64, source.dc(), 0, 0, cases[i].rop)) << cases[i].what;
    }
    SelectObject(dc, old);
    DeleteObject(brush);
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    const POINTL at = corner(i);
    const BYTE rop3 = static_cast<BYTE>(cases[i].rop >> 16);
    size_t wrong = 0;
    for (LONG y = 0; y < 64; ++y) {
      for (LONG x = 0; x < 64; ++x) {
        const int p = checkerValue(at.x + x, at.y + y), s = StripedSource::value(x, y), d = x < 32 ? 0 : 1;
        const int expected = (rop3 >> (p * 4 + s * 2 + d)) & 1;
        wrong += page.black(at.x + x, at.y + y) != (expected == 0);
      }
    }
    EXPECT_EQ(wrong, 0u) << cases[i].what << "\n" << page.picture({at.x, at.y, at.x + 64, at.y + 64});
  }
}

TEST_F(MonoBandTest, HatchKeepsItsPhaseAcrossBands) {
  const RECTL box{1000, 3120, 1040, 3280};
  const PageRaster page = print(box, [&](HDC dc) {
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
    RECT r{box.left, box.top, box.right, box.bottom};
    FillRect(dc, &r, hatch);
    DeleteObject(hatch);
  });
  size_t lines = 0;
  for (LONG y = box.top; y < box.bottom; ++y) {
    const bool line = page.black(box.left, y);
    lines += line;
    EXPECT_EQ(page.blackIn({box.left, y, box.right, y + 1}), line ? 40u : 0u) << "row " << y;
    if (y + 8 < box.bottom) {
      EXPECT_EQ(page.black(box.left, y + 8), line) << "period 8 at row " << y;
    }
  }
  EXPECT_EQ(lines, 20u) << "one line every 8 rows";
}

// An 8 x 8 black-and-white picture that is not symmetric either way:
// black in the three left columns and in the top row.
bool lopsidedBlack(LONG x, LONG y) { return x < 3 || y == 0; }

// The lopsided picture as a 24-bpp DIB section (`topDown` or bottom-up
// rows), or as an 8-bpp packed DIB with a two-colour palette.
HBITMAP lopsidedSection(HDC reference) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* p = static_cast<BYTE*>(bits);
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x)
      for (int c = 0; c < 3; ++c) p[y * 24 + x * 3 + c] = lopsidedBlack(x, y) ? 0 : 0xFF;
  return bitmap;
}

std::vector<BYTE> lopsidedPackedDib() {
  constexpr int kStride = 8, kColors = 2;
  std::vector<BYTE> packed(sizeof(BITMAPINFOHEADER) + 4 * kColors + kStride * 8, 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = 8;
  h->biHeight = 8;  // bottom-up: the last row in memory is the top one
  h->biPlanes = 1;
  h->biBitCount = 8;
  h->biClrUsed = kColors;
  BYTE* table = packed.data() + sizeof(BITMAPINFOHEADER);
  for (int c = 0; c < 3; ++c) table[4 + c] = 0xFF;  // index 1 white
  BYTE* bits = table + 4 * kColors;
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x) bits[(7 - y) * kStride + x] = lopsidedBlack(x, y) ? 0 : 1;
  return packed;
}

TEST_F(MonoBandTest, EachKindOfBrushFillsWithItsPatternAnchoredToThePage) {
  // The engine's hatches: 8 x 8 cells of one-pixel lines; patterns: the
  // brush's picture at the band's magnification (4 at 600 dpi).
  using Cell = std::function<bool(LONG, LONG)>;  // black at (x mod 8, y mod 8) of the cell
  auto magnified = [](LONG x, LONG y) { return lopsidedBlack((x / 4) % 8, (y / 4) % 8); };
  const std::vector<BYTE> packed = lopsidedPackedDib();
  HBITMAP section = nullptr;
  struct Case {
    const char* what;
    std::function<HBRUSH(HDC)> make;
    Cell cell;         // for hatches: black pixels of the cell, found at some phase
    Cell page;         // for patterns and solids: black at a page position
  } cases[] = {
      {"solid black", [](HDC) { return CreateSolidBrush(RGB(0, 0, 0)); }, {}, [](LONG, LONG) { return true; }},
      {"horizontal hatch", [](HDC) { return CreateHatchBrush(HS_HORIZONTAL, 0); }, [](LONG, LONG y) { return y == 0; }, {}},
      {"vertical hatch", [](HDC) { return CreateHatchBrush(HS_VERTICAL, 0); }, [](LONG x, LONG) { return x == 0; }, {}},
      {"forward diagonal hatch", [](HDC) { return CreateHatchBrush(HS_FDIAGONAL, 0); },
       [](LONG x, LONG y) { return x == y; }, {}},
      {"backward diagonal hatch", [](HDC) { return CreateHatchBrush(HS_BDIAGONAL, 0); },
       [](LONG x, LONG y) { return x + y == 7; }, {}},
      {"cross hatch", [](HDC) { return CreateHatchBrush(HS_CROSS, 0); },
       [](LONG x, LONG y) { return x == 0 || y == 0; }, {}},
      {"diagonal cross hatch", [](HDC) { return CreateHatchBrush(HS_DIAGCROSS, 0); },
       [](LONG x, LONG y) { return x == y || x + y == 7; }, {}},
      {"monochrome pattern",
       [](HDC) {
         BYTE rows[16] = {};
         for (LONG y = 0; y < 8; ++y)
           for (LONG x = 0; x < 8; ++x)
             if (!lopsidedBlack(x, y)) rows[2 * y] |= static_cast<BYTE>(0x80 >> x);
         HBITMAP b = CreateBitmap(8, 8, 1, 1, rows);
         HBRUSH brush = CreatePatternBrush(b);
         DeleteObject(b);
         return brush;
       },
       {}, magnified},
      {"colour bitmap pattern",
       [&](HDC dc) {
         section = lopsidedSection(dc);
         return section ? CreatePatternBrush(section) : nullptr;
       },
       {}, magnified},
      {"DIB pattern", [&](HDC) { return CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS); }, {}, magnified},
  };
  // One 64-wide column a case, across the first band's end.
  constexpr LONG kTop = 3104, kBottom = 3360;
  auto left = [](size_t i) { return 256 + static_cast<LONG>(i) * 128; };
  const PageRaster page = print({left(0) - 64, kTop, left(std::size(cases)), kBottom}, [&](HDC dc) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      HBRUSH brush = cases[i].make(dc);
      ASSERT_NE(brush, nullptr) << cases[i].what;
      RECT r{left(i), kTop, left(i) + 64, kBottom};
      EXPECT_GT(FillRect(dc, &r, brush), 0) << cases[i].what;
      DeleteObject(brush);
    }
  });
  if (section) DeleteObject(section);
  ASSERT_GE(page.images(), 2u);
  ASSERT_LT(page.bands()[0].second, kBottom) << "the columns cross a band's end";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const RECTL r{left(i), kTop, left(i) + 64, kBottom};
    auto wrongWith = [&](const Cell& black) {
      size_t wrong = 0;
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) wrong += page.black(x, y) != black(x, y);
      return wrong;
    };
    size_t wrong = 0;
    if (c.page) {
      wrong = wrongWith(c.page);
    } else {
      // The one phase of the cell that fits the whole column, if any.
      wrong = SIZE_MAX;
      for (LONG dy = 0; dy < 8; ++dy)
        for (LONG dx = 0; dx < 8; ++dx)
          wrong = std::min(wrong, wrongWith([&](LONG x, LONG y) { return c.cell((x + dx) % 8, (y + dy) % 8); }));
    }
    EXPECT_EQ(wrong, 0u) << c.what << "\n" << page.picture({r.left, r.top, r.left + 32, r.top + 24});
  }
  EXPECT_EQ(page.blackIn({left(0) - 64, kTop, left(0), kBottom}), 0u) << "nothing outside the fills";
}

TEST_F(MonoBandTest, ShapesFilledWithAPatternShowTheMagnifiedBrushOnlyInside) {
  // An ellipse across the first band's end filled with the lopsided
  // pattern, without an outline.
  const RECTL box{256, 3104, 512, 3360};
  const PageRaster page = print({box.left - 32, box.top - 32, box.right + 32, box.bottom + 32}, [&](HDC dc) {
    BYTE rows[16] = {};
    for (LONG y = 0; y < 8; ++y)
      for (LONG x = 0; x < 8; ++x)
        if (!lopsidedBlack(x, y)) rows[2 * y] |= static_cast<BYTE>(0x80 >> x);
    HBITMAP b = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(b);
    DeleteObject(b);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Ellipse(dc, box.left, box.top, box.right, box.bottom));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  });
  ASSERT_LT(page.bands()[0].second, box.bottom) << "the ellipse crosses a band's end";
  // Inside: the square within the ellipse; outside: the corners of its box.
  const LONG cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2, half = 80;
  size_t wrong = 0;
  for (LONG y = cy - half; y < cy + half; ++y)
    for (LONG x = cx - half; x < cx + half; ++x) wrong += page.black(x, y) != lopsidedBlack((x / 4) % 8, (y / 4) % 8);
  EXPECT_EQ(wrong, 0u) << page.picture({cx - half, cy - half, cx - half + 32, cy - half + 24});
  for (const RECTL& corner : {RECTL{box.left, box.top, box.left + 32, box.top + 32},
                              RECTL{box.right - 32, box.bottom - 32, box.right, box.bottom}}) {
    EXPECT_EQ(page.blackIn(corner), 0u) << page.picture(corner);
  }
  EXPECT_EQ(page.blackIn({box.left - 32, box.top - 32, box.right + 32, box.top}), 0u);
  EXPECT_GT(page.blackIn(box), 0u);
}

TEST_F(MonoBandTest, ColoursAreHalftonedOnABlackAndWhiteBand) {
  // A photo-like gray image and gray brushes: dots, more of them the
  // darker the gray.
  auto grayImage = [](HDC dc, LONG x, LONG y, BYTE level) {
    std::vector<BYTE> bits(32 * 32 * 3, level);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = 32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    EXPECT_GT(StretchDIBits(dc, x, y, 256, 256, 0, 0, 32, 32, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY), 0);
  };
  const PageRaster page = print({200, 200, 856, 856}, [&](HDC dc) {
    grayImage(dc, 200, 200, 64);
    grayImage(dc, 600, 200, 192);
    HBRUSH dark = CreateSolidBrush(RGB(64, 64, 64)), light = CreateSolidBrush(RGB(192, 192, 192));
    RECT a{200, 600, 456, 856}, b{600, 600, 856, 856};
    FillRect(dc, &a, dark);
    FillRect(dc, &b, light);
    DeleteObject(dark);
    DeleteObject(light);
  });
  const struct {
    const char* what;
    RECTL r;
    double low, high;
  } areas[] = {{"dark image", {200, 200, 456, 456}, 0.55, 0.9},
               {"light image", {600, 200, 856, 456}, 0.1, 0.45},
               {"dark brush", {200, 600, 456, 856}, 0.55, 0.9},
               {"light brush", {600, 600, 856, 856}, 0.1, 0.45}};
  for (const auto& a : areas) {
    const double share = blackShare(page, a.r);
    EXPECT_GT(share, a.low) << a.what << "\n" << page.picture({a.r.left, a.r.top, a.r.left + 32, a.r.top + 16});
    EXPECT_LT(share, a.high) << a.what;
  }
}

// A memory DC with a 64 x 64 24-bpp bitmap of one gray.
struct GraySource : testing::MemoryBitmap {
  GraySource(HDC reference, BYTE level)
      : MemoryBitmap(reference, testing::SolidDib24(reference, 64, 64, RGB(level, level, level))) {}
};

TEST_F(MonoBandTest, ColourSourcesAreHalftonedBeforeTheirRop) {
  // A mid-gray source blitted with a ROP onto a destination whose left
  // half is black: the gray becomes dots first, the ROP then combines the
  // dots with the destination.
  const struct {
    const char* what;
    DWORD rop;
    double blackLeft, blackRight;  // expected black share: -1 dots, else exact
  } cases[] = {{"source copy", SRCCOPY, -1, -1},
               {"source and destination", SRCAND, 1.0, -1},
               {"source or destination", SRCPAINT, -1, 0.0},
               {"source xor destination", SRCINVERT, -1, -1}};
  auto corner = [](size_t i) { return POINTL{640 + static_cast<LONG>(i) * 128, 3168}; };
  const PageRaster page = print({640, 3168, 640 + 4 * 128, 3168 + 64}, [&](HDC dc) {
    GraySource gray(dc, 128);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const POINTL at = corner(i);
      RECT left{at.x, at.y, at.x + 32, at.y + 64};
      FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EXPECT_TRUE(BitBlt(dc, at.x, at.y, 64, 64, gray.dc(), 0, 0, cases[i].rop)) << cases[i].what;
    }
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const POINTL at = corner(i);
    const RECTL left{at.x, at.y, at.x + 32, at.y + 64}, right{at.x + 32, at.y, at.x + 64, at.y + 64};
    const double l = blackShare(page, left), r = blackShare(page, right);
    for (const auto& [share, expected] : {std::pair{l, cases[i].blackLeft}, std::pair{r, cases[i].blackRight}}) {
      if (expected < 0) {
        EXPECT_GT(share, 0.2) << page.picture({at.x, at.y, at.x + 64, at.y + 16});
        EXPECT_LT(share, 0.8) << page.picture({at.x, at.y, at.x + 64, at.y + 16});
      } else {
        EXPECT_EQ(share, expected) << page.picture({at.x, at.y, at.x + 64, at.y + 16});
      }
    }
    if (cases[i].rop == SRCINVERT) {
      EXPECT_NEAR(l + r, 1.0, 0.1) << "the dots inverted over black";
    }
  }
}

TEST_F(MonoBandTest, StretchWithARopGivesItsTruthTable) {
  // The striped source (16-row stripes) from an 8 x 8 corner stretched
  // eight times: 8 x 8 source rows 0..7 are white, so use rows 8..23 of
  // the source, whose stripe turns at row 16.
  const DWORD rops[] = {SRCINVERT, SRCAND, NOTSRCCOPY, SRCERASE};
  auto corner = [](size_t i) { return POINTL{640 + static_cast<LONG>(i) * 128, 3168}; };
  const PageRaster page = print({640, 3168, 640 + 4 * 128, 3168 + 128}, [&](HDC dc) {
    StripedSource source(dc);
    for (size_t i = 0; i < std::size(rops); ++i) {
      const POINTL at = corner(i);
      RECT left{at.x, at.y, at.x + 64, at.y + 128};
      FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EXPECT_TRUE(StretchBlt(dc, at.x, at.y, 128, 128, source.dc(), 0, 8, 16, 16, rops[i]));
    }
  });
  for (size_t i = 0; i < std::size(rops); ++i) {
    const POINTL at = corner(i);
    const BYTE rop3 = static_cast<BYTE>(rops[i] >> 16);
    size_t wrong = 0;
    for (LONG y = 0; y < 128; ++y) {
      for (LONG x = 0; x < 128; ++x) {
        const int s = StripedSource::value(x / 8, 8 + y / 8), d = x < 64 ? 0 : 1;
        const int expected = (rop3 >> (s * 2 + d)) & 1;  // no pattern: P = 0
        wrong += page.black(at.x + x, at.y + y) != (expected == 0);
      }
    }
    EXPECT_EQ(wrong, 0u) << std::hex << rop3 << "\n" << page.picture({at.x + 48, at.y + 48, at.x + 80, at.y + 80});
  }
}

TEST_F(MonoBandTest, GradientsAreHalftonedOnABlackAndWhiteBand) {
  // Black to white across 512 pixels, and a triangle of one mid gray.
  const PageRaster page = print({200, 200, 712, 600}, [](HDC dc) {
    TRIVERTEX v[] = {{200, 200, 0, 0, 0, 0}, {712, 264, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_RECT rect{0, 1};
    EXPECT_TRUE(GradientFill(dc, v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
    TRIVERTEX t[] = {{200, 300, 0x8000, 0x8000, 0x8000, 0}, {712, 300, 0x8000, 0x8000, 0x8000, 0},
                     {200, 600, 0x8000, 0x8000, 0x8000, 0}};
    GRADIENT_TRIANGLE triangle{0, 1, 2};
    EXPECT_TRUE(GradientFill(dc, t, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
  });
  double last = 1.1;
  for (LONG x = 200; x < 712; x += 128) {
    const double share = blackShare(page, {x, 200, x + 128, 264});
    EXPECT_LT(share, last) << "lighter to the right, at " << x << "\n"
                           << page.picture({x, 200, x + 32, 216});
    last = share;
  }
  EXPECT_GT(blackShare(page, {200, 200, 264, 264}), 0.8);
  EXPECT_LT(blackShare(page, {648, 200, 712, 264}), 0.2);
  const double inside = blackShare(page, {210, 310, 330, 430});
  EXPECT_GT(inside, 0.3) << "the triangle's gray is dots";
  EXPECT_LT(inside, 0.7);
  EXPECT_EQ(page.blackIn({600, 500, 712, 600}), 0u) << "nothing outside the triangle";
}

TEST_F(MonoBandTest, BandThatCannotBeSentFailsItsPageAndTheJob) {
  winplat_clear_message_boxes();
  HDC dc = createDC(nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"Bands", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  // The job header went out at StartPage; the first band's image is the
  // next write.
  winplat_spooler_inject_write(1, 0, ERROR_WRITE_FAULT);
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_LE(StartPage(dc), 0) << "the job is over";
  EXPECT_LE(EndDoc(dc), 0) << "and its end says so";
  DeleteDC(dc);
  winplat_spooler_inject_write(0, 0, 0);
  ASSERT_EQ(winplat_message_box_count(), 1u);
  WinplatMessageBox box{};
  ASSERT_TRUE(winplat_message_box_at(0, &box));
  EXPECT_EQ(std::u16string(box.text), u"Failed to print a document.");
}

// The colour model set to print in bands: 24-bpp bands halftoned into a
// page buffer, which is sent whole at the page end.
class ColorBandTest : public BandJobTest {
 protected:
  void SetUp() override {
    BandJobTest::SetUp();
    installModel(testing::replaceItem(testing::sampleModelDescription(), 77,
                                      "item 77 BandingMode\n  d0=0x6 d4=0 d8=0 d12=0\nend"));
  }
};

TEST_F(ColorBandTest, BandsAreHalftonedIntoOnePageImage) {
  // A postcard: 24-bpp bands of a letter page are slow to check.
  auto dm = defaultDevmode();
  dm.dm.dmPaperSize = 43;
  dm.dm.dmFields |= DM_PAPERSIZE;
  const PageRaster page = print({0, 0, 800, 600}, [](HDC dc) {
    RECT black{300, 300, 400, 400}, gray{500, 300, 756, 556};
    FillRect(dc, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH mid = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &gray, mid);
    DeleteObject(mid);
  }, &dm);
  EXPECT_EQ(page.images(), 1u) << "the page buffer, once";
  EXPECT_EQ(page.blackIn({300, 300, 400, 400}), 10000u);
  const double share = blackShare(page, {500, 300, 756, 556});
  EXPECT_GT(share, 0.25) << page.picture({500, 300, 532, 316});
  EXPECT_LT(share, 0.75);
  EXPECT_EQ(page.blackIn({0, 0, 290, 290}), 0u) << "white around it";
}

}  // namespace
}  // namespace pclscript
