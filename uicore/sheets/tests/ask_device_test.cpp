// "Ask the Printer" on the device options page: the printer behind a
// TCP/IP port is an SNMP agent on 127.0.0.1 that answers from a table of
// objects (the machine's UDP port 161 is sent to it). What the page shows
// and says, and what OK stores, for a full answer, the same answer again,
// no agent, a printer of another model and one that stops answering.
#include "device_sheet_fixture.h"

#include "fake_agent.h"
#include "mib_agent.h"
#include "testing/machine_fixture.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace uicore::testing {
namespace {

using devquery::testing::FakeAgent;
using devquery::testing::MibHandler;
using devquery::testing::MibTable;

constexpr char16_t kPort[] = u"IP_127.0.0.1";
constexpr char16_t kTaken[] = u"Device Options: The options were taken from the printer.";
constexpr char16_t kSame[] = u"Device Options: The printer reports the options that are already set.";
constexpr char16_t kNoAnswer[] =
    u"Device Options: The printer could not be asked. Check that it is switched on and connected.";
constexpr char16_t kOtherModel[] = u"Device Options: The printer at this port is not of this model. Nothing was changed.";

// The sample printer with a hard disk, a duplex path, 1 GB, five inputs
// (the bypass tray, Trays 1 to 3 and the large-capacity tray, by name)
// and the staple finisher with its punch kit.
std::shared_ptr<MibTable> FullPrinter(const char* description = "Corvane K9PT 75C PCL XL") {
  auto t = std::make_shared<MibTable>();
  t->Str("1.3.6.1.2.1.1.1.0", description)
      .Int("1.3.6.1.2.1.25.2.2.0", 1048576)
      .Int("1.3.6.1.2.1.25.3.6.1.2.1", 3)
      .Int("1.3.6.1.2.1.43.13.4.1.9.1.1", 3);
  const char* names[] = {"BYPASS", "TRAY1", "TRAY2", "TRAY3", "LCT"};
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    t->Int("1.3.6.1.2.1.43.8.2.1.2.1." + n, 4)
        .Int("1.3.6.1.2.1.43.8.2.1.9.1." + n, 500)
        .Str("1.3.6.1.2.1.43.8.2.1.13.1." + n, names[i - 1]);
  }
  t->Str("1.3.6.1.4.1.32473.405.1.6.10.1.1.9.1", "FS-1").Int("1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.1", 8);
  return t;
}

class AskDeviceTest : public DeviceSheetTest {
 protected:
  void SetUp() override {
    DeviceSheetTest::SetUp();
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(kPort, u"127.0.0.1"));
    Install(kPort);
    winplat::testing::set_machine_dword("SOFTWARE\\Corvane\\DeviceQuery", "SnmpTimeout", 200);
    devquery::testing::RedirectSnmpTo(agent_.port());
  }
  // Opens the sheet, asks the printer `times` times, presses OK.
  void AskAndOk(int times) {
    RunDeviceSheet([times](HWND sheet) {
      HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
      ASSERT_NE(page, nullptr);
      HWND ask = GetDlgItem(page, IDC_ASK_DEVICE);
      ASSERT_TRUE(IsWindowEnabled(ask)) << "the model's queries reach a TCP/IP port";
      for (int i = 0; i < times; ++i) ASSERT_TRUE(winplat_user_click(ask));
      PressOk(sheet);
    });
  }
  void StoreSomeOptions() {
    InstalledOptionEntry tray4;
    tray4.group = option_group::kTrays;
    tray4.optionId = 258;
    tray4.value = 1;
    InstalledOptionEntry memory = tray4;
    memory.group = option_group::kMemory;
    memory.optionId = 1;
    StoreOptions({tray4, memory});
  }

  FakeAgent agent_;
};

TEST_F(AskDeviceTest, TheDevicesAnswersFillThePageAndAreStoredAtOk) {
  agent_.SetHandler(MibHandler(FullPrinter()));
  RunDeviceSheet([](HWND sheet) {
    HWND page = ShowPage(sheet, IDD_DEVICE_OPTIONS);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_ASK_DEVICE)));
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_HARD_DISK)), DWORD_PTR{1});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_MEMORY)), DWORD_PTR{1024});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_FINISHER)), DWORD_PTR{1});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_PUNCH_UNIT)), DWORD_PTR{1});
    EXPECT_EQ(SheetHarness::SelectedData(GetDlgItem(page, IDC_GROUP5_TRAY)), DWORD_PTR{1});
    WCHAR trays[8] = {};
    GetWindowTextW(GetDlgItem(page, IDC_TRAY_COUNT), trays, 8);
    EXPECT_EQ(std::u16string(trays), u"3");
    // The same answers again change nothing.
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_ASK_DEVICE)));
    PressOk(sheet);
  });
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], kTaken);
  EXPECT_EQ(Messages()[1], kSame);
  const auto stored = StoredOptions();
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.at({35, 1}), 1u);
  EXPECT_EQ(stored.at({26, 3}), 1u);
  EXPECT_EQ(stored.at({26, 258}), 0u);
  EXPECT_EQ(stored.at({26, 11}), 1u);
  EXPECT_EQ(stored.at({36, 1}), 0u);
  EXPECT_EQ(stored.at({36, 2}), 1u);
  EXPECT_EQ(stored.at({27, 1}), 1u | kFinisherHasPunch | kFinisherHasStapler);
  EXPECT_EQ(stored.at({27, 99}), 0u);

  // A new sheet on the stored options: the same answers are no change.
  AskAndOk(1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kSame);
  EXPECT_EQ(StoredOptions(), stored);
}

TEST_F(AskDeviceTest, AFailedQueryLeavesTheStoreAsItWas) {
  StoreSomeOptions();
  AskAndOk(0);  // the store in its whole stored form, unchanged
  const auto before = StoredOptions();
  ASSERT_EQ(before.at({26, 258}), 1u);
  ASSERT_EQ(before.at({26, 3}), 0u);

  struct Case {
    const char* what;
    std::function<void(FakeAgent&)> agent;
    const char16_t* message;
  };
  const Case cases[] = {
      {"no agent", [](FakeAgent&) { devquery::testing::RedirectSnmpTo(devquery::testing::UnusedUdpPort()); },
       kNoAnswer},
      {"another model", [](FakeAgent& a) { a.SetHandler(MibHandler(FullPrinter("Corvane K9PT 75CX"))); }, kOtherModel},
      {"stops answering halfway",
       [](FakeAgent& a) {
         auto mib = MibHandler(FullPrinter());
         auto asked = std::make_shared<std::atomic<int>>(0);
         // The description and the hard disk are answered, then nothing.
         a.SetHandler([mib, asked](const std::vector<uint8_t>& request) {
           return ++*asked <= 4 ? mib(request) : std::vector<FakeAgent::Reply>{};
         });
       },
       kNoAnswer},
  };
  for (const Case& c : cases) {
    c.agent(agent_);
    AskAndOk(1);
    ASSERT_EQ(Messages().size(), 1u) << c.what;
    EXPECT_EQ(Messages()[0], c.message) << c.what;
    EXPECT_EQ(StoredOptions(), before) << c.what;
    devquery::testing::RedirectSnmpTo(agent_.port());
  }
}

}  // namespace
}  // namespace uicore::testing
