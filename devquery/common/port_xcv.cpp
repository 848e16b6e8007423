// The standard TCP/IP port monitor's own answer for a port, through
// XcvData on a ",XcvPort <port>" handle.
#include "port_address.h"
#include "win_handles.h"

#include <win/windows.h>

namespace devquery {
namespace {

using XcvDataFn = BOOL (*)(HANDLE, LPCWSTR, PBYTE, DWORD, PBYTE, DWORD, PDWORD, PDWORD);

}  // namespace

bool QueryXcvIPAddress(const std::u16string& server, const std::u16string& port, char16_t* out, size_t outChars) {
  if (outChars == 0) return false;
  std::u16string name = server.empty() ? u"" : server + u"\\";
  name += u",XcvPort " + port;
  PrinterHandle printer;
  if (!OpenPrinterW(name.c_str(), printer.out(), nullptr)) return false;

  // The call is bound by name, as on systems whose spooler library may
  // lack it.
  LoadedLibrary spooler(LoadLibraryW(u"winspool.drv"));
  if (!spooler) return false;
  auto xcvData = GetProcAddressAs<XcvDataFn>(spooler.get(), "XcvDataW");
  if (xcvData == nullptr) return false;

  out[0] = 0;
  DWORD needed = 0;
  DWORD status = ERROR_INVALID_FUNCTION;
  const DWORD bytes = static_cast<DWORD>(outChars * sizeof(char16_t));
  if (!xcvData(printer.get(), u"IPAddress", nullptr, 0, reinterpret_cast<PBYTE>(out), bytes, &needed, &status)) {
    return false;
  }
  // TRUE only says the request reached the monitor. A port of another
  // monitor (a USB port behind a server name) answers TRUE with an error
  // status and leaves the buffer as it was: that is no address.
  if (status != ERROR_SUCCESS) return false;
  out[outChars - 1] = 0;
  return out[0] != 0;
}

}  // namespace devquery
