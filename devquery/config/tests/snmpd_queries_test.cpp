// The port queries against net-snmp's snmpd playing the printer: a TCP/IP
// port resolved to its address, then every SNMP query of QVRXAC32 over
// the machine's UDP port 161.
#include "qvrxac32_fixture.h"

#include "testing/snmpagent/printer_agent.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devquery::testing {
namespace {

// snmpd serves exactly these objects to the printers' community (each in
// its view); everything else of the host stays out of sight.
const struct {
  const char* oid;
  const char* type;
  const char* value;
} kPrinterObjects[] = {
    {"1.3.6.1.2.1.25.2.2.0", "integer", "262144"},
    {"1.3.6.1.2.1.25.3.6.1.2.1", "integer", "3"},
    {"1.3.6.1.2.1.43.8.2.1.2.1.1", "integer", "4"},
    {"1.3.6.1.2.1.43.8.2.1.2.1.2", "integer", "4"},
    {"1.3.6.1.2.1.43.8.2.1.9.1.1", "integer", "100"},
    {"1.3.6.1.2.1.43.8.2.1.9.1.2", "integer", "550"},
    {"1.3.6.1.2.1.43.8.2.1.13.1.1", "octet_str", "MPT"},
    {"1.3.6.1.2.1.43.8.2.1.13.1.2", "octet_str", "Tray1"},
    {"1.3.6.1.2.1.43.9.2.1.4.1.1", "integer", "250"},
    {"1.3.6.1.2.1.43.9.2.1.7.1.1", "octet_str", "Outer"},
    {"1.3.6.1.2.1.43.13.4.1.9.1.1", "integer", "3"},
    {"1.3.6.1.4.1.32473.402.1.1.2.1.3.2", "integer", "4"},
    {"1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.1", "integer", "16"},
    {"1.3.6.1.4.1.32473.405.2.1.0", "integer", "1"},  // keeps the finisher's GetNext inside the MIB
};

class SnmpdQueriesTest : public Qvrxac32Test {
 protected:
  void SetUp() override {
    Qvrxac32Test::SetUp();
    if (const auto program = winplat::testing::SnmpAgent::program(); program.empty()) {
      GTEST_SKIP() << "snmpd is not installed (Debian package snmpd; ./run installs it as root)";
    }
    auto config = winplat::testing::printer_agent_config();  // its start-up check sees the whole host
    config.sysDescr = "Corvane KR-7500 PCL XL";
    config.lines.push_back("view printer included .1.3.6.1.2.1.1.1");
    for (const auto& o : kPrinterObjects) winplat::testing::add_fixed_object(config, o.oid, o.type, o.value);
    ASSERT_TRUE(winplat::testing::start_printer_agent(agent_, machine().root() / "snmpd", config));
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_127.0.0.1", u"127.0.0.1"));
  }

  winplat::testing::SnmpAgent agent_;
};

TEST_F(SnmpdQueriesTest, AsksThePrinterBehindATcpIpPort) {
  PortAddressRecord* port = makeSelPortInfo_("IP_127.0.0.1", 0);
  ASSERT_NE(port, nullptr);
  ASSERT_STREQ(port->address, "127.0.0.1");

  unsigned short length = 0;
  EXPECT_EQ(sysDescr_(port, 0, nullptr, &length), 1);
  std::string text(length + 1, '\0');
  EXPECT_EQ(sysDescr_(port, static_cast<unsigned short>(text.size()), text.data(), &length), 1);
  EXPECT_EQ(text.c_str(), std::string("Corvane KR-7500 PCL XL"));

  EXPECT_EQ(memSize_(port), 262144);
  EXPECT_EQ(hddUnit_(port), 1);
  EXPECT_EQ(dupUnit_(port), 1);
  EXPECT_EQ(spoolerType_(port), 1);
  EXPECT_EQ(punchCap_(port), 16);
  EXPECT_EQ(maxTray_(port), 2);
  EXPECT_EQ(maxOutputTray_(port), 1);

  std::vector<TrayInfo> trays(2);
  ASSERT_EQ(trayInfo_(port, 528, trays.data(), &length), 1);
  EXPECT_STREQ(trays[0].name, "MPT");
  EXPECT_EQ(trays[0].capacity, 100);
  EXPECT_STREQ(trays[1].name, "Tray1");
  EXPECT_EQ(trays[1].capacity, 550);

  char finisher[16] = {};
  EXPECT_EQ(finisherUnit_(port, sizeof finisher, finisher, &length), 1) << "no finisher column; a bin named Outer";
  EXPECT_STREQ(finisher, "KR-QV210");
  GlobalFree(port);
}

TEST_F(SnmpdQueriesTest, AnotherCommunityGetsNoAnswer) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane\\DeviceQuery", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char community[] = "public";
  RegSetValueExA(key, "SnmpCommunity", 0, REG_SZ, reinterpret_cast<const BYTE*>(community), sizeof community);
  RegCloseKey(key);
  SetSnmpTimeout(300);
  PortAddressRecord port = NetworkPort("127.0.0.1");
  EXPECT_EQ(memSize_(&port), 0) << "snmpd does not answer a community it does not know";
}

}  // namespace
}  // namespace devquery::testing
