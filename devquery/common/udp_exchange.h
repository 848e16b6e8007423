// One UDP request and its answer over a connected socket.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace devquery {

inline constexpr uint16_t kSnmpPort = 161;
inline constexpr size_t kSnmpDatagramBytes = 1536;

struct Datagram {
  ULONG sender = 0;  // IPv4 address, network order
  std::vector<uint8_t> bytes;
};

// Takes a received datagram as the answer (true) or ignores it (false).
using DatagramFilter = std::function<bool(const Datagram&)>;

// Sends `request` to UDP port 161 of `host` (dotted text or a host name)
// and waits at most `timeoutMs` in all for a datagram that `accept` takes.
// The socket is connected to the printer, so datagrams from any other
// address never reach it; datagrams the filter refuses, and ones too
// large for the 1536-byte buffer, are dropped and the wait goes on for
// what is left of the time. false on time-out, an unknown host, or a
// socket failure (a refused port included).
bool ExchangeUdpDatagram(const char* host, DWORD timeoutMs, const uint8_t* request, size_t length,
                         const DatagramFilter& accept, Datagram* answer);

}  // namespace devquery
