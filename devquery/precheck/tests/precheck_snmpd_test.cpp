// MPPreCheck against net-snmp's snmpd playing the printer on 127.0.0.1:
// the printer's state and what its trays hold, and a printer that does
// not answer.
#include "testing/machine_fixture.h"
#include "testing/snmpagent/printer_agent.h"

#include <devquery/exports.h>

#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devquery {
namespace {

using winplat::testing::tray_printer_objects;

class PreCheckSnmpdTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine().install_driver_file("QVRXPC32.DLL");
    module_ = LoadLibraryW(u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\QVRXPC32.DLL");
    ASSERT_NE(module_, nullptr);
    makeSelPortInfo_ = GetProcAddressAs<MPMakeSelPortInfoFn>(module_, kMPMakeSelPortInfo);
    preCheck_ = GetProcAddressAs<MPPreCheckFn>(module_, kMPPreCheck);
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_127.0.0.1", u"127.0.0.1"));
  }
  void TearDown() override {
    agent_.stop();
    if (port_) GlobalFree(port_);
    if (module_) FreeLibrary(module_);
    MachineTest::TearDown();
  }
  bool StartAgent(const std::vector<winplat::testing::FixedObject>& objects) {
    if (winplat::testing::SnmpAgent::program().empty()) return false;
    auto config = winplat::testing::printer_agent_config();
    winplat::testing::add_fixed_objects(config, objects);
    winplat::testing::add_fixed_object(config, "1.3.6.1.4.1.32473.405.2.1.0", "integer", "1");
    EXPECT_TRUE(winplat::testing::start_printer_agent(agent_, machine().root() / "snmpd", config));
    return true;
  }
  PortAddressRecord* Port() {
    if (!port_) port_ = makeSelPortInfo_("IP_127.0.0.1", 0);
    return port_;
  }

  HMODULE module_ = nullptr;
  MPMakeSelPortInfoFn makeSelPortInfo_ = nullptr;
  MPPreCheckFn preCheck_ = nullptr;
  PortAddressRecord* port_ = nullptr;
  winplat::testing::SnmpAgent agent_;
};

TEST_F(PreCheckSnmpdTest, AReadyPrinterTellsWhatEachTrayHolds) {
  WINPLAT_REQUIRE_SNMPD();
  ASSERT_TRUE(StartAgent(tray_printer_objects("2")));
  ASSERT_NE(Port(), nullptr);
  const struct {
    const char* what;
    int16_t paper, source;
    PreCheckResult expected;  // device status, class, third value, paper
  } rows[] = {
      {"A4 from Tray1, which holds A4", 4, 2, {2, 0, 0, 4}},
      {"Letter from Tray1, which holds A4", 1, 2, {2, 0, 0, 4}},
      {"Letter from Tray2, which is empty", 1, 3, {2, 1, 0, 1}},
      {"a tray the printer does not have", 4, 6, {2, 2, 0, 4}},
      {"the bypass tray, a manual feed naming no paper", 4, 1, {2, 0, 1, 4}},
      {"no tray asked for", 4, 0, {2, 0, 0, 4}},
  };
  for (const auto& row : rows) {
    PreCheckRequest request{row.paper, row.source};
    PreCheckResult result{9, 9, 9, 9};
    EXPECT_EQ(preCheck_(Port(), &request, &result), 0) << row.what;
    EXPECT_EQ(result.deviceStatus, row.expected.deviceStatus) << row.what;
    EXPECT_EQ(result.resultClass, row.expected.resultClass) << row.what;
    EXPECT_EQ(result.thirdValue, row.expected.thirdValue) << row.what;
    EXPECT_EQ(result.paperCode, row.expected.paperCode) << row.what;
  }
}

TEST_F(PreCheckSnmpdTest, APrinterThatIsDownSaysSo) {
  WINPLAT_REQUIRE_SNMPD();
  ASSERT_TRUE(StartAgent(tray_printer_objects("5")));
  PreCheckRequest request{4, 2};
  PreCheckResult result{};
  ASSERT_EQ(preCheck_(Port(), &request, &result), 0);
  EXPECT_EQ(result.deviceStatus, 5);
}

TEST_F(PreCheckSnmpdTest, APrinterThatDoesNotAnswerIsNoAnswer) {
  // Nothing listens where port 161 is sent; a short wait keeps the test
  // quick.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Corvane\\DeviceQuery", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD timeout = 200;
  RegSetValueExW(key, u"SnmpTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&timeout), sizeof timeout);
  RegCloseKey(key);
  ASSERT_TRUE(winplat_net_redirect_udp(161, 9));  // discard: no agent
  PreCheckRequest request{4, 2};
  PreCheckResult result{};
  EXPECT_EQ(preCheck_(Port(), &request, &result), -1);
  EXPECT_EQ(result.deviceStatus | result.resultClass | result.thirdValue | result.paperCode, 0);
}

}  // namespace
}  // namespace devquery
