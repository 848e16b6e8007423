// The exports of QVRXDC32.DLL: port resolution (network ports only) and
// the department-code check by port record and by host.
#include "dept_check.h"
#include "port_address.h"

#include <devquery/exports.h>

#include <win/windows.h>

#include <type_traits>

using namespace devquery;

namespace {

// The library's own module: Deptcode finds its string table and its
// folder through it.
HMODULE g_module = nullptr;

}  // namespace

WINPLAT_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

WINPLAT_API PortAddressRecord* MPMakeSelPortInfo(const char* portName, int form) {
  return MakeSelPortInfo(portName, form, UsbPorts::Ignored);
}

WINPLAT_API short MPDeptcode(PortAddressRecord* port, DeptCodeRequest* request, short* status) {
  deptcode::CheckByPort(port, request, status);
  return 0;
}

WINPLAT_API short Deptcode(const char* host, DeptCodeRequest* request, short* status) {
  return deptcode::CheckByHost(g_module, host, request, status) ? 0 : 1;
}

static_assert(std::is_same_v<decltype(&MPMakeSelPortInfo), MPMakeSelPortInfoFn>);
static_assert(std::is_same_v<decltype(&MPDeptcode), MPDeptcodeFn>);
static_assert(std::is_same_v<decltype(&Deptcode), DeptcodeFn>);
