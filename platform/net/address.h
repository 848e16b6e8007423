// Windows sockaddr_in records to host endpoints and back.
#pragma once

#include "net/host_socket.h"

#include <win/net.h>

namespace winplat::net {

// Reads an AF_INET address of at least 16 bytes; false with the WSA
// error (WSAEFAULT for a short or missing record, WSAEAFNOSUPPORT for
// another family).
bool read_address(const sockaddr* name, int length, host::Endpoint& out, int& error);

// Writes a 16-byte AF_INET record and sets *length to 16; false with
// WSAEFAULT when *length is below 16 or a pointer is missing.
bool write_address(const host::Endpoint& endpoint, sockaddr* name, int* length, int& error);

// A destination a datagram or a connect may go to: neither the address
// nor the port may be 0 (WSAEADDRNOTAVAIL, as on Windows).
bool usable_destination(const host::Endpoint& endpoint, int& error);

}  // namespace winplat::net
