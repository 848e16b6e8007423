// Host names from the machine, the dotted-text conversions, and the UDP
// port redirection of machine.ini.
#include "host_peer.h"
#include "net_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace winplat::testing {
namespace {

// The bytes are copied out because h_addr_list holds plain char pointers, which promise no
// alignment for an in_addr. Returning a std::string keeps the text from being overwritten by the
// next inet_ntoa call.
std::string dotted(const hostent* entry, int index) {
  in_addr address;
  std::memcpy(&address, entry->h_addr_list[index], 4);
  return inet_ntoa(address);
}

using NamesTest = NetTest;

TEST_F(NamesTest, ComputerNameAndLocalhostAreLoopback) {
  for (const char* name : {"WINPLAT-PC", "winplat-pc", "localhost", "LocalHost"}) {
    WSASetLastError(static_cast<int>(kSentinel));
    hostent* entry = gethostbyname(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->h_addrtype, AF_INET);
    EXPECT_EQ(entry->h_length, 4);
    EXPECT_EQ(dotted(entry, 0), "127.0.0.1") << name;
    // The address and alias lists end with a null pointer, so these two checks prove exactly one
    // address and no alias.
    EXPECT_EQ(entry->h_addr_list[1], nullptr);
    EXPECT_EQ(entry->h_aliases[0], nullptr);
  }
  // No name means this computer, as on Windows.
  hostent* own = gethostbyname("");
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->h_name, "WINPLAT-PC");
  ASSERT_NE(gethostbyname(nullptr), nullptr);
}

// No hosts entry is needed for a dotted address: the text itself comes back as h_name.
TEST_F(NamesTest, DottedTextIsItsOwnAddress) {
  hostent* entry = gethostbyname("192.0.2.17");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->h_name, "192.0.2.17");
  EXPECT_EQ(dotted(entry, 0), "192.0.2.17");
}

// Covers both ways into the hosts file, the API call and lines appended by hand. Lookups ignore
// case, but h_name keeps the spelling in the file: PRINTER-1 is answered as printer-1.
TEST_F(NamesTest, HostsFileAddsNames) {
  ASSERT_TRUE(winplat_net_add_host("printer-1", "192.0.2.5"));
  // Written by hand as well: aliases, comments, a second address.
  std::ofstream(machine().drive_c() / "WINDOWS/system32/drivers/etc/hosts", std::ios::app)
      << "# lab printers\n"
      << "192.0.2.6   Printer-2 colour.lab   # second floor\n"
      << "192.0.2.7   printer-2\n"
      << "300.1.1.1   broken\n";
  hostent* one = gethostbyname("PRINTER-1");
  ASSERT_NE(one, nullptr);
  EXPECT_STREQ(one->h_name, "printer-1");
  EXPECT_EQ(dotted(one, 0), "192.0.2.5");
  // An alias finds the entry too: h_name is the first name on the line, and the alias is listed in
  // h_aliases.
  hostent* two = gethostbyname("colour.lab");
  ASSERT_NE(two, nullptr);
  EXPECT_STREQ(two->h_name, "Printer-2");
  EXPECT_STREQ(two->h_aliases[0], "colour.lab");
  two = gethostbyname("printer-2");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(dotted(two, 0), "192.0.2.6");
  EXPECT_EQ(dotted(two, 1), "192.0.2.7");
  EXPECT_EQ(two->h_addr_list[2], nullptr);
  WSASetLastError(0);
  // 300 does not fit in one byte, so the line adds no name, while the lines before it still count.
  EXPECT_EQ(gethostbyname("broken"), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);

  // Each pair breaks one rule: an empty name, a name with a space (which the file would read as
  // two names), an address of three parts, and parts that are not numbers.
  for (auto [name, address] : {std::pair{"", "1.2.3.4"}, {"two words", "1.2.3.4"}, {"x", "1.2.3"}, {"x", "a.b.c.d"}}) {
    SetLastError(0);
    EXPECT_FALSE(winplat_net_add_host(name, address)) << name << " " << address;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

// Here 1.2.3 is not taken as an address, although inet_addr accepts short forms, and 256 exceeds a
// byte. The computer name has to match as a whole, so a suffix makes it unknown.
TEST_F(NamesTest, UnknownNamesAreNotFound) {
  for (const char* name : {"no-such-host.invalid", "1.2.3", "256.1.1.1", "WINPLAT-PC.extra"}) {
    WSASetLastError(0);
    EXPECT_EQ(gethostbyname(name), nullptr) << name;
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND) << name;
  }
}

// Names the machine does not know reach the host's resolver only when
// machine.ini allows it.
TEST_F(NamesTest, HostResolverOnlyWhenTheMachineSaysSo) {
  // The host's own name is one its resolver may know while the machine does not. The test is
  // skipped when the resolver fails or when both names are the same, since neither case could show
  // a difference.
  std::string name = host_own_name();
  std::string expected;
  if (!host_resolves(name, expected)) GTEST_SKIP() << "the host's resolver does not know its own name '" << name << "'";
  if (lstrcmpiA(name.c_str(), "WINPLAT-PC") == 0) GTEST_SKIP() << "the host has the machine's computer name";
  WSASetLastError(0);
  EXPECT_EQ(gethostbyname(name.c_str()), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  // Written after a lookup has already failed, so the setting has to take effect without a restart
  // and the earlier failure must not be remembered.
  std::ofstream(machine().root() / "machine.ini", std::ios::app) << "[Net]\nHostResolver=1\n";
  hostent* entry = gethostbyname(name.c_str());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(dotted(entry, 0), expected);
}

TEST_F(NamesTest, GethostnameIsTheComputerName) {
  char name[64];
  // Filled with x so that the comparison succeeds only if gethostname writes the terminator
  // itself.
  std::memset(name, 'x', sizeof name);
  ASSERT_EQ(gethostname(name, sizeof name), 0);
  EXPECT_STREQ(name, "WINPLAT-PC");
  // Ten characters need eleven bytes with the terminator.
  char exact[11];
  WSASetLastError(0);
  EXPECT_EQ(gethostname(exact, 10), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  EXPECT_EQ(gethostname(exact, 11), 0);
  EXPECT_STREQ(exact, "WINPLAT-PC");
}

// Runs without the fixture, so the conversions have to work with no WSAStartup before them.
TEST(WinsockConversions, InetAddrReadsEveryForm) {
  struct Row {
    const char* text;
    ULONG address;  // host byte order; INADDR_NONE for refused texts
  };
  // Addresses are listed in host order to stay readable. With fewer than four parts, the last one
  // fills the remaining bytes: in 10.1.258 the 258 is 0x0102, which gives 0x0a010102. A leading 0
  // means octal, so 08 is refused. Text after a space is ignored, but text joined to the last
  // number is an error.
  const Row rows[] = {
      {"127.0.0.1", 0x7f000001},
      {"192.168.1.200", 0xc0a801c8},
      {"0.0.0.0", 0},
      {"10.1.258", 0x0a010102},      // a.b.c: c fills 16 bits
      {"10.65536", 0x0a010000},      // a.b: b fills 24 bits
      {"3232235777", 0xc0a80101},    // a: all 32 bits
      {"0x7f.0.0.01", 0x7f000001},   // hex and octal parts
      {"1.2.3.4 trailing", 0x01020304},
      {"255.255.255.255", INADDR_NONE},  // indistinguishable from a failure
      {"1.2.3.256", INADDR_NONE},
      {"1.2.3.4.5", INADDR_NONE},
      {"1..2.3", INADDR_NONE},
      {"1.2.3.", INADDR_NONE},
      {"08.1.1.1", INADDR_NONE},
      {"printer", INADDR_NONE},
      {"1.2.3.4x", INADDR_NONE},
      {"", INADDR_NONE},
  };
  for (const Row& row : rows) {
    // inet_addr returns network order, so the expected value is swapped; INADDR_NONE is all ones
    // and reads the same either way.
    ULONG expected = row.address == INADDR_NONE ? INADDR_NONE : htonl(row.address);
    EXPECT_EQ(inet_addr(row.text), expected) << '"' << row.text << '"';
  }
  EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
}

TEST(WinsockConversions, ByteOrderAndDottedText) {
  // The expected values hold on a little-endian processor: 161 is 0x00a1, and swapping its bytes
  // gives 0xa100.
  EXPECT_EQ(htons(161), 0xa100);
  EXPECT_EQ(ntohs(0xa100), 161);
  EXPECT_EQ(htonl(0x7f000001), 0x0100007fu);
  EXPECT_EQ(ntohl(0x0100007f), 0x7f000001u);
  in_addr address;
  address.s_addr = inet_addr("10.20.30.40");
  // s_b1 is the first byte in memory, and network order puts the first part of the text there.
  EXPECT_EQ(address.S_un.S_un_b.s_b1, 10);
  EXPECT_EQ(address.S_un.S_un_b.s_b4, 40);
  EXPECT_STREQ(inet_ntoa(address), "10.20.30.40");
  address.s_addr = INADDR_BROADCAST;
  EXPECT_STREQ(inet_ntoa(address), "255.255.255.255");
}

// Reads the file afresh on each call, so it shows the settings as they are at that moment; a file
// that cannot be opened gives an empty string.
std::string machine_ini(const MachineFolder& machine) {
  std::ifstream in(machine.root() / "machine.ini");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// With RedirectUdp161 the product's datagrams for port 161 reach a test
// agent on another port, and the agent's answers look as if they came
// from 161.
TEST_F(NamesTest, RedirectsUdpPortAndReportsTheOriginalPort) {
  HostUdpPeer agent;
  ASSERT_NE(agent.port(), 0);
  ASSERT_TRUE(winplat_net_redirect_udp(161, agent.port()));
  // Searching for the heading and the key together shows that the key landed in [Net], directly
  // below its heading.
  EXPECT_NE(machine_ini(machine()).find("[Net]\nRedirectUdp161=" + std::to_string(agent.port())), std::string::npos)
      << machine_ini(machine());
  u_short ownPort = 0;
  SOCKET s = bound_udp_socket(ownPort);
  ASSERT_NE(s, INVALID_SOCKET);
  // The sendto pass has to come first, because connect leaves the socket with a default peer for
  // the pass after it.
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "sendto");
    sockaddr_in printer = loopback(161);
    if (connected) {
      ASSERT_EQ(connect(s, as_address(printer), sizeof printer), 0);
      ASSERT_EQ(send(s, "request", 7, 0), 7);
    } else {
      ASSERT_EQ(sendto(s, "request", 7, 0, as_address(printer), sizeof printer), 7);
    }
    std::string got;
    u_short from = 0;
    ASSERT_TRUE(agent.receive(got, from, 2000));
    EXPECT_EQ(got, "request");
    EXPECT_EQ(from, ownPort);
    // The answer leaves from the agent's own port. In the connected pass it still gets through the
    // peer filter, because connect gave the host the redirected port rather than 161.
    ASSERT_TRUE(agent.send_to(ownPort, "answer"));
    char buffer[16];
    sockaddr_in sender{};
    int length = sizeof sender;
    ASSERT_EQ(recvfrom(s, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length), 6);
    EXPECT_EQ(ntohs(sender.sin_port), 161);
  }
  EXPECT_EQ(closesocket(s), 0);

  // Port 0 removes the setting again; other keys stay.
  ASSERT_TRUE(winplat_net_redirect_udp(162, 16262));
  ASSERT_TRUE(winplat_net_redirect_udp(161, 0));
  std::string ini = machine_ini(machine());
  // The leading newline ties the match to a key at the start of a line.
  EXPECT_EQ(ini.find("\nRedirectUdp161="), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nRedirectUdp162=16262\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ComputerName=WINPLAT-PC"), std::string::npos) << ini;
  SetLastError(0);
  // Port 0 is refused as the port to redirect; only as the target does it mean removal.
  EXPECT_FALSE(winplat_net_redirect_udp(0, 100));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
}  // namespace winplat::testing
