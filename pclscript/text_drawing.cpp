#include "text_drawing.h"

#include <win/windows.h>

namespace pclscript {
namespace {

// The writers below are not part of the driver yet: each fails the way the
// text call reports a failed drawing.
int clipNotBuilt(DriverPdev*, CLIPOBJ*) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}
BOOL opaqueNotBuilt(DriverPdev*, SURFOBJ*, BRUSHOBJ*, POINTL*, const RECTL&) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
BOOL solidNotBuilt(DriverPdev*, const RECTL&, DWORD) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}
int colorNotBuilt(DriverPdev*, DWORD) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}
int stateNotBuilt(DriverPdev*) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}
int joinNotBuilt(DriverPdev*, BYTE) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}
int imageNotBuilt(DriverPdev*, FONTOBJ*, const GLYPHPOS&, CLIPOBJ*) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return -1;
}
// A recorded job cannot take text yet: the call fails rather than leave
// the text out of the recorded page.
bool spoolNotBuilt(DriverPdev* pdev, BOOL* result) {
  if ((pdev->EmfSpool & 0x1) == 0) return false;
  SetLastError(ERROR_NOT_SUPPORTED);
  *result = FALSE;
  return true;
}

const TextDrawing kDriverWriters = {&clipNotBuilt,  &opaqueNotBuilt, &solidNotBuilt, &colorNotBuilt,
                                    &colorNotBuilt, &stateNotBuilt,  &joinNotBuilt,  &stateNotBuilt,
                                    &imageNotBuilt, &spoolNotBuilt};
const TextDrawing* gDrawing = &kDriverWriters;

}  // namespace

const TextDrawing& textDrawing() { return *gDrawing; }

void setTextDrawingForTesting(const TextDrawing* drawing) {
  gDrawing = drawing != nullptr ? drawing : &kDriverWriters;
}

}  // namespace pclscript
