// What a print section reads from a page's device mode: the layout of
// its sheets and the overlay and watermark it carries.
#pragma once

#include "common/devmode_block.h"
#include "common/model_query.h"

#include <cstdint>
#include <string>

namespace emfprint {

// Bits of PrivateDevmode.LayoutMode.
inline constexpr WORD kLayoutNup = 0x1;
inline constexpr WORD kLayoutBooklet = 0x2;
inline constexpr WORD kLayoutPoster = 0x4;
inline constexpr WORD kLayoutFit = 0x8;
inline constexpr WORD kLayoutZoom = 0x10;

inline constexpr size_t kWatermarkRecordSize = 216;
inline constexpr int kDefaultLayoutResolution = 600;
// The most poster tiles a side of the grid takes. The interface core makes
// grids of at most 4 x 4; a device mode asking for more is cut to this, so
// that a corrupt one cannot ask for billions of sheets.
inline constexpr WORD kMaxPosterTiles = 16;

struct SectionLayout {
  bool is1100 = false;
  int layoutResolution = kDefaultLayoutResolution;
  int deviceResolution = kDefaultLayoutResolution;
  int copies = 1;

  WORD orientation = 1;
  WORD paper = 0, paperWidth = 0, paperLength = 0;
  WORD source = 0;
  DWORD mediaType = 0;
  WORD duplex = 1;
  // The sheet's paper: the private output paper when a layout names one,
  // else the page's own.
  WORD outputPaper = 0, outputWidth = 0, outputLength = 0;
  bool outputPaperSet = false;

  WORD layout = 0;
  WORD reverse = 0;
  WORD nupPages = 0, nupOrder = 0, nupBorder = 0;
  WORD bookletBinding = 1, sheetsPerSignature = 0, bookletPagesPerSide = 0;
  int bookletGutter = 0;  // dots
  WORD posterColumns = 0, posterRows = 0;
  int posterOverlap = 0;  // dots
  WORD fitOption = 0;
  WORD zoomPercent = 100, zoomAnchor = 0;

  DWORD overlayFlags = 0;
  std::string overlayMakeName, overlayUseName;
  WORD overlayPageRule = 0, overlayPageVariant = 0;
  DWORD watermarkFlags = 0;
  uint8_t watermark[kWatermarkRecordSize] = {};

  bool nup() const { return (layout & kLayoutNup) != 0; }
  bool booklet() const { return (layout & kLayoutBooklet) != 0; }
  bool poster() const { return posterColumns > 1 || posterRows > 1; }
  bool fit() const { return (layout & kLayoutFit) != 0; }
  bool zoom() const { return (layout & kLayoutZoom) != 0; }
  bool duplexed() const { return duplex != 1; }
};

// Whether the driver makes the copies itself (one pass per copy).
bool driverCollates(const DevmodeBlock& devmode);

// The layout of a page's device mode; the model gives the device
// resolution of 1100-layout device modes.
SectionLayout DecodeLayout(const DevmodeBlock& devmode, const ModelQuery& model);

// The N-up grid: rows and columns for a page count and orientation; 1 x 1
// for counts that are not N-up counts.
struct Grid {
  int rows = 1;
  int columns = 1;
};
Grid NupGrid(WORD pages, WORD orientation);
bool IsNupCount(WORD pages);

}  // namespace emfprint
