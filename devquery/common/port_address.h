// Port address resolution: from the name of a printer's port as the
// spooler knows it (a standard TCP/IP port or a custom name, a
// server-qualified "\\server\port", a USB port) to the kind of port and,
// for network ports, the printer's dotted IPv4 address.
#pragma once

#include <devquery/records.h>

#include <cstddef>
#include <string>

namespace devquery {

// Which build resolves: only QVRXAC32 gives USB ports a record.
enum class UsbPorts { Recognised, Ignored };

// MPMakeSelPortInfo: form 0 or 2 -> full record, 1 -> short record, any
// other form NULL at once. The record is GlobalAlloc'd zeroed; the caller
// frees it with GlobalFree. NULL when the name resolves to nothing, is
// empty, or does not fit the record's 127 characters.
PortAddressRecord* MakeSelPortInfo(const char* portName, int form, UsbPorts usb);

// Get_PrinterIP: 1 with the dotted address in address[kPrinterIpBytes],
// else 0.
inline constexpr size_t kPrinterIpBytes = 260;
int GetPrinterIp(const char* portName, char* address);

// ---- steps, exposed for the tests ----

// 0 when `text` is dotted IPv4 ("a.b.c.d", each part 0..255), else a
// negative reason: -1 length outside 7..15, -2 a character other than a
// digit or '.', -3 a part that does not begin with a digit, -4 a part of
// 256 or more, -5 not exactly three dots.
int ValidateDottedIPv4(const char* text);

// The address the standard TCP/IP port monitor of `server` (empty: this
// machine) reports for `port` through XcvData "IPAddress".
bool QueryXcvIPAddress(const std::u16string& server, const std::u16string& port, char16_t* out, size_t outChars);

// The registry step: the port's key below the print monitors, its address
// or host value by the family code, host names resolved to dotted text.
// `legacy` picks the value order of Get_PrinterIP.
bool ReadPortAddressFromRegistry(const char* portName, bool legacy, char* out, size_t outBytes);

// Host name -> "%u.%u.%u.%u" of its first address.
bool ResolveHostToDotted(const char* name, char* out, size_t outBytes);

}  // namespace devquery
