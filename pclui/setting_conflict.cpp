#include "setting_conflict.h"

namespace pclui {
namespace {

namespace f1 = modeldata::feature1;
namespace f2 = modeldata::feature2;

// LayoutMode values.
constexpr uint16_t kLayoutNup = 1;
constexpr uint16_t kLayoutBooklet = 2;
constexpr uint16_t kLayoutPoster = 4;
constexpr uint16_t kLayoutFit = 8;
constexpr uint16_t kLayoutZoom = 16;

// Watermark and overlay flags: bits 0-1 say one is printed.
constexpr uint32_t kPrintedMask = 0x3;
constexpr uint16_t kFrontCoverOn = 0x1;
constexpr uint16_t kBackCoverOn = 0x2;

bool collatedCopies(const DEVMODEW& dm, const modeldata::PrivateDevmodeView& p) {
  if ((dm.dmFields & DM_COPIES) == 0 || (dm.dmFields & DM_COLLATE) == 0) return false;
  if (dm.dmCollate != DMCOLLATE_TRUE || dm.dmCopies <= 1) return false;
  // A model that can collate in the driver only does so when asked.
  return (p.FeatureFlags1() & f1::kCollateByDriver) == 0 || p.CollateByDriver() == 1;
}

bool needsReplay(const DEVMODEW& dm, const modeldata::PrivateDevmodeView& p) {
  const uint32_t f12 = p.FeatureFlags1();
  const uint32_t f16 = p.FeatureFlags2();
  const uint16_t layout = p.LayoutMode();
  if (collatedCopies(dm, p)) return true;
  if ((f16 & f2::kWatermarks) != 0 && (p.WatermarkFlags() & kPrintedMask) != 0) return true;
  if ((f16 & f2::kOverlays) != 0 && (p.OverlayFlags() & kPrintedMask) != 0) return true;
  // A short-edge booklet turns every other sheet; the printer cannot.
  if ((f16 & f2::kBooklet) != 0 && layout == kLayoutBooklet && (dm.dmFields & DM_DUPLEX) != 0 &&
      dm.dmDuplex == DMDUP_HORIZONTAL) {
    return true;
  }
  if ((f16 & f2::kNup) != 0 && layout == kLayoutNup) return true;
  if ((f16 & f2::kPoster) != 0 && layout == kLayoutPoster) return true;
  if ((f16 & f2::kFitToPaper) != 0 && layout == kLayoutFit && p.OutputPaperSize() != 0) return true;
  if ((f12 & f1::kReverseOrder) != 0 && p.ReverseOrder() != 0) return true;
  if ((f16 & f2::kZoom) != 0 && layout == kLayoutZoom) return true;
  if ((f12 & f1::kCoverSheets) != 0) {
    const uint16_t covers = p.CoverFlags();
    if ((f12 & f1::kFrontCover) != 0 && (covers & kFrontCoverOn) != 0) return true;
    if ((f12 & f1::kBackCover) != 0 && (covers & kBackCoverOn) != 0) return true;
  }
  return false;
}

}  // namespace

int HasSettingConflict(const DEVMODEW* standard, modeldata::PrivateDevmodeView privatePart) {
  const uint32_t flags = privatePart.EmfProcessingFlags();
  const bool replay =
      standard != nullptr && (flags & kEmfAlreadyImposed) == 0 && needsReplay(*standard, privatePart);
  privatePart.SetEmfProcessingFlags(replay ? flags | kEmfReplayWanted : flags & ~kEmfReplayWanted);
  return replay ? 1 : 0;
}

}  // namespace pclui
