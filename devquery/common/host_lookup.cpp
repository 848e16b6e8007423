// Host names to IPv4 addresses through Windows Sockets 1.1.
#include "port_address.h"
#include "winsock_session.h"

#include <cstdio>
#include <cstring>

namespace devquery {
namespace {

bool firstAddress(const hostent* host, ULONG* address) {
  if (host == nullptr || host->h_addrtype != AF_INET || host->h_length != 4 || host->h_addr_list == nullptr ||
      host->h_addr_list[0] == nullptr) {
    return false;
  }
  std::memcpy(address, host->h_addr_list[0], 4);
  return true;
}

}  // namespace

bool LookUpIPv4(const char* host, ULONG* address) {
  if (host == nullptr || host[0] == 0) return false;
  const ULONG dotted = inet_addr(host);
  if (dotted != INADDR_NONE) {
    *address = dotted;
    return true;
  }
  return firstAddress(gethostbyname(host), address);
}

bool ResolveHostToDotted(const char* name, char* out, size_t outBytes) {
  if (name == nullptr || name[0] == 0) return false;
  WinsockSession session;
  if (!session.started()) return false;
  ULONG address = 0;
  if (!firstAddress(gethostbyname(name), &address)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(&address);
  const int written = std::snprintf(out, outBytes, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
  return written > 0 && static_cast<size_t>(written) < outBytes;
}

}  // namespace devquery
