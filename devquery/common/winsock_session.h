// Windows Sockets 1.1 for the span of one exchange: every query starts and
// stops the sockets library and opens its own socket, so nothing lives
// between calls.
#pragma once

#include <win/windows.h>

namespace devquery {

class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data{};
    started_ = WSAStartup(kVersion11, &data) == 0;
  }
  ~WinsockSession() {
    if (started_) WSACleanup();
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
  bool started() const { return started_; }

 private:
  static constexpr WORD kVersion11 = 0x0101;
  bool started_ = false;
};

class Socket {
 public:
  explicit Socket(SOCKET socket) : socket_(socket) {}
  ~Socket() {
    if (valid()) closesocket(socket_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  SOCKET get() const { return socket_; }
  bool valid() const { return socket_ != INVALID_SOCKET; }

 private:
  SOCKET socket_;
};

// The first IPv4 address of a dotted text or a host name, in network
// order; false when the name does not resolve. Needs a started session.
bool LookUpIPv4(const char* host, ULONG* address);

}  // namespace devquery
