// The port queries of USB printers, from device ids of printers described
// in the machine folder, and the device id's field readers.
#include "qvrxac32_fixture.h"
#include "usb_device_status.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devquery::testing {
namespace {

using config::Base64Decode;
using config::Get1284Field;

constexpr char kIdHead[] = "MFG:Corvane;MDL:KR-7500;CMD:PJL,PCLXL;CLS:PRINTER;";

// A VStatusBlock of 96 bytes with the given bytes set.
std::vector<uint8_t> Block(std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  std::vector<uint8_t> block(96, 0);
  for (const auto& [index, value] : bytes) block[index] = value;
  return block;
}

std::string DeviceId(const std::vector<uint8_t>& block, const char* flag = "FL1;") {
  return std::string(kIdHead) + flag + "VSTATUS:" + Base64(block);
}

class UsbQueriesTest : public Qvrxac32Test {
 protected:
  void AddPrinter(DWORD portNumber, const std::string& id, const char* path = nullptr, BOOL present = TRUE) {
    WinplatUsbPrinter printer{};
    printer.devicePath = path;
    printer.portNumber = portNumber;
    printer.deviceId = id.c_str();
    printer.present = present;
    ASSERT_TRUE(winplat_usb_add_printer(&printer)) << "last error " << GetLastError();
  }

  PortAddressRecord port_ = UsbPort("USB001");
};

TEST_F(UsbQueriesTest, ReadsTheOptionsFromTheStatusBlock) {
  AddPrinter(1, DeviceId(Block({{0, 0x1F},  // five trays, the fifth the LCT
                                {1, 0x04},  // duplex unit; no second inner bin
                                {2, 0x04},  // punch unit
                                {5, 0x02},  // 0x0200 = 512
                                {6, 0x00},
                                {79, 0x01},   // hard disk
                                {84, 0x20},   // job spooler
                                {95, 0x03}})));  // both finisher bits: KR-WB410
  EXPECT_EQ(maxTray_(&port_), 5);
  EXPECT_EQ(dupUnit_(&port_), 1);
  EXPECT_EQ(punchCap_(&port_), 1);
  EXPECT_EQ(memSize_(&port_), 512);
  EXPECT_EQ(hddUnit_(&port_), 1);
  EXPECT_EQ(spoolerType_(&port_), 1);
  EXPECT_EQ(maxOutputTray_(&port_), 3) << "1 (QV210 bit) + 0 (no inner 2) + 1 + 1 (WB410 bits)";

  char text[16] = {};
  unsigned short length = 0;
  EXPECT_EQ(finisherUnit_(&port_, 8, text, &length), 0) << "the terminator does not fit";
  EXPECT_EQ(length, 9);
  ASSERT_EQ(finisherUnit_(&port_, sizeof text, text, &length), 1);
  EXPECT_STREQ(text, "KR-WB410");

  std::vector<TrayInfo> trays(2);
  std::memset(trays.data(), 0xCC, trays.size() * sizeof(TrayInfo));
  ASSERT_EQ(trayInfo_(&port_, 528, trays.data(), &length), 1);
  EXPECT_EQ(length, 264);
  EXPECT_EQ(trays[0].found, 1);
  EXPECT_EQ(trays[0].capacity, 0);
  EXPECT_STREQ(trays[0].name, "LCT");
  EXPECT_EQ(trays[0].name[255], 0);
  EXPECT_EQ(outputTrayInfo_(&port_, 528, trays.data(), &length), 1);
  EXPECT_EQ(length, 0) << "no second inner bin";
}

TEST_F(UsbQueriesTest, ReadsAnEmptyConfiguration) {
  AddPrinter(1, DeviceId(Block({{0, 0x0F}, {1, 0x01}, {95, 0x01}})));
  EXPECT_EQ(maxTray_(&port_), 4);
  EXPECT_EQ(dupUnit_(&port_), 0);
  EXPECT_EQ(hddUnit_(&port_), 0);
  EXPECT_EQ(spoolerType_(&port_), 0);
  EXPECT_EQ(punchCap_(&port_), 0);
  EXPECT_EQ(maxOutputTray_(&port_), 3) << "QV210 + inner 2 + 1";
  TrayInfo trays[2];
  unsigned short length = 0x5555;
  EXPECT_EQ(trayInfo_(&port_, sizeof trays, trays, &length), 1) << "no LCT: nothing to list, still an answer";
  EXPECT_EQ(length, 0);
  ASSERT_EQ(outputTrayInfo_(&port_, sizeof trays, trays, &length), 1);
  EXPECT_EQ(length, 264);
  EXPECT_STREQ(trays[0].name, "Inner 2");
  char text[16] = {};
  ASSERT_EQ(finisherUnit_(&port_, sizeof text, text, &length), 1);
  EXPECT_STREQ(text, "KR-QV210");
}

TEST_F(UsbQueriesTest, DescribesTheSystemFromTheIdFields) {
  const struct {
    const char* what;
    std::string id;
    int result;
    const char* text;
  } rows[] = {
      {"MFG and MDL", DeviceId(Block({})), 1, "Corvane KR-7500"},
      {"long names first", "MANUFACTURER:Corvane Inc;MODEL:KR-7500C;MFG:X;MDL:Y;FL1;VSTATUS:AAAA", 1,
       "Corvane Inc KR-7500C"},
      {"no model", "MFG:Corvane;FL1;VSTATUS:AAAA", 0, nullptr},
      {"a model of 31 characters", "MFG:C;MDL:" + std::string(31, 'm') + ";FL1;VSTATUS:AAAA", 1, nullptr},
      {"a model of 32 characters", "MFG:C;MDL:" + std::string(32, 'm') + ";FL1;VSTATUS:AAAA", 0, nullptr},
  };
  int port = 1;
  for (const auto& row : rows) {
    AddPrinter(port, row.id);
    PortAddressRecord record = UsbPort(("USB00" + std::to_string(port)).c_str());
    ++port;
    unsigned short length = 0;
    EXPECT_EQ(sysDescr_(&record, 0, nullptr, &length), 0) << row.what << ": without a buffer";
    char text[80];
    std::memset(text, 0x5A, sizeof text);
    EXPECT_EQ(sysDescr_(&record, sizeof text, text, &length), row.result) << row.what;
    if (row.text != nullptr) {
      EXPECT_EQ(length, std::strlen(row.text)) << row.what;
      EXPECT_EQ(std::string(text, length), row.text) << row.what;
      EXPECT_EQ(text[length], '\x5A') << row.what << ": no terminator";
      EXPECT_EQ(sysDescr_(&record, static_cast<unsigned short>(length - 1), text, &length), 0) << row.what;
    }
  }
}

TEST_F(UsbQueriesTest, StatusIsOnlyTakenWhenTheIdSaysSo) {
  const std::vector<uint8_t> trays = Block({{0, 0x07}});
  const std::string b64 = Base64(trays);
  const struct {
    const char* what;
    std::string id;
    unsigned short trays;
  } rows[] = {
      {"flag 1", DeviceId(trays), 3},
      {"flag 0", DeviceId(trays, "FL0;"), 0},
      {"a colon before the 1", DeviceId(trays, "FL:1;"), 0},
      {"flag 1 without its ';'", std::string(kIdHead) + "VSTATUS:" + b64 + ";FL1", 0},
      {"no status", std::string(kIdHead) + "FL1;", 0},
      {"status of 6 characters", std::string(kIdHead) + "FL1;VSTATUS:BwAAAA", 0},
      {"status of 8 characters with two padding characters", std::string(kIdHead) + "FL1;VSTATUS:BwcHBw==", 3},
      {"status text behind a ';' that belongs to it", DeviceId(trays) + ";", 0},
  };
  DWORD number = 1;
  for (const auto& row : rows) {
    AddPrinter(number, row.id);
    PortAddressRecord record = UsbPort(("USB00" + std::to_string(number)).c_str());
    EXPECT_EQ(maxTray_(&record), row.trays) << row.what << ": " << row.id;
    ++number;
  }
}

TEST_F(UsbQueriesTest, FindsTheDeviceOfItsPort) {
  AddPrinter(2, DeviceId(Block({{0, 0x01}})));
  AddPrinter(3, DeviceId(Block({{0, 0x03}})), nullptr, FALSE);  // unplugged
  AddPrinter(0, DeviceId(Block({{0, 0x07}})), "\\\\?\\usb#vid_0d2b&pid_0101#qw001#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}");
  struct Row {
    const char* port;
    unsigned short trays;
  } rows[] = {
      {"USB002", 1},
      {"USB003", 0},    // not present
      {"USB004", 0},    // no interface has that port number
      {"USBX", 0},      // no number
      {"USBQW001", 0},  // no key of the maker's monitor yet
  };
  for (const Row& row : rows) {
    PortAddressRecord record = UsbPort(row.port);
    EXPECT_EQ(maxTray_(&record), row.trays) << row.port;
  }

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane\\USBQW\\USBQW001", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  PortAddressRecord qw = UsbPort("USBQW001");
  EXPECT_EQ(maxTray_(&qw), 0) << "the port's key has no SymbolicLink";
  const char link[] = "usb#vid_0d2b&pid_0101#qw001#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
  ASSERT_EQ(RegSetValueExA(key, "SymbolicLink", 0, REG_SZ, reinterpret_cast<const BYTE*>(link), sizeof link),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(maxTray_(&qw), 3) << "\\\\.\\ and the symbolic link";
}

TEST_F(UsbQueriesTest, AnIdThatFillsTheBufferIsReadNoFurther) {
  // A 600-byte id fills the 512-byte buffer (510 bytes behind the length
  // prefix) and no terminator follows: the status text ends with the
  // buffer. Whether that cut is a multiple of 4 decides whether it counts.
  const std::string status = Base64(Block({{0, 0x07}}));
  for (size_t cutRemainder : {0, 1}) {
    std::string head = std::string(kIdHead) + "PAD:";
    const size_t fixed = head.size() + std::strlen(";FL1;VSTATUS:");
    const size_t pad = (510 - fixed) % 4 + cutRemainder;  // 510 - fixed - pad is 0 or 3 mod 4
    head += std::string(pad, 'p') + ";FL1;VSTATUS:";
    std::string id = head + status;
    id += std::string(600 - id.size(), 'A');
    AddPrinter(static_cast<DWORD>(1 + cutRemainder), id);
    PortAddressRecord record = UsbPort(cutRemainder == 0 ? "USB001" : "USB002");
    EXPECT_EQ(maxTray_(&record), cutRemainder == 0 ? 3 : 0) << "status text of " << 510 - head.size() << " bytes";
  }
}

TEST(UsbDeviceId, FieldsEndAtTheirSemicolon) {
  const std::string id = "MFG:Corvane;MDL:KR-7500;FL1;TAIL:no end";
  const struct {
    const char* key;
    size_t capacity;
    bool found;
    const char* value;
  } rows[] = {
      {"MFG:", 32, true, "Corvane"},   {"MDL:", 32, true, "KR-7500"}, {";FL", 32, true, "1"},
      {"TAIL:", 64, false, nullptr},   // reaches the end of the text
      {"MFG:", 8, true, "Corvane"},    // seven characters and the terminator
      {"MFG:", 7, false, nullptr},     // one more than fits
      {"CLS:", 32, false, nullptr},
  };
  for (const auto& row : rows) {
    std::string value;
    EXPECT_EQ(Get1284Field(id, row.key, &value, row.capacity), row.found) << row.key << " " << row.capacity;
    if (row.found) {
      EXPECT_EQ(value, row.value) << row.key;
    }
  }
}

TEST(UsbDeviceId, Base64GroupsAndPadding) {
  const struct {
    const char* text;
    std::vector<uint8_t> bytes;
  } rows[] = {
      {"AAAA", {0, 0, 0}},
      {"/w==", {0xFF}},
      {"//8=", {0xFF, 0xFF}},
      {"AQIDBA==", {1, 2, 3, 4}},
      {"AQID=AAA", {1, 2, 3}},  // padding ends the data
      {"", {}},
      {"AB", {}},  // no whole group
  };
  for (const auto& row : rows) {
    uint8_t out[16] = {};
    const size_t n = Base64Decode(row.text, out, sizeof out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), row.bytes) << row.text;
  }
  uint8_t out[2] = {};
  EXPECT_EQ(Base64Decode("AQIDBA==", out, sizeof out), 2u) << "never past the capacity";
  uint8_t odd[3] = {};
  EXPECT_EQ(Base64Decode("!!!!", odd, sizeof odd), 3u) << "characters outside the alphabet count as 255";
  EXPECT_EQ(odd[0], 0xFF);
}

}  // namespace
}  // namespace devquery::testing
