// Layout fields of the private part that the revision keeps consistent.
#pragma once

#include "working_devmode.h"

#include <uicore/model_context.h>

#include <win/types.h>

namespace uicore {

class CCustomPaperList;

// LayoutMode values.
namespace layout {
inline constexpr WORD kNormal = 0;
inline constexpr WORD kNup = 1;
inline constexpr WORD kBooklet = 2;
inline constexpr WORD kPoster = 4;
inline constexpr WORD kFitToPaper = 8;
inline constexpr WORD kZoom = 16;
}  // namespace layout

// An output paper means fitting to it: LayoutMode 0 becomes 8 when an
// output paper is set, and 8 becomes 0 when none is. NULL is ignored.
void SyncLayoutModeWithOutputPaper(WorkingDevmode* devmode);

// Both poster tile counts become 2.
int SetDefaultPosterGrid(short* columns, short* rows);

// The poster grids the driver prints are 2x2, 3x3, 4x4 and the two-tile
// grid laid along the sheet: 1 across x 2 down in portrait, 2 x 1 in
// landscape. A two-tile grid of the other orientation is turned; any other
// grid becomes 2x2.
void NormalizePosterGrid(WorkingDevmode* devmode);

// Zoom limits in percent for the device mode: the model's zoom range, or
// 25 to 400 when the model gives none or an unusable one. FALSE for a NULL
// argument.
BOOL GetZoomRange(const ModelContext* context, const CCustomPaperList* papers, const WorkingDevmode* devmode,
                  short dpi, short* minimum, short* maximum);

// Clamps ZoomPercent into [minimum, maximum].
void ClampZoomValue(WorkingDevmode* devmode, short minimum, short maximum);

}  // namespace uicore
