// DrvStretchBlt and DrvStretchBltROP: on a band surface the engine's
// stretch (band_stretch.cpp); in vector mode the visible part of the
// destination with its share of the source as one PCL XL image, or one
// image per clip rectangle.
#include "draw/band_stretch.h"
#include "draw/blt_rop.h"
#include "draw/blt_support.h"
#include "device/ddi_hooks.h"
#include "draw/gs_clip.h"
#include "draw/gs_setters.h"
#include "output/output_channel.h"
#include "spool/emf_spool.h"
#include "spool/record_calls.h"

#include <win/windows.h>

#include <algorithm>
#include <cstdlib>

namespace pclscript {
namespace {

constexpr DWORD kEngineStretchFirst = 0x4;
constexpr DWORD kEngineShrinkFirst = 0x8;
constexpr BYTE kLeaveDestination = 0xAA;

LONG width(const RECTL& r) { return r.right - r.left; }
LONG height(const RECTL& r) { return r.bottom - r.top; }

// Part of the destination above the page top is trimmed, together with the
// matching source rows.
void cutAbovePage(RECTL& destination, RECTL& source) {
  if (destination.top >= 0 || height(destination) <= 0) return;
  const LONG rows = static_cast<LONG>(-(static_cast<int64_t>(height(source)) * destination.top) / height(destination));
  source.top += rows;
  destination.top += static_cast<LONG>(static_cast<int64_t>(rows) * height(destination) / height(source));
}

struct StretchCall {
  DriverPdev* pdev;
  SURFOBJ* source;
  XLATEOBJ* xlate;
  CLIPOBJ* pco;
  RECTL destination;
  RECTL sourceRect;
  DWORD rop3;
};

// The image under a simple clip: 1 drawn, 0 not handled, -1 failed.
int simpleClipImage(const StretchCall& c, const RECTL& visible) {
  RECTL destination = c.destination;
  RECTL source = c.sourceRect;
  RECTL shown = visible;
  if (shown.left >= shown.right || shown.top >= shown.bottom) return kImageDrawn;
  if (shown.top < 0 && destination.top < 0) {
    cutAbovePage(destination, source);
    shown.top = std::max(shown.top, destination.top);
  }
  const RECTL mapped = mapStretchSource(shown, destination, source);
  return xlDrawImage(c.pdev, c.source, c.xlate, &shown, &mapped, c.rop3, nullptr);
}

// One image per clip rectangle; 1 when every piece was handled.
int enumeratedImages(const StretchCall& c) {
  bool paletteSent = false;
  return forEachClipRect(c.pco, c.destination, [&](const RECTL& piece, bool) {
    const RECTL mapped = mapStretchSource(piece, c.destination, c.sourceRect);
    if (!paletteSent) {
      paletteSent = true;
      return xlDrawImage(c.pdev, c.source, c.xlate, &piece, &mapped, c.rop3, nullptr);
    }
    const int begun = xlBeginImage(c.pdev, &piece, &mapped, c.rop3, c.source->iBitmapFormat, c.xlate, nullptr);
    if (begun <= 0) return begun == 0 ? kImageDrawn : kImageFailed;
    return xlWriteImageData(c.pdev, c.source, c.xlate, &piece, &mapped, nullptr);
  });
}

// Transfer modes and the image steps shared by both entry points;
// `retry` (the engine, for DrvStretchBlt) is tried between the
// whole-rectangle attempt and the clip rectangles.
template <typename Retry>
BOOL stretchImage(const StretchCall& c, bool transparent, bool hasMask, Retry retry) {
  xl::xlSetTxModes(c.pdev, transparent);
  if (outputAborted(c.pdev)) return FALSE;
  if (!hasMask) {
    RECTL visible{};
    int result = kImageNotHandled;
    if (clipBounds(c.pco, &c.destination, &visible)) {
      // The printer's clip is the call's, not one an earlier call left.
      xl::xlApplyClip(c.pdev, c.pco);
      result = simpleClipImage(c, visible);
    } else if (xl::xlClipToPath(c.pdev, c.pco, nullptr)) {
      result = xlDrawImage(c.pdev, c.source, c.xlate, &c.destination, &c.sourceRect, c.rop3, nullptr);
    }
    if (result != kImageNotHandled) return result > 0 ? TRUE : FALSE;
  }
  if (retry()) return TRUE;
  if (c.pco == nullptr || c.pco->iDComplexity != DC_COMPLEX) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  xl::xlSetClip(c.pdev, nullptr);
  return enumeratedImages(c) > 0 ? TRUE : FALSE;
}

bool emptyDestination(const RECTL* r) { return r == nullptr || r->left > r->right || r->top > r->bottom; }


}  // namespace

BOOL DrvStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                   COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask,
                   ULONG iMode) {
  auto engine = [&] {
    return EngStretchBlt(psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask, iMode);
  };
  DriverPdev* pdev = surfacePdev(psoDest);
  if (pdev != nullptr && emptyDestination(prclDest)) return engine();
  switch (drawingGate(pdev, psoDest)) {
    case Gate::kFail: return FALSE;
    case Gate::kSkip: return TRUE;
    case Gate::kDraw: break;
  }
  if (pdev->Band.Banding) {
    return bandStretch(pdev, psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask);
  }
  // A recorded call goes to its recorder before the spool step.
  if (spoolRoute(pdev) == SpoolRoute::kRecord)
    return spool::recordStretchBlt(pdev, psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc,
                                   pptlMask, iMode);
  switch (emfSpoolStep(pdev)) {
    case Gate::kFail: return FALSE;
    case Gate::kSkip: return TRUE;
    case Gate::kDraw: break;
  }
  if (psoSrc == nullptr || prclSrc == nullptr) return FALSE;
  const int64_t destinationArea = static_cast<int64_t>(width(*prclDest)) * height(*prclDest);
  const int64_t sourceArea = static_cast<int64_t>(width(*prclSrc)) * height(*prclSrc);
  const bool shrinking = std::llabs(destinationArea) < std::llabs(sourceArea);
  if (((pdev->OptionFlags & kEngineStretchFirst) || ((pdev->OptionFlags & kEngineShrinkFirst) && shrinking)) &&
      engine())
    return TRUE;
  const StretchCall call{pdev, psoSrc, pxlo, pco, *prclDest, *prclSrc, 0xCC};
  return stretchImage(call, false, psoMask != nullptr, engine);
}

BOOL DrvStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                      COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask,
                      ULONG iMode, BRUSHOBJ* pbo, DWORD rop4) {
  DriverPdev* pdev = surfacePdev(psoDest);
  switch (drawingGate(pdev, psoDest)) {
    case Gate::kFail: return FALSE;
    case Gate::kSkip: return TRUE;
    case Gate::kDraw: break;
  }
  if (pdev->Band.Banding) {
    return bandStretchRop(pdev, psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask, pbo,
                          rop4);
  }
  if (spoolRoute(pdev) == SpoolRoute::kRecord)
    return spool::recordStretchBltROP(pdev, psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc,
                                      pptlMask, iMode, pbo, rop4);
  switch (emfSpoolStep(pdev)) {
    case Gate::kFail: return FALSE;
    case Gate::kSkip: return TRUE;
    case Gate::kDraw: break;
  }
  // The engine draws on the device surface by reading it back as blank
  // paper and sending its result as a plain copy; a ROP that combines
  // with what is already on the page would cover it, so (without a mask,
  // which the image path cannot take) that goes to the printer's ROP.
  const bool combinesWithPage =
      ropUsesDestination(static_cast<BYTE>(rop4 & 0xFF)) || ropUsesDestination(static_cast<BYTE>((rop4 >> 8) & 0xFF));
  if ((psoMask != nullptr || !combinesWithPage) &&
      EngStretchBltROP(psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc, pptlMask, iMode, pbo,
                       rop4))
    return TRUE;
  if (psoSrc == nullptr || prclSrc == nullptr || emptyDestination(prclDest)) return FALSE;
  const BYTE rop3 = static_cast<BYTE>(rop4 & 0xFF);
  const bool transparent = ((rop4 >> 8) & 0xFF) == kLeaveDestination;
  // A ROP with the pattern: the brush goes first, the printer combines it
  // with the image.
  if (ropUsesPattern(rop3) && xl::xlSelectBrush(pdev, psoDest, pbo, nullptr, transparent) == 0) return FALSE;
  const StretchCall call{pdev, psoSrc, pxlo, pco, *prclDest, *prclSrc, rop3};
  return stretchImage(call, transparent, psoMask != nullptr, [] { return FALSE; });
}

}  // namespace pclscript
