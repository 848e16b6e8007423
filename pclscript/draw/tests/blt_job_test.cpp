// Blits and brush fills through a printer DC in vector mode, read back from
// the decoded job: each ROP class becomes its fill, image, image and fill,
// or brush and image; each kind of brush becomes its colour or raster
// pattern; an image after a small clip is not cut by that clip.
#include "tests/support/memory_bitmap.h"
#include "tests/support/job_fixture.h"

#include <testing/pclxl/images.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace pclscript {
namespace {

namespace px = pclxl;

// The operations of the job's first page.
std::vector<px::Operation> pageOps(const px::Job& job) {
  if (job.pages.empty()) return {};
  return std::vector<px::Operation>(job.operations.begin() + static_cast<ptrdiff_t>(job.pages[0].beginIndex) + 1,
                                    job.operations.begin() + static_cast<ptrdiff_t>(job.pages[0].endIndex));
}

// The page's drawing: what follows the page set-up (SetClipToPage).
std::vector<px::Operation> drawing(const px::Job& job) {
  std::vector<px::Operation> ops = pageOps(job);
  size_t start = 0;
  while (start < ops.size() && ops[start].code != px::op::SetClipToPage) ++start;
  return std::vector<px::Operation>(ops.begin() + static_cast<ptrdiff_t>(std::min(start + 1, ops.size())), ops.end());
}

std::string names(const std::vector<px::Operation>& ops) {
  std::string s;
  for (const auto& op : ops) s += (s.empty() ? "" : " ") + op.name();
  return s;
}

size_t count(const std::vector<px::Operation>& ops, uint8_t code) {
  size_t n = 0;
  for (const auto& op : ops) n += op.code == code;
  return n;
}

// The ROP3 values sent, in order.
std::vector<int64_t> rops(const std::vector<px::Operation>& ops) {
  std::vector<int64_t> out;
  for (const auto& op : ops)
    if (op.code == px::op::SetROP) out.push_back(op.find(px::attr::ROP3)->value.integer());
  return out;
}

const px::Operation* first(const std::vector<px::Operation>& ops, uint8_t code) {
  for (const auto& op : ops)
    if (op.code == code) return &op;
  return nullptr;
}

// A memory DC holding an 8 x 8 24-bpp bitmap of one colour, for blits.
struct SourceBitmap : testing::MemoryBitmap {
  SourceBitmap(HDC reference, COLORREF color) : MemoryBitmap(reference, testing::SolidDib24(reference, 8, 8, color)) {}
};

class BltJobTest : public testing::PrintJobTest {
 protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    installSampleModel();
  }
  px::Job print(const std::function<void(HDC)>& draw) {
    const auto bytes = printDrawing(nullptr, draw);
    px::Job job = px::decode(bytes);
    EXPECT_TRUE(job.ok()) << job.dump();
    return job;
  }
};

TEST_F(BltJobTest, EachRopClassGoesToThePrinterAsItsOwnDrawing) {
  struct Case {
    const char* what;
    DWORD rop;
    bool brush;            // a hatch brush is selected
    std::vector<int64_t> rops;  // the ROP3s sent, in order
    size_t images, rectangles, patterns;
  } cases[] = {
      {"constant black", BLACKNESS, false, {0x00}, 0, 1, 0},
      {"constant white", WHITENESS, false, {0xFF}, 0, 1, 0},
      {"not destination", DSTINVERT, false, {0x55}, 0, 1, 0},
      {"source copy", SRCCOPY, false, {0xCC}, 1, 0, 0},
      {"source xor destination", SRCINVERT, false, {0x66}, 1, 0, 0},
      {"pattern copy", PATCOPY, true, {0xF0}, 0, 1, 1},
      {"pattern xor destination", PATINVERT, true, {0x5A}, 0, 1, 1},
      {"pattern and source", MERGECOPY, true, {0xCC, 0xA0}, 1, 1, 1},
      {"all three", 0x00B8074A, true, {0xB8}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const px::Job job = print([&](HDC dc) {
      SourceBitmap source(dc, RGB(0, 0, 255));
      HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
      HGDIOBJ old = SelectObject(dc, c.brush ? hatch : GetStockObject(BLACK_BRUSH));
      EXPECT_TRUE(BitBlt(dc, 300, 300, 64, 64, source.dc(), 0, 0, c.rop));
      SelectObject(dc, old);
      DeleteObject(hatch);
    });
    const auto ops = drawing(job);
    EXPECT_EQ(rops(ops), c.rops) << names(ops);
    EXPECT_EQ(count(ops, px::op::BeginImage), c.images) << names(ops);
    EXPECT_EQ(count(ops, px::op::RectanglePath), c.rectangles) << names(ops);
    EXPECT_EQ(count(ops, px::op::BeginRastPattern), c.patterns) << names(ops);
  }
  // A no-op draws nothing at all.
  const px::Job nop = print([](HDC dc) { EXPECT_TRUE(PatBlt(dc, 10, 10, 20, 20, 0x00AA0029)); });
  EXPECT_TRUE(drawing(nop).empty()) << names(drawing(nop));
}

TEST_F(BltJobTest, EachKindOfBrushFillsWithItsColourOrPattern) {
  // 8 x 8 patterns: a 1-bpp bitmap, an 8-bpp DIB, a 24-bpp DIB; a 12 x 12
  // DIB pattern is drawn as an image of the tiled brush.
  const BYTE monoBits[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  auto dib = [](int side, int bpp) {
    const int stride = (side * bpp / 8 + 3) / 4 * 4;
    const int colors = bpp == 8 ? 256 : 0;
    std::vector<BYTE> packed(sizeof(BITMAPINFOHEADER) + 4 * colors + stride * side, 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = side;
    h->biHeight = side;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(bpp);
    BYTE* table = packed.data() + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < colors; ++i) table[4 * i + 2] = static_cast<BYTE>(i);  // reds
    BYTE* bits = table + 4 * colors;
    for (int i = 0; i < stride * side; ++i) bits[i] = static_cast<BYTE>(i * 37);
    return packed;
  };
  const auto dib8 = dib(8, 8), dib24 = dib(8, 24), dib12 = dib(12, 24);
  struct Case {
    const char* what;
    std::function<HBRUSH()> make;
    int64_t depth;    // ColorDepth of the pattern, -1: a solid colour, -2: an image
    int64_t mapping;  // ColorMapping of the pattern
    int64_t side;     // SourceWidth
  } cases[] = {
      {"solid", [] { return CreateSolidBrush(RGB(0, 128, 255)); }, -1, 0, 0},
      {"horizontal hatch", [] { return CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0)); }, 0, 1, 16},
      {"vertical hatch", [] { return CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0)); }, 0, 1, 16},
      {"forward diagonal hatch", [] { return CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0)); }, 0, 1, 16},
      {"backward diagonal hatch", [] { return CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0)); }, 0, 1, 16},
      {"cross hatch", [] { return CreateHatchBrush(HS_CROSS, RGB(0, 0, 0)); }, 0, 1, 16},
      {"diagonal cross hatch", [] { return CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0)); }, 0, 1, 16},
      {"monochrome pattern",
       [&] {
         HBITMAP b = CreateBitmap(8, 8, 1, 1, monoBits);
         HBRUSH brush = CreatePatternBrush(b);
         DeleteObject(b);
         return brush;
       },
       0, 1, 8},
      {"32-bpp bitmap pattern",
       [] {
         std::vector<DWORD> pixels(64);
         for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<DWORD>(i * 0x030507);
         HBITMAP b = CreateBitmap(8, 8, 1, 32, pixels.data());
         HBRUSH brush = b ? CreatePatternBrush(b) : nullptr;
         if (b) DeleteObject(b);
         return brush;
       },
       2, 0, 8},
      {"8-bpp DIB pattern", [&] { return CreateDIBPatternBrushPt(dib8.data(), DIB_RGB_COLORS); }, 2, 1, 8},
      {"24-bpp DIB pattern", [&] { return CreateDIBPatternBrushPt(dib24.data(), DIB_RGB_COLORS); }, 2, 0, 8},
      {"12 x 12 pattern", [&] { return CreateDIBPatternBrushPt(dib12.data(), DIB_RGB_COLORS); }, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const px::Job job = print([&](HDC dc) {
      HBRUSH brush = c.make();
      ASSERT_NE(brush, nullptr);
      RECT r{200, 200, 500, 400};
      EXPECT_GT(FillRect(dc, &r, brush), 0);
      DeleteObject(brush);
    });
    const auto ops = drawing(job);
    if (c.depth == -1) {
      const px::Operation* source = first(ops, px::op::SetBrushSource);
      ASSERT_NE(source, nullptr) << names(ops);
      ASSERT_NE(source->find(px::attr::RGBColor), nullptr) << names(ops);
      EXPECT_EQ(source->find(px::attr::RGBColor)->value.items, (std::vector<double>{0, 128, 255}));
      EXPECT_EQ(count(ops, px::op::BeginRastPattern), 0u);
    } else if (c.depth == -2) {
      EXPECT_EQ(count(ops, px::op::BeginRastPattern), 0u) << names(ops);
      const px::ImageReading images = px::read_images(ops);
      ASSERT_EQ(images.images.size(), 1u) << names(ops);
      EXPECT_EQ(images.images[0].width, 300) << "the brush tiled over the rectangle";
    } else {
      const px::Operation* pattern = first(ops, px::op::BeginRastPattern);
      ASSERT_NE(pattern, nullptr) << names(ops);
      EXPECT_EQ(pattern->find(px::attr::ColorDepth)->value.integer(), c.depth);
      EXPECT_EQ(pattern->find(px::attr::ColorMapping)->value.integer(), c.mapping);
      EXPECT_EQ(pattern->find(px::attr::SourceWidth)->value.integer(), c.side);
      const px::Operation* select = first(ops, px::op::SetBrushSource);
      ASSERT_NE(select, nullptr);
      EXPECT_EQ(select->find(px::attr::PatternSelectID)->value.integer(),
                pattern->find(px::attr::PatternDefineID)->value.integer());
      EXPECT_EQ(count(ops, px::op::RectanglePath), 1u);
    }
  }
}

TEST_F(BltJobTest, ImageAfterASmallClipIsClippedOnlyByItsOwnClip) {
  const px::Job job = print([](HDC dc) {
    // A small clip for a fill, then an image without one.
    HRGN small = CreateRectRgn(10, 10, 20, 20);
    SelectClipRgn(dc, small);
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectClipRgn(dc, nullptr);
    DeleteObject(small);
    SourceBitmap source(dc, RGB(255, 0, 0));
    EXPECT_TRUE(StretchBlt(dc, 400, 400, 800, 800, source.dc(), 0, 0, 8, 8, SRCCOPY));
    EXPECT_TRUE(BitBlt(dc, 1400, 400, 8, 8, source.dc(), 0, 0, SRCCOPY));
  });
  const auto ops = drawing(job);
  // The page clip is back in force before each image.
  int clip = 0;  // 1: a rectangle, 2: the page
  size_t images = 0;
  for (const auto& op : ops) {
    if (op.code == px::op::SetClipRectangle) clip = 1;
    if (op.code == px::op::SetClipToPage) clip = 2;
    if (op.code == px::op::BeginImage) {
      ++images;
      EXPECT_EQ(clip, 2) << "image " << images << " under " << (clip == 1 ? "the old rectangle" : "no clip") << "\n"
                         << names(ops);
    }
  }
  EXPECT_EQ(images, 2u) << names(ops);
}

TEST_F(BltJobTest, StretchWithARopThatCombinesWithThePageIsThePrintersRop) {
  // A ROP that leaves the destination out is the engine's: its picture
  // of pattern and source goes as a plain copy. One that combines with
  // the page is sent with its ROP (and the brush of a pattern ROP), not
  // computed against blank paper.
  const struct {
    const char* what;
    DWORD rop;
    int64_t sent;  // ROP3 in force at the image
    bool pattern;  // a raster pattern is selected before the image
  } cases[] = {{"source xor destination", SRCINVERT, 0x66, false},
               {"source and destination", SRCAND, 0x88, false},
               {"pattern and source", MERGECOPY, 0xCC, false},
               {"pattern xor source xor destination", 0x00960169, 0x96, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const px::Job job = print([&](HDC dc) {
      SourceBitmap source(dc, RGB(0, 0, 255));
      HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(255, 0, 0));
      HGDIOBJ old = SelectObject(dc, hatch);
      EXPECT_TRUE(StretchBlt(dc, 300, 300, 64, 64, source.dc(), 0, 0, 8, 8, c.rop));
      SelectObject(dc, old);
      DeleteObject(hatch);
    });
    const auto ops = drawing(job);
    ASSERT_EQ(count(ops, px::op::BeginImage), 1u) << names(ops);
    const px::Operation* image = first(ops, px::op::BeginImage);
    // The ROP in force and the brush source at the image.
    int64_t rop = -1;
    bool patternSelected = false;
    for (const px::Operation* op = ops.data(); op != image; ++op) {
      if (op->code == px::op::SetROP) rop = op->find(px::attr::ROP3)->value.integer();
      if (op->code == px::op::SetBrushSource) patternSelected = op->find(px::attr::PatternSelectID) != nullptr;
    }
    EXPECT_EQ(rop, c.sent) << names(ops);
    EXPECT_EQ(patternSelected, c.pattern) << names(ops);
    EXPECT_EQ(count(ops, px::op::BeginRastPattern), c.pattern ? 1u : 0u) << names(ops);
  }
}

// Each of the five image entry points, reached by the GDI call that leads
// to it, sets its own clip before its image: after a fill under a small
// clip, an unclipped image is under the page clip; a clipped image is
// under its own rectangle, not the stale one.
class BltClipEntryTest : public BltJobTest {
 protected:
  void SetUp() override {
    testing::PrintJobTest::SetUp();
    // The model lets the driver draw transparent blits itself.
    installModel(testing::replaceItem(testing::sampleModelDescription(), 76,
                                      "item 76 CapabilityFlags\n  flag id=3 value=0x11\nend"));
  }
};

TEST_F(BltClipEntryTest, EveryImageEntryPointSetsItsClipBeforeItsImage) {
  struct Case {
    const char* what;
    std::function<BOOL(HDC, HDC)> blit;  // draws at (400, 400), 64 x 64
    size_t images;                       // images one call sends
  } cases[] = {
      {"copy bits", [](HDC dc, HDC src) { return BitBlt(dc, 400, 400, 8, 8, src, 0, 0, SRCCOPY); }, 1},
      {"bit blit with a source ROP", [](HDC dc, HDC src) { return BitBlt(dc, 400, 400, 8, 8, src, 0, 0, SRCINVERT); },
       1},
      {"stretch", [](HDC dc, HDC src) { return StretchBlt(dc, 400, 400, 64, 64, src, 0, 0, 8, 8, SRCCOPY); }, 1},
      {"stretch with a ROP",
       [](HDC dc, HDC src) { return StretchBlt(dc, 400, 400, 64, 64, src, 0, 0, 8, 8, SRCINVERT); }, 1},
      {"transparent blit",
       [](HDC dc, HDC src) { return TransparentBlt(dc, 400, 400, 64, 64, src, 0, 0, 8, 8, RGB(255, 255, 255)); }, 2},
  };
  for (const Case& c : cases) {
    for (const bool clipped : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << (clipped ? ", clipped" : ", unclipped"));
      const px::Job job = print([&](HDC dc) {
        HRGN small = CreateRectRgn(10, 10, 20, 20);
        SelectClipRgn(dc, small);
        RECT r{0, 0, 100, 100};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteObject(small);
        HRGN own = CreateRectRgn(402, 403, 406, 407);
        SelectClipRgn(dc, clipped ? own : nullptr);
        DeleteObject(own);
        SourceBitmap source(dc, RGB(255, 0, 0));
        EXPECT_TRUE(c.blit(dc, source.dc()));
      });
      const auto ops = drawing(job);
      // The clip in force at each image: the page, or the last rectangle.
      std::vector<std::vector<int64_t>> clips;
      std::vector<int64_t> current;
      for (const auto& op : ops) {
        if (op.code == px::op::SetClipToPage) current = {};
        if (op.code == px::op::SetClipRectangle) {
          current.clear();
          for (double v : op.find(px::attr::BoundingBox)->value.items) current.push_back(static_cast<int64_t>(v));
        }
        if (op.code == px::op::BeginImage) clips.push_back(current);
      }
      ASSERT_EQ(clips.size(), c.images) << names(ops);
      const std::vector<int64_t> expected = clipped ? std::vector<int64_t>{402, 403, 406, 407} : std::vector<int64_t>{};
      for (const auto& clip : clips) EXPECT_EQ(clip, expected) << names(ops);
    }
  }
}

TEST_F(BltJobTest, ImageUnderAComplexClipIsSentOnceUnderItsClipPath) {
  const px::Job job = print([](HDC dc) {
    HRGN a = CreateRectRgn(100, 100, 300, 200);
    HRGN b = CreateRectRgn(150, 150, 400, 400);
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(dc, a);
    SourceBitmap source(dc, RGB(0, 255, 0));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 600, 600, source.dc(), 0, 0, 8, 8, SRCCOPY));
    EXPECT_TRUE(BitBlt(dc, 200, 200, 8, 8, source.dc(), 0, 0, SRCCOPY));
    DeleteObject(a);
    DeleteObject(b);
  });
  const auto ops = drawing(job);
  EXPECT_EQ(count(ops, px::op::SetClipReplace), 1u) << "the same region is not sent twice\n" << names(ops);
  EXPECT_EQ(count(ops, px::op::BeginImage), 2u) << names(ops);
  const px::Operation* clip = first(ops, px::op::SetClipReplace);
  const px::Operation* image = first(ops, px::op::BeginImage);
  EXPECT_LT(clip - ops.data(), image - ops.data()) << "the clip path comes first";
}

}  // namespace
}  // namespace pclscript
