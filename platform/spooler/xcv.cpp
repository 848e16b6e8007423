// XcvData: the port monitors' own requests. The standard TCP/IP monitor
// answers "IPAddress" for its ports; the local monitor adds and deletes
// local ports.
#include "kernel/text.h"
#include "spooler/ports.h"
#include "spooler/printer_handles.h"

#include <win/kernel.h>
#include <win/spooler.h>

#include <cstring>

namespace winplat::spooler {
namespace {

// Copies a text answer; the monitor's status.
DWORD answer_text(const std::u16string& text, PBYTE out, DWORD cbOut, PDWORD needed) {
  DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  *needed = bytes;
  if (out == nullptr || cbOut < bytes) return ERROR_INSUFFICIENT_BUFFER;
  std::memcpy(out, text.c_str(), bytes);
  return ERROR_SUCCESS;
}

// The port name in an input buffer of wide characters (NUL-terminated or
// filling the buffer).
std::u16string input_name(const BYTE* in, DWORD cbIn) {
  std::u16string name;
  for (DWORD i = 0; in != nullptr && i + 1 < cbIn; i += 2) {
    char16_t c;
    std::memcpy(&c, in + i, 2);
    if (c == 0) break;
    name += c;
  }
  return name;
}

DWORD port_request(const PrinterHandle& handle, std::u16string_view request, PBYTE out, DWORD cbOut,
                   PDWORD needed) {
  auto port = find_port(handle.target);
  if (!port) return ERROR_UNKNOWN_PORT;
  if (port->monitor == PortMonitor::TcpIp && text::iequals(request, u"IPAddress")) {
    return answer_text(port->address, out, cbOut, needed);
  }
  return ERROR_INVALID_PARAMETER;
}

DWORD monitor_request(const PrinterHandle& handle, std::u16string_view request, const BYTE* in, DWORD cbIn) {
  if (monitor_of_name(handle.target) != PortMonitor::Local) return ERROR_INVALID_PARAMETER;
  std::u16string name = input_name(in, cbIn);
  if (text::iequals(request, u"AddPort")) return add_port(PortRecord{name, PortMonitor::Local, {}, false});
  if (text::iequals(request, u"DeletePort")) return delete_port(name);
  return ERROR_INVALID_PARAMETER;
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL XcvDataW(HANDLE hXcv, LPCWSTR pszDataName, PBYTE pInputData, DWORD cbInputData, PBYTE pOutputData,
                          DWORD cbOutputData, PDWORD pcbOutputNeeded, PDWORD pdwStatus) {
  auto handle = find_handle(hXcv);
  if (!handle || (handle->kind != HandleKind::XcvPort && handle->kind != HandleKind::XcvMonitor)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (pszDataName == nullptr || pcbOutputNeeded == nullptr || pdwStatus == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string_view request = winplat::text::wview(pszDataName);
  *pcbOutputNeeded = 0;
  *pdwStatus = handle->kind == HandleKind::XcvPort
                   ? port_request(*handle, request, pOutputData, cbOutputData, pcbOutputNeeded)
                   : monitor_request(*handle, request, pInputData, cbInputData);
  return TRUE;
}
