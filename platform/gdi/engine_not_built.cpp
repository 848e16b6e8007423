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

WINPLAT_API BOOL EngTextOut(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*,
                            POINTL*, MIX) {
  return not_built();
}

// Object services whose objects the engine does not make yet.
WINPLAT_API ULONG FONTOBJ_cGetGlyphs(FONTOBJ*, ULONG, ULONG, HGLYPH*, PVOID* data) {
  if (data) *data = nullptr;
  not_built();
  return 0;
}
WINPLAT_API XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ*) {
  not_built();
  return nullptr;
}
WINPLAT_API IFIMETRICS* FONTOBJ_pifi(FONTOBJ*) {
  not_built();
  return nullptr;
}
WINPLAT_API PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ*, ULONG* size) {
  if (size) *size = 0;
  not_built();
  return nullptr;
}
WINPLAT_API ULONG FONTOBJ_cGetAllGlyphHandles(FONTOBJ*, HGLYPH*) {
  not_built();
  return 0;
}
WINPLAT_API void FONTOBJ_vGetInfo(FONTOBJ*, ULONG cjSize, FONTINFO* info) {
  if (info && cjSize >= sizeof(ULONG)) std::memset(info, 0, cjSize < sizeof(FONTINFO) ? cjSize : sizeof(FONTINFO));
  not_built();
}
WINPLAT_API FD_GLYPHSET* FONTOBJ_pfdg(FONTOBJ*) {
  not_built();
  return nullptr;
}
WINPLAT_API void STROBJ_vEnumStart(STROBJ*) { not_built(); }
WINPLAT_API BOOL STROBJ_bEnum(STROBJ*, ULONG* count, GLYPHPOS** glyphs) {
  if (count) *count = 0;
  if (glyphs) *glyphs = nullptr;
  return not_built();
}
WINPLAT_API DWORD STROBJ_dwGetCodePage(STROBJ*) {
  not_built();
  return 0;
}
