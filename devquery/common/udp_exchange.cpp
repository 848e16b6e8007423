#include "udp_exchange.h"

#include "winsock_session.h"

#include <chrono>

namespace devquery {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the socket to become readable until `deadline`.
bool waitReadable(SOCKET socket, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  timeval timeout{};
  timeout.tv_sec = static_cast<long>(left.count() / 1000000);
  timeout.tv_usec = static_cast<long>(left.count() % 1000000);
  return select(0, &readable, nullptr, nullptr, &timeout) == 1;
}

bool connectTo(SOCKET socket, ULONG address) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(kSnmpPort);
  peer.sin_addr.s_addr = address;
  return connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
}

}  // namespace

bool ExchangeUdpDatagram(const char* host, DWORD timeoutMs, const uint8_t* request, size_t length,
                         const DatagramFilter& accept, Datagram* answer) {
  if (host == nullptr || request == nullptr || length == 0 || length > kSnmpDatagramBytes) return false;
  WinsockSession session;
  if (!session.started()) return false;
  Socket socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
  if (!socket.valid()) return false;
  ULONG address = 0;
  if (!LookUpIPv4(host, &address) || !connectTo(socket.get(), address)) return false;
  if (send(socket.get(), reinterpret_cast<const char*>(request), static_cast<int>(length), 0) !=
      static_cast<int>(length)) {
    return false;
  }

  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Datagram datagram;
  datagram.sender = address;
  while (waitReadable(socket.get(), deadline)) {
    datagram.bytes.assign(kSnmpDatagramBytes, 0);
    const int received = recv(socket.get(), reinterpret_cast<char*>(datagram.bytes.data()),
                              static_cast<int>(datagram.bytes.size()), 0);
    if (received == SOCKET_ERROR) {
      // Larger than any answer we take: drop it and go on waiting.
      if (WSAGetLastError() == WSAEMSGSIZE) continue;
      return false;
    }
    datagram.bytes.resize(static_cast<size_t>(received));
    if (accept(datagram)) {
      *answer = std::move(datagram);
      return true;
    }
  }
  return false;
}

}  // namespace devquery
