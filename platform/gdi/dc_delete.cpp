// DeleteDC of printer DCs.
#include <win/gdi.h>
#include <win/kernel.h>

#include "gdi/printer_dc.h"

using namespace winplat;
using namespace winplat::gdi;

WINPLAT_API BOOL DeleteDC(HDC hdc) {
  auto dc = lookup_dc(hdc);
  if (!dc) return FALSE;
  // A document left running is cancelled, as Windows does.
  if (dc->state != DocState::Idle) dc->abort_document();
  dc->event(DOCUMENTEVENT_DELETEDC);
  objects::remove(hdc);
  dc->handle = nullptr;
  return TRUE;
}
