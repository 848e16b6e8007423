// A test module with a DllMain, named exports, a decorated-name export and
// an ordinal table.
#include "tstlog.h"

WINPLAT_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  tst_log(TST_MODULE_TAG, reserved == nullptr ? tst_reason(reason) : "reserved-not-null", instance);
  return TRUE;
}

WINPLAT_API int TstAdd(int a, int b) { return a + b; }

WINPLAT_API const char* TstModuleTag() { return TST_MODULE_TAG; }

// Exported on Windows under its stdcall name "_PropPageCallback@12".
WINPLAT_API UINT PropPageCallback(HWND window, UINT message, void* page) {
  (void)window;
  (void)page;
  return message + 100;
}

WIN_EXPORT_ORDINALS(
    WIN_EXPORT_ORDINAL(1, "TstAdd"),
    WIN_EXPORT_ORDINAL(4, "_PropPageCallback@12"),
    WIN_EXPORT_ORDINAL(7, "TstNotThere"));
