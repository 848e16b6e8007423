// What callers of QVRXAC32 bind: every export by its plain and its
// decorated stdcall name, and the port records it makes.
#include "qvrxac32_fixture.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

namespace devquery::testing {
namespace {

TEST_F(Qvrxac32Test, ExportsByPlainAndDecoratedName) {
  const struct {
    const char* plain;
    const char* decorated;  // the 32-bit stdcall name: argument bytes after '@'
  } rows[] = {
      {"MPMakeSelPortInfo", "_MPMakeSelPortInfo@8"},   {"Get_PrinterIP", "_Get_PrinterIP@8"},
      {"MPGetHddUnit", "_MPGetHddUnit@4"},             {"MPGetMaxTray", "_MPGetMaxTray@4"},
      {"MPGetDupUnit", "_MPGetDupUnit@4"},             {"MPGetMemSize", "_MPGetMemSize@4"},
      {"MPGetFinisherUnit", "_MPGetFinisherUnit@16"}, {"MPGetSysDescr", "_MPGetSysDescr@16"},
      {"MPGetPunchCap", "_MPGetPunchCap@4"},           {"MPGetSpoolerType", "_MPGetSpoolerType@4"},
      {"MPGetTrayInfo", "_MPGetTrayInfo@16"},          {"MPGetMaxOutputTray", "_MPGetMaxOutputTray@4"},
      {"MPGetOutputTrayInfo", "_MPGetOutputTrayInfo@16"}, {"GetMaxOutputTray", "_GetMaxOutputTray@4"},
      {"GetUserInfoUpdate", "_GetUserInfoUpdate@4"},   {"GetUserDescrStatus", "_GetUserDescrStatus@4"},
      {"GetPJLData_w9x_32", "_GetPJLData_w9x_32@28"},
  };
  for (const auto& row : rows) {
    FARPROC plain = GetProcAddress(module_, row.plain);
    EXPECT_NE(plain, nullptr) << row.plain;
    EXPECT_EQ(GetProcAddress(module_, row.decorated), plain) << row.decorated;
  }
  SetLastError(0xDEADBEEF);
  EXPECT_EQ(GetProcAddress(module_, "MPPreCheck"), nullptr) << "the pre-check lives in QVRXPC32";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST_F(Qvrxac32Test, MakesRecordsForNetworkAndUsbPorts) {
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_10.0.0.5", u"10.0.0.5"));
  struct Row {
    const char* name;
    int form;
    bool made;
    int32_t kind;
    const char* address;
  } rows[] = {
      {"IP_10.0.0.5", 0, true, kPortKindTcpIp, "10.0.0.5"},
      {"IP_10.0.0.5", 1, true, kPortKindTcpIp, nullptr},
      {"USB001", 0, true, kPortKindUsb, ""},  // no monitor key of that name
      {"USB001", 1, true, kPortKindUsb, nullptr},
      {"usb001", 0, false, 0, nullptr},
      {"USB", 0, false, 0, nullptr},
      {"IP_10.0.0.5", 3, false, 0, nullptr},
  };
  for (const Row& row : rows) {
    auto* record = makeSelPortInfo_(row.name, row.form);
    ASSERT_EQ(record != nullptr, row.made) << row.name << " form " << row.form;
    if (record == nullptr) continue;
    EXPECT_EQ(record->kind, row.kind) << row.name;
    EXPECT_EQ(record->form, row.form == 1 ? kPortRecordShort : kPortRecordFull) << row.name;
    EXPECT_EQ(GlobalSize(record), row.form == 1 ? 136u : 264u) << row.name;
    if (row.address != nullptr) {
      EXPECT_STREQ(record->address, row.address) << row.name;
    }
    EXPECT_EQ(GlobalFree(record), nullptr) << "the caller frees the record with GlobalFree";
  }

  char address[260];
  EXPECT_EQ(printerIp_("IP_10.0.0.5", address), 1);
  EXPECT_STREQ(address, "10.0.0.5");
  EXPECT_EQ(printerIp_("USB001", address), 0);
}

TEST_F(Qvrxac32Test, RecordsOfOtherKindsAskNothing) {
  SetSnmpTimeout(100);
  PortAddressRecord records[4] = {NetworkPort("127.0.0.1"), NetworkPort("127.0.0.1"), NetworkPort("127.0.0.1"),
                                  NetworkPort("")};
  records[0].kind = 1;
  records[1].kind = 4;
  records[2].form = kPortRecordShort;  // a short record has no address to ask
  for (PortAddressRecord& record : records) {
    unsigned short length = 0x7777;
    char text[64];
    TrayInfo trays[4];
    EXPECT_EQ(hddUnit_(&record), 0);
    EXPECT_EQ(maxTray_(&record), 0);
    EXPECT_EQ(memSize_(&record), 0);
    EXPECT_EQ(sysDescr_(&record, sizeof text, text, &length), 0);
    EXPECT_EQ(trayInfo_(&record, sizeof trays, trays, &length), 0);
    EXPECT_EQ(length, 0x7777) << "nothing is written for a record that is not asked";
  }
  unsigned short length = 0;
  EXPECT_EQ(hddUnit_(nullptr), 0);
  EXPECT_EQ(sysDescr_(nullptr, 0, nullptr, &length), 0);
  EXPECT_EQ(hostMaxOutputTray_(nullptr), 0);
  EXPECT_EQ(hostUserInfoUpdate_(""), 0);
}

}  // namespace
}  // namespace devquery::testing
