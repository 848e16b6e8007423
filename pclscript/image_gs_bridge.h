// The few graphics-state writes the raster image writer and the bit-block
// entry points make before an image: the ROP, the transfer modes, the null
// brush and the cursor. Each updates the record's caches so that an
// unchanged value is not sent again (the caches are reset at BeginPage).
//
// The cursor is sent with every image: the record keeps no cursor cache.
// Results: 1 success, 0 a failed write.
#pragma once

#include "driver_pdev.h"

namespace pclscript {

int imageSetRop(DriverPdev* pdev, DWORD rop3);
int imageSetTxModes(DriverPdev* pdev, bool transparent);
int imageNullBrush(DriverPdev* pdev);
int imageNullPen(DriverPdev* pdev);
int imageSetCursor(DriverPdev* pdev, LONG x, LONG y);

}  // namespace pclscript
