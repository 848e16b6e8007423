// EngTextOut: the engine draws a string onto a bitmap surface. The opaque
// rectangle, the glyphs (1-bpp images of the string's font) and the extra
// rectangles (underline, strike-out) are drawn in that order through the
// clip. Solid brushes are mixed into the pixels directly on 1 to 32 bpp
// surfaces; a pattern brush is painted through a mask of the glyphs by
// EngBitBlt.
#include <win/ddi.h>
#include <win/kernel.h>

#include "gdi/engine_surface.h"
#include "gdi/font_realization.h"

#include <algorithm>
#include <vector>

using namespace winplat;

namespace {

constexpr ULONG kPatternBrush = 0xFFFFFFFF;
// Foreground PATCOPY where the mask is set, the target kept elsewhere.
constexpr ROP4 kMaskedPatCopy = 0xAAF0;
// The clip rectangles are fetched in batches of this many.
constexpr ULONG kClipBatch = 32;

struct Target {
  SURFOBJ* so;
  ULONG bpp;
  BYTE* row(LONG y) const { return static_cast<BYTE*>(so->pvScan0) + static_cast<intptr_t>(y) * so->lDelta; }
};

ULONG get_pixel(const Target& t, LONG x, LONG y) {
  const BYTE* row = t.row(y);
  switch (t.bpp) {
    case 1: return (row[x / 8] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    default: {
      ULONG v = 0;
      for (ULONG i = 0; i < t.bpp / 8; ++i) v |= static_cast<ULONG>(row[x * (t.bpp / 8) + i]) << (8 * i);
      return v;
    }
  }
}

void put_pixel(const Target& t, LONG x, LONG y, ULONG v) {
  BYTE* row = t.row(y);
  switch (t.bpp) {
    case 1: {
      BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
      row[x / 8] = (v & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
      break;
    }
    case 4: {
      BYTE& b = row[x / 2];
      b = (x & 1) ? static_cast<BYTE>((b & 0xF0) | (v & 0x0F)) : static_cast<BYTE>((b & 0x0F) | ((v & 0x0F) << 4));
      break;
    }
    default:
      for (ULONG i = 0; i < t.bpp / 8; ++i) row[x * (t.bpp / 8) + i] = static_cast<BYTE>(v >> (8 * i));
      break;
  }
}

// A binary raster operation (R2_*) of pen P and target D: the code minus
// one is the truth table, bit (P << 1 | D).
ULONG mix_pixel(ULONG r2, ULONG pen, ULONG dst, ULONG bpp) {
  ULONG table = r2 - 1;
  ULONG v = ((table & 8) ? (pen & dst) : 0) | ((table & 4) ? (pen & ~dst) : 0) | ((table & 2) ? (~pen & dst) : 0) |
            ((table & 1) ? (~pen & ~dst) : 0);
  return bpp >= 32 ? v : v & ((1u << bpp) - 1);
}

RECTL intersect(const RECTL& a, const RECTL& b) {
  return RECTL{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

bool empty(const RECTL& r) { return r.right <= r.left || r.bottom <= r.top; }

std::vector<RECTL> clip_rects(CLIPOBJ* pco, const SURFOBJ* so) {
  RECTL surface{0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy};
  std::vector<RECTL> rects;
  if (!pco || pco->iDComplexity == DC_TRIVIAL) {
    rects.push_back(surface);
  } else if (pco->iDComplexity == DC_RECT) {
    rects.push_back(intersect(pco->rclBounds, surface));
  } else {
    CLIPOBJ_cEnumStart(pco, FALSE, CT_RECTANGLES, CD_ANY, 0);
    struct {
      ULONG c;
      RECTL arcl[kClipBatch];
    } batch;
    BOOL more = TRUE;
    while (more) {
      more = CLIPOBJ_bEnum(pco, sizeof(batch), reinterpret_cast<ULONG*>(&batch));
      for (ULONG i = 0; i < batch.c && i < kClipBatch; ++i) rects.push_back(intersect(batch.arcl[i], surface));
    }
  }
  rects.erase(std::remove_if(rects.begin(), rects.end(), empty), rects.end());
  return rects;
}

// The glyph images of a string with their top-left corners on the device.
struct PlacedGlyph {
  POINTL at;
  const GLYPHBITS* bits;
};

bool collect_glyphs(STROBJ* pstro, FONTOBJ* pfo, std::vector<PlacedGlyph>& out) {
  bool ours = fonts::from_fontobj(pfo) != nullptr;
  auto place = [&](const GLYPHPOS& gp) {
    const GLYPHBITS* bits = nullptr;
    if (ours) {
      HGLYPH hg = gp.hg;
      PVOID data = nullptr;
      if (FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, &data) == 1) bits = static_cast<GLYPHDATA*>(data)->gdf.pgb;
    } else if (gp.pgdf) {
      bits = gp.pgdf->pgb;  // a font the engine did not make hands its bits along
    }
    if (!bits) return false;
    out.push_back(PlacedGlyph{POINTL{gp.ptl.x + bits->ptlOrigin.x, gp.ptl.y + bits->ptlOrigin.y}, bits});
    return true;
  };
  if (pstro->pgp) {
    for (ULONG i = 0; i < pstro->cGlyphs; ++i) {
      if (!place(pstro->pgp[i])) return false;
    }
    return true;
  }
  STROBJ_vEnumStart(pstro);
  BOOL more = TRUE;
  while (more) {
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    more = STROBJ_bEnum(pstro, &count, &batch);
    for (ULONG i = 0; i < count && batch; ++i) {
      if (!place(batch[i])) return false;
    }
  }
  return true;
}

bool glyph_bit(const GLYPHBITS* g, LONG x, LONG y) {
  LONG stride = (g->sizlBitmap.cx + 7) / 8;
  return (g->aj[static_cast<size_t>(y) * stride + x / 8] >> (7 - (x & 7))) & 1;
}

class Painter {
 public:
  Painter(Target target, std::vector<RECTL> clips, ULONG color, ULONG r2)
      : t_(target), clips_(std::move(clips)), color_(color), r2_(r2) {}

  void fill(const RECTL& r) {
    for (const RECTL& c : clips_) {
      RECTL part = intersect(r, c);
      for (LONG y = part.top; y < part.bottom; ++y)
        for (LONG x = part.left; x < part.right; ++x) paint(x, y);
    }
  }

  void glyph(const PlacedGlyph& g) {
    RECTL box{g.at.x, g.at.y, g.at.x + g.bits->sizlBitmap.cx, g.at.y + g.bits->sizlBitmap.cy};
    for (const RECTL& c : clips_) {
      RECTL part = intersect(box, c);
      for (LONG y = part.top; y < part.bottom; ++y)
        for (LONG x = part.left; x < part.right; ++x) {
          if (glyph_bit(g.bits, x - g.at.x, y - g.at.y)) paint(x, y);
        }
    }
  }

 private:
  void paint(LONG x, LONG y) { put_pixel(t_, x, y, mix_pixel(r2_, color_, get_pixel(t_, x, y), t_.bpp)); }

  Target t_;
  std::vector<RECTL> clips_;
  ULONG color_;
  ULONG r2_;
};

std::vector<RECTL> extra_rects(const RECTL* extra) {
  std::vector<RECTL> out;
  // The list ends with an all-zero rectangle.
  for (const RECTL* r = extra; r && (r->left || r->top || r->right || r->bottom); ++r) out.push_back(*r);
  return out;
}

// A pattern brush goes through EngBitBlt with a 1-bpp mask of what the
// foreground paints.
BOOL paint_pattern(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* brush, POINTL* origin, const RECTL& bounds,
                   const std::vector<PlacedGlyph>& glyphs, const std::vector<RECTL>& extras) {
  SIZEL size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  HBITMAP mask = EngCreateBitmap(size, 0, BMF_1BPP, BMF_TOPDOWN, nullptr);
  if (!mask) return FALSE;
  SURFOBJ* mso = EngLockSurface(reinterpret_cast<HSURF>(mask));
  BOOL ok = FALSE;
  if (mso) {
    Target m{mso, 1};
    auto set = [&](LONG x, LONG y) {
      if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom)
        put_pixel(m, x - bounds.left, y - bounds.top, 1);
    };
    for (const PlacedGlyph& g : glyphs)
      for (LONG y = 0; y < g.bits->sizlBitmap.cy; ++y)
        for (LONG x = 0; x < g.bits->sizlBitmap.cx; ++x)
          if (glyph_bit(g.bits, x, y)) set(g.at.x + x, g.at.y + y);
    for (const RECTL& r : extras)
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) set(x, y);
    RECTL target = bounds;
    POINTL maskOrigin{0, 0};
    ok = EngBitBlt(pso, nullptr, mso, pco, nullptr, &target, nullptr, &maskOrigin, brush, origin, kMaskedPatCopy);
    EngUnlockSurface(mso);
  }
  EngDeleteSurface(reinterpret_cast<HSURF>(mask));
  return ok;
}

RECTL bounds_of(const std::vector<PlacedGlyph>& glyphs, const std::vector<RECTL>& extras, const SURFOBJ* so) {
  RECTL b{0, 0, 0, 0};
  bool first = true;
  auto add = [&](const RECTL& r) {
    if (empty(r)) return;
    b = first ? r : RECTL{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                          std::max(b.bottom, r.bottom)};
    first = false;
  };
  for (const PlacedGlyph& g : glyphs)
    add(RECTL{g.at.x, g.at.y, g.at.x + g.bits->sizlBitmap.cx, g.at.y + g.bits->sizlBitmap.cy});
  for (const RECTL& r : extras) add(r);
  return intersect(b, RECTL{0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy});
}

}  // namespace

WINPLAT_API BOOL EngTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                            RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix) {
  ULONG bpp = pso && engine::from_surfobj(pso) ? engine::bits_per_pixel(pso->iBitmapFormat) : 0;
  ULONG r2 = mix & 0xFF;
  if (bpp == 0 || pso->iType != STYPE_BITMAP || !pso->pvScan0 || !pstro || !pfo || !pboFore || r2 < R2_BLACK ||
      r2 > R2_WHITE || (prclOpaque && !pboOpaque)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PlacedGlyph> glyphs;
  if (!collect_glyphs(pstro, pfo, glyphs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<RECTL> clips = clip_rects(pco, pso);
  Target target{pso, bpp};
  if (prclOpaque) {
    if (pboOpaque->iSolidColor == kPatternBrush) {
      RECTL r = *prclOpaque;
      if (!EngBitBlt(pso, nullptr, nullptr, pco, nullptr, &r, nullptr, nullptr, pboOpaque, pptlOrg, 0xF0F0))
        return FALSE;
    } else {
      Painter(target, clips, pboOpaque->iSolidColor, R2_COPYPEN).fill(*prclOpaque);
    }
  }
  std::vector<RECTL> extras = extra_rects(prclExtra);
  if (pboFore->iSolidColor == kPatternBrush) {
    RECTL bounds = bounds_of(glyphs, extras, pso);
    if (!empty(bounds) && !paint_pattern(pso, pco, pboFore, pptlOrg, bounds, glyphs, extras)) return FALSE;
  } else {
    Painter painter(target, std::move(clips), pboFore->iSolidColor, r2);
    for (const PlacedGlyph& g : glyphs) painter.glyph(g);
    for (const RECTL& r : extras) painter.fill(r);
  }
  ++pso->iUniq;
  return TRUE;
}
