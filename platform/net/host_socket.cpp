#include "net/host_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winplat::net::host {
namespace {

sockaddr_in to_host(const Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint.port);
  address.sin_addr.s_addr = htonl(endpoint.address);
  return address;
}

Endpoint from_host(const sockaddr_in& address) {
  return Endpoint{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

int host_flags(const Flags& flags) {
  int out = MSG_NOSIGNAL;
  if (flags.peek) out |= MSG_PEEK;
  if (flags.outOfBand) out |= MSG_OOB;
  if (flags.dontRoute) out |= MSG_DONTROUTE;
  return out;
}

struct HostOption {
  int level;
  int name;
};

HostOption host_option(Option option) {
  switch (option) {
    case Option::ReuseAddress: return {SOL_SOCKET, SO_REUSEADDR};
    case Option::Broadcast: return {SOL_SOCKET, SO_BROADCAST};
    case Option::KeepAlive: return {SOL_SOCKET, SO_KEEPALIVE};
    case Option::DontRoute: return {SOL_SOCKET, SO_DONTROUTE};
    case Option::OutOfBandInline: return {SOL_SOCKET, SO_OOBINLINE};
    case Option::SendBuffer: return {SOL_SOCKET, SO_SNDBUF};
    case Option::ReceiveBuffer: return {SOL_SOCKET, SO_RCVBUF};
    case Option::NoDelay: return {IPPROTO_TCP, TCP_NODELAY};
    case Option::Error: return {SOL_SOCKET, SO_ERROR};
    case Option::Type: return {SOL_SOCKET, SO_TYPE};
  }
  return {SOL_SOCKET, SO_TYPE};
}

}  // namespace

int open(Kind kind, int& error) {
  int type = (kind == Kind::Datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC;
  int fd = ::socket(AF_INET, type, 0);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (kind == Kind::Datagram) {
    // Windows reports a closed destination port on the next receive even
    // on sockets that are not connected; the host does that only with
    // the error queue on.
    int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
  }
  return fd;
}

void close(int fd) {
  if (fd >= 0) ::close(fd);
}

void wake(int fd) {
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

bool bind(int fd, const Endpoint& local, int& error) {
  sockaddr_in address = to_host(local);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
  error = errno;
  return false;
}

bool connect(int fd, const Endpoint& remote, int& error) {
  sockaddr_in address = to_host(remote);
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  error = errno;
  return false;
}

bool local_name(int fd, Endpoint& local, int& error) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    error = errno;
    return false;
  }
  local = from_host(address);
  return true;
}

bool shutdown(int fd, int how, int& error) {
  int host_how = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
  if (::shutdown(fd, host_how) == 0) return true;
  error = errno;
  return false;
}

long send(int fd, const void* data, size_t length, const Flags& flags, const Endpoint* to, int& error) {
  sockaddr_in address{};
  if (to) address = to_host(*to);
  ssize_t sent;
  do {
    sent = to ? ::sendto(fd, data, length, host_flags(flags), reinterpret_cast<sockaddr*>(&address),
                         sizeof address)
              : ::send(fd, data, length, host_flags(flags));
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) error = errno;
  return static_cast<long>(sent);
}

long receive(int fd, void* data, size_t length, const Flags& flags, Endpoint* from, bool& truncated,
             int& error) {
  sockaddr_in address{};
  socklen_t addressLength = sizeof address;
  iovec part{data, length};
  msghdr message{};
  message.msg_name = &address;
  message.msg_namelen = addressLength;
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  ssize_t received;
  do {
    received = ::recvmsg(fd, &message, host_flags(flags) & ~MSG_NOSIGNAL);
  } while (received < 0 && errno == EINTR);
  if (received < 0) {
    error = errno;
    return -1;
  }
  truncated = (message.msg_flags & MSG_TRUNC) != 0;
  if (from) *from = from_host(address);
  return static_cast<long>(received);
}

void drain_errors(int fd) {
  char control[512];
  for (int i = 0; i < 64; ++i) {
    char byte;
    iovec part{&byte, sizeof byte};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return;
  }
}

bool set_option(int fd, Option option, int value, int& error) {
  HostOption host = host_option(option);
  if (::setsockopt(fd, host.level, host.name, &value, sizeof value) == 0) return true;
  error = errno;
  return false;
}

bool get_option(int fd, Option option, int& value, int& error) {
  HostOption host = host_option(option);
  socklen_t length = sizeof value;
  if (::getsockopt(fd, host.level, host.name, &value, &length) == 0) return true;
  error = errno;
  return false;
}

bool set_timeout(int fd, bool receive, uint32_t milliseconds, int& error) {
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(milliseconds / 1000);
  limit.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
  int name = receive ? SO_RCVTIMEO : SO_SNDTIMEO;
  if (::setsockopt(fd, SOL_SOCKET, name, &limit, sizeof limit) == 0) return true;
  error = errno;
  return false;
}

bool set_nonblocking(int fd, bool on, int& error) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) != 0) {
    error = errno;
    return false;
  }
  return true;
}

bool pending_bytes(int fd, int& bytes, int& error) {
  if (::ioctl(fd, FIONREAD, &bytes) == 0) return true;
  error = errno;
  return false;
}

int poll(std::vector<PollEntry>& entries, int timeoutMs, int& error) {
  std::vector<pollfd> fds(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    fds[i].fd = entries[i].fd;
    if (entries[i].wantRead) fds[i].events |= POLLIN;
    if (entries[i].wantWrite) fds[i].events |= POLLOUT;
    if (entries[i].wantExcept) fds[i].events |= POLLPRI;
  }
  int result = ::poll(fds.data(), fds.size(), timeoutMs);
  if (result < 0) {
    error = errno;
    return -1;
  }
  int ready = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    short got = fds[i].revents;
    PollEntry& entry = entries[i];
    entry.errorPending = (got & (POLLERR | POLLHUP)) != 0;
    entry.readable = entry.wantRead && (got & (POLLIN | POLLERR | POLLHUP)) != 0;
    entry.writable = entry.wantWrite && (got & POLLOUT) != 0;
    entry.exceptional = entry.wantExcept && (got & POLLPRI) != 0;
    ready += entry.readable + entry.writable + entry.exceptional;
  }
  return ready;
}

bool resolve(const std::string& name, std::vector<uint32_t>& addresses) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return false;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
    bool seen = false;
    for (uint32_t known : addresses) seen = seen || known == address;
    if (!seen) addresses.push_back(address);
  }
  ::freeaddrinfo(found);
  return !addresses.empty();
}

}  // namespace winplat::net::host
