// socket, closesocket, bind, connect, shutdown, getsockname.
#include "net/address.h"
#include "net/net_config.h"
#include "net/socket_table.h"

#include <cerrno>

using namespace winplat::net;

namespace {

// The host kind of a Windows type and protocol; false with the WSA error.
bool socket_kind(int type, int protocol, host::Kind& kind, int& error) {
  if (type == SOCK_DGRAM) {
    kind = host::Kind::Datagram;
    if (protocol == 0 || protocol == IPPROTO_UDP) return true;
  } else if (type == SOCK_STREAM) {
    kind = host::Kind::Stream;
    if (protocol == 0 || protocol == IPPROTO_TCP) return true;
  } else {
    error = WSAESOCKTNOSUPPORT;
    return false;
  }
  error = WSAEPROTONOSUPPORT;
  return false;
}

// The endpoint a datagram socket really reaches for a Windows one.
host::Endpoint redirected(const Socket& socket, host::Endpoint remote) {
  if (socket.datagram()) remote.port = config::udp_destination(remote.port);
  return remote;
}

}  // namespace

// Only IPv4 is served: AF_INET6 fails like an unknown family.
WINPLAT_API SOCKET socket(int af, int type, int protocol) {
  if (!sockets::started()) {
    WSASetLastError(WSANOTINITIALISED);
    return INVALID_SOCKET;
  }
  int error = 0;
  host::Kind kind = host::Kind::Datagram;
  if (af != AF_INET) {
    error = WSAEAFNOSUPPORT;
  } else if (socket_kind(type, protocol, kind, error)) {
    int hostError = 0;
    int fd = host::open(kind, hostError);
    if (fd >= 0) {
      SOCKET s = sockets::insert(std::make_shared<Socket>(fd, kind));
      WSASetLastError(0);
      return s;
    }
    error = hostError == EMFILE || hostError == ENFILE ? WSAEMFILE : WSAENOBUFS;
  }
  WSASetLastError(error);
  return INVALID_SOCKET;
}

WINPLAT_API int closesocket(SOCKET s) {
  if (!sockets::started()) return fail(WSANOTINITIALISED);
  if (!sockets::remove(s)) return fail(WSAENOTSOCK);
  return 0;
}

WINPLAT_API int bind(SOCKET s, const struct sockaddr* name, int nameLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  host::Endpoint local;
  int error = 0;
  if (!read_address(name, nameLength, local, error)) return fail(error);
  std::lock_guard<std::mutex> guard(socket->lock());
  if (socket->bound) return fail(WSAEINVAL);
  int hostError = 0;
  if (!host::bind(socket->fd(), local, hostError)) return fail(wsa_error(hostError));
  socket->bound = true;
  return 0;
}

// A datagram socket keeps the peer as the default destination and the
// only source it accepts. A stream socket connects; a nonblocking one
// reports WSAEWOULDBLOCK and finishes in select.
WINPLAT_API int connect(SOCKET s, const struct sockaddr* name, int nameLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  host::Endpoint remote;
  int error = 0;
  if (!read_address(name, nameLength, remote, error) || !usable_destination(remote, error)) return fail(error);
  {
    std::lock_guard<std::mutex> guard(socket->lock());
    if (!socket->datagram()) {
      if (socket->connected) return fail(WSAEISCONN);
      if (socket->connecting) return fail(WSAEALREADY);
    }
  }
  int hostError = 0;
  bool done = host::connect(socket->fd(), redirected(*socket, remote), hostError);
  std::lock_guard<std::mutex> guard(socket->lock());
  if (!done) {
    if (hostError == EINPROGRESS) socket->connecting = true;
    return fail(wsa_error(hostError));
  }
  socket->connected = true;
  socket->bound = true;
  return 0;
}

WINPLAT_API int shutdown(SOCKET s, int how) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  if (how < SD_RECEIVE || how > SD_BOTH) return fail(WSAEINVAL);
  std::lock_guard<std::mutex> guard(socket->lock());
  if (!socket->datagram() && !socket->connected) return fail(WSAENOTCONN);
  int hostError = 0;
  // The host refuses to shut an unconnected datagram socket; Windows
  // only marks it.
  if (!host::shutdown(socket->fd(), how, hostError) && !(socket->datagram() && hostError == ENOTCONN)) {
    return fail(wsa_error(hostError));
  }
  if (how != SD_SEND) socket->receiveShut = true;
  if (how != SD_RECEIVE) socket->sendShut = true;
  return 0;
}

// An unbound socket has no name yet: WSAEINVAL, as on Windows.
WINPLAT_API int getsockname(SOCKET s, struct sockaddr* name, int* nameLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  {
    std::lock_guard<std::mutex> guard(socket->lock());
    if (!socket->bound) return fail(WSAEINVAL);
  }
  host::Endpoint local;
  int hostError = 0;
  if (!host::local_name(socket->fd(), local, hostError)) return fail(wsa_error(hostError));
  int error = 0;
  if (!write_address(local, name, nameLength, error)) return fail(error);
  return 0;
}
