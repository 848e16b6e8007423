// A real SNMP agent (snmpd) answers a raw GetRequest sent through the
// platform's sockets to port 161, which machine.ini redirects to the
// agent's port.
#include "net_fixture.h"
#include "testing/snmpagent/snmp_agent.h"

#include <string>

namespace winplat::testing {
namespace {

// One BER element of a byte string: tag and content; false when the
// bytes do not hold a whole element at `pos`.
bool read_element(const std::string& bytes, size_t& pos, unsigned char& tag, std::string& content) {
  if (pos + 2 > bytes.size()) return false;
  tag = static_cast<unsigned char>(bytes[pos]);
  size_t length = static_cast<unsigned char>(bytes[pos + 1]);
  pos += 2;
  if (length & 0x80) {
    size_t count = length & 0x7f;
    if (count == 0 || count > 2 || pos + count > bytes.size()) return false;
    length = 0;
    for (size_t i = 0; i < count; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[pos++]);
  }
  if (pos + length > bytes.size()) return false;
  content = bytes.substr(pos, length);
  pos += length;
  return true;
}

struct Answer {
  unsigned char pduType = 0;
  std::string requestId;  // the INTEGER's content bytes
  std::string errorStatus;
  std::string value;
};

// message { version, community, pdu { id, status, index, list { varbind { name, value } } } }
bool decode_answer(const std::string& bytes, Answer& answer) {
  size_t pos = 0;
  unsigned char tag = 0;
  std::string message, part, pdu, list, varbind;
  if (!read_element(bytes, pos, tag, message) || tag != 0x30) return false;
  pos = 0;
  if (!read_element(message, pos, tag, part) || !read_element(message, pos, tag, part) ||
      !read_element(message, pos, answer.pduType, pdu)) {
    return false;
  }
  pos = 0;
  std::string index;
  if (!read_element(pdu, pos, tag, answer.requestId) || !read_element(pdu, pos, tag, answer.errorStatus) ||
      !read_element(pdu, pos, tag, index) || !read_element(pdu, pos, tag, list)) {
    return false;
  }
  pos = 0;
  if (!read_element(list, pos, tag, varbind)) return false;
  pos = 0;
  std::string name;
  return read_element(varbind, pos, tag, name) && read_element(varbind, pos, tag, answer.value) && tag == 0x04;
}

class SnmpAgentTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    std::string why;
    if (!agent_.start(machine().root() / "snmpd", SnmpAgentConfig{}, why)) GTEST_SKIP() << why;
    ASSERT_TRUE(winplat_net_redirect_udp(161, agent_.port()));
  }
  void TearDown() override {
    agent_.stop();
    NetTest::TearDown();
  }

  // Sends one request to 127.0.0.1:161 and waits `seconds` for one answer.
  bool exchange(SOCKET s, bool connected, const std::string& request, long seconds, std::string& reply) {
    sockaddr_in printer = loopback(161);
    if (connected) {
      if (connect(s, as_address(printer), sizeof printer) != 0) return false;
      if (send(s, request.data(), static_cast<int>(request.size()), 0) != static_cast<int>(request.size())) {
        return false;
      }
    } else if (sendto(s, request.data(), static_cast<int>(request.size()), 0, as_address(printer), sizeof printer) !=
               static_cast<int>(request.size())) {
      return false;
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{seconds, 0};
    if (select(0, &set, nullptr, nullptr, &wait) != 1) return false;
    char buffer[1536];
    int got = recv(s, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    reply.assign(buffer, static_cast<size_t>(got));
    return true;
  }

  SnmpAgent agent_;
};

TEST_F(SnmpAgentTest, AnswersAGetRequestSentToPort161) {
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected socket" : "sendto");
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_NE(s, INVALID_SOCKET);
    std::string reply;
    ASSERT_TRUE(exchange(s, connected, snmp_get_request("public", "1.3.6.1.2.1.1.1.0", 0x1234), 3, reply));
    Answer answer;
    ASSERT_TRUE(decode_answer(reply, answer)) << "undecodable answer of " << reply.size() << " bytes";
    EXPECT_EQ(answer.pduType, 0xA2) << "GetResponse";
    EXPECT_EQ(answer.requestId, std::string("\x12\x34", 2));
    EXPECT_EQ(answer.errorStatus, std::string(1, '\0'));
    EXPECT_EQ(answer.value, "Test printer agent");
    EXPECT_EQ(closesocket(s), 0);
  }
}

// An SNMPv1 agent drops a request of another community without a word:
// the select time-out is all the client sees.
TEST_F(SnmpAgentTest, WrongCommunityGetsNoAnswer) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_NE(s, INVALID_SOCKET);
  std::string reply;
  EXPECT_FALSE(exchange(s, true, snmp_get_request("kelvar", "1.3.6.1.2.1.1.1.0", 7), 1, reply));
  EXPECT_TRUE(reply.empty());
  EXPECT_EQ(closesocket(s), 0);
}

}  // namespace
}  // namespace winplat::testing
