// A test module that loads another from its entry point, as drivers load
// their helper libraries, and frees it again on detach.
#include "tstlog.h"

namespace {
HMODULE g_inner;
}

WINPLAT_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    g_inner = LoadLibraryW(u"TSTMOD1.DLL");
    tst_log("nest", g_inner != nullptr ? "attach" : "attach-without-inner", instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    tst_log("nest", "detach", instance);
    if (g_inner != nullptr) FreeLibrary(g_inner);
  }
  return TRUE;
}
