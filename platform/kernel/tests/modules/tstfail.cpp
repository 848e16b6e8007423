// A test module whose entry point refuses to attach.
#include "tstlog.h"

WINPLAT_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)reserved;
  tst_log("fail", tst_reason(reason), instance);
  return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
