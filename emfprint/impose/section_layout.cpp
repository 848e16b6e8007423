#include "impose/section_layout.h"

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cstring>

namespace emfprint {
namespace {

using modeldata::ConstPrivateDevmodeView;
namespace f1 = modeldata::feature1;

bool has(DWORD word, DWORD bits) { return (word & bits) == bits; }

// 1100-layout device modes name a quality mode of the model, or take the
// resolution of its default mode.
int deviceResolution(const DevmodeBlock& devmode, const ModelQuery& model) {
  const int quality = devmode.dm()->dmPrintQuality;
  if (!devmode.is1100()) return quality > 0 ? quality : kDefaultLayoutResolution;
  const auto modes = model.Records<modeldata::QualityModeRecord>(modeldata::kQualityModes, 1);
  for (const auto& mode : modes) {
    if (quality > 0 && mode.id == quality) return quality;
  }
  uint8_t defaultMode[2] = {};
  const bool haveDefault = model.Read(modeldata::kQualityModes, 0, 2, defaultMode, sizeof defaultMode);
  const WORD wanted = modeldata::load_u16(defaultMode);
  for (const auto& mode : modes) {
    if (haveDefault && mode.id == wanted && mode.xDpi > 0) return static_cast<int>(mode.xDpi);
  }
  if (!modes.empty() && modes.front().xDpi > 0) return static_cast<int>(modes.front().xDpi);
  return quality > 0 ? quality : kDefaultLayoutResolution;
}

int scaledDots(int resolution, int value, int layoutResolution) {
  return static_cast<int>(static_cast<int64_t>(resolution) * value / layoutResolution);
}

}  // namespace

bool IsNupCount(WORD pages) {
  return pages == 2 || pages == 4 || pages == 6 || pages == 8 || pages == 9 || pages == 16;
}

Grid NupGrid(WORD pages, WORD orientation) {
  const bool portrait = orientation == 1;
  switch (pages) {
    case 2: return portrait ? Grid{1, 2} : Grid{2, 1};
    case 4: return {2, 2};
    case 6: return portrait ? Grid{2, 3} : Grid{3, 2};
    case 8: return portrait ? Grid{2, 4} : Grid{4, 2};
    case 9: return {3, 3};
    case 16: return {4, 4};
    default: return {1, 1};
  }
}

bool driverCollates(const DevmodeBlock& devmode) {
  const DEVMODEA* dm = devmode.dm();
  const ConstPrivateDevmodeView p = devmode.priv();
  if (dm->dmCopies < 2) return false;
  const DWORD features = p.FeatureFlags1();
  const bool byDriver = p.CollateByDriver() == 1;
  if (!devmode.is1100() && has(features, f1::kCollateByDriver | f1::kSortMode) && byDriver) {
    const WORD sort = p.SortMode();
    return sort == 1 || sort == 3 || sort == 5;
  }
  if (dm->dmCollate != 1) return false;
  if (!has(features, f1::kCollateByDriver)) return true;
  if (byDriver && !has(features, f1::kSortMode)) return true;
  return devmode.is1100() && has(features, f1::kSortMode) && byDriver;
}

SectionLayout DecodeLayout(const DevmodeBlock& devmode, const ModelQuery& model) {
  const DEVMODEA* dm = devmode.dm();
  const ConstPrivateDevmodeView p = devmode.priv();
  SectionLayout s;
  s.is1100 = devmode.is1100();
  s.layoutResolution = p.LayoutResolution() != 0 ? p.LayoutResolution() : kDefaultLayoutResolution;
  s.deviceResolution = deviceResolution(devmode, model);
  s.copies = driverCollates(devmode) ? dm->dmCopies : 1;

  s.orientation = static_cast<WORD>(dm->dmOrientation);
  s.paper = static_cast<WORD>(dm->dmPaperSize);
  s.paperWidth = static_cast<WORD>(dm->dmPaperWidth);
  s.paperLength = static_cast<WORD>(dm->dmPaperLength);
  s.source = static_cast<WORD>(dm->dmDefaultSource);
  s.mediaType = dm->dmMediaType;
  s.duplex = static_cast<WORD>(dm->dmDuplex);
  s.layout = p.LayoutMode();
  s.outputPaper = s.paper;
  s.outputWidth = s.paperWidth;
  s.outputLength = s.paperLength;
  if (s.layout != 0 && p.OutputPaperSize() != 0) {
    s.outputPaper = p.OutputPaperSize();
    s.outputWidth = p.OutputPaperWidth();
    s.outputLength = p.OutputPaperLength();
    s.outputPaperSet = true;
  }
  s.reverse = p.ReverseOrder();
  if (s.nup()) {
    s.nupPages = p.NupPages();
    s.nupOrder = p.NupOrder();
    s.nupBorder = p.NupBorder();
  }
  if (s.booklet()) {
    s.bookletBinding = p.BookletBinding() <= 2 ? p.BookletBinding() : 1;
    s.sheetsPerSignature = p.BookletSheetsPerSignature();
    s.bookletGutter = scaledDots(s.deviceResolution, p.BookletGutter(), s.layoutResolution);
    s.bookletPagesPerSide = dm->dmDuplex == 3 ? 2 : 0;
  }
  if ((s.layout & kLayoutPoster) != 0) {
    s.posterColumns = std::min(p.PosterColumns(), kMaxPosterTiles);
    s.posterRows = std::min(p.PosterRows() != 0 ? p.PosterRows() : p.PosterColumns(), kMaxPosterTiles);
    s.posterOverlap = scaledDots(s.deviceResolution, p.PosterOverlap(), s.layoutResolution);
  }
  if (s.fit()) s.fitOption = p.FitOption();
  if (s.zoom()) {
    // A zoom of 0 % would draw nothing and divide by nothing.
    s.zoomPercent = p.ZoomPercent() != 0 ? p.ZoomPercent() : 100;
    s.zoomAnchor = p.ZoomAnchor();
  }
  s.overlayFlags = p.OverlayFlags();
  s.overlayMakeName = std::string(p.OverlayMakeName());
  s.overlayUseName = std::string(p.OverlayUseName());
  s.overlayPageRule = p.OverlayPageRule();
  s.overlayPageVariant = p.OverlayPageVariant();
  s.watermarkFlags = p.WatermarkFlags();
  std::memcpy(s.watermark, p.Watermark(), p.is1100() ? kWatermarkRecordSize : modeldata::pdm::Watermark.size908);
  return s;
}

}  // namespace emfprint
