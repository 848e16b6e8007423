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

WINPLAT_API BOOL EngStrokePath(SURFOBJ*, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX) {
  return not_built();
}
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

