// send, sendto, recv, recvfrom.
#include "net/address.h"
#include "net/net_config.h"
#include "net/socket_table.h"

#include <cerrno>

using namespace winplat::net;

namespace {

// Flags a call accepts; false with the WSA error for any other bit or
// for out-of-band data on a datagram socket.
bool read_flags(const Socket& socket, int flags, bool receiving, host::Flags& out, int& error) {
  int allowed = MSG_OOB | (receiving ? MSG_PEEK : MSG_DONTROUTE);
  if ((flags & ~allowed) != 0 || ((flags & MSG_OOB) && socket.datagram())) {
    error = WSAEOPNOTSUPP;
    return false;
  }
  out.outOfBand = (flags & MSG_OOB) != 0;
  out.peek = (flags & MSG_PEEK) != 0;
  out.dontRoute = (flags & MSG_DONTROUTE) != 0;
  return true;
}

bool read_buffer(const void* buffer, int length, int& error) {
  if (length < 0 || (buffer == nullptr && length > 0)) {
    error = WSAEFAULT;
    return false;
  }
  return true;
}

// A host "try again" is a time-out on a blocking socket (SO_RCVTIMEO,
// SO_SNDTIMEO) and WSAEWOULDBLOCK on a nonblocking one.
int transfer_error(const Socket& socket, int hostError) {
  if (hostError == EAGAIN || hostError == EWOULDBLOCK) {
    return socket.nonBlocking ? WSAEWOULDBLOCK : WSAETIMEDOUT;
  }
  // A datagram that met a closed port: the next receive of the socket
  // fails, as on Windows, and the socket stays usable.
  if (socket.datagram() && hostError == ECONNREFUSED) return WSAECONNRESET;
  return wsa_error(hostError);
}

int send_on(SOCKET s, const char* buffer, int length, int flags, const host::Endpoint* to) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  int error = 0;
  host::Flags hostFlags;
  if (!read_buffer(buffer, length, error) || !read_flags(*socket, flags, false, hostFlags, error)) {
    return fail(error);
  }
  host::Endpoint destination;
  {
    std::lock_guard<std::mutex> guard(socket->lock());
    if (socket->sendShut) return fail(WSAESHUTDOWN);
    // A connected socket sends to its peer whatever address it is given.
    if (socket->connected) {
      to = nullptr;
    } else if (!socket->datagram() || to == nullptr) {
      return fail(WSAENOTCONN);
    }
    if (to) destination = host::Endpoint{to->address, config::udp_destination(to->port)};
  }
  int hostError = 0;
  long sent = host::send(socket->fd(), buffer, static_cast<size_t>(length), hostFlags, to ? &destination : nullptr,
                         hostError);
  if (sent < 0) {
    if (socket->datagram() && hostError == ECONNREFUSED) host::drain_errors(socket->fd());
    return fail(transfer_error(*socket, hostError));
  }
  std::lock_guard<std::mutex> guard(socket->lock());
  socket->bound = true;  // a first datagram binds the socket, as on Windows
  return static_cast<int>(sent);
}

int receive_on(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from, int* fromLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  int error = 0;
  host::Flags hostFlags;
  if (!read_buffer(buffer, length, error) || !read_flags(*socket, flags, true, hostFlags, error)) {
    return fail(error);
  }
  if (from != nullptr && (fromLength == nullptr || *fromLength < static_cast<int>(sizeof(sockaddr_in)))) {
    return fail(WSAEFAULT);
  }
  {
    std::lock_guard<std::mutex> guard(socket->lock());
    if (socket->receiveShut) return fail(WSAESHUTDOWN);
    if (socket->datagram() && !socket->bound) return fail(WSAEINVAL);
    if (!socket->datagram() && !socket->connected) return fail(WSAENOTCONN);
  }
  host::Endpoint source;
  bool truncated = false;
  int hostError = 0;
  long received =
      host::receive(socket->fd(), buffer, static_cast<size_t>(length), hostFlags, &source, truncated, hostError);
  // closesocket on another thread ends a blocked receive.
  if (sockets::lookup(s) != socket) return fail(WSAEINTR);
  if (received < 0) {
    if (socket->datagram() && hostError == ECONNREFUSED) host::drain_errors(socket->fd());
    return fail(transfer_error(*socket, hostError));
  }
  if (from != nullptr) {
    if (socket->datagram()) source.port = config::udp_source(source.port);
    write_address(source, from, fromLength, error);
  }
  // Windows keeps the first bytes of a datagram that does not fit and
  // reports the loss of the rest.
  if (socket->datagram() && truncated) return fail(WSAEMSGSIZE);
  return static_cast<int>(received);
}

}  // namespace

WINPLAT_API int send(SOCKET s, const char* buffer, int length, int flags) {
  return send_on(s, buffer, length, flags, nullptr);
}

WINPLAT_API int sendto(SOCKET s, const char* buffer, int length, int flags, const struct sockaddr* to,
                       int toLength) {
  if (to == nullptr) return send_on(s, buffer, length, flags, nullptr);
  host::Endpoint destination;
  int error = 0;
  if (!sockets::started()) return fail(WSANOTINITIALISED);
  if (!read_address(to, toLength, destination, error) || !usable_destination(destination, error)) {
    // A connected socket ignores the address altogether.
    auto socket = sockets::lookup(s);
    if (!socket) return fail(WSAENOTSOCK);
    bool connected;
    {
      std::lock_guard<std::mutex> guard(socket->lock());
      connected = socket->connected;
    }
    return connected ? send_on(s, buffer, length, flags, nullptr) : fail(error);
  }
  return send_on(s, buffer, length, flags, &destination);
}

WINPLAT_API int recv(SOCKET s, char* buffer, int length, int flags) {
  return receive_on(s, buffer, length, flags, nullptr, nullptr);
}

WINPLAT_API int recvfrom(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from, int* fromLength) {
  return receive_on(s, buffer, length, flags, from, fromLength);
}
