// Port names to port records, on machines set up the way the spooler and
// its port monitors leave them.
#include "port_address.h"

#include "testing/machine_fixture.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace devquery {
namespace {

constexpr char kMonitors[] = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors";

// A registry text value below the print monitors' key.
void SetPortValue(const std::string& keyBelowMonitors, const char* name, const char* value) {
  HKEY key = nullptr;
  const std::string path = std::string(kMonitors) + "\\" + keyBelowMonitors;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>(std::strlen(value) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// A record freed with GlobalFree when the test ends.
struct Record {
  PortAddressRecord* p;
  explicit Record(PortAddressRecord* record) : p(record) {}
  ~Record() {
    if (p != nullptr) GlobalFree(p);
  }
};

class PortAddressTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_10.0.0.5", u"10.0.0.5"));
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"Printer on floor 2", u"192.168.1.20"));
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"Named printer", u"printer1.example"));
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"Unknown host", u"nowhere.example"));
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"USB007", u"nowhere.example"));
    ASSERT_TRUE(winplat_spooler_add_local_port(u"USB001"));
    // A port of another monitor, deeper down: the search is depth-first.
    SetPortValue("Corvane Network Port\\Ports\\Group A\\CNP_1", "IPAddress", "10.9.8.7");
    WriteHosts("10.1.2.3 printer1.example\n");
  }

  void WriteHosts(const std::string& text) {
    const auto dir = machine().drive_c() / "WINDOWS" / "system32" / "drivers" / "etc";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "hosts") << text;
  }
};

struct PortRow {
  const char* name;
  int form;
  bool recognised;        // a record comes back
  int32_t kind;
  const char* address;    // full records only
};

void ExpectRows(const PortRow* rows, size_t count, UsbPorts usb) {
  for (size_t i = 0; i < count; ++i) {
    const PortRow& row = rows[i];
    SetLastError(0xDEADBEEF);
    Record record(MakeSelPortInfo(row.name, row.form, usb));
    ASSERT_EQ(record.p != nullptr, row.recognised) << "port \"" << row.name << "\" form " << row.form;
    if (record.p == nullptr) continue;
    const int32_t expectedForm = row.form == 1 ? kPortRecordShort : kPortRecordFull;
    EXPECT_EQ(record.p->form, expectedForm) << row.name;
    EXPECT_EQ(record.p->kind, row.kind) << row.name;
    EXPECT_STREQ(record.p->portName, row.name);
    EXPECT_EQ(GlobalSize(record.p), expectedForm == kPortRecordShort ? 136u : 264u) << row.name;
    if (expectedForm == kPortRecordFull) {
      EXPECT_STREQ(record.p->address, row.address) << row.name;
    }
  }
}

TEST_F(PortAddressTest, ResolvesPortNamesOnXp) {
  const PortRow rows[] = {
      {"IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},
      {"IP_10.0.0.5", 2, true, kPortKindTcpIp, "10.0.0.5"},
      {"IP_10.0.0.5", 1, true, kPortKindTcpIp, nullptr},  // short record: kind only
      {"IP_10.0.0.5", 3, false, 0, nullptr},
      {"IP_10.0.0.5", -1, false, 0, nullptr},
      {"Printer on floor 2", 0, true, kPortKindTcpIp, "192.168.1.20"},
      {"Named printer", 0, true, kPortKindTcpIp, "10.1.2.3"},  // host name looked up
      {"Unknown host", 0, false, 0, nullptr},
      {"CNP_1", 0, true, kPortKindTcpIp, "10.9.8.7"},           // another monitor's key
      {"ip_10.0.0.5", 0, false, 0, nullptr},                    // key names match exactly
      {"\\\\WINPLAT-PC\\IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},  // the monitor answers
      {"\\\\winplat-pc\\Printer on floor 2", 2, true, kPortKindTcpIp, "192.168.1.20"},
      {"\\\\OTHER-PC\\IP_10.0.0.5", 0, false, 0, nullptr},      // no such server, no such key
      {"\\\\WINPLAT-PC\\USB001", 0, false, 0, nullptr},         // monitor has no address for it
      {"", 0, false, 0, nullptr},
      {"LPT1:", 0, false, 0, nullptr},
  };
  ExpectRows(rows, std::size(rows), UsbPorts::Ignored);
  EXPECT_EQ(MakeSelPortInfo(nullptr, 0, UsbPorts::Ignored), nullptr);
}

TEST_F(PortAddressTest, UsbPortsOnlyWhereRecognised) {
  const PortRow recognised[] = {
      {"USB001", 0, true, kPortKindUsb, ""},
      {"USB001", 1, true, kPortKindUsb, nullptr},
      {"USBQW001", 2, true, kPortKindUsb, ""},
      {"USB007", 0, true, kPortKindUsb, ""},     // its host does not resolve: still USB
      {"usb001", 0, false, 0, nullptr},         // "USB" in capitals only
      {"USB", 0, false, 0, nullptr},            // longer than the three letters
      {"\\\\WINPLAT-PC\\USB001", 0, false, 0, nullptr},
      {"IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},
  };
  ExpectRows(recognised, std::size(recognised), UsbPorts::Recognised);
  const PortRow ignored[] = {
      {"USB001", 0, false, 0, nullptr},
      {"USB007", 0, false, 0, nullptr},
  };
  ExpectRows(ignored, std::size(ignored), UsbPorts::Ignored);
}

TEST_F(PortAddressTest, RefusesNamesTheRecordCannotHold) {
  const std::string longName(128, 'P');
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(std::u16string(longName.begin(), longName.end()).c_str(), u"10.0.0.1"));
  EXPECT_EQ(MakeSelPortInfo(longName.c_str(), 0, UsbPorts::Recognised), nullptr);
  const std::string fits(127, 'Q');
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(std::u16string(fits.begin(), fits.end()).c_str(), u"10.0.0.2"));
  Record record(MakeSelPortInfo(fits.c_str(), 0, UsbPorts::Recognised));
  ASSERT_NE(record.p, nullptr);
  EXPECT_STREQ(record.p->address, "10.0.0.2");
}

TEST_F(PortAddressTest, AddressValueTooLongForTheRecordIsNotTaken) {
  const std::string longHost(128, 'h');
  SetPortValue("Corvane Network Port\\Ports\\CNP_LONG", "IPAddress", longHost.c_str());
  SetPortValue("Corvane Network Port\\Ports\\CNP_LONG", "HostName", "10.0.0.77");
  Record record(MakeSelPortInfo("CNP_LONG", 0, UsbPorts::Ignored));
  ASSERT_NE(record.p, nullptr) << "the next value name is tried";
  EXPECT_STREQ(record.p->address, "10.0.0.77");
}

TEST_F(PortAddressTest, GetPrinterIpWritesTheAddress) {
  char address[kPrinterIpBytes];
  std::memset(address, 0x5A, sizeof address);
  EXPECT_EQ(GetPrinterIp("Printer on floor 2", address), 1);
  EXPECT_STREQ(address, "192.168.1.20");
  EXPECT_EQ(GetPrinterIp("\\\\WINPLAT-PC\\IP_10.0.0.5", address), 1);
  EXPECT_STREQ(address, "10.0.0.5");
  EXPECT_EQ(GetPrinterIp("Named printer", address), 1);
  EXPECT_STREQ(address, "10.1.2.3");
  EXPECT_EQ(GetPrinterIp("USB001", address), 0);
  EXPECT_EQ(GetPrinterIp("", address), 0);
  EXPECT_EQ(GetPrinterIp(nullptr, address), 0);
  EXPECT_EQ(GetPrinterIp("IP_10.0.0.5", nullptr), 0);
}

class VistaPortAddressTest : public PortAddressTest {
 protected:
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 6;
    options.minorVersion = 0;
    options.buildNumber = 6000;
  }
};

// From Vista on a port keeps its host name under HostName, and the
// address it was made from under IPAddress with HostName left empty: both
// are read, HostName first. Get_PrinterIP keeps the older order, in which
// Vista counts as XP.
TEST_F(VistaPortAddressTest, ReadsTheHostNameAndThenTheAddress) {
  SetPortValue("Corvane Network Port\\Ports\\CNP_HOST", "HostName", "10.0.0.9");
  SetPortValue("Corvane Network Port\\Ports\\CNP_SERVER", "Server Name", "10.0.0.10");
  SetPortValue("Corvane Network Port\\Ports\\CNP_BOTH", "HostName", "printer1.example");
  SetPortValue("Corvane Network Port\\Ports\\CNP_BOTH", "IPAddress", "10.0.0.11");
  const PortRow rows[] = {
      {"CNP_HOST", 0, true, kPortKindTcpIp, "10.0.0.9"},
      {"CNP_SERVER", 0, true, kPortKindTcpIp, "10.0.0.10"},
      {"CNP_BOTH", 0, true, kPortKindTcpIp, "10.1.2.3"},       // the host name wins, looked up
      {"CNP_1", 0, true, kPortKindTcpIp, "10.9.8.7"},          // IPAddress only
      {"IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},    // IPAddress and an empty HostName
      {"Named printer", 0, true, kPortKindTcpIp, "10.1.2.3"},  // a host name given as the address
      {"Unknown host", 0, false, 0, nullptr},
      {"\\\\WINPLAT-PC\\IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},
  };
  ExpectRows(rows, std::size(rows), UsbPorts::Ignored);
  char address[kPrinterIpBytes] = {};
  EXPECT_EQ(GetPrinterIp("CNP_1", address), 1);
  EXPECT_STREQ(address, "10.9.8.7");
}

TEST(DottedIPv4, AcceptsFourPartsOfByteValues) {
  const struct {
    const char* text;
    int result;
  } rows[] = {
      {"10.0.0.5", 0},
      {"255.255.255.255", 0},
      {"0.0.0.0", 0},
      {"010.001.0.0", 0},
      {"1.2.3", -1},             // too short
      {"1.2.3.4.5.6.7.8.9", -1}, // too long
      {"1.2.3.4.5", -5},         // four dots
      {"10.0.0.256", -4},
      {"10..0.5", -3},           // two dots in a row
      {".10.0.0", -3},
      {"10.0.0.5.", -3},
      {"10.0.0.a", -2},
      {"10.0.0.5 ", -2},
      {"1000.0.0.5", -4},
      {"10.0.05", -5},           // three parts, long enough
  };
  for (const auto& row : rows) EXPECT_EQ(ValidateDottedIPv4(row.text), row.result) << row.text;
}

}  // namespace
}  // namespace devquery
