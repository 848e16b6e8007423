#include "net/address.h"

#include <cstring>

namespace winplat::net {

bool read_address(const sockaddr* name, int length, host::Endpoint& out, int& error) {
  if (name == nullptr || length < static_cast<int>(sizeof(sockaddr_in))) {
    error = WSAEFAULT;
    return false;
  }
  sockaddr_in address;
  std::memcpy(&address, name, sizeof address);
  if (address.sin_family != AF_INET) {
    error = WSAEAFNOSUPPORT;
    return false;
  }
  out.address = ntohl(address.sin_addr.s_addr);
  out.port = ntohs(address.sin_port);
  return true;
}

bool write_address(const host::Endpoint& endpoint, sockaddr* name, int* length, int& error) {
  if (name == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) {
    error = WSAEFAULT;
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint.port);
  address.sin_addr.s_addr = htonl(endpoint.address);
  std::memcpy(name, &address, sizeof address);
  *length = sizeof address;
  return true;
}

bool usable_destination(const host::Endpoint& endpoint, int& error) {
  if (endpoint.address != 0 && endpoint.port != 0) return true;
  error = WSAEADDRNOTAVAIL;
  return false;
}

}  // namespace winplat::net
