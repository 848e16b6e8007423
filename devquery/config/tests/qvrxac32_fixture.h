// QVRXAC32.DLL loaded by file name from a machine's printer-driver
// folder, with its exports bound by name as the interface core binds them.
#pragma once

#include "testing/machine_fixture.h"

#include <devquery/exports.h>

#include <win/windows.h>

#include <cstring>
#include <string>

namespace devquery::testing {

class Qvrxac32Test : public winplat::testing::MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A full record as the interface core holds it.
  static PortAddressRecord NetworkPort(const char* address) {
    PortAddressRecord record{};
    record.form = kPortRecordFull;
    record.kind = kPortKindTcpIp;
    std::strcpy(record.portName, "IP_printer");
    std::strcpy(record.address, address);
    return record;
  }
  static PortAddressRecord UsbPort(const char* name) {
    PortAddressRecord record{};
    record.form = kPortRecordFull;
    record.kind = kPortKindUsb;
    std::strcpy(record.portName, name);
    return record;
  }
  // Makes SNMP exchanges wait at most `ms`.
  static void SetSnmpTimeout(DWORD ms);

  HMODULE module_ = nullptr;
  MPMakeSelPortInfoFn makeSelPortInfo_ = nullptr;
  MPFlagQueryFn hddUnit_ = nullptr;
  MPCountQueryFn maxTray_ = nullptr;
  MPFlagQueryFn dupUnit_ = nullptr;
  MPFlagQueryFn memSize_ = nullptr;
  MPTextQueryFn finisherUnit_ = nullptr;
  MPTextQueryFn sysDescr_ = nullptr;
  MPFlagQueryFn punchCap_ = nullptr;
  MPFlagQueryFn spoolerType_ = nullptr;
  MPTrayQueryFn trayInfo_ = nullptr;
  MPCountQueryFn maxOutputTray_ = nullptr;
  MPTrayQueryFn outputTrayInfo_ = nullptr;
  GetMaxOutputTrayFn hostMaxOutputTray_ = nullptr;
  GetUserInfoUpdateFn hostUserInfoUpdate_ = nullptr;
  GetUserDescrStatusFn hostUserDescrStatus_ = nullptr;
  GetPJLDataFn pjlData_ = nullptr;
  GetPrinterIPFn printerIp_ = nullptr;
};

// A text query's answer: result, length and the buffer's bytes.
struct TextAnswer {
  int result = -1;
  unsigned short length = 0xEEEE;
  std::string bytes;
};

// Base64 of a block (RFC 4648, with padding), written for the tests.
std::string Base64(const std::vector<uint8_t>& block);

}  // namespace devquery::testing
