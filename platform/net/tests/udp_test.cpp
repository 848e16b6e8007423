// Datagrams over 127.0.0.1: exchange, connected sockets, Windows' own
// answers to a datagram too large and to a closed port, and the errors of
// bad arguments.
#include "host_peer.h"
#include "net_fixture.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace winplat::testing {
namespace {

// Runs the datagram calls between the fixture's two sockets, a_ on portA_ and b_ on portB_, and
// checks return values, buffers and the thread's last error. Tests that expect data wait in
// readable() before they receive, so a lost datagram fails the test after two seconds instead of
// blocking it. Where a call should fail, the last error is usually overwritten first, so that the
// value read afterwards belongs to that call. Some tests connect, shut down or close a_ or b_, so
// the state of the pair changes as a test runs.
class UdpTest : public UdpPairTest {
 protected:
  // Waits up to 2 s for a datagram on s.
  static bool readable(SOCKET s) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{2, 0};
    // Winsock ignores the first argument. The result counts ready sockets, so a time-out (0) and a
    // failure (SOCKET_ERROR) both give false.
    return select(0, &set, nullptr, nullptr, &wait) == 1;
  }
};

TEST_F(UdpTest, ExchangesDatagramsAndReportsTheSender) {
  sockaddr_in toB = loopback(portB_);
  ASSERT_EQ(sendto(a_, "ping", 4, 0, as_address(toB), sizeof toB), 4);
  ASSERT_TRUE(readable(b_));
  char buffer[64];
  // The fill shows how far recvfrom writes: four bytes of "ping", then an untouched 0xCC at index
  // 4.
  std::memset(buffer, 0xCC, sizeof buffer);
  sockaddr_in from;
  std::memset(&from, 0xCC, sizeof from);
  int fromLength = sizeof from + 4;  // more room than needed: set to 16
  ASSERT_EQ(recvfrom(b_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 4);
  EXPECT_EQ(std::string(buffer, 4), "ping");
  EXPECT_EQ(static_cast<BYTE>(buffer[4]), 0xCC) << "bytes past the datagram stay";
  EXPECT_EQ(fromLength, 16);
  EXPECT_EQ(from.sin_family, AF_INET);
  // The port arrives in network order, while portA_ is in host order.
  EXPECT_EQ(ntohs(from.sin_port), portA_);
  EXPECT_STREQ(inet_ntoa(from.sin_addr), "127.0.0.1");

  // The answer goes back to where the question came from.
  ASSERT_EQ(sendto(b_, "pong!", 5, 0, reinterpret_cast<sockaddr*>(&from), fromLength), 5);
  ASSERT_TRUE(readable(a_));
  EXPECT_EQ(recv(a_, buffer, sizeof buffer, 0), 5);
  EXPECT_EQ(std::string(buffer, 5), "pong!");
}

TEST_F(UdpTest, ConnectedSocketSendsToItsPeerAndHearsOnlyIt) {
  sockaddr_in toB = loopback(portB_);
  ASSERT_EQ(connect(a_, as_address(toB), sizeof toB), 0);
  ASSERT_EQ(send(a_, "one", 3, 0), 3);
  // A connected socket ignores the address sendto names, as on Windows.
  sockaddr_in elsewhere = loopback(1);
  ASSERT_EQ(sendto(a_, "two", 3, 0, as_address(elsewhere), sizeof elsewhere), 3);
  char buffer[16];
  // Both texts arriving at b_ prove that "two" went to the connected peer and not to port 1, which
  // elsewhere names.
  for (const char* expected : {"one", "two"}) {
    ASSERT_TRUE(readable(b_));
    ASSERT_EQ(recv(b_, buffer, sizeof buffer, 0), 3);
    EXPECT_EQ(std::string(buffer, 3), expected);
  }
  // A third socket's datagram never reaches the connected one.
  HostUdpPeer stranger;
  // The noise is sent before b_'s reply, so a socket that let it in would return it first. Both
  // texts are five bytes long, so it is the comparison of the text that tells them apart.
  ASSERT_TRUE(stranger.send_to(portA_, "noise"));
  sockaddr_in toA = loopback(portA_);
  ASSERT_EQ(sendto(b_, "reply", 5, 0, as_address(toA), sizeof toA), 5);
  ASSERT_TRUE(readable(a_));
  ASSERT_EQ(recv(a_, buffer, sizeof buffer, 0), 5);
  EXPECT_EQ(std::string(buffer, 5), "reply");
}

// Windows fills the buffer with the datagram's first bytes, fails with
// WSAEMSGSIZE and drops the rest; the host would truncate silently.
TEST_F(UdpTest, DatagramLargerThanTheBufferFailsWithMsgSize) {
  sockaddr_in toB = loopback(portB_);
  // 1600 bytes against a buffer of 1536 leave 64 that do not fit. The 'A' at the front shows that
  // the bytes kept are the first ones.
  std::string big(1600, 'x');
  big[0] = 'A';
  ASSERT_EQ(sendto(a_, big.data(), static_cast<int>(big.size()), 0, as_address(toB), sizeof toB), 1600);
  // Queued before the large datagram is read. If its last 64 bytes were kept, the second receive
  // would return those instead of the 4 bytes of "next".
  ASSERT_EQ(sendto(a_, "next", 4, 0, as_address(toB), sizeof toB), 4);
  ASSERT_TRUE(readable(b_));
  char buffer[1536];
  sockaddr_in from{};
  int fromLength = sizeof from;
  WSASetLastError(0);
  EXPECT_EQ(recvfrom(b_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
  EXPECT_EQ(buffer[0], 'A');
  EXPECT_EQ(buffer[1535], 'x');
  // The sender is reported although the call fails, because receive_on writes the address before
  // it turns the truncation into an error.
  EXPECT_EQ(ntohs(from.sin_port), portA_);
  ASSERT_TRUE(readable(b_));
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), 4) << "the rest of the large datagram is gone";
}

// A datagram to a port nobody listens on: the next receive fails with
// WSAECONNRESET (connected or not), and the socket stays usable.
TEST_F(UdpTest, ClosedPortResetsTheNextReceive) {
  u_short closed = free_udp_port();
  // Port 0 would make sendto fail at once with WSAEADDRNOTAVAIL, and no report of a closed port
  // would follow.
  ASSERT_NE(closed, 0);
  sockaddr_in nowhere = loopback(closed);
  // The unconnected case has to come first. The connect in the second round lasts, and sendto on a
  // connected socket would ignore its address.
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "not connected");
    if (connected) {
      ASSERT_EQ(connect(a_, as_address(nowhere), sizeof nowhere), 0);
      ASSERT_EQ(send(a_, "x", 1, 0), 1);
    } else {
      ASSERT_EQ(sendto(a_, "x", 1, 0, as_address(nowhere), sizeof nowhere), 1);
    }
    ASSERT_TRUE(readable(a_)) << "the report makes the socket readable";
    char buffer[16];
    WSASetLastError(0);
    // The host reports ECONNREFUSED, which transfer_error turns into WSAECONNRESET for a datagram
    // socket. receive_on also drains the errors still queued.
    EXPECT_EQ(recv(a_, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(a_, &set);
    timeval now{0, 0};
    // A zero time-out only polls. A result of 1 would mean that a report was still pending and
    // would fail a later receive as well.
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &now), 0) << "the report is read once";
  }
}

// The rows share a_ and unbound, so a failed call must leave both as they were. a_ has to stay
// unconnected, since a connected socket skips the address checks of sendto, and unbound must still
// have no port when getsockname is tried after the table.
TEST_F(UdpTest, BadArgumentsGetWindowsErrors) {
  sockaddr_in toB = loopback(portB_);
  sockaddr_in anyAddress = loopback(portB_);
  anyAddress.sin_addr.s_addr = INADDR_ANY;
  sockaddr_in portZero = loopback(0);
  sockaddr_in otherFamily = toB;
  otherFamily.sin_family = 23;
  char buffer[16] = {};
  sockaddr_in from{};
  // 15, one byte less than the 16 of a sockaddr_in, which is the least recvfrom accepts.
  int shortLength = sizeof from - 1;
  SOCKET unbound = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(unbound, INVALID_SOCKET);
  struct Row {
    const char* call;
    // All the calls in the table report failure as SOCKET_ERROR, so a plain int is enough and the
    // loop can compare every row alike.
    std::function<int()> run;
    int error;
  };
  const Row rows[] = {
      {"sendto short address", [&] { return sendto(a_, buffer, 1, 0, as_address(toB), 15); }, WSAEFAULT},
      {"sendto other family", [&] { return sendto(a_, buffer, 1, 0, as_address(otherFamily), 16); }, WSAEAFNOSUPPORT},
      {"sendto 0.0.0.0", [&] { return sendto(a_, buffer, 1, 0, as_address(anyAddress), 16); }, WSAEADDRNOTAVAIL},
      {"sendto port 0", [&] { return sendto(a_, buffer, 1, 0, as_address(portZero), 16); }, WSAEADDRNOTAVAIL},
      {"sendto negative length", [&] { return sendto(a_, buffer, -1, 0, as_address(toB), 16); }, WSAEFAULT},
      {"sendto unknown socket", [&] { return sendto(0x77770, buffer, 1, 0, as_address(toB), 16); }, WSAENOTSOCK},
      {"send not connected", [&] { return send(a_, buffer, 1, 0); }, WSAENOTCONN},
      {"send out of band", [&] { return sendto(a_, buffer, 1, MSG_OOB, as_address(toB), 16); }, WSAEOPNOTSUPP},
      {"recv unbound", [&] { return recv(unbound, buffer, sizeof buffer, 0); }, WSAEINVAL},
      {"recvfrom short address",
       [&] { return recvfrom(a_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &shortLength); },
       WSAEFAULT},
      {"recvfrom no length",
       [&] { return recvfrom(a_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), nullptr); },
       WSAEFAULT},
      {"recv unknown flag", [&] { return recv(a_, buffer, sizeof buffer, 0x100); }, WSAEOPNOTSUPP},
      {"bind twice", [&] { return bind(a_, as_address(toB), sizeof toB); }, WSAEINVAL},
      {"bind port in use", [&] { return bind(unbound, as_address(toB), sizeof toB); }, WSAEADDRINUSE},
      {"bind short address", [&] { return bind(unbound, as_address(toB), 8); }, WSAEFAULT},
      {"connect 0.0.0.0", [&] { return connect(unbound, as_address(anyAddress), 16); }, WSAEADDRNOTAVAIL},
      {"shutdown how 3", [&] { return shutdown(a_, 3); }, WSAEINVAL},
  };
  for (const Row& row : rows) {
    WSASetLastError(static_cast<int>(kSentinel));
    EXPECT_EQ(row.run(), SOCKET_ERROR) << row.call;
    EXPECT_EQ(WSAGetLastError(), row.error) << row.call;
  }
  int length = sizeof from;
  WSASetLastError(0);
  EXPECT_EQ(getsockname(unbound, reinterpret_cast<sockaddr*>(&from), &length), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL) << "an unbound socket has no name yet";
  // A first datagram binds the socket.
  ASSERT_EQ(sendto(unbound, "x", 1, 0, as_address(toB), sizeof toB), 1);
  // No bind call was made: send_on marks the socket as bound once the host has sent the datagram,
  // and the system has picked a port by then.
  EXPECT_EQ(getsockname(unbound, reinterpret_cast<sockaddr*>(&from), &length), 0);
  EXPECT_NE(from.sin_port, 0);
  EXPECT_EQ(closesocket(unbound), 0);
}

// Each direction has its own flag, which send_on and receive_on test before they touch the host
// socket.
TEST_F(UdpTest, ShutDownDirectionsRefuseTheirCalls) {
  ASSERT_EQ(shutdown(a_, SD_SEND), 0);
  sockaddr_in toB = loopback(portB_);
  WSASetLastError(0);
  EXPECT_EQ(sendto(a_, "x", 1, 0, as_address(toB), sizeof toB), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
  // Nothing is queued for b_, since the send above was refused. The receive must therefore fail on
  // the flag alone, as waiting for data would block.
  ASSERT_EQ(shutdown(b_, SD_RECEIVE), 0);
  char buffer[4];
  WSASetLastError(0);
  EXPECT_EQ(recv(b_, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
}

// closesocket on another thread ends a receive that waits.
TEST_F(UdpTest, ClosingEndsABlockedReceive) {
  int result = 0, error = 0;
  // The error is read inside the thread because each thread has its own last error. The main
  // thread would not see it.
  std::thread waiter([&] {
    char buffer[16];
    result = recv(a_, buffer, sizeof buffer, 0);
    error = WSAGetLastError();
  });
  // Gives the waiter time to enter recv. If the close came first, recv would find no such socket
  // and fail with WSAENOTSOCK.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // When the host receive returns, receive_on looks the handle up again. It no longer leads to the
  // same socket, so the result is WSAEINTR whatever the host reported.
  EXPECT_EQ(closesocket(a_), 0);
  a_ = INVALID_SOCKET;
  // The join must precede the checks: result and error are plain ints written by the other thread.
  waiter.join();
  EXPECT_EQ(result, SOCKET_ERROR);
  EXPECT_EQ(error, WSAEINTR);
}

}  // namespace
}  // namespace winplat::testing
