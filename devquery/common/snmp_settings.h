// Settings of the SNMP client, shared by the three query libraries.
//
// HKEY_LOCAL_MACHINE\SOFTWARE\Corvane\DeviceQuery
//   SnmpCommunity  REG_SZ     the community every request carries;
//                             1 to 127 bytes. Missing, empty, too long or
//                             not text: "kelvar", the printers' default.
//   SnmpTimeout    REG_DWORD  how long one exchange waits for its answer,
//                             in milliseconds, 1 to 3000. Missing or out
//                             of range: 3000. Shorter waits serve slow
//                             tests and networks where an answer that
//                             takes longer is as good as none.
//
// Both are read for every exchange, so a change takes effect at once.
#pragma once

#include <win/types.h>

#include <string>

namespace devquery {

inline constexpr char kDeviceQueryKey[] = "SOFTWARE\\Corvane\\DeviceQuery";
inline constexpr char kCommunityValue[] = "SnmpCommunity";
inline constexpr char kTimeoutValue[] = "SnmpTimeout";
inline constexpr char kDefaultCommunity[] = "kelvar";
inline constexpr DWORD kDefaultTimeoutMs = 3000;

std::string ConfiguredCommunity();
DWORD ConfiguredTimeoutMs();

}  // namespace devquery
