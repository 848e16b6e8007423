// Print jobs that ask the printer first: the graphics driver hands the
// check to the session broker, whose interface core asks net-snmp's snmpd
// playing the printer on 127.0.0.1 and puts what it says to the console
// user, who answers from the machine's answers file.
#include "print_fixture.h"

#include "testing/snmpagent/printer_agent.h"

#include <broker/console_answers.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace broker {
namespace {

constexpr char16_t kPort[] = u"IP_127.0.0.1";

// Tray1 (the model's source 1) holds A4; Tray2 (source 2) is loaded with
// Letter and empty. The printer runs and counts no departments.
const char* const kPrinterObjects[][3] = {
    {"1.3.6.1.2.1.25.3.2.1.5.1", "integer", "2"},
    {"1.3.6.1.2.1.25.3.5.1.1.1", "integer", "3"},
    {"1.3.6.1.2.1.43.8.2.1.2.1.1", "integer", "3"},
    {"1.3.6.1.2.1.43.8.2.1.2.1.2", "integer", "3"},
    {"1.3.6.1.2.1.43.8.2.1.10.1.1", "integer", "250"},
    {"1.3.6.1.2.1.43.8.2.1.10.1.2", "integer", "0"},
    {"1.3.6.1.2.1.43.8.2.1.12.1.1", "octet_str", "A4"},
    {"1.3.6.1.2.1.43.8.2.1.12.1.2", "octet_str", "Letter"},
    {"1.3.6.1.2.1.43.8.2.1.13.1.1", "octet_str", "Tray1"},
    {"1.3.6.1.2.1.43.8.2.1.13.1.2", "octet_str", "Tray2"},
    {"1.3.6.1.4.1.32473.402.2.1.7.0", "integer", "0"},
    {"1.3.6.1.4.1.32473.402.3.1.0", "integer", "0"},
};

class PriorCheckJobTest : public testing::BrokerPrintTest {
 protected:
  // On Windows XP the port's address is read from the name the spooler's
  // TCP/IP ports keep it under; the broker is started as a plain process.
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 5;
    options.minorVersion = 1;
    options.buildNumber = 2600;
  }
  void SetUp() override {
    BrokerPrintTest::SetUp();
    installFiles({"QVRXAC32.DLL", "QVRXPC32.DLL", "QVRXDC32.DLL"});
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(kPort, u"127.0.0.1"));
    install(winplat::testing::sample_description(), kPort);
    winplat::testing::set_machine_dword("SOFTWARE\\Corvane\\DeviceQuery", "SnmpTimeout", 300);
  }
  void TearDown() override {
    agent_.stop();
    BrokerPrintTest::TearDown();
  }
  void startAgent() {
    auto config = winplat::testing::printer_agent_config();
    for (const auto& o : kPrinterObjects) winplat::testing::add_fixed_object(config, o[0], o[1], o[2]);
    ASSERT_TRUE(winplat::testing::start_printer_agent(agent_, machine().root() / "snmpd", config));
  }
  // What the console user says to every question of the check.
  void answerQuestions(const char* answer) {
    const auto folder = machine().root() / console_answers::kFolder;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / console_answers::kFileName) << console_answers::kPriorCheck << "=" << answer << "\n";
  }
  modeldata::WorkingDevmode checkedJob(short paper, short source) {
    auto dm = defaults();
    dm.dm.dmPaperSize = paper;
    dm.dm.dmDefaultSource = source;
    privateOf(dm).SetPriorPrintCheck(1);
    return dm;
  }

  winplat::testing::SnmpAgent agent_;
};

TEST_F(PriorCheckJobTest, TheUsersAnswerToAnEmptyTrayDecidesWhetherTheJobPrints) {
  WINPLAT_REQUIRE_SNMPD();
  startAgent();
  answerQuestions("no");
  EXPECT_TRUE(print(checkedJob(DMPAPER_LETTER, DMBIN_LOWER)).empty()) << "stopped at the empty tray";
  EXPECT_EQ(pageResults_, (std::vector<int>{1, 1})) << "the job goes on without output";
  EXPECT_GT(endDoc_, 0);

  answerQuestions("yes");
  const pclxl::Job job = pclxl::decode(print(checkedJob(DMPAPER_LETTER, DMBIN_LOWER)));
  EXPECT_TRUE(job.ok()) << job.dump();
  EXPECT_EQ(job.pages.size(), 2u) << "printed anyway";
}

TEST_F(PriorCheckJobTest, AReadyPrinterWithTheJobsPaperLetsItPrintUnasked) {
  WINPLAT_REQUIRE_SNMPD();
  startAgent();
  // The console user would stop the job at any question.
  answerQuestions("no");
  const pclxl::Job job = pclxl::decode(print(checkedJob(DMPAPER_A4, DMBIN_UPPER)));
  EXPECT_EQ(job.pages.size(), 2u) << "no question was asked";
}

TEST_F(PriorCheckJobTest, APrinterThatDoesNotAnswerStopsTheJobWhenTheUserSaysSo) {
  answerQuestions("no");
  EXPECT_TRUE(print(checkedJob(DMPAPER_A4, DMBIN_UPPER)).empty());
  EXPECT_EQ(pageResults_, (std::vector<int>{1, 1}));
  EXPECT_GT(endDoc_, 0);
}

}  // namespace
}  // namespace broker
