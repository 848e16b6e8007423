// Model questions of one device record as answers the job writers read:
// the record's model data image, asked through the interface core the
// record holds loaded.
#pragma once

#include "driver_pdev.h"
#include "model_answer.h"
#include "pdev_access.h"

#include <modeldata/private_devmode.h>

namespace pclscript {

// A query on the record's image (no answer without an image or library).
// The record must outlive the query.
model::Query modelQueryOf(DriverPdev* pdev);

// One enumeration of the interface core (uiEnumMyPrinterInfo) on the
// record's image.
model::Answer enumerateModel(DriverPdev* pdev, int kind);

}  // namespace pclscript
