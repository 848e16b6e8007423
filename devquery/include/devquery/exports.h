// The exports of QVRXAC32.DLL, QVRXPC32.DLL and QVRXDC32.DLL: their names
// and the function types callers bind them to with GetProcAddress. Each
// library checks its own definitions against these types.
#pragma once

#include <devquery/records.h>

namespace devquery {

// ---- every query library ----
inline constexpr char kMPMakeSelPortInfo[] = "MPMakeSelPortInfo";
using MPMakeSelPortInfoFn = PortAddressRecord* (*)(const char* portName, int form);

// ---- QVRXAC32: port resolution, port queries, host queries, PJL text ----
inline constexpr char kGetPrinterIP[] = "Get_PrinterIP";
using GetPrinterIPFn = int (*)(const char* portName, char* address);

inline constexpr char kMPGetHddUnit[] = "MPGetHddUnit";
inline constexpr char kMPGetMaxTray[] = "MPGetMaxTray";
inline constexpr char kMPGetDupUnit[] = "MPGetDupUnit";
inline constexpr char kMPGetMemSize[] = "MPGetMemSize";
inline constexpr char kMPGetFinisherUnit[] = "MPGetFinisherUnit";
inline constexpr char kMPGetSysDescr[] = "MPGetSysDescr";
inline constexpr char kMPGetPunchCap[] = "MPGetPunchCap";
inline constexpr char kMPGetSpoolerType[] = "MPGetSpoolerType";
inline constexpr char kMPGetTrayInfo[] = "MPGetTrayInfo";
inline constexpr char kMPGetMaxOutputTray[] = "MPGetMaxOutputTray";
inline constexpr char kMPGetOutputTrayInfo[] = "MPGetOutputTrayInfo";

using MPFlagQueryFn = int (*)(PortAddressRecord* port);                // HddUnit, DupUnit, MemSize, PunchCap, SpoolerType
using MPCountQueryFn = unsigned short (*)(PortAddressRecord* port);    // MaxTray, MaxOutputTray
using MPTextQueryFn = int (*)(PortAddressRecord* port, unsigned short bufSize, char* buf,
                              unsigned short* outLen);                 // FinisherUnit, SysDescr
using MPTrayQueryFn = int (*)(PortAddressRecord* port, unsigned short bufSize, TrayInfo* buf,
                              unsigned short* outLen);                 // TrayInfo, OutputTrayInfo

// Host queries: the same device questions asked of a host name or dotted
// address instead of a port record.
inline constexpr char kGetMaxOutputTray[] = "GetMaxOutputTray";
inline constexpr char kGetUserInfoUpdate[] = "GetUserInfoUpdate";
inline constexpr char kGetUserDescrStatus[] = "GetUserDescrStatus";
using GetMaxOutputTrayFn = unsigned short (*)(const char* host);
using GetUserInfoUpdateFn = int (*)(const char* host);
using GetUserDescrStatusFn = int (*)(const char* host);

inline constexpr char kGetPJLDataW9x32[] = "GetPJLData_w9x_32";
using GetPJLDataFn = int (*)(const char* docName, int nup, PjlJobBlock* out, unsigned outSize, unsigned* needed,
                             int* headerOffset, int* trailerOffset);

// ---- QVRXPC32 ----
inline constexpr char kMPPreCheck[] = "MPPreCheck";
using MPPreCheckFn = short (*)(PortAddressRecord* port, PreCheckRequest* request, PreCheckResult* result);

// ---- QVRXDC32 ----
inline constexpr char kMPDeptcode[] = "MPDeptcode";
inline constexpr char kDeptcode[] = "Deptcode";
using MPDeptcodeFn = short (*)(PortAddressRecord* port, DeptCodeRequest* request, short* status);
using DeptcodeFn = short (*)(const char* host, DeptCodeRequest* request, short* status);

}  // namespace devquery
