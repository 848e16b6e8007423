// The exports of QVRXAC32.DLL: port resolution (with USB ports), the
// device property queries by port record and by host, and the PJL job
// text. Exported by their plain names; GetProcAddress also finds them by
// their decorated stdcall names (_MPGetMaxTray@4).
#include "column_queries.h"
#include "pjl_job_text.h"
#include "port_address.h"
#include "port_queries.h"

#include <devquery/exports.h>

#include <type_traits>

using namespace devquery;
using namespace devquery::config;

WINPLAT_API PortAddressRecord* MPMakeSelPortInfo(const char* portName, int form) {
  return MakeSelPortInfo(portName, form, UsbPorts::Recognised);
}

WINPLAT_API int Get_PrinterIP(const char* portName, char* address) { return GetPrinterIp(portName, address); }

WINPLAT_API int MPGetHddUnit(PortAddressRecord* port) { return QueryFlag(port, Flag::HddUnit); }
WINPLAT_API unsigned short MPGetMaxTray(PortAddressRecord* port) { return QueryCount(port, Count::InputTrays); }
WINPLAT_API int MPGetDupUnit(PortAddressRecord* port) { return QueryFlag(port, Flag::DupUnit); }
WINPLAT_API int MPGetMemSize(PortAddressRecord* port) { return QueryFlag(port, Flag::MemSize); }
WINPLAT_API int MPGetPunchCap(PortAddressRecord* port) { return QueryFlag(port, Flag::PunchCap); }
WINPLAT_API int MPGetSpoolerType(PortAddressRecord* port) { return QueryFlag(port, Flag::SpoolerType); }
WINPLAT_API unsigned short MPGetMaxOutputTray(PortAddressRecord* port) { return QueryCount(port, Count::OutputBins); }

WINPLAT_API int MPGetFinisherUnit(PortAddressRecord* port, unsigned short bufSize, char* buf,
                                  unsigned short* outLen) {
  return QueryText(port, Text::FinisherModel, bufSize, buf, outLen);
}

WINPLAT_API int MPGetSysDescr(PortAddressRecord* port, unsigned short bufSize, char* buf, unsigned short* outLen) {
  return QueryText(port, Text::SystemDescription, bufSize, buf, outLen);
}

WINPLAT_API int MPGetTrayInfo(PortAddressRecord* port, unsigned short bufSize, TrayInfo* buf,
                              unsigned short* outLen) {
  return QueryTrays(port, Trays::Input, bufSize, buf, outLen);
}

WINPLAT_API int MPGetOutputTrayInfo(PortAddressRecord* port, unsigned short bufSize, TrayInfo* buf,
                                    unsigned short* outLen) {
  return QueryTrays(port, Trays::Output, bufSize, buf, outLen);
}

WINPLAT_API unsigned short GetMaxOutputTray(const char* host) {
  return host != nullptr && host[0] != 0 ? HostMaxOutputTray(host) : 0;
}

WINPLAT_API int GetUserInfoUpdate(const char* host) {
  return host != nullptr && host[0] != 0 ? QueryUserInfoUpdate(host) : 0;
}

WINPLAT_API int GetUserDescrStatus(const char* host) {
  return host != nullptr && host[0] != 0 ? QueryUserDescription(host) : 0;
}

WINPLAT_API int GetPJLData_w9x_32(const char* docName, int nup, PjlJobBlock* out, unsigned outSize,
                                  unsigned* needed, int* headerOffset, int* trailerOffset) {
  return GetPjlData(docName, nup, out, outSize, needed, headerOffset, trailerOffset);
}

// The exported functions and the types callers bind them to stay in step.
static_assert(std::is_same_v<decltype(&MPMakeSelPortInfo), MPMakeSelPortInfoFn>);
static_assert(std::is_same_v<decltype(&Get_PrinterIP), GetPrinterIPFn>);
static_assert(std::is_same_v<decltype(&MPGetHddUnit), MPFlagQueryFn>);
static_assert(std::is_same_v<decltype(&MPGetMaxTray), MPCountQueryFn>);
static_assert(std::is_same_v<decltype(&MPGetFinisherUnit), MPTextQueryFn>);
static_assert(std::is_same_v<decltype(&MPGetSysDescr), MPTextQueryFn>);
static_assert(std::is_same_v<decltype(&MPGetTrayInfo), MPTrayQueryFn>);
static_assert(std::is_same_v<decltype(&MPGetOutputTrayInfo), MPTrayQueryFn>);
static_assert(std::is_same_v<decltype(&GetMaxOutputTray), GetMaxOutputTrayFn>);
static_assert(std::is_same_v<decltype(&GetUserInfoUpdate), GetUserInfoUpdateFn>);
static_assert(std::is_same_v<decltype(&GetUserDescrStatus), GetUserDescrStatusFn>);
static_assert(std::is_same_v<decltype(&GetPJLData_w9x_32), GetPJLDataFn>);
