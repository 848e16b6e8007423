// The device property queries of QVRXAC32 behind its MP* exports. A
// network port (kind 3, full record) is asked over SNMP at its address; a
// USB port (kind 2) is read from its printer's IEEE 1284 device id. Every
// call asks the device again; nothing is cached.
#pragma once

#include <devquery/records.h>

#include <cstdint>

namespace devquery::config {

// The device property a query asks for.
enum class Flag { HddUnit, DupUnit, MemSize, PunchCap, SpoolerType };
enum class Count { InputTrays, OutputBins };
enum class Text { FinisherModel, SystemDescription };
enum class Trays { Input, Output };

// The buffers follow the two-call rule: no buffer (or size 0) asks for
// the length in *outLen.
int QueryFlag(const PortAddressRecord* port, Flag what);
uint16_t QueryCount(const PortAddressRecord* port, Count what);
int QueryText(const PortAddressRecord* port, Text what, uint16_t bufSize, char* buf, uint16_t* outLen);
int QueryTrays(const PortAddressRecord* port, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen);

// ---- the two kinds of port ----
namespace network {
int QueryFlag(const char* host, Flag what);
uint16_t QueryCount(const char* host, Count what);
int QueryText(const char* host, Text what, uint16_t bufSize, char* buf, uint16_t* outLen);
int QueryTrays(const char* host, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen);
}  // namespace network

struct UsbStatus;
namespace usb {
int QueryFlag(const UsbStatus& status, Flag what);
uint16_t QueryCount(const UsbStatus& status, Count what);
int QueryText(const UsbStatus& status, Text what, uint16_t bufSize, char* buf, uint16_t* outLen);
int QueryTrays(const UsbStatus& status, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen);
}  // namespace usb

// The host queries of QVRXAC32 (by address or host name).
uint16_t HostMaxOutputTray(const char* host);

}  // namespace devquery::config
