// select over socket arrays, receive time-outs, nonblocking sockets and
// the socket options.
#include "host_peer.h"
#include "net_fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace winplat::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort a measurement; fractions of
// a millisecond are dropped.
long long elapsed_ms(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

class SelectTest : public UdpPairTest {
 protected:
  // Sends the text without its terminator, so "12345" queues 5 bytes on b_. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void send_to_b(const char* text) {
    sockaddr_in toB = loopback(portB_);
    ASSERT_EQ(sendto(a_, text, static_cast<int>(strlen(text)), 0, as_address(toB), sizeof toB),
              static_cast<int>(strlen(text)));
  }
};

// The values need not name open sockets: the set operations only store and compare numbers, so no
// WSAStartup is needed.
TEST(WinsockFdSet, IsAnArrayOfSockets) {
  fd_set set;
  FD_ZERO(&set);
  EXPECT_EQ(set.fd_count, 0u);
  FD_SET(0x2000, &set);
  FD_SET(0x1004, &set);
  FD_SET(0x2000, &set);  // once only
  ASSERT_EQ(set.fd_count, 2u);
  EXPECT_EQ(set.fd_array[0], 0x2000u);
  EXPECT_EQ(set.fd_array[1], 0x1004u);
  EXPECT_TRUE(FD_ISSET(0x1004, &set));
  EXPECT_FALSE(FD_ISSET(0x1008, &set));
  // Removal closes the gap: 0x1004 moves from index 1 to index 0.
  FD_CLR(0x2000, &set);
  ASSERT_EQ(set.fd_count, 1u);
  EXPECT_EQ(set.fd_array[0], 0x1004u);
  // A full set takes no more, as on Windows.
  FD_ZERO(&set);
  // Offers 69 different values to 64 places, so the last five are dropped.
  for (SOCKET s = 0; s < FD_SETSIZE + 5; ++s) FD_SET(0x1000 + 4 * s, &set);
  EXPECT_EQ(set.fd_count, static_cast<u_int>(FD_SETSIZE));
  EXPECT_EQ(FD_SETSIZE, 64);
}

TEST_F(SelectTest, TimesOutAndEmptiesTheSet) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(b_, &set);
  // The second field counts microseconds, so this waits 300 ms. The lower bound allows 10 ms for
  // timer rounding, the upper one leaves room for a busy machine.
  timeval wait{0, 300000};
  auto start = Clock::now();
  EXPECT_EQ(select(0, &set, nullptr, nullptr, &wait), 0);
  long long ms = elapsed_ms(start);
  EXPECT_GE(ms, 290);
  EXPECT_LT(ms, 2000);
  // A time-out empties the set, so a caller has to fill it again before the next select.
  EXPECT_EQ(set.fd_count, 0u);
}

TEST_F(SelectTest, LeavesOnlyReadySocketsInEachSet) {
  send_to_b("x");
  fd_set readSet, writeSet;
  FD_ZERO(&readSet);
  FD_ZERO(&writeSet);
  // select rewrites the sets in place. readSet goes in as a_, b_ and comes back with b_ alone at
  // index 0, since nothing was sent to a_.
  FD_SET(a_, &readSet);
  FD_SET(b_, &readSet);
  FD_SET(a_, &writeSet);
  timeval wait{2, 0};
  // b is readable, a is writable: two ready entries in all; the first
  // argument means nothing on Windows.
  EXPECT_EQ(select(12345, &readSet, &writeSet, nullptr, &wait), 2);
  ASSERT_EQ(readSet.fd_count, 1u);
  EXPECT_EQ(readSet.fd_array[0], b_);
  ASSERT_EQ(writeSet.fd_count, 1u);
  EXPECT_EQ(writeSet.fd_array[0], a_);
  EXPECT_FALSE(FD_ISSET(a_, &readSet));
}

TEST_F(SelectTest, RefusesEmptySetsUnknownSocketsAndBadTimes) {
  fd_set empty;
  FD_ZERO(&empty);
  fd_set unknown;
  FD_ZERO(&unknown);
  // A multiple of 4 like a real SOCKET, but far above the values handed out from 0x1004 upwards,
  // so the lookup has to fail.
  FD_SET(0x7777770, &unknown);
  fd_set good;
  FD_ZERO(&good);
  FD_SET(a_, &good);
  // A zero wait only polls, so a row that was wrongly accepted would return at once instead of
  // hanging the test.
  timeval now{0, 0};
  timeval negative{-1, 0};
  struct Row {
    const char* what;
    fd_set* readSet;
    const timeval* timeout;
    int error;
  };
  // A call without any socket is an error even when a time is given, so select cannot serve as a
  // plain sleep. The negative time is paired with a good set, which leaves the time as the only
  // cause of failure.
  const Row rows[] = {
      {"no sets", nullptr, &now, WSAEINVAL},
      {"empty set", &empty, &now, WSAEINVAL},
      {"unknown socket", &unknown, &now, WSAENOTSOCK},
      {"negative time", &good, &negative, WSAEINVAL},
  };
  for (const Row& row : rows) {
    // Overwrites the code of the row before. The first two rows both expect WSAEINVAL, so a stale
    // value could otherwise pass for a fresh one.
    WSASetLastError(static_cast<int>(kSentinel));
    EXPECT_EQ(select(0, row.readSet, nullptr, nullptr, row.timeout), SOCKET_ERROR) << row.what;
    EXPECT_EQ(WSAGetLastError(), row.error) << row.what;
  }
}

TEST_F(SelectTest, ReceiveTimeoutFailsWithTimedOut) {
  // Windows takes this option as a DWORD of milliseconds, where BSD sockets take a timeval.
  DWORD limit = 250;
  ASSERT_EQ(setsockopt(b_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit), 0);
  DWORD read = 0;
  int length = sizeof read;
  ASSERT_EQ(getsockopt(b_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&read), &length), 0);
  EXPECT_EQ(read, 250u);
  EXPECT_EQ(length, 4);
  char buffer[8];
  auto start = Clock::now();
  WSASetLastError(0);
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
  EXPECT_GE(elapsed_ms(start), 240);
  // The socket still works afterwards.
  send_to_b("late");
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), 4);
}

TEST_F(SelectTest, NonblockingSocketWouldBlockAndCountsWaitingBytes) {
  u_long on = 1;
  ASSERT_EQ(ioctlsocket(b_, FIONBIO, &on), 0);
  char buffer[16];
  WSASetLastError(0);
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  send_to_b("12345");
  fd_set set;
  FD_ZERO(&set);
  FD_SET(b_, &set);
  timeval wait{2, 0};
  // b_ no longer waits by itself, so select makes sure the datagram has arrived before its bytes
  // are counted.
  ASSERT_EQ(select(0, &set, nullptr, nullptr, &wait), 1);
  ULONG waiting = 0;  // Windows' 32-bit u_long works as well as the host's
  ASSERT_EQ(ioctlsocket(b_, FIONREAD, &waiting), 0);
  EXPECT_EQ(waiting, 5u);
  // MSG_PEEK leaves the datagram queued. Had it been consumed, the next recv would find nothing
  // and fail with WSAEWOULDBLOCK.
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, MSG_PEEK), 5);
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), 5);
  WSASetLastError(0);
  EXPECT_EQ(ioctlsocket(b_, 0x12345, &on), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(SelectTest, OptionsTakeWindowsLevelsNamesAndSizes) {
  int on = 1;
  EXPECT_EQ(setsockopt(a_, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on), 0);
  // Starts at -1, a value no check below expects, so a getsockopt that succeeds without writing is
  // noticed.
  int value = -1;
  int length = sizeof value;
  EXPECT_EQ(getsockopt(a_, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<char*>(&value), &length), 0);
  EXPECT_EQ(value, 1);
  // length is both the room offered and the size returned, so it is set again before each call.
  length = sizeof value;
  EXPECT_EQ(getsockopt(a_, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&value), &length), 0);
  EXPECT_EQ(value, SOCK_DGRAM);
  length = sizeof value;
  EXPECT_EQ(getsockopt(a_, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&value), &length), 0);
  EXPECT_EQ(value, 0);
  short small = 1;
  int shortLength = 2;
  struct Row {
    const char* what;
    int level, name;
    const char* value;
    int length;
    int error;
  };
  // Windows numbers SOL_SOCKET 0xffff, while 1 is the Linux value, so level 1 has to be refused
  // rather than handed on to the host. An unknown level gives WSAEINVAL, a name that does not fit
  // the level, the direction or the socket type gives WSAENOPROTOOPT, and a missing or short value
  // gives WSAEFAULT.
  const Row rows[] = {
      {"unknown level", 77, SO_BROADCAST, reinterpret_cast<const char*>(&on), 4, WSAEINVAL},
      {"unknown option", SOL_SOCKET, 0x7777, reinterpret_cast<const char*>(&on), 4, WSAENOPROTOOPT},
      {"host's SOL_SOCKET", 1, SO_BROADCAST, reinterpret_cast<const char*>(&on), 4, WSAEINVAL},
      {"short value", SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&small), 2, WSAEFAULT},
      {"no value", SOL_SOCKET, SO_RCVTIMEO, nullptr, 4, WSAEFAULT},
      {"read-only option", SOL_SOCKET, SO_TYPE, reinterpret_cast<const char*>(&on), 4, WSAENOPROTOOPT},
      {"TCP option on UDP", IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), 4, WSAENOPROTOOPT},
  };
  for (const Row& row : rows) {
    WSASetLastError(static_cast<int>(kSentinel));
    EXPECT_EQ(setsockopt(a_, row.level, row.name, row.value, row.length), SOCKET_ERROR) << row.what;
    EXPECT_EQ(WSAGetLastError(), row.error) << row.what;
  }
  WSASetLastError(0);
  // Offers 2 bytes for a 4-byte int; the call has to fail rather than write past small.
  EXPECT_EQ(getsockopt(a_, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&small), &shortLength), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

// Stream sockets: a refused connect, an exchange with a host peer, and a
// nonblocking connect that finishes in select.
TEST_F(SelectTest, StreamConnectRefusedAndEcho) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  // The port was bound and released again, so with no listener there the host refuses the
  // connection.
  sockaddr_in closed = loopback(free_tcp_port());
  WSASetLastError(0);
  EXPECT_EQ(connect(s, as_address(closed), sizeof closed), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  char buffer[16];
  WSASetLastError(0);
  EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
  EXPECT_EQ(closesocket(s), 0);

  HostTcpEcho echo;
  // The thread borrows echo, so it is joined at the end, before echo is destroyed. serve_one
  // blocks in accept until the connect below arrives.
  std::thread server([&echo] { echo.serve_one(); });
  s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(s, INVALID_SOCKET);
  u_long on = 1;
  ASSERT_EQ(ioctlsocket(s, FIONBIO, &on), 0);
  sockaddr_in server_address = loopback(echo.port());
  int connected = connect(s, as_address(server_address), sizeof server_address);
  // Over loopback a nonblocking connect may finish at once or still be under way, and both are
  // accepted. In the second case, the socket turns writable when the attempt ends.
  if (connected == SOCKET_ERROR) {
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    fd_set writeSet;
    FD_ZERO(&writeSet);
    FD_SET(s, &writeSet);
    timeval wait{2, 0};
    ASSERT_EQ(select(0, nullptr, &writeSet, nullptr, &wait), 1);
  }
  u_long off = 0;
  // Back to blocking, so that the recv loop waits for the echo instead of failing with
  // WSAEWOULDBLOCK.
  ASSERT_EQ(ioctlsocket(s, FIONBIO, &off), 0);
  EXPECT_EQ(send(s, "hello", 5, 0), 5);
  int got = 0;
  // A stream keeps no message boundaries, so the echo may arrive in pieces: 2 bytes and then 3
  // would take got to 2 and then to 5.
  while (got < 5) {
    int n = recv(s, buffer + got, sizeof buffer - got, 0);
    ASSERT_GT(n, 0);
    got += n;
  }
  EXPECT_EQ(std::string(buffer, 5), "hello");
  // Ends the peer's echo loop, after which it closes its side and the next recv returns 0.
  // shutdown refuses a stream socket whose connected flag is unset, so this also shows that the
  // pending connect was recorded as finished.
  EXPECT_EQ(shutdown(s, SD_SEND), 0);
  EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), 0) << "the peer closed";
  EXPECT_EQ(closesocket(s), 0);
  server.join();
}

}  // namespace
}  // namespace winplat::testing
