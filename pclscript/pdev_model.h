// Model questions of one device record: its model data image, asked
// through the interface core the record holds loaded, and the record's
// device mode seen as the standard part and the private part.
#pragma once

#include "driver_pdev.h"
#include "model_answer.h"

#include <modeldata/private_devmode.h>

namespace pclscript {

// A query on the record's image (no answer without an image or library).
// The record must outlive the query.
model::Query modelQueryOf(DriverPdev* pdev);

// One enumeration of the interface core (uiEnumMyPrinterInfo) on the
// record's image.
model::Answer enumerateModel(DriverPdev* pdev, int kind);

// The private part of the record's device mode (always the 1100 layout).
inline modeldata::PrivateDevmodeView privateOf(DriverPdev* pdev) {
  return modeldata::PrivateDevmodeView(pdev->Devmode.privatePart, modeldata::PrivateLayout::k1100);
}
inline modeldata::ConstPrivateDevmodeView privateOf(const DriverPdev* pdev) {
  return modeldata::ConstPrivateDevmodeView(pdev->Devmode.privatePart, modeldata::PrivateLayout::k1100);
}

}  // namespace pclscript
