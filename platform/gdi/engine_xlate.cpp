// XLATEOBJ_iXlate: trivial and table translations, and the red/blue swap
// between PAL_RGB and PAL_BGR that the two types alone describe.
#include <win/ddi.h>
#include <win/kernel.h>

WINPLAT_API ULONG XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG color) {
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
  // object, which no engine-made translation carries yet.
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return 0xFFFFFFFF;
}

WINPLAT_API ULONG XLATEOBJ_cGetPalette(XLATEOBJ*, ULONG, ULONG, ULONG*) {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return 0;
}
