// Windows Sockets test support: a machine with Windows Sockets started,
// and small helpers for IPv4 loopback addresses.
#pragma once

#include "testing/machine_fixture.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>

namespace winplat::testing {

constexpr DWORD kSentinel = 0xDEADBEEF;

inline sockaddr_in loopback(u_short port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

inline const sockaddr* as_address(const sockaddr_in& address) {
  return reinterpret_cast<const sockaddr*>(&address);
}

// A UDP socket bound to 127.0.0.1 on a free port; INVALID_SOCKET on failure.
inline SOCKET bound_udp_socket(u_short& port) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in address = loopback(0);
  int length = sizeof address;
  if (bind(s, as_address(address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  port = ntohs(address.sin_port);
  return s;
}

// Windows Sockets 2.2 started for the test; every socket must be closed
// and the start balanced by the end.
class NetTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  }
  void TearDown() override {
    EXPECT_EQ(winplat_net_open_sockets(), 0u) << "a test left sockets open";
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(winplat_net_startup_count(), 0u);
    MachineTest::TearDown();
  }
};

// Two UDP sockets bound to 127.0.0.1: a_ on portA_, b_ on portB_. A test
// that closes one sets it to INVALID_SOCKET.
class UdpPairTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    a_ = bound_udp_socket(portA_);
    b_ = bound_udp_socket(portB_);
    ASSERT_NE(a_, INVALID_SOCKET);
    ASSERT_NE(b_, INVALID_SOCKET);
  }
  void TearDown() override {
    if (a_ != INVALID_SOCKET) closesocket(a_);
    if (b_ != INVALID_SOCKET) closesocket(b_);
    NetTest::TearDown();
  }

  SOCKET a_ = INVALID_SOCKET, b_ = INVALID_SOCKET;
  u_short portA_ = 0, portB_ = 0;
};

}  // namespace winplat::testing
