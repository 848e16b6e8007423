/*
 * Runs the far end of the socket tests on plain BSD sockets: a UDP peer for single datagrams, a
 * TCP listener that echoes one client, and helpers for the host's name and for free ports. The
 * peers and the port helpers all start from bound_socket, which lets the kernel choose a loopback
 * port. When that fails, port() stays 0, which a test can check before using the peer.
 */
#include "host_peer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winplat::testing {
namespace {

int bound_socket(int type, uint16_t& port) {
  int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // sin_port is still 0, which asks for a free port; getsockname then writes the chosen one back
  // into address.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

uint16_t free_port(int type) {
  uint16_t port = 0;
  int fd = bound_socket(type, port);
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace

HostUdpPeer::HostUdpPeer() { fd_ = bound_socket(SOCK_DGRAM, port_); }
HostUdpPeer::~HostUdpPeer() {
  if (fd_ >= 0) ::close(fd_);
}

bool HostUdpPeer::receive(std::string& data, uint16_t& fromPort, int timeoutMs) {
  pollfd entry{fd_, POLLIN, 0};
  if (::poll(&entry, 1, timeoutMs) != 1) return false;
  // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
  char buffer[65536];
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ssize_t got = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
  if (got < 0) return false;
  data.assign(buffer, static_cast<size_t>(got));
  fromPort = ntohs(from.sin_port);
  return true;
}

bool HostUdpPeer::send_to(uint16_t port, const std::string& data) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
         static_cast<ssize_t>(data.size());
}

HostTcpEcho::HostTcpEcho() {
  fd_ = bound_socket(SOCK_STREAM, port_);
  // Once the socket listens, the kernel completes a client's connect even before serve_one reaches
  // accept.
  if (fd_ >= 0) ::listen(fd_, 1);
}

HostTcpEcho::~HostTcpEcho() {
  if (fd_ >= 0) ::close(fd_);
}

void HostTcpEcho::serve_one() {
  int client = ::accept(fd_, nullptr, nullptr);
  if (client < 0) return;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    // got is 0 once the client shuts its sending side, which ends the loop. MSG_NOSIGNAL turns a
    // send to a vanished client into an error instead of a SIGPIPE that would end the test
    // process.
    if (got <= 0 || ::send(client, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got) break;
  }
  ::close(client);
}

std::string host_own_name() {
  char name[256] = {};
  // Zeroed, with the last byte withheld from gethostname, so the text stays terminated even if it
  // is truncated.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool host_resolves(const std::string& name, std::string& dotted) {
  addrinfo hints{};
  // Limits the answers to IPv4, which the cast to sockaddr_in below relies on; only the first
  // answer is used.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return false;
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
  ::freeaddrinfo(found);
  dotted = text;
  return true;
}

uint16_t free_udp_port() { return free_port(SOCK_DGRAM); }
uint16_t free_tcp_port() { return free_port(SOCK_STREAM); }

}  // namespace winplat::testing
