// The host's BSD sockets, as the Windows Sockets calls use them.
//
// This is the only place that includes the host's socket headers; the
// Windows side (win/net.h) declares the same names with other meanings.
// Addresses and ports here are in host byte order; errors are errno
// values, which the Windows side turns into WSA codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace winplat::net::host {

enum class Kind { Datagram, Stream };

struct Endpoint {
  uint32_t address = 0;  // IPv4, host byte order
  uint16_t port = 0;
};

// Flags of send/receive calls, already checked by the caller.
struct Flags {
  bool peek = false;
  bool outOfBand = false;
  bool dontRoute = false;
};

// A new IPv4 socket (close-on-exec); -1 with `error` set.
int open(Kind kind, int& error);
// Closes a descriptor. wake() first shuts it down so that threads
// blocked in it return.
void close(int fd);
void wake(int fd);

bool bind(int fd, const Endpoint& local, int& error);
bool connect(int fd, const Endpoint& remote, int& error);
bool local_name(int fd, Endpoint& local, int& error);
bool shutdown(int fd, int how, int& error);  // how: 0 receive, 1 send, 2 both

// Bytes sent, or -1. `to` null: the connected peer.
long send(int fd, const void* data, size_t length, const Flags& flags, const Endpoint* to, int& error);
// Bytes received, or -1. `truncated` says a datagram did not fit (the
// buffer then holds its first `length` bytes).
long receive(int fd, void* data, size_t length, const Flags& flags, Endpoint* from, bool& truncated,
             int& error);
// Forgets the errors queued on a datagram socket (ICMP reports), which
// would otherwise keep it ready for reading.
void drain_errors(int fd);

enum class Option { ReuseAddress, Broadcast, KeepAlive, DontRoute, OutOfBandInline, SendBuffer,
                    ReceiveBuffer, NoDelay, Error, Type };
bool set_option(int fd, Option option, int value, int& error);
bool get_option(int fd, Option option, int& value, int& error);
// Milliseconds, 0 = wait forever.
bool set_timeout(int fd, bool receive, uint32_t milliseconds, int& error);
bool set_nonblocking(int fd, bool on, int& error);
bool pending_bytes(int fd, int& bytes, int& error);

struct PollEntry {
  int fd = -1;
  bool wantRead = false, wantWrite = false, wantExcept = false;
  bool readable = false, writable = false, exceptional = false;
  bool errorPending = false;  // the descriptor reports an error or a hang-up
};
// Waits up to timeoutMs (-1 forever); the number of ready entries or -1.
int poll(std::vector<PollEntry>& entries, int timeoutMs, int& error);

// The IPv4 addresses the host's resolver gives for a name.
bool resolve(const std::string& name, std::vector<uint32_t>& addresses);

}  // namespace winplat::net::host
