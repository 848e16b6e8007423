// A test module whose entry point is not called DllMain.
#include "tstlog.h"

WINPLAT_API BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)reserved;
  tst_log("entry", tst_reason(reason), instance);
  return TRUE;
}

WIN_DLL_ENTRY_POINT(DllInitialize);
