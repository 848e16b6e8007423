// Clip enumeration, transforms and colour translation of engine objects.
#include <win/ddi.h>
#include <win/kernel.h>

#include "gdi/engine_objects.h"
#include "testing/machine_fixture.h"

#include <vector>

using winplat::engine::ClipObject;
using winplat::engine::TransformObject;

namespace {

bool same(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Enumerates with a buffer of `slots` rectangles per call.
std::vector<RECTL> enumerate(CLIPOBJ* pco, ULONG direction, size_t slots) {
  std::vector<RECTL> out;
  CLIPOBJ_cEnumStart(pco, FALSE, CT_RECTANGLES, direction, 0);
  std::vector<ULONG> buffer(1 + slots * 4);
  BOOL more = TRUE;
  for (int guard = 0; more && guard < 100; ++guard) {
    more = CLIPOBJ_bEnum(pco, static_cast<ULONG>(buffer.size() * sizeof(ULONG)), buffer.data());
    const auto* rects = reinterpret_cast<const RECTL*>(buffer.data() + 1);
    for (ULONG i = 0; i < buffer[0]; ++i) out.push_back(rects[i]);
  }
  return out;
}

TEST(EngineClipTest, ComplexRegionEnumeratesInEveryDirection) {
  RECTL a{0, 0, 10, 10}, b{20, 0, 30, 10}, c{0, 10, 30, 20};
  ClipObject clip({a, b, c});
  CLIPOBJ* pco = clip.get();
  EXPECT_EQ(pco->iDComplexity, DC_COMPLEX);
  EXPECT_TRUE(same(pco->rclBounds, RECTL{0, 0, 30, 20}));
  EXPECT_EQ(CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_ANY, 3), 3u);
  EXPECT_EQ(CLIPOBJ_cEnumStart(pco, TRUE, CT_RECTANGLES, CD_ANY, 2), 0xFFFFFFFFu);
  struct Row {
    ULONG direction;
    RECTL order[3];
  } rows[] = {{CD_RIGHTDOWN, {a, b, c}}, {CD_LEFTDOWN, {b, a, c}}, {CD_RIGHTUP, {c, a, b}}, {CD_LEFTUP, {c, b, a}}};
  for (const auto& row : rows) {
    for (size_t slots : {1u, 2u, 8u}) {
      auto got = enumerate(pco, row.direction, slots);
      ASSERT_EQ(got.size(), 3u);
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(got[i], row.order[i])) << "direction " << row.direction << " #" << i;
    }
  }
}

TEST(EngineClipTest, ForeignRectangleClipGivesItsBounds) {
  CLIPOBJ co{};
  co.iDComplexity = DC_RECT;
  co.rclBounds = RECTL{5, 6, 7, 8};
  auto got = enumerate(&co, CD_ANY, 4);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(same(got[0], co.rclBounds));

  co.iDComplexity = DC_COMPLEX;  // nothing behind it to enumerate
  SetLastError(0xDEADBEEF);
  EXPECT_EQ(CLIPOBJ_cEnumStart(&co, TRUE, CT_RECTANGLES, CD_ANY, 10), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(enumerate(&co, CD_ANY, 4).empty());
}

TEST(EngineTransformTest, KindsAndPointMapping) {
  struct Row {
    XFORML m;
    ULONG kind;
  } rows[] = {{{1, 0, 0, 1, 0, 0}, GX_IDENTITY}, {{1, 0, 0, 1, 3, 4}, GX_OFFSET}, {{2, 0, 0, 3, 0, 0}, GX_SCALE},
              {{0, 1, -1, 0, 0, 0}, GX_GENERAL}};
  for (const auto& row : rows) {
    TransformObject xo(row.m);
    XFORML back{};
    EXPECT_EQ(XFORMOBJ_iGetXform(xo.get(), &back), row.kind);
    EXPECT_EQ(back.eM21, row.m.eM21);
  }
  TransformObject rotate({0, 1, -1, 0, 10, 20});  // x' = -y + 10, y' = x + 20
  POINTL pts[2] = {{0, 0}, {100, 50}};
  POINTL out[2];
  ASSERT_TRUE(XFORMOBJ_bApplyXform(rotate.get(), XF_LTOL, 2, pts, out));
  EXPECT_EQ(out[1].x, -40);
  EXPECT_EQ(out[1].y, 120);
  ASSERT_TRUE(XFORMOBJ_bApplyXform(rotate.get(), XF_LTOFX, 1, pts, out));
  EXPECT_EQ(out[0].x, 160);
  EXPECT_EQ(out[0].y, 320);
  POINTL device[1] = {{-40, 120}};
  ASSERT_TRUE(XFORMOBJ_bApplyXform(rotate.get(), XF_INV_LTOL, 1, device, out));
  EXPECT_EQ(out[0].x, 100);
  EXPECT_EQ(out[0].y, 50);

  XFORMOBJ unknown{};
  EXPECT_EQ(XFORMOBJ_iGetXform(&unknown, nullptr), 0xFFFFFFFFu);
  EXPECT_FALSE(XFORMOBJ_bApplyXform(&unknown, XF_LTOL, 1, pts, out));
}

TEST(EngineXlateTest, TrivialTableAndRedBlueSwap) {
  ULONG table[2] = {0xFFFFFF, 0x000000};
  XLATEOBJ mono{0, XO_TABLE, PAL_INDEXED, PAL_RGB, 2, table};
  XLATEOBJ swap{0, 0, PAL_RGB, PAL_BGR, 0, nullptr};
  XLATEOBJ trivial{0, XO_TRIVIAL, PAL_RGB, PAL_RGB, 0, nullptr};
  EXPECT_EQ(XLATEOBJ_iXlate(&mono, 0), 0xFFFFFFu);
  EXPECT_EQ(XLATEOBJ_iXlate(&mono, 1), 0u);
  EXPECT_EQ(XLATEOBJ_iXlate(&mono, 2), 0xFFFFFFFFu);  // beyond the table
  EXPECT_EQ(XLATEOBJ_iXlate(&swap, 0x112233), 0x332211u);
  EXPECT_EQ(XLATEOBJ_iXlate(&trivial, 0x112233), 0x112233u);
  EXPECT_EQ(XLATEOBJ_iXlate(nullptr, 7), 7u);
}

TEST(EngineNotBuiltTest, DrawingCallsFailWithTheirError) {
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(EngBitBlt(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0xCCCC));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
}

}  // namespace
