// The net calls of win/winplat.h.
#include "net/hosts.h"
#include "net/net_config.h"
#include "net/socket_table.h"

#include "kernel/machine.h"

#include <win/kernel.h>
#include <win/winplat.h>

using namespace winplat::net;

WINPLAT_API BOOL winplat_net_redirect_udp(WORD port, WORD hostPort) {
  if (port == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (winplat::machine::root().empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!config::set_udp_redirect(port, hostPort)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL winplat_net_add_host(const char* name, const char* address) {
  bool nameOk = name != nullptr && *name != 0;
  for (const char* p = name; nameOk && *p; ++p) nameOk = *p != ' ' && *p != '\t' && *p != '#' && *p != '\n' && *p != '\r';
  int dots = 0;
  for (const char* p = address; p && *p; ++p) dots += *p == '.';
  if (!nameOk || address == nullptr || dots != 3 || inet_addr(address) == INADDR_NONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (winplat::machine::root().empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!names::add_host(name, address)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API DWORD winplat_net_open_sockets() { return sockets::open_count(); }
WINPLAT_API DWORD winplat_net_startup_count() { return sockets::startup_count(); }
