// DrvStartBanding and DrvNextBand: the engine renders a page band by band
// into the band surface; after each band the driver sends it (or halftones
// it into the page buffer) and names the next band, until the page ends.
#include "device/ddi_hooks.h"
#include "spool/emf_spool.h"
#include "job/job_support.h"
#include "job/page_end.h"
#include "output/output_channel.h"
#include "raster/band_output.h"

#include <win/windows.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace pclscript {
namespace {

constexpr LONG kPageDone = -1;
constexpr DWORD kOverlayJob = 0x1;

bool has(const DriverPdev* pdev, DWORD bits) { return (pdev->StateFlags & bits) != 0; }

// Pages that produce no output: a job cancelled at its prompt, a job going
// on without output after a failed prior-print check, an overlay job past
// its first page.
bool pageWithoutOutput(const DriverPdev* pdev) {
  if (has(pdev, kStateCancelledAtPrompt | kStatePriorCheckFailed)) return true;
  return (pdev->JobOverlayFlags & kOverlayJob) != 0 && pdev->PageCount > 1;
}

void whiten(SURFOBJ* so) {
  if (so != nullptr && so->pvBits != nullptr && so->pvScan0 != nullptr && so->lDelta != 0 &&
      so->iType == STYPE_BITMAP)
    std::memset(so->pvBits, 0xFF, so->cjBits);
}

void done(POINTL* pptl) {
  if (pptl != nullptr) *pptl = {kPageDone, kPageDone};
}

// Sends the band just rendered: into the page buffer for 24-bpp bands,
// else as an image of its rows on the page.
BOOL sendBand(DriverPdev* pdev, SURFOBJ* band) {
  const BandState& b = pdev->Band;
  const LONG rows = std::min(b.BandHeight, b.PageHeight - b.BandTop) - b.BandHoldRows;
  const RECTL source{0, b.BandSkipRows, band->sizlBitmap.cx, rows};
  const RECTL destination{0, b.BandTop + b.BandSkipRows, b.PageWidth,
                          std::min(b.BandTop + b.BandHeight, b.PageHeight) - b.BandHoldRows};
  if (source.bottom <= source.top) return TRUE;
  // Without the memory to halftone it the band is lost, but the page goes on.
  if (b.PageBuffer != nullptr) {
    halftoneBandToPage(pdev, band, b.PageBuffer, nullptr, &source, &destination);
    return TRUE;
  }
  return sendSurfaceImage(pdev, band, &source, &destination);
}

// The end of a banded page: the page buffer goes out whole, then the page
// ends like a direct one.
BOOL endBandedPage(DriverPdev* pdev) {
  BandState& b = pdev->Band;
  if (b.PageBuffer != nullptr) {
    const RECTL whole{0, 0, b.PageWidth, b.PageHeight};
    const BOOL sent = sendSurfaceImage(pdev, b.PageBuffer, &whole, &whole);
    whiten(b.PageBuffer);
    if (!sent) return failPage(pdev);
  }
  if (!has(pdev, kStatePageOpen)) return TRUE;
  return endDirectPage(pdev) ? TRUE : failPage(pdev);
}

// What both band calls check first: the call's device state, or the
// answer to give at once (FALSE for a failed job; TRUE with no band for a
// page that prints nothing).
struct BandCall {
  DriverPdev* pdev = nullptr;
  std::optional<BOOL> answer;
};

BandCall beginBandCall(SURFOBJ* pso, POINTL* pptl) {
  DriverPdev* pdev = pdevOfSurface(pso);
  if (!isValidPdev(pdev) || has(pdev, kStateJobAborted)) return {nullptr, FALSE};
  if (has(pdev, kStateCancelledAtPrompt | kStatePriorCheckFailed)) {
    done(pptl);
    return {nullptr, TRUE};
  }
  noteSurface(pdev, pso);
  if (pageWithoutOutput(pdev)) {
    done(pptl);
    return {nullptr, TRUE};
  }
  return {pdev, std::nullopt};
}

}  // namespace

BOOL DrvStartBanding(SURFOBJ* pso, POINTL* pptl) {
  const BandCall call = beginBandCall(pso, pptl);
  if (call.answer) return *call.answer;
  DriverPdev* pdev = call.pdev;
  whiten(pso);
  pdev->Band.BandLeft = pdev->Band.BandTop = 0;
  pdev->Band.BandSkipRows = 0;
  if (pptl != nullptr) *pptl = {0, 0};
  return TRUE;
}

BOOL DrvNextBand(SURFOBJ* pso, POINTL* pptl) {
  const BandCall call = beginBandCall(pso, pptl);
  if (call.answer) return *call.answer;
  DriverPdev* pdev = call.pdev;
  switch (spoolRoute(pdev)) {
    case SpoolRoute::kRecord:
      if (!emfRecordBandPage(pdev)) return FALSE;
      break;
    case SpoolRoute::kDrop: break;
    case SpoolRoute::kDraw:
      if (!sendBand(pdev, pso)) return failPage(pdev);
      break;
  }
  whiten(pso);

  BandState& b = pdev->Band;
  const LONG next = b.BandTop + b.BandHeight - b.BandBackRows - b.BandHoldRows;
  if (next < b.PageHeight) {
    if (pptl != nullptr) *pptl = {0, next};
    b.BandTop = next;
    b.BandSkipRows = b.BandBackRows;
    b.BandHoldRows = b.BandBackRows = 0;
    return TRUE;
  }
  done(pptl);
  switch (spoolRoute(pdev)) {
    case SpoolRoute::kRecord: {
      if (!has(pdev, kStateJobAborted) && isJobDeleted(pdev)) pdev->StateFlags |= kStateJobAborted;
      pdev->StateFlags &= ~kStatePageOpen;
      return emfClosePage(pdev);
    }
    case SpoolRoute::kDrop:
      pdev->StateFlags &= ~kStatePageOpen;
      return TRUE;
    case SpoolRoute::kDraw: break;
  }
  return endBandedPage(pdev);
}

}  // namespace pclscript
