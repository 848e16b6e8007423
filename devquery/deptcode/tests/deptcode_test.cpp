// QVRXDC32 loaded from a machine's driver folder: its exports, the
// department-code decision against a printer played by the test, and the
// host form through QVRXAC32.
#include "dept_check.h"
#include "mib_agent.h"

#include "testing/machine_fixture.h"
#include "testing/snmpagent/snmp_agent.h"

#include <devquery/exports.h>

#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace devquery::testing {
namespace {

constexpr char kUserInfoUpdate[] = "1.3.6.1.4.1.32473.402.2.1.7.0";
constexpr char kUserDescription[] = "1.3.6.1.4.1.32473.402.2.3.1.2.1";
constexpr char kAfterBoth[] = "1.3.6.1.4.1.32473.402.3.1.0";
constexpr char16_t kDriverDir[] = u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\";

void SetSnmpTimeout(DWORD ms) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane\\DeviceQuery", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "SnmpTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ms), sizeof ms);
  RegCloseKey(key);
}

class Qvrxdc32Test : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine().install_driver_file("QVRXDC32.DLL");
    module_ = LoadLibraryW((std::u16string(kDriverDir) + u"QVRXDC32.DLL").c_str());
    ASSERT_NE(module_, nullptr) << "last error " << GetLastError();
    makeSelPortInfo_ = GetProcAddressAs<MPMakeSelPortInfoFn>(module_, kMPMakeSelPortInfo);
    mpDeptcode_ = GetProcAddressAs<MPDeptcodeFn>(module_, kMPDeptcode);
    deptcode_ = GetProcAddressAs<DeptcodeFn>(module_, kDeptcode);
    ASSERT_TRUE(makeSelPortInfo_ && mpDeptcode_ && deptcode_);
    SetSnmpTimeout(300);
    RedirectSnmpTo(agent_.port());
    table_ = std::make_shared<MibTable>();
    table_->Int(kAfterBoth, 0);
    agent_.SetHandler(MibHandler(table_));
    std::strcpy(port_.portName, "IP_127.0.0.1");
    std::strcpy(port_.address, "127.0.0.1");
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    MachineTest::TearDown();
  }

  short AskByPort(int16_t mode, short preset = 0) {
    DeptCodeRequest request{mode, {'1', '2', '3', '4', 0, 0, 0, 0}};
    short status = preset;
    EXPECT_EQ(mpDeptcode_(&port_, &request, &status), 0) << "MPDeptcode always returns 0";
    return status;
  }

  HMODULE module_ = nullptr;
  MPMakeSelPortInfoFn makeSelPortInfo_ = nullptr;
  MPDeptcodeFn mpDeptcode_ = nullptr;
  DeptcodeFn deptcode_ = nullptr;
  FakeAgent agent_;
  std::shared_ptr<MibTable> table_;
  PortAddressRecord port_{kPortRecordFull, kPortKindTcpIp, {}, {}};
};

TEST_F(Qvrxdc32Test, ExportsByPlainAndDecoratedName) {
  const struct {
    const char* plain;
    const char* decorated;
  } rows[] = {{"MPMakeSelPortInfo", "_MPMakeSelPortInfo@8"},
              {"MPDeptcode", "_MPDeptcode@12"},
              {"Deptcode", "_Deptcode@12"}};
  for (const auto& row : rows) {
    FARPROC plain = GetProcAddress(module_, row.plain);
    EXPECT_NE(plain, nullptr) << row.plain;
    EXPECT_EQ(GetProcAddress(module_, row.decorated), plain) << row.decorated;
  }
  char text[64] = {};
  EXPECT_EQ(LoadStringA(module_, 1, text, sizeof text), 12);
  EXPECT_STREQ(text, "QVRXAC32.DLL");
  EXPECT_GT(LoadStringA(module_, 2, text, sizeof text), 0);
  EXPECT_STREQ(text, "QVRXACA6.DLL");
  EXPECT_GT(LoadStringA(module_, 3, text, sizeof text), 0);
  EXPECT_STREQ(text, "QVRXACI6.DLL");
}

TEST_F(Qvrxdc32Test, ResolvesNetworkPortsOnly) {
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_10.0.0.5", u"10.0.0.5"));
  PortAddressRecord* record = makeSelPortInfo_("IP_10.0.0.5", 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->kind, kPortKindTcpIp);
  EXPECT_STREQ(record->address, "10.0.0.5");
  GlobalFree(record);
  EXPECT_EQ(makeSelPortInfo_("USB001", 0), nullptr) << "no USB case here";
}

TEST_F(Qvrxdc32Test, DecidesFromTheTwoAnswers) {
  const struct {
    const char* what;
    bool flagAnswered;
    int32_t flag;
    bool described;
    std::string description;
    short mode0;
    short mode1;
  } rows[] = {
      {"managed, description known", true, 1, true, "Sales", 1, 0},
      {"managed, description of four zero bytes", true, 1, true, std::string(4, '\0'), 1, 2},
      {"managed, empty description", true, 1, true, "", 1, 2},
      {"managed, no description object", true, 1, false, "", 1, 2},
      {"not managed", true, 0, true, "Sales", 0, 0},
      {"flag not answered", false, 0, true, "Sales", 0, 0},
      {"any non-zero flag", true, 7, true, "x", 1, 0},
  };
  for (const auto& row : rows) {
    if (row.flagAnswered) {
      table_->Int(kUserInfoUpdate, row.flag);
    } else {
      table_->Remove(kUserInfoUpdate);
    }
    if (row.described) {
      table_->Str(kUserDescription, row.description);
    } else {
      table_->Remove(kUserDescription);
    }
    EXPECT_EQ(AskByPort(0, 55), row.mode0) << row.what << ", mode 0";
    EXPECT_EQ(AskByPort(1, 55), row.mode1) << row.what << ", mode 1";
    EXPECT_EQ(AskByPort(2, 55), row.mode0) << row.what << ", mode 2 counts as mode 0";
  }
}

TEST_F(Qvrxdc32Test, APrinterThatDoesNotAnswerNeedsNoCode) {
  agent_.SetHandler([](const std::vector<uint8_t>&) { return std::vector<FakeAgent::Reply>{}; });
  SetSnmpTimeout(50);
  EXPECT_EQ(AskByPort(0, 55), 0);
  EXPECT_EQ(AskByPort(1, 55), 0);
  EXPECT_EQ(winplat_net_open_sockets(), 0u);
  EXPECT_EQ(winplat_net_startup_count(), 0u);
}

TEST_F(Qvrxdc32Test, OtherRecordsLeaveTheStatusAlone) {
  table_->Int(kUserInfoUpdate, 1);
  port_.kind = kPortKindUsb;
  EXPECT_EQ(AskByPort(0, 55), 55);
  port_.kind = kPortKindTcpIp;
  port_.form = kPortRecordShort;
  EXPECT_EQ(AskByPort(0, 55), 55);
  EXPECT_TRUE(agent_.Requests().empty());
  DeptCodeRequest request{};
  EXPECT_EQ(mpDeptcode_(nullptr, &request, nullptr), 0);
}

TEST_F(Qvrxdc32Test, DeptcodeNeedsQvrxac32BesideIt) {
  table_->Int(kUserInfoUpdate, 1).Str(kUserDescription, "Sales");
  DeptCodeRequest request{0, {}};
  short status = 55;
  EXPECT_EQ(deptcode_("127.0.0.1", &request, &status), 1) << "QVRXAC32 is not installed";
  EXPECT_EQ(status, 55);

  machine().install_driver_file("QVRXAC32.DLL");
  EXPECT_EQ(deptcode_("127.0.0.1", &request, &status), 0);
  EXPECT_EQ(status, 1);
  request.mode = 1;
  table_->Str(kUserDescription, std::string(4, '\0'));
  EXPECT_EQ(deptcode_("127.0.0.1", &request, &status), 0);
  EXPECT_EQ(status, 2);
  HMODULE loaded = GetModuleHandleW(u"QVRXAC32.DLL");
  EXPECT_EQ(loaded, nullptr) << "QVRXAC32 is freed again";
}

TEST(DeptCodeDecision, ModeOneRefusesOnlyAManagedPrinterWithoutDescription) {
  using deptcode::DecideDeptCodeResult;
  EXPECT_EQ(DecideDeptCodeResult(1, 1, 0), 2);
  EXPECT_EQ(DecideDeptCodeResult(1, 1, 1), 0);
  EXPECT_EQ(DecideDeptCodeResult(1, 0, 0), 0);
  EXPECT_EQ(DecideDeptCodeResult(0, 1, 0), 1);
  EXPECT_EQ(DecideDeptCodeResult(0, 0, 1), 0);
  EXPECT_EQ(DecideDeptCodeResult(-3, 5, 0), 1);
}

TEST_F(Qvrxdc32Test, AsksSnmpdBehindATcpIpPort) {
  if (winplat::testing::SnmpAgent::program().empty()) {
    GTEST_SKIP() << "snmpd is not installed (Debian package snmpd; ./run installs it as root)";
  }
  winplat::testing::SnmpAgentConfig config;
  config.community = "probe";
  for (const char* line : {"view printer included .1.3.6.1.4.1.32473.402",
                           "override .1.3.6.1.4.1.32473.402.2.1.7.0 integer 1",
                           "override .1.3.6.1.4.1.32473.402.2.3.1.2.1 octet_str Sales",
                           "override .1.3.6.1.4.1.32473.402.3.1.0 integer 0",
                           "rocommunity kelvar 127.0.0.1 -V printer"}) {
    config.lines.push_back(line);
  }
  winplat::testing::SnmpAgent agent;
  std::string why;
  ASSERT_TRUE(agent.start(machine().root() / "snmpd", config, why)) << why;
  ASSERT_TRUE(winplat_net_redirect_udp(161, agent.port()));
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_127.0.0.1", u"127.0.0.1"));
  PortAddressRecord* record = makeSelPortInfo_("IP_127.0.0.1", 0);
  ASSERT_NE(record, nullptr);
  DeptCodeRequest request{0, {}};
  short status = 0;
  EXPECT_EQ(mpDeptcode_(record, &request, &status), 0);
  EXPECT_EQ(status, 1) << "the printer manages department codes";
  request.mode = 1;
  EXPECT_EQ(mpDeptcode_(record, &request, &status), 0);
  EXPECT_EQ(status, 0) << "and knows the user description";
  GlobalFree(record);
}

}  // namespace
}  // namespace devquery::testing
