// select over Windows fd_sets: arrays of sockets, rewritten to the ready
// ones.
#include "net/socket_table.h"

#include <cerrno>
#include <chrono>
#include <climits>

using namespace winplat::net;

namespace {

struct Watched {
  SOCKET s;
  std::shared_ptr<Socket> socket;
  host::PollEntry entry;
};

// The whole milliseconds of a time-out, rounded up so that a short wait
// still waits; -1 for none (wait forever). False for negative fields.
bool timeout_ms(const struct timeval* timeout, int& ms) {
  if (timeout == nullptr) {
    ms = -1;
    return true;
  }
  if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return false;
  long long total = static_cast<long long>(timeout->tv_sec) * 1000 + (timeout->tv_usec + 999) / 1000;
  ms = total > INT_MAX ? INT_MAX : static_cast<int>(total);
  return true;
}

Watched* find_watched(std::vector<Watched>& watched, SOCKET s) {
  for (Watched& w : watched) {
    if (w.s == s) return &w;
  }
  return nullptr;
}

// Adds the sockets of one set; false with WSAENOTSOCK for one that is
// not open.
bool watch(std::vector<Watched>& watched, const winsys_fd_set* set, bool host::PollEntry::*want) {
  if (set == nullptr) return true;
  u_int count = set->fd_count < FD_SETSIZE ? set->fd_count : FD_SETSIZE;
  for (u_int i = 0; i < count; ++i) {
    SOCKET s = set->fd_array[i];
    Watched* known = find_watched(watched, s);
    if (known == nullptr) {
      auto socket = sockets::lookup(s);
      if (!socket) return false;
      watched.push_back(Watched{s, socket, host::PollEntry{}});
      known = &watched.back();
      known->entry.fd = socket->fd();
    }
    known->entry.*want = true;
  }
  return true;
}

// A nonblocking connect ends in select: writable when it succeeded, in
// the exception set when it failed, as on Windows.
void settle_connect(Watched& w) {
  Socket& socket = *w.socket;
  std::lock_guard<std::mutex> guard(socket.lock());
  if (!socket.connecting || !(w.entry.writable || w.entry.errorPending)) return;
  int hostError = 0;
  int pending = 0;
  host::get_option(socket.fd(), host::Option::Error, pending, hostError);
  socket.connecting = false;
  if (pending == 0 && w.entry.writable) {
    socket.connected = true;
    socket.bound = true;
    return;
  }
  w.entry.writable = false;
  w.entry.exceptional = w.entry.wantExcept;
  // Reading the host's error cleared it; SO_ERROR reports it once more.
  socket.pendingError = pending;
}

int keep_ready(std::vector<Watched>& watched, winsys_fd_set* set, bool host::PollEntry::*ready) {
  if (set == nullptr) return 0;
  u_int kept = 0;
  u_int count = set->fd_count < FD_SETSIZE ? set->fd_count : FD_SETSIZE;
  for (u_int i = 0; i < count; ++i) {
    Watched* w = find_watched(watched, set->fd_array[i]);
    if (w != nullptr && w->entry.*ready) set->fd_array[kept++] = set->fd_array[i];
  }
  set->fd_count = kept;
  return static_cast<int>(kept);
}

bool empty(const winsys_fd_set* set) { return set == nullptr || set->fd_count == 0; }

}  // namespace

int select(int ignored, winsys_fd_set* readSet, winsys_fd_set* writeSet, winsys_fd_set* exceptSet,
           const struct timeval* timeout) {
  (void)ignored;  // Windows sets carry their own counts
  if (!sockets::started()) return fail(WSANOTINITIALISED);
  int ms = 0;
  if (empty(readSet) && empty(writeSet) && empty(exceptSet)) return fail(WSAEINVAL);
  if (!timeout_ms(timeout, ms)) return fail(WSAEINVAL);
  std::vector<Watched> watched;
  if (!watch(watched, readSet, &host::PollEntry::wantRead) || !watch(watched, writeSet, &host::PollEntry::wantWrite) ||
      !watch(watched, exceptSet, &host::PollEntry::wantExcept)) {
    return fail(WSAENOTSOCK);
  }
  std::vector<host::PollEntry> entries;
  for (const Watched& w : watched) entries.push_back(w.entry);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
  int hostError = 0;
  while (host::poll(entries, ms, hostError) < 0) {
    if (hostError != EINTR) return fail(wsa_error(hostError));
    if (ms >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
  }
  for (size_t i = 0; i < watched.size(); ++i) {
    watched[i].entry = entries[i];
    settle_connect(watched[i]);
  }
  return keep_ready(watched, readSet, &host::PollEntry::readable) +
         keep_ready(watched, writeSet, &host::PollEntry::writable) +
         keep_ready(watched, exceptSet, &host::PollEntry::exceptional);
}

WINPLAT_API int __WSAFDIsSet(SOCKET s, winsys_fd_set* set) {
  if (set == nullptr) return 0;
  u_int count = set->fd_count < FD_SETSIZE ? set->fd_count : FD_SETSIZE;
  for (u_int i = 0; i < count; ++i) {
    if (set->fd_array[i] == s) return 1;
  }
  return 0;
}
