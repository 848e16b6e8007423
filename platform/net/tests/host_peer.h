// Peers on the host's own sockets for the Windows Sockets tests. This
// header and its source use no Windows header: the host's socket names
// mean their BSD selves there.
#pragma once

#include <cstdint>
#include <string>

namespace winplat::testing {

// A UDP socket of the host bound to 127.0.0.1 on a free port.
class HostUdpPeer {
 public:
  HostUdpPeer();
  ~HostUdpPeer();
  HostUdpPeer(const HostUdpPeer&) = delete;
  HostUdpPeer& operator=(const HostUdpPeer&) = delete;

  uint16_t port() const { return port_; }
  // One datagram within timeoutMs; false on time-out. `fromPort` is the
  // sender's port.
  bool receive(std::string& data, uint16_t& fromPort, int timeoutMs);
  bool send_to(uint16_t port, const std::string& data);

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A TCP listener of the host on 127.0.0.1 that echoes what the first
// client sends until it closes.
class HostTcpEcho {
 public:
  HostTcpEcho();
  ~HostTcpEcho();
  HostTcpEcho(const HostTcpEcho&) = delete;
  HostTcpEcho& operator=(const HostTcpEcho&) = delete;

  uint16_t port() const { return port_; }
  // Accepts one client and echoes it; returns when the client closes.
  void serve_one();

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// The host's own name, and whether the host's resolver gives it an IPv4
// address (in dotted form).
std::string host_own_name();
bool host_resolves(const std::string& name, std::string& dotted);

// A port of 127.0.0.1 nothing listens on (bound and released at once).
uint16_t free_udp_port();
uint16_t free_tcp_port();

}  // namespace winplat::testing
