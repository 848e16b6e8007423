// Engine calls whose implementation is not built yet. They exist so that
// graphics drivers link; each one fails with ERROR_CALL_NOT_IMPLEMENTED and
// draws or enumerates nothing, so a driver that punts to the engine sees
// the failure instead of a page that silently lacks the drawing.
#include <win/ddi.h>
#include <win/kernel.h>

#include <cstring>

namespace {

BOOL not_built() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

}  // namespace

WINPLAT_API BOOL EngBitBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*,
                           BRUSHOBJ*, POINTL*, ROP4) {
  return not_built();
}
WINPLAT_API BOOL EngCopyBits(SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*) { return not_built(); }
WINPLAT_API BOOL EngStretchBlt(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                               RECTL*, RECTL*, POINTL*, ULONG) {
  return not_built();
}
WINPLAT_API BOOL EngStretchBltROP(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*,
                                  RECTL*, RECTL*, POINTL*, ULONG, BRUSHOBJ*, DWORD) {
  return not_built();
}
WINPLAT_API BOOL EngTransparentBlt(SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, RECTL*, ULONG, ULONG) {
  return not_built();
}
WINPLAT_API BOOL EngStrokePath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX) {
  return not_built();
}
WINPLAT_API BOOL EngFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG) { return not_built(); }
WINPLAT_API BOOL EngStrokeAndFillPath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*,
                                      POINTL*, MIX, FLONG) {
  return not_built();
}
WINPLAT_API BOOL EngLineTo(SURFOBJ*, CLIPOBJ*, BRUSHOBJ*, LONG, LONG, LONG, LONG, RECTL*, MIX) {
  return not_built();
}
WINPLAT_API BOOL EngGradientFill(SURFOBJ*, CLIPOBJ*, XLATEOBJ*, TRIVERTEX*, ULONG, PVOID, ULONG, RECTL*, POINTL*,
                                 ULONG) {
  return not_built();
}

