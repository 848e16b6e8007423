// setsockopt, getsockopt, ioctlsocket.
#include "net/socket_table.h"

#include <cstring>

using namespace winplat::net;

namespace {

// Decides how a value is handled: flags are reduced to 0 or 1, sizes pass through unchanged,
// time-outs are remembered in the Socket, and errors are used up by reading them.
enum class OptionKind { Flag, Size, ReceiveTimeout, SendTimeout, Error, Type };

struct OptionRow {
  int level;
  int name;
  OptionKind kind;
  // Used for Flag and Size rows only. The other kinds have their own code below, so the Type in
  // the time-out rows has no effect.
  host::Option hostOption;
  bool settable;
  // On a datagram socket both setsockopt and getsockopt answer such an option with WSAENOPROTOOPT.
  bool streamOnly;
};

// The options the driver set and its tests use; any other is
// WSAENOPROTOOPT. Timeouts are a DWORD of milliseconds on Windows.
constexpr OptionRow kOptions[] = {
    {SOL_SOCKET, SO_REUSEADDR, OptionKind::Flag, host::Option::ReuseAddress, true, false},
    {SOL_SOCKET, SO_BROADCAST, OptionKind::Flag, host::Option::Broadcast, true, false},
    {SOL_SOCKET, SO_KEEPALIVE, OptionKind::Flag, host::Option::KeepAlive, true, true},
    {SOL_SOCKET, SO_DONTROUTE, OptionKind::Flag, host::Option::DontRoute, true, false},
    {SOL_SOCKET, SO_OOBINLINE, OptionKind::Flag, host::Option::OutOfBandInline, true, true},
    {SOL_SOCKET, SO_SNDBUF, OptionKind::Size, host::Option::SendBuffer, true, false},
    {SOL_SOCKET, SO_RCVBUF, OptionKind::Size, host::Option::ReceiveBuffer, true, false},
    {SOL_SOCKET, SO_RCVTIMEO, OptionKind::ReceiveTimeout, host::Option::Type, true, false},
    {SOL_SOCKET, SO_SNDTIMEO, OptionKind::SendTimeout, host::Option::Type, true, false},
    {SOL_SOCKET, SO_ERROR, OptionKind::Error, host::Option::Error, false, false},
    {SOL_SOCKET, SO_TYPE, OptionKind::Type, host::Option::Type, false, false},
    {IPPROTO_TCP, TCP_NODELAY, OptionKind::Flag, host::Option::NoDelay, true, true},
};

// `error` is written only when null is returned: WSAENOPROTOOPT if some row has the level but not
// the name, WSAEINVAL if no row has the level.
const OptionRow* find_option(int level, int name, int& error) {
  bool knownLevel = false;
  for (const OptionRow& row : kOptions) {
    knownLevel = knownLevel || row.level == level;
    if (row.level == level && row.name == name) return &row;
  }
  error = knownLevel ? WSAENOPROTOOPT : WSAEINVAL;
  return nullptr;
}

int set_value(Socket& socket, const OptionRow& row, int value) {
  int hostError = 0;
  bool done = true;
  switch (row.kind) {
    case OptionKind::Flag:
      done = host::set_option(socket.fd(), row.hostOption, value != 0 ? 1 : 0, hostError);
      break;
    case OptionKind::Size:
      done = host::set_option(socket.fd(), row.hostOption, value, hostError);
      break;
    case OptionKind::ReceiveTimeout:
    case OptionKind::SendTimeout: {
      bool receive = row.kind == OptionKind::ReceiveTimeout;
      // The int's bits are taken as unsigned, so -1 becomes 4294967295 milliseconds, while 0 waits
      // forever.
      auto milliseconds = static_cast<DWORD>(value);
      done = host::set_timeout(socket.fd(), receive, milliseconds, hostError);
      // Stored only once the host has accepted it, so getsockopt does not report a time-out that
      // was refused. The lock is taken after the host call and covers just the field.
      if (done) {
        std::lock_guard<std::mutex> guard(socket.lock());
        (receive ? socket.receiveTimeout : socket.sendTimeout) = milliseconds;
      }
      break;
    }
    case OptionKind::Error:
    case OptionKind::Type:
      // setsockopt turns these away earlier, since their rows are not settable.
      return fail(WSAENOPROTOOPT);
  }
  return done ? 0 : fail(wsa_error(hostError));
}

int get_value(Socket& socket, const OptionRow& row, int& value) {
  int hostError = 0;
  switch (row.kind) {
    case OptionKind::Flag:
    case OptionKind::Size:
      if (!host::get_option(socket.fd(), row.hostOption, value, hostError)) return fail(wsa_error(hostError));
      // The host may report a set flag as any non-zero number; callers get exactly 0 or 1.
      if (row.kind == OptionKind::Flag) value = value != 0;
      return 0;
    case OptionKind::ReceiveTimeout:
    case OptionKind::SendTimeout: {
      std::lock_guard<std::mutex> guard(socket.lock());
      // Answered from the Socket rather than the host, so the caller reads back the very number it
      // set, without any rounding by the host.
      value = static_cast<int>(row.kind == OptionKind::ReceiveTimeout ? socket.receiveTimeout : socket.sendTimeout);
      return 0;
    }
    case OptionKind::Error: {
      if (!host::get_option(socket.fd(), host::Option::Error, value, hostError)) return fail(wsa_error(hostError));
      std::lock_guard<std::mutex> guard(socket.lock());
      // select reads the host's error when a nonblocking connect fails, which clears it there, and
      // saves it in pendingError. An error still queued at the host goes first; the saved one is
      // forgotten either way, so a second read gives 0 unless something new has failed.
      if (value == 0) value = socket.pendingError;
      socket.pendingError = 0;
      // Both sources hold errno values, so one conversion serves them; 0 must stay 0, meaning no
      // error.
      if (value != 0) value = wsa_error(value);
      return 0;
    }
    case OptionKind::Type:
      value = socket.datagram() ? SOCK_DGRAM : SOCK_STREAM;
      return 0;
  }
  return fail(WSAENOPROTOOPT);
}

}  // namespace

// Values are an int (a DWORD for the time-outs); Windows reads BOOL
// options from the first byte when given fewer, which nothing here does.
WINPLAT_API int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  int error = 0;
  const OptionRow* row = find_option(level, optionName, error);
  // The option is judged before the buffer: an unknown option with a null pointer gives
  // WSAENOPROTOOPT, not WSAEFAULT.
  if (row == nullptr || !row->settable || (row->streamOnly && socket->datagram())) {
    return fail(row == nullptr ? error : WSAENOPROTOOPT);
  }
  if (optionValue == nullptr || optionLength < static_cast<int>(sizeof(int))) return fail(WSAEFAULT);
  int value = 0;
  // Copied bytewise because the caller's char pointer need not be aligned for an int. Bytes past
  // the first four are ignored.
  std::memcpy(&value, optionValue, sizeof value);
  return set_value(*socket, *row, value);
}

WINPLAT_API int getsockopt(SOCKET s, int level, int optionName, char* optionValue, int* optionLength) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  int error = 0;
  const OptionRow* row = find_option(level, optionName, error);
  if (row == nullptr || (row->streamOnly && socket->datagram())) return fail(row == nullptr ? error : WSAENOPROTOOPT);
  if (optionValue == nullptr || optionLength == nullptr || *optionLength < static_cast<int>(sizeof(int))) {
    return fail(WSAEFAULT);
  }
  int value = 0;
  // On failure the caller's buffer and length stay untouched; on success the length becomes 4 even
  // if the buffer was larger.
  if (get_value(*socket, *row, value) != 0) return SOCKET_ERROR;
  std::memcpy(optionValue, &value, sizeof value);
  *optionLength = sizeof value;
  return 0;
}

// FIONBIO switches blocking off (non-zero) or on; FIONREAD gives the size
// of the next datagram (Windows gives all bytes queued) or the stream
// bytes waiting.
WINPLAT_API int ioctlsocket(SOCKET s, LONG command, u_long* argument) {
  auto socket = sockets::for_call(s);
  if (!socket) return SOCKET_ERROR;
  if (argument == nullptr) return fail(WSAEFAULT);
  int hostError = 0;
  if (command == FIONBIO) {
    bool on = *argument != 0;
    // The host is switched first, so nonBlocking keeps its old value when the host refuses.
    if (!host::set_nonblocking(socket->fd(), on, hostError)) return fail(wsa_error(hostError));
    std::lock_guard<std::mutex> guard(socket->lock());
    socket->nonBlocking = on;
    return 0;
  }
  if (command == FIONREAD) {
    int bytes = 0;
    if (!host::pending_bytes(socket->fd(), bytes, hostError)) return fail(wsa_error(hostError));
    *argument = static_cast<u_long>(bytes);
    return 0;
  }
  return fail(WSAEINVAL);
}
