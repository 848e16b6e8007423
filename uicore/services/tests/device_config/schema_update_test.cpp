// The installed options a printer takes from its device when it is set up
// and when the device reports a change: the spooler's schema read through
// the model's schema reader (here one that reads its answers from the
// schema file itself), the machine's prepared options, and what the
// printer keeps of them.
#include "driver_set_fixture.h"
#include "installed_option_store.h"
#include "printer_options_setup.h"

#include "testing/sample_models.h"
#include "testing/snmpagent/printer_agent.h"

#include <uicore/event_exports.h>

#include <modeldata/model_data.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

constexpr char16_t kDeviceName[] = u"\\Printer.LQMDeviceOptions.General.DeviceName001:Name";

// The sample colour model with the schema reader and its file: two
// standard trays, a bypass tray, Tray 3 and Tray 4 in a feed cabinet and a
// large-capacity feeder (a tray of kind 5), the staple finisher FS-1 with
// its optional punch kit, an optional hard disk.
std::string schemaModel() {
  std::string model = winplat::testing::sample_description("k9pt75c.txt");
  const std::string list = "item 7 ModuleList\n";
  model.insert(model.find(list) + list.size(),
               "  module id=250 kind=4 name=\"SCHEMA.INI\"\n  module id=251 kind=1 name=\"FAKESCHM.DLL\"\n");
  return model;
}

struct Option {
  std::string path;  // below \Printer.LQMDeviceOptions.
  int type, count, value;
  std::string text;
};

class SchemaUpdateTest : public DriverSetTest {
 protected:
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 6;
    options.minorVersion = 0;
    options.buildNumber = 6002;
  }
  void SetUp() override {
    DriverSetTest::SetUp();
    model_ = CompileModel(schemaModel());
    InstallDriverSet(model_);
    machine().install_driver_file("FAKESCHM.DLL");
    image_ = MakeImage(model_);
  }
  // The schema file: the device named as given, and these options.
  void schema(const std::vector<Option>& options, const std::string& deviceName = "K9PT 75C") {
    std::ofstream ini(machine().driver_dir() / "SCHEMA.INI");
    ini << "[\\Printer.LQMDeviceOptions.General.DeviceName001:Name]\ntype=255\ncount=1\ntext=" << deviceName << "\n";
    for (const Option& o : options) {
      ini << "[\\Printer.LQMDeviceOptions." << o.path << "]\ntype=" << o.type << "\ncount=" << o.count
          << "\nvalue=" << o.value << "\ntext=" << o.text << "\n";
    }
  }
  void event(int which, LPCWSTR changed = nullptr) {
    auto f = UiExport<UiDrvPrinterEventFn>(kUiDrvPrinterEvent);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f(kPrinterName, which, 0, reinterpret_cast<LPARAM>(changed)));
  }
  // The values the printer keeps, by group and option id.
  std::map<std::pair<short, short>, uint32_t> kept() {
    const ModelContext context{ModelLibrary(), image_.get()};
    CInstalledOptionStore store(printer(), &context);
    std::map<std::pair<short, short>, uint32_t> values;
    for (uint32_t i = 0; i < store.GetCount(); ++i) {
      const InstalledOptionEntry& e = store.GetEntries()[i];
      values[{e.group, e.optionId}] = e.value;
    }
    return values;
  }
  uint32_t keptValue(short group, short id) { return kept().at({group, id}); }
  // Trays 3, 4 and the large-capacity feeder.
  std::vector<uint32_t> trays() { return {keptValue(26, 3), keptValue(26, 258), keptValue(26, 11)}; }

  std::vector<uint8_t> model_;
  Image image_;
};

TEST_F(SchemaUpdateTest, SetUpTakesWhatTheDeviceOfTheModelHas) {
  schema({{"General.HardDisk:Installed", 3, 0, 1, ""},
          {"InputBin.Trays:Count", 8, 5, 0, ""},
          {"OutputBin.Finisher001:Name", 7, 1, 0, "fs-1"},
          {"OutputBin.Punch:Installed", 5, 0, 1, ""},
          {"General.Unknown:Thing", 77, 0, 1, ""}});
  event(PRINTER_EVENT_INITIALIZE);
  EXPECT_EQ(keptValue(35, 1), 1u) << "the hard disk";
  // Five trays less the bypass tray: two optional trays beside the two
  // standard ones; the feeder is not counted among them.
  EXPECT_EQ(trays(), (std::vector<uint32_t>{1, 1, 0}));
  EXPECT_EQ(keptValue(27, 1), 0x30001u) << "FS-1 with its stapler and the punch kit the device reports";
  EXPECT_EQ(keptValue(27, 99), 0u) << "a finisher is installed";
}

TEST_F(SchemaUpdateTest, ADeviceOfAnotherModelIsIgnored) {
  schema({{"General.HardDisk:Installed", 3, 0, 1, ""}}, "Other Printer 9000");
  event(PRINTER_EVENT_INITIALIZE);
  EXPECT_EQ(keptValue(35, 1), 0u);
}

TEST_F(SchemaUpdateTest, TraysBySlotInstallUpToTheHighestOne) {
  schema({{"InputBin.Tray3:Installed", 23, 0, 1, ""}, {"InputBin.Tray4:Installed", 24, 0, 1, ""}});
  event(PRINTER_EVENT_INITIALIZE);
  EXPECT_EQ(trays(), (std::vector<uint32_t>{1, 1, 0}));

  // The device reports that Tray 4 is gone: the trays after the third
  // are cleared, the ones before it stay.
  schema({{"InputBin.Tray4:Installed", 24, 0, 0, ""}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, u"\\Printer.LQMDeviceOptions.InputBin.Tray4:Installed");
  EXPECT_EQ(trays(), (std::vector<uint32_t>{1, 0, 0}));
}

TEST_F(SchemaUpdateTest, AFinisherUpdateKnowsOnlyTheModelsFinishers) {
  schema({{"OutputBin.Finisher001:Name", 7, 1, 0, "FS-1"}, {"OutputBin.Staple:Installed", 4, 0, 1, ""}});
  event(PRINTER_EVENT_INITIALIZE);
  ASSERT_EQ(keptValue(27, 1), 0x20001u) << "no punch kit reported";

  // A name the model does not know leaves the finishers as they were.
  schema({{"OutputBin.Finisher001:Name", 7, 1, 0, "XY-9"}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, u"\\Printer.LQMDeviceOptions.OutputBin.Finisher001:Name");
  EXPECT_EQ(keptValue(27, 1), 0x20001u);

  // The device now has the punch kit: FS-1 is asked whether a punch is
  // installed, since its punch is optional.
  schema({{"OutputBin.Finisher001:Name", 7, 1, 0, "FS-1"}, {"OutputBin.Punch:Installed", 5, 0, 1, ""}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, u"\\Printer.LQMDeviceOptions.OutputBin.Finisher001:Name");
  EXPECT_EQ(keptValue(27, 1), 0x30001u);

  // The finisher is taken off: no name is reported any more.
  schema({{"OutputBin.Finisher001:Name", 7, 0, 0, ""}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, u"\\Printer.LQMDeviceOptions.OutputBin.Finisher001:Name");
  EXPECT_EQ(keptValue(27, 1), 0u);
  EXPECT_EQ(keptValue(27, 99), 1u) << "the printer has no finisher";
}

TEST_F(SchemaUpdateTest, ADeviceNameOfTheModelReadsEverythingAgain) {
  schema({});
  event(PRINTER_EVENT_INITIALIZE);
  schema({{"General.HardDisk:Installed", 3, 0, 1, ""}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, kDeviceName);
  EXPECT_EQ(keptValue(35, 1), 1u);
}

TEST_F(SchemaUpdateTest, MemoryIsMadeOfTheModelsModules) {
  // 1280 MB: 512 standard, the 512 and the 256 MB modules.
  schema({{"General.Memory:Size", 1, 1280 * 1024, 0, ""}});
  event(PRINTER_EVENT_INITIALIZE);
  EXPECT_EQ(keptValue(36, 1), 1u);
  EXPECT_EQ(keptValue(36, 2), 1u);
  schema({{"General.Memory:Size", 1, 768 * 1024, 0, ""}});
  event(PRINTER_EVENT_CONFIGURATION_UPDATE, u"\\Printer.LQMDeviceOptions.General.Memory:Size");
  EXPECT_EQ(keptValue(36, 1), 1u) << "512 + 256";
  EXPECT_EQ(keptValue(36, 2), 0u);
}

TEST_F(SchemaUpdateTest, APrinterWithoutADeviceTakesTheMachinesPreparedOptionsOnce) {
  schema({}, "Other Printer 9000");
  // The prepared options: the hard disk installed.
  InstalledOptionEntry disk;
  disk.group = 35;
  disk.optionId = 1;
  disk.value = 1;
  uint8_t stored[kStoredEntrySize] = {};
  EncodeEntry(disk, stored);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kOptionMirrorKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, u"K9PT 75C", 0, REG_BINARY, stored, sizeof stored);
  event(PRINTER_EVENT_INITIALIZE);
  EXPECT_EQ(keptValue(35, 1), 1u);
  DWORD size = 0;
  EXPECT_NE(RegQueryValueExW(key, u"K9PT 75C", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS)
      << "the prepared options are taken once";
  RegCloseKey(key);
}

// Before Windows Vista there is no schema: the device itself is asked
// through the model's device query library, here net-snmp's snmpd playing
// the printer on 127.0.0.1.
class DeviceQueryTestBase : public DriverSetTest {
 protected:
  // The description the printer is installed with.
  virtual std::string description() { return schemaModel(); }
  void SetUp() override {
    DriverSetTest::SetUp();
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_127.0.0.1", u"127.0.0.1"));
    model_ = CompileModel(description());
    InstallDriverSet(model_, true, u"IP_127.0.0.1");
    machine().install_driver_file("QVRXAC32.DLL");
    image_ = MakeImage(model_);
    winplat::testing::set_machine_dword("SOFTWARE\\Corvane\\DeviceQuery", "SnmpTimeout", 300);
  }
  void TearDown() override {
    agent_.stop();
    DriverSetTest::TearDown();
  }
  uint32_t keptValue(short group, short id) {
    const ModelContext context{ModelLibrary(), image_.get()};
    CInstalledOptionStore store(printer(), &context);
    const InstalledOptionEntry* e = store.FindEntry(group, id);
    return e != nullptr ? e->value : 0xFFFFFFFFu;
  }
  // Sets the printer up against an agent answering what `config` holds.
  void setUpAgainst(const winplat::testing::SnmpAgentConfig& config) {
    ASSERT_TRUE(winplat::testing::start_printer_agent(agent_, machine().root() / "snmpd", config));
    auto f = UiExport<UiDrvPrinterEventFn>(kUiDrvPrinterEvent);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f(kPrinterName, PRINTER_EVENT_INITIALIZE, 0, 0));
  }

  std::vector<uint8_t> model_;
  Image image_;
  winplat::testing::SnmpAgent agent_;
};

class DeviceQueryOptionsTest : public DeviceQueryTestBase {};

TEST_F(DeviceQueryOptionsTest, SetUpTakesTheDevicesAnswers) {
  WINPLAT_REQUIRE_SNMPD();
  auto config = winplat::testing::printer_agent_config();
  // A hard disk, five inputs (the bypass tray among them) and 1 GB.
  // The model's alias (a value of one word: the agent's configuration
  // takes no blanks in it).
  winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.1.1.0", "octet_str", "K9PT75C");
  winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.25.3.6.1.2.1", "integer", "3");
  for (int input = 1; input <= 5; ++input) {
    winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.43.8.2.1.2.1." + std::to_string(input), "integer",
                                       input == 1 ? "4" : "3");
  }
  // The column after the input types, so that their walk ends.
  winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.43.8.2.1.3.1.1", "integer", "3");
  winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.25.2.2.0", "integer", "1048576");
  setUpAgainst(config);
  EXPECT_EQ(keptValue(35, 1), 1u) << "the hard disk";
  EXPECT_EQ(keptValue(26, 3), 1u);
  EXPECT_EQ(keptValue(26, 258), 1u);
  EXPECT_EQ(keptValue(26, 11), 0u) << "the feeder is not one of the trays counted";
  EXPECT_EQ(keptValue(36, 2), 1u) << "512 MB beside the standard 512";
  EXPECT_EQ(keptValue(36, 1), 0u);
  EXPECT_EQ(keptValue(27, 99), 1u) << "the device names no finisher";
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

// A model whose first finisher tray is an optional bin for finished
// output (offered: tail bit 0; finished output: head bit 1) that the user
// may configure (value bit 0).
std::string optionalBinModel() {
  std::string model = schemaModel();
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = model.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) model.replace(at, from.size(), to);
  };
  replace("  bin id=3 name_id=3003 value=0 name=\"FINISHER1\" h1=0x4\n",
          "  bin id=3 name_id=3003 value=0x1 name=\"FINISHER1\" h1=0x4 head=[0x2, 0, 0, 0, 0, 0, 0, 0] tail=1\n");
  replace("set items=[25, 26, 27, 35, 36]", "set items=[25, 26, 27, 34, 35, 36]");
  return model;
}

// The finisher the device names with its punch unit, and its output bins,
// taken at printer set-up.
class DeviceFinishingQueryTest : public DeviceQueryTestBase {
 protected:
  std::string description() override { return optionalBinModel(); }
  // Sets the printer up against an agent that reports the FS-1
  // finisher, a punch unit when asked, and this many output bins.
  void SetUpWith(bool punch, int bins) {
    auto config = winplat::testing::printer_agent_config();
    winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.1.1.0", "octet_str", "K9PT75C");
    winplat::testing::add_fixed_object(config, "1.3.6.1.4.1.32473.405.1.6.10.1.1.9.1", "octet_str", "FS-1");
    winplat::testing::add_fixed_object(config, "1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.1", "integer",
                                       punch ? "4" : "0");
    for (int bin = 1; bin <= bins; ++bin) {
      winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.43.9.2.1.4.1." + std::to_string(bin), "integer", "250");
    }
    // The columns after the ones walked, so that each walk ends.
    winplat::testing::add_fixed_object(config, "1.3.6.1.4.1.32473.405.1.6.4.2.1.13.1.1", "integer", "0");
    winplat::testing::add_fixed_object(config, "1.3.6.1.2.1.43.9.2.1.5.1.1", "integer", "3");
    setUpAgainst(config);
  }
};

TEST_F(DeviceFinishingQueryTest, TheFinisherTakesThePunchUnitTheDeviceHas) {
  WINPLAT_REQUIRE_SNMPD();
  SetUpWith(true, 3);
  // Installed, with its built-in stapler and the punch unit.
  EXPECT_EQ(keptValue(27, 1), 0x30001u);
  EXPECT_EQ(keptValue(27, 99), 0u) << "a finisher is there";
  EXPECT_EQ(keptValue(34, 3), 1u) << "more than the main tray: the optional bin is there";
  EXPECT_EQ(keptValue(34, 1), 0u) << "the main tray's entry is not the optional bin";
}

TEST_F(DeviceFinishingQueryTest, WithoutAPunchUnitTheFinisherHasItsStaplerOnly) {
  WINPLAT_REQUIRE_SNMPD();
  SetUpWith(false, 1);
  EXPECT_EQ(keptValue(27, 1), 0x20001u);
  EXPECT_EQ(keptValue(34, 3), 0u) << "the main tray alone";
}

}  // namespace
}  // namespace uicore::testing
