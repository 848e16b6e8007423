// The job entry points and escapes until the job life cycle is built: each
// fails (FALSE, or 0 from DrvEscape: escape not supported) after
// SetLastError, so GDI reports a job that cannot start instead of printing
// nothing.
#include "ddi_hooks.h"

#include <win/windows.h>

namespace pclscript {
namespace {

BOOL jobNotBuilt() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

}  // namespace

BOOL DrvStartDoc(SURFOBJ*, LPWSTR, DWORD) { return jobNotBuilt(); }
BOOL DrvStartPage(SURFOBJ*) { return jobNotBuilt(); }
BOOL DrvSendPage(SURFOBJ*) { return jobNotBuilt(); }
BOOL DrvEndDoc(SURFOBJ*, FLONG) { return jobNotBuilt(); }

ULONG DrvEscape(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}

}  // namespace pclscript
