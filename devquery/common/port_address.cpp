// MPMakeSelPortInfo and Get_PrinterIP: a server-qualified name asks that
// server's port monitor first; every name then goes through the registry;
// QVRXAC32 alone gives names beginning "USB" a USB record.
#include "os_code.h"
#include "port_address.h"

#include <win/windows.h>

#include <cstring>
#include <string>

namespace devquery {
namespace {

constexpr size_t kWideNameChars = 260;  // server-qualified names, UTF-16
constexpr size_t kXcvAnswerChars = 260;  // 520 bytes
constexpr size_t kAnsiAnswerBytes = 260;
constexpr size_t kRegistryAnswerBytes = 128;

bool serverQualified(const char* name) { return name[0] == '\\' && name[1] == '\\'; }

// What the port monitor behind "\\server\port" says: 1 with the ANSI
// address, 0 when it cannot be had, -1 when the name does not convert.
int askServer(const char* name, char* out, size_t outBytes) {
  char16_t wide[kWideNameChars + 1] = {};
  if (MultiByteToWideChar(CP_ACP, 0, name, -1, wide, static_cast<int>(std::size(wide))) == 0) return -1;
  const std::u16string full(wide);
  const size_t slash = full.rfind(u'\\');
  const std::u16string server = full.substr(0, slash);
  const std::u16string port = full.substr(slash + 1);
  char16_t answer[kXcvAnswerChars] = {};
  if (!QueryXcvIPAddress(server, port, answer, std::size(answer))) return 0;
  char ansi[kAnsiAnswerBytes] = {};
  if (WideCharToMultiByte(CP_ACP, 0, answer, -1, ansi, static_cast<int>(sizeof ansi), nullptr, nullptr) == 0) {
    return 0;
  }
  const size_t length = std::strlen(ansi);
  if (length == 0 || length >= outBytes) return 0;
  std::memcpy(out, ansi, length + 1);
  return 1;
}

bool isUsbName(const char* name) { return std::strlen(name) > 3 && std::strncmp(name, "USB", 3) == 0; }

}  // namespace

PortAddressRecord* MakeSelPortInfo(const char* portName, int form, UsbPorts usb) {
  int32_t recordForm = 0;
  size_t bytes = 0;
  if (form == 0 || form == kPortRecordFull) {
    recordForm = kPortRecordFull;
    bytes = kPortRecordFullBytes;
  } else if (form == kPortRecordShort) {
    recordForm = kPortRecordShort;
    bytes = kPortRecordShortBytes;
  } else {
    return nullptr;
  }
  // A name the record cannot hold whole would name another port.
  if (portName == nullptr || portName[0] == 0 || std::strlen(portName) >= kPortNameBytes) return nullptr;
  auto* record = static_cast<PortAddressRecord*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes));
  if (record == nullptr) return nullptr;
  record->form = recordForm;
  std::strcpy(record->portName, portName);

  char address[kAnsiAnswerBytes] = {};
  bool resolved = false;
  const int code = GetOsCode();
  if (code != kOs9x && code != kOsNt4 && serverQualified(portName)) {
    const int asked = askServer(portName, address, kPortAddressBytes);
    if (asked < 0) {
      GlobalFree(record);
      return nullptr;
    }
    resolved = asked == 1;
  }
  if (!resolved) resolved = ReadPortAddressFromRegistry(portName, false, address, kRegistryAnswerBytes);
  if (resolved) {
    record->kind = kPortKindTcpIp;
    if (recordForm == kPortRecordFull) std::strcpy(record->address, address);
    return record;
  }
  if (usb == UsbPorts::Recognised && isUsbName(portName)) {
    record->kind = kPortKindUsb;
    return record;
  }
  GlobalFree(record);
  return nullptr;
}

int GetPrinterIp(const char* portName, char* address) {
  if (portName == nullptr || portName[0] == 0 || address == nullptr) return 0;
  const int code = GetLegacyOsCode();
  if (code != kOs9x && code != kOsNt4 && serverQualified(portName)) {
    const int asked = askServer(portName, address, kPrinterIpBytes);
    if (asked < 0) return 0;
    if (asked == 1) return 1;
  }
  return ReadPortAddressFromRegistry(portName, true, address, kPrinterIpBytes) ? 1 : 0;
}

}  // namespace devquery
