// WSAStartup's reference count, the calls that need it, and the thread's
// socket error.
#include "net_fixture.h"

#include <cstring>
#include <functional>
#include <thread>

namespace winplat::testing {
namespace {

// Checks the start-up count that gates the socket calls, the error value each thread keeps, the
// handle values sockets get and the exports of the system modules. The plain TEST cases pair their
// own WSAStartup and WSACleanup calls and must leave the count at zero, since it is shared by the
// whole process and CallsBeforeStartupFail asserts it. The NetTest cases open sockets without a
// start of their own and so depend on the fixture for one.
struct VersionRow {
  WORD requested;
  int result;
  // Checked after a refusal too: a request for 0.9 fails, yet 2.2 is still written here.
  WORD version;  // wVersion afterwards
};

// MAKEWORD puts the major version in the low byte, so 2.3 travels as 0x0302. Comparing the words
// as plain numbers would therefore rank versions wrongly: 1.1 is 0x0101 but 2.0 is 0x0002.
TEST(WinsockStartup, NegotiatesVersions) {
  const VersionRow rows[] = {
      {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
      {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)},
      {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
      {MAKEWORD(2, 3), 0, MAKEWORD(2, 2)},  // more than there is: the highest
      {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
      {MAKEWORD(0, 9), WSAVERNOTSUPPORTED, MAKEWORD(2, 2)},
  };
  for (const VersionRow& row : rows) {
    WSADATA data;
    // With this fill, a wVersion that WSAStartup left unwritten would read 0xCCCC and fail the
    // comparison.
    std::memset(&data, 0xCC, sizeof data);
    EXPECT_EQ(WSAStartup(row.requested, &data), row.result) << "request " << std::hex << row.requested;
    EXPECT_EQ(data.wVersion, row.version) << "request " << std::hex << row.requested;
    EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
    EXPECT_STREQ(data.szSystemStatus, "Running");
    // Only a granted request adds to the count. A cleanup after the refused one would find the
    // count at zero and fail.
    if (row.result == 0) {
      EXPECT_EQ(WSACleanup(), 0);
    }
  }
  EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), nullptr), WSAEFAULT);
  // Zero here shows that neither the refused 0.9 nor the null pointer call was counted.
  EXPECT_EQ(winplat_net_startup_count(), 0u);
}

// Every call but the pure conversions fails with WSANOTINITIALISED until
// WSAStartup succeeds.
TEST(WinsockStartup, CallsBeforeStartupFail) {
  ASSERT_EQ(winplat_net_startup_count(), 0u);
  // No socket has this value. The calls must notice the missing start before they look at the
  // handle, or the error would be WSAENOTSOCK.
  const SOCKET s = 0x1004;
  sockaddr_in address = loopback(161);
  int length = sizeof address;
  char buffer[16] = {};
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval wait{0, 0};
  u_long argument = 0;
  int value = 0;
  struct Row {
    const char* call;
    // Failure looks different from call to call: INVALID_SOCKET, SOCKET_ERROR or a null pointer.
    // Each row makes its own comparison and the loop sees only a bool.
    std::function<bool()> failed;  // the call returned its failure value
  };
  const Row rows[] = {
      {"socket", [] { return socket(AF_INET, SOCK_DGRAM, 0) == INVALID_SOCKET; }},
      {"closesocket", [&] { return closesocket(s) == SOCKET_ERROR; }},
      {"bind", [&] { return bind(s, as_address(address), sizeof address) == SOCKET_ERROR; }},
      {"connect", [&] { return connect(s, as_address(address), sizeof address) == SOCKET_ERROR; }},
      {"sendto", [&] { return sendto(s, buffer, 1, 0, as_address(address), sizeof address) == SOCKET_ERROR; }},
      {"send", [&] { return send(s, buffer, 1, 0) == SOCKET_ERROR; }},
      {"recv", [&] { return recv(s, buffer, sizeof buffer, 0) == SOCKET_ERROR; }},
      {"recvfrom",
       [&] {
         return recvfrom(s, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&address), &length) == SOCKET_ERROR;
       }},
      {"select", [&] { return select(0, &set, nullptr, nullptr, &wait) == SOCKET_ERROR; }},
      {"ioctlsocket", [&] { return ioctlsocket(s, FIONBIO, &argument) == SOCKET_ERROR; }},
      {"setsockopt",
       [&] {
         return setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&value), sizeof value) == SOCKET_ERROR;
       }},
      {"gethostbyname", [] { return gethostbyname("localhost") == nullptr; }},
      {"gethostname", [&] { return gethostname(buffer, sizeof buffer) == SOCKET_ERROR; }},
      {"WSACleanup", [] { return WSACleanup() == SOCKET_ERROR; }},
  };
  for (const Row& row : rows) {
    // The sentinel replaces the error of the row before, which is the same WSANOTINITIALISED and
    // would hide a call that sets nothing.
    WSASetLastError(static_cast<int>(kSentinel));
    EXPECT_TRUE(row.failed()) << row.call;
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED) << row.call;
  }
  // The conversions work without it.
  EXPECT_EQ(inet_addr("127.0.0.1"), htonl(INADDR_LOOPBACK));
  // Network order is big-endian, so a little-endian machine swaps the two bytes.
  EXPECT_EQ(htons(0x1234), 0x3412);
  // The address was also the output argument of the recvfrom row, so this holds only if that
  // failed call left it alone.
  EXPECT_STREQ(inet_ntoa(address.sin_addr), "127.0.0.1");
}

// The count runs 0, 1, 2, then 1 after the first cleanup and 0 after the second. The last start
// and cleanup pair takes it to 1 and back to 0.
TEST(WinsockStartup, CountsStartsAndCleanups) {
  WSADATA data;
  ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  EXPECT_EQ(winplat_net_startup_count(), 2u);
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(WSACleanup(), 0);
  // One start still stands: the socket lives on.
  EXPECT_EQ(winplat_net_open_sockets(), 1u);
  // A successful call on the handle shows that the socket still works, beyond merely being counted
  // as open.
  u_long on = 1;
  EXPECT_EQ(ioctlsocket(s, FIONBIO, &on), 0);
  // The last cleanup closes what is still open, as Windows does.
  EXPECT_EQ(WSACleanup(), 0);
  EXPECT_EQ(winplat_net_open_sockets(), 0u);
  // Without this new start, closesocket would fail with WSANOTINITIALISED and say nothing about
  // the old handle.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  WSASetLastError(0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(WSACleanup(), 0);
}

TEST(WinsockStartup, LastErrorIsPerThreadAndIsGetLastError) {
  WSASetLastError(WSAETIMEDOUT);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAETIMEDOUT));
  // The start value -1 tells a thread that never stored a result from one that read 0.
  int other = -1;
  std::thread([&other] {
    other = WSAGetLastError();
    WSASetLastError(WSAECONNRESET);
  }).join();
  // A new thread begins with no error. The WSAECONNRESET it sets afterwards must not reach this
  // thread, whose own value is checked next.
  EXPECT_EQ(other, 0);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
}

// Sockets are handles of their own, never host descriptors.
TEST_F(NetTest, SocketsAreDistinctHandles) {
  SOCKET a = socket(AF_INET, SOCK_DGRAM, 0);
  SOCKET b = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(a, INVALID_SOCKET);
  ASSERT_NE(b, INVALID_SOCKET);
  EXPECT_NE(a, b);
  // Host descriptors are small numbers counted up from 0, so a lower bound of 0x1000 and steps of
  // four keep the two kinds apart.
  EXPECT_GE(a, 0x1000u);
  EXPECT_EQ(a % 4, 0u);
  EXPECT_EQ(closesocket(a), 0);
  EXPECT_EQ(closesocket(b), 0);
  WSASetLastError(0);
  EXPECT_EQ(closesocket(a), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  // A closed value is not handed out again.
  SOCKET c = socket(AF_INET, SOCK_DGRAM, 0);
  // If the value were reused, a stale copy of a would act on the new socket instead of failing
  // with WSAENOTSOCK.
  EXPECT_NE(c, a);
  EXPECT_EQ(closesocket(c), 0);
}

// Each row has a single fault, a bad family, a bad type or a protocol that contradicts the type,
// so the expected error does not depend on the order of the checks.
TEST_F(NetTest, SocketRefusesWhatItDoesNotServe) {
  struct Row {
    int af, type, protocol, error;
  };
  const Row rows[] = {
      {23, SOCK_DGRAM, 0, WSAEAFNOSUPPORT},  // AF_INET6: IPv4 only here
      {AF_UNSPEC, SOCK_DGRAM, 0, WSAEAFNOSUPPORT},
      {AF_INET, 99, 0, WSAESOCKTNOSUPPORT},
      {AF_INET, SOCK_DGRAM, IPPROTO_TCP, WSAEPROTONOSUPPORT},
      {AF_INET, SOCK_STREAM, IPPROTO_UDP, WSAEPROTONOSUPPORT},
  };
  for (const Row& row : rows) {
    WSASetLastError(static_cast<int>(kSentinel));
    EXPECT_EQ(socket(row.af, row.type, row.protocol), INVALID_SOCKET) << row.af << "/" << row.type;
    EXPECT_EQ(WSAGetLastError(), row.error) << row.af << "/" << row.type << "/" << row.protocol;
  }
}

TEST_F(NetTest, SystemModulesServeTheSocketCalls) {
  // One name is in lower case and the other in upper case, so the lookup must ignore case.
  for (const char16_t* dll : {u"wsock32.dll", u"WS2_32.DLL"}) {
    HMODULE module = LoadLibraryW(dll);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "gethostbyname")),
              reinterpret_cast<void*>(&gethostbyname));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "inet_ntoa")), reinterpret_cast<void*>(&inet_ntoa));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "WSAStartup")), reinterpret_cast<void*>(&WSAStartup));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "socket")), reinterpret_cast<void*>(&socket));
    // This export is bound to a function of another name, so the comparison uses
    // winsys_gethostname.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "gethostname")),
              reinterpret_cast<void*>(&winsys_gethostname));
    EXPECT_NE(GetProcAddress(module, "WSAGetLastError"), nullptr);
    EXPECT_NE(GetProcAddress(module, "WSACleanup"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "no_such_call"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
  }
}

// The local address lookup as a graphics driver makes it: everything
// bound at run time from wsock32.dll.
TEST_F(NetTest, LocalAddressThroughBoundCalls) {
  HMODULE module = LoadLibraryW(u"wsock32.dll");
  ASSERT_NE(module, nullptr);
  // GetProcAddress carries no type, so each signature is spelled out here and must match the real
  // function.
  auto startup = GetProcAddressAs<int (*)(WORD, LPWSADATA)>(module, "WSAStartup");
  auto cleanup = GetProcAddressAs<int (*)()>(module, "WSACleanup");
  auto lookup = GetProcAddressAs<hostent* (*)(const char*)>(module, "gethostbyname");
  auto ntoa = GetProcAddressAs<char* (*)(in_addr)>(module, "inet_ntoa");
  ASSERT_TRUE(startup && cleanup && lookup && ntoa);
  WSADATA data;
  ASSERT_EQ(startup(MAKEWORD(1, 1), &data), 0);
  char name[MAX_COMPUTERNAME_LENGTH + 1];
  // Goes in as the buffer's size with room for the terminator and comes back as the name's length
  // without it.
  DWORD size = sizeof name;
  ASSERT_TRUE(GetComputerNameA(name, &size));
  hostent* entry = lookup(name);
  ASSERT_NE(entry, nullptr);
  in_addr address;
  // The list holds raw address bytes in network order, four for IPv4, which is the layout of
  // in_addr.
  std::memcpy(&address, entry->h_addr_list[0], 4);
  EXPECT_STREQ(ntoa(address), "127.0.0.1");
  // Balances the start made above, and must come before FreeLibrary because the pointer belongs to
  // the module.
  EXPECT_EQ(cleanup(), 0);
  FreeLibrary(module);
}

}  // namespace
}  // namespace winplat::testing
