#include "emf_processing.h"

#include "capability_flags.h"
#include "layout_helpers.h"

namespace uicore {
namespace {

namespace f1 = modeldata::feature1;
namespace f2 = modeldata::feature2;

bool CollatesInDriver(const DEVMODEW* dm, const modeldata::PrivateDevmodeView& p) {
  if ((dm->dmFields & (DM_COPIES | DM_COLLATE)) != (DM_COPIES | DM_COLLATE)) return false;
  if (dm->dmCollate != DMCOLLATE_TRUE || dm->dmCopies <= 1) return false;
  return !(p.FeatureFlags1() & f1::kCollateByDriver) || p.CollateByDriver() == 1;
}

bool LayoutNeedsProcessor(const DEVMODEW* dm, const modeldata::PrivateDevmodeView& p) {
  const DWORD features1 = p.FeatureFlags1();
  const DWORD features2 = p.FeatureFlags2();
  const WORD mode = p.LayoutMode();
  if ((features2 & f2::kWatermarks) && (p.WatermarkFlags() & 3)) return true;
  if ((features2 & f2::kOverlays) && (p.OverlayFlags() & 3)) return true;
  if ((features2 & f2::kBooklet) && mode == layout::kBooklet && (dm->dmFields & DM_DUPLEX) &&
      dm->dmDuplex == DMDUP_HORIZONTAL) {
    return true;
  }
  if ((features2 & f2::kNup) && mode == layout::kNup) return true;
  if ((features2 & f2::kPoster) && mode == layout::kPoster) return true;
  if ((features2 & f2::kFitToPaper) && mode == layout::kFitToPaper && p.OutputPaperSize() != 0) return true;
  if ((features1 & f1::kReverseOrder) && p.ReverseOrder() != 0) return true;
  if ((features2 & f2::kZoom) && mode == layout::kZoom) return true;
  if (features1 & f1::kCoverSheets) {
    const WORD covers = p.CoverFlags();
    if (((features1 & f1::kFrontCover) && (covers & 0x1)) || ((features1 & f1::kBackCover) && (covers & 0x2))) {
      return true;
    }
  }
  return false;
}

}  // namespace

int NeedsEmfProcessing(const DEVMODEW* dm, modeldata::PrivateDevmodeView p) {
  const DWORD flags = p.EmfProcessingFlags();
  const bool needs = !(flags & emf_flag::kAlreadyImposed) && (CollatesInDriver(dm, p) || LayoutNeedsProcessor(dm, p));
  p.SetEmfProcessingFlags(needs ? (flags | emf_flag::kNeedsProcessor) : (flags & ~emf_flag::kNeedsProcessor));
  return needs ? 1 : 0;
}

int UpdateEmfProcessingFlag(WorkingDevmode* devmode, modeldata::PrivateDevmodeView p, int localPrinter) {
  const int needs = NeedsEmfProcessing(&devmode->dm, p);
  const DWORD allowed = GetExtraGraphicsCapsChoices(needs, localPrinter);
  const WORD caps = p.ExtraGraphicsCaps();
  if (caps > 1 || !(allowed & (1u << caps))) p.SetExtraGraphicsCaps((allowed & 0x1) ? 0 : 1);
  return needs;
}

}  // namespace uicore
