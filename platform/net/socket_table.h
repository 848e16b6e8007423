// The process's Windows Sockets state: the WSAStartup reference count and
// the table of open sockets.
//
// A SOCKET names a Socket here; its host descriptor is closed only when
// the last user lets go of it, so a call running on one thread while
// another closes the socket never meets a reused descriptor. Socket
// values are multiples of 4 from 0x1004 upwards and are not reused.
#pragma once

#include "net/host_socket.h"

#include <win/net.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace winplat::net {

class Socket {
 public:
  Socket(int fd, host::Kind kind) : fd_(fd), kind_(kind) {}
  ~Socket() { host::close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }
  host::Kind kind() const { return kind_; }
  bool datagram() const { return kind_ == host::Kind::Datagram; }

  // Windows state the host does not keep, guarded by lock().
  std::mutex& lock() { return lock_; }
  bool bound = false;
  bool connected = false;   // connect succeeded (a default peer for UDP)
  bool connecting = false;  // a nonblocking stream connect is under way
  bool nonBlocking = false;
  bool receiveShut = false;
  bool sendShut = false;
  int pendingError = 0;      // host errno of a failed nonblocking connect
  DWORD receiveTimeout = 0;  // milliseconds, 0 = none
  DWORD sendTimeout = 0;

 private:
  int fd_;
  host::Kind kind_;
  std::mutex lock_;
};

namespace sockets {

// True while WSAStartup calls outnumber WSACleanup calls.
bool started();
// WSAStartup's and WSACleanup's counting; release() returns false when
// nothing was started, and closes every socket when the count drops to 0.
void retain();
bool release();
DWORD startup_count();

SOCKET insert(std::shared_ptr<Socket> socket);
std::shared_ptr<Socket> lookup(SOCKET s);
// Removes a socket from the table and wakes threads blocked in it.
bool remove(SOCKET s);
DWORD open_count();

// The socket of a call that needs Windows Sockets started: null with the
// last error set (WSANOTINITIALISED, WSAENOTSOCK) otherwise.
std::shared_ptr<Socket> for_call(SOCKET s);

}  // namespace sockets

// Sets the last error and returns SOCKET_ERROR, the usual failure.
int fail(int wsaError);
// The WSA code of a host errno value.
int wsa_error(int hostErrno);

}  // namespace winplat::net
