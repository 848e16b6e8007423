#include "qvrxac32_fixture.h"

#include "snmp_settings.h"

namespace devquery::testing {

void Qvrxac32Test::SetUp() {
  MachineTest::SetUp();
  machine().install_driver_file("QVRXAC32.DLL");
  module_ = LoadLibraryW(u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\QVRXAC32.DLL");
  ASSERT_NE(module_, nullptr) << "LoadLibraryW failed, last error " << GetLastError();
  makeSelPortInfo_ = GetProcAddressAs<MPMakeSelPortInfoFn>(module_, kMPMakeSelPortInfo);
  hddUnit_ = GetProcAddressAs<MPFlagQueryFn>(module_, kMPGetHddUnit);
  maxTray_ = GetProcAddressAs<MPCountQueryFn>(module_, kMPGetMaxTray);
  dupUnit_ = GetProcAddressAs<MPFlagQueryFn>(module_, kMPGetDupUnit);
  memSize_ = GetProcAddressAs<MPFlagQueryFn>(module_, kMPGetMemSize);
  finisherUnit_ = GetProcAddressAs<MPTextQueryFn>(module_, kMPGetFinisherUnit);
  sysDescr_ = GetProcAddressAs<MPTextQueryFn>(module_, kMPGetSysDescr);
  punchCap_ = GetProcAddressAs<MPFlagQueryFn>(module_, kMPGetPunchCap);
  spoolerType_ = GetProcAddressAs<MPFlagQueryFn>(module_, kMPGetSpoolerType);
  trayInfo_ = GetProcAddressAs<MPTrayQueryFn>(module_, kMPGetTrayInfo);
  maxOutputTray_ = GetProcAddressAs<MPCountQueryFn>(module_, kMPGetMaxOutputTray);
  outputTrayInfo_ = GetProcAddressAs<MPTrayQueryFn>(module_, kMPGetOutputTrayInfo);
  hostMaxOutputTray_ = GetProcAddressAs<GetMaxOutputTrayFn>(module_, kGetMaxOutputTray);
  hostUserInfoUpdate_ = GetProcAddressAs<GetUserInfoUpdateFn>(module_, kGetUserInfoUpdate);
  hostUserDescrStatus_ = GetProcAddressAs<GetUserDescrStatusFn>(module_, kGetUserDescrStatus);
  pjlData_ = GetProcAddressAs<GetPJLDataFn>(module_, kGetPJLDataW9x32);
  printerIp_ = GetProcAddressAs<GetPrinterIPFn>(module_, kGetPrinterIP);
  for (const void* bound :
       {reinterpret_cast<const void*>(makeSelPortInfo_), reinterpret_cast<const void*>(hddUnit_),
        reinterpret_cast<const void*>(maxTray_), reinterpret_cast<const void*>(dupUnit_),
        reinterpret_cast<const void*>(memSize_), reinterpret_cast<const void*>(finisherUnit_),
        reinterpret_cast<const void*>(sysDescr_), reinterpret_cast<const void*>(punchCap_),
        reinterpret_cast<const void*>(spoolerType_), reinterpret_cast<const void*>(trayInfo_),
        reinterpret_cast<const void*>(maxOutputTray_), reinterpret_cast<const void*>(outputTrayInfo_),
        reinterpret_cast<const void*>(hostMaxOutputTray_), reinterpret_cast<const void*>(hostUserInfoUpdate_),
        reinterpret_cast<const void*>(hostUserDescrStatus_), reinterpret_cast<const void*>(pjlData_),
        reinterpret_cast<const void*>(printerIp_)}) {
    ASSERT_NE(bound, nullptr) << "an export is missing";
  }
}

void Qvrxac32Test::TearDown() {
  if (module_ != nullptr) FreeLibrary(module_);
  MachineTest::TearDown();
}

void Qvrxac32Test::SetSnmpTimeout(DWORD ms) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDeviceQueryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, kTimeoutValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ms), sizeof ms),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::string Base64(const std::vector<uint8_t>& block) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < block.size(); i += 3) {
    const uint32_t b0 = block[i];
    const uint32_t b1 = i + 1 < block.size() ? block[i + 1] : 0;
    const uint32_t b2 = i + 2 < block.size() ? block[i + 2] : 0;
    const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < block.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < block.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

}  // namespace devquery::testing
