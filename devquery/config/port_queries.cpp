#include "port_queries.h"

#include "usb_device_status.h"

#include <cstring>

namespace devquery::config {
namespace {

// The address of a full network record. A short record ends before the
// address field, so nothing of it is read.
const char* networkHost(const PortAddressRecord* port) {
  if (port->kind != kPortKindTcpIp || port->form != kPortRecordFull) return nullptr;
  if (std::memchr(port->address, 0, sizeof port->address) == nullptr || port->address[0] == 0) return nullptr;
  return port->address;
}

bool usbStatus(const PortAddressRecord* port, UsbStatus* status) {
  if (port->kind != kPortKindUsb) return false;
  if (std::memchr(port->portName, 0, sizeof port->portName) == nullptr) return false;
  return ReadUsbDeviceStatus(port->portName, status);
}

// Runs the network or the USB form of a query; `failed` for any other
// record or when the USB status cannot be read.
template <typename Network, typename Usb, typename Result>
Result dispatch(const PortAddressRecord* port, Network network, Usb usb, Result failed) {
  if (port == nullptr) return failed;
  if (const char* host = networkHost(port)) return network(host);
  UsbStatus status;
  if (usbStatus(port, &status)) return usb(status);
  return failed;
}

}  // namespace

int QueryFlag(const PortAddressRecord* port, Flag what) {
  return dispatch(
      port, [&](const char* host) { return network::QueryFlag(host, what); },
      [&](const UsbStatus& s) { return usb::QueryFlag(s, what); }, 0);
}

uint16_t QueryCount(const PortAddressRecord* port, Count what) {
  return dispatch(
      port, [&](const char* host) { return network::QueryCount(host, what); },
      [&](const UsbStatus& s) { return usb::QueryCount(s, what); }, static_cast<uint16_t>(0));
}

int QueryText(const PortAddressRecord* port, Text what, uint16_t bufSize, char* buf, uint16_t* outLen) {
  if (outLen == nullptr) return 0;
  return dispatch(
      port, [&](const char* host) { return network::QueryText(host, what, bufSize, buf, outLen); },
      [&](const UsbStatus& s) { return usb::QueryText(s, what, bufSize, buf, outLen); }, 0);
}

int QueryTrays(const PortAddressRecord* port, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen) {
  if (outLen == nullptr) return 0;
  return dispatch(
      port, [&](const char* host) { return network::QueryTrays(host, what, bufSize, buf, outLen); },
      [&](const UsbStatus& s) { return usb::QueryTrays(s, what, bufSize, buf, outLen); }, 0);
}

}  // namespace devquery::config
