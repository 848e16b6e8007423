// XLATEOBJ_iXlate: engine-made translations (engine_xlate_object.h),
// trivial and table translations, and the red/blue swap between PAL_RGB
// and PAL_BGR that the two types alone describe; XLATEOBJ_cGetPalette for
// engine-made translations.
#include <win/ddi.h>
#include <win/kernel.h>

#include "gdi/engine_xlate_object.h"

#include <algorithm>

namespace {

// The colours of a format as XLATEOBJ_cGetPalette gives them.
std::vector<ULONG> palette_of(const winplat::gdi::ColorFormat& format, bool bitfields) {
  if (bitfields) return {format.red, format.green, format.blue};
  return format.colors;
}

}  // namespace

using namespace winplat;

WINPLAT_API ULONG XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG color) {
  if (const auto* made = engine::find_xlate(pxlo)) return made->translate(color);
  if (!pxlo || (pxlo->flXlate & XO_TRIVIAL)) return color;
  if (pxlo->flXlate & XO_TABLE) {
    if (!pxlo->pulXlate || color >= pxlo->cEntries) return 0xFFFFFFFF;
    return pxlo->pulXlate[color];
  }
  if (pxlo->iSrcType == pxlo->iDstType && (pxlo->iSrcType == PAL_RGB || pxlo->iSrcType == PAL_BGR)) return color;
  bool swap = (pxlo->iSrcType == PAL_RGB && pxlo->iDstType == PAL_BGR) ||
              (pxlo->iSrcType == PAL_BGR && pxlo->iDstType == PAL_RGB);
  if (swap) return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  // Indexed and bit-field palettes need the engine's palettes behind the
  // object, which a translation the engine did not make does not carry.
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return 0xFFFFFFFF;
}

WINPLAT_API ULONG XLATEOBJ_cGetPalette(XLATEOBJ* pxlo, ULONG which, ULONG count, ULONG* colors) {
  const auto* made = engine::find_xlate(pxlo);
  if (!made) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return 0;
  }
  std::vector<ULONG> entries;
  switch (which) {
    case XO_SRCPALETTE: entries = palette_of(made->source(), false); break;
    case XO_DESTPALETTE:
    case XO_DESTDCPALETTE: entries = palette_of(made->target(), false); break;
    case XO_SRCBITFIELDS:
      if (made->source().mode != PAL_BITFIELDS) return 0;
      entries = palette_of(made->source(), true);
      break;
    case XO_DESTBITFIELDS:
      if (made->target().mode != PAL_BITFIELDS) return 0;
      entries = palette_of(made->target(), true);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
  // Without a buffer the count is the answer.
  if (!colors) return static_cast<ULONG>(entries.size());
  ULONG n = std::min<ULONG>(count, static_cast<ULONG>(entries.size()));
  std::copy(entries.begin(), entries.begin() + n, colors);
  return n;
}
