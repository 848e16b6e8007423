#include "layout_helpers.h"

#include "model_query.h"

#include <modeldata/model_records.h>

namespace uicore {
namespace {

constexpr short kDefaultZoomMinimum = 25;
constexpr short kDefaultZoomMaximum = 400;

bool IsSquarePosterGrid(WORD columns, WORD rows) { return columns == rows && columns >= 2 && columns <= 4; }

}  // namespace

void SyncLayoutModeWithOutputPaper(WorkingDevmode* devmode) {
  if (devmode == nullptr) return;
  const auto p = PrivateOf(devmode);
  if (p.OutputPaperSize() != 0 && p.LayoutMode() == layout::kNormal) p.SetLayoutMode(layout::kFitToPaper);
  if (p.OutputPaperSize() == 0 && p.LayoutMode() == layout::kFitToPaper) p.SetLayoutMode(layout::kNormal);
}

int SetDefaultPosterGrid(short* columns, short* rows) {
  *columns = 2;
  *rows = 2;
  return 1;
}

void NormalizePosterGrid(WorkingDevmode* devmode) {
  if (devmode == nullptr) return;
  const auto p = PrivateOf(devmode);
  const WORD columns = p.PosterColumns();
  const WORD rows = p.PosterRows();
  if (IsSquarePosterGrid(columns, rows)) return;
  const bool portrait = devmode->dm.dmOrientation != DMORIENT_LANDSCAPE;
  const bool twoTiles = (columns == 1 && rows == 2) || (columns == 2 && rows == 1);
  if (twoTiles) {
    p.SetPosterColumns(portrait ? 1 : 2);
    p.SetPosterRows(portrait ? 2 : 1);
    return;
  }
  short c = 0;
  short r = 0;
  SetDefaultPosterGrid(&c, &r);
  p.SetPosterColumns(static_cast<WORD>(c));
  p.SetPosterRows(static_cast<WORD>(r));
}

BOOL GetZoomRange(const ModelContext* context, const CCustomPaperList* /*papers*/, const WorkingDevmode* devmode,
                  short /*dpi*/, short* minimum, short* maximum) {
  if (devmode == nullptr || minimum == nullptr || maximum == nullptr) return FALSE;
  *minimum = kDefaultZoomMinimum;
  *maximum = kDefaultZoomMaximum;
  modeldata::ZoomRangeRecord range{};
  if (ReadFirstRecord(context, modeldata::kZoomRange, 0, 1, &range) && range.minPercent > 0 &&
      range.minPercent <= range.maxPercent && range.maxPercent <= 32767) {
    *minimum = static_cast<short>(range.minPercent);
    *maximum = static_cast<short>(range.maxPercent);
  }
  return TRUE;
}

void ClampZoomValue(WorkingDevmode* devmode, short minimum, short maximum) {
  if (devmode == nullptr || minimum > maximum) return;
  const auto p = PrivateOf(devmode);
  const int zoom = static_cast<short>(p.ZoomPercent());
  if (zoom < minimum) p.SetZoomPercent(static_cast<WORD>(minimum));
  if (zoom > maximum) p.SetZoomPercent(static_cast<WORD>(maximum));
}

}  // namespace uicore
