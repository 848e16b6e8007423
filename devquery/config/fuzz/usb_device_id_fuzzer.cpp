// Any bytes as the answer of IOCTL_USBPRINT_GET_1284_ID: the status reader
// and the queries on it must stay inside the 512-byte buffer.
#include "port_queries.h"
#include "usb_device_status.h"

#include <cstring>

using namespace devquery;
using namespace devquery::config;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The buffer the driver fills: 512 bytes, the rest of it zero.
  uint8_t buffer[kDeviceIdBufferBytes] = {};
  const size_t bytes = size < sizeof buffer ? size : sizeof buffer;
  std::memcpy(buffer, data, bytes);
  UsbStatus status;
  if (!StatusFromDeviceId(buffer, bytes, &status)) return 0;

  char text[64];
  unsigned short length = 0;
  TrayInfo trays[2];
  usb::QueryText(status, Text::SystemDescription, sizeof text, text, &length);
  usb::QueryText(status, Text::FinisherModel, sizeof text, text, &length);
  usb::QueryTrays(status, Trays::Input, sizeof trays, trays, &length);
  for (Flag flag : {Flag::HddUnit, Flag::DupUnit, Flag::MemSize, Flag::PunchCap, Flag::SpoolerType}) {
    usb::QueryFlag(status, flag);
  }
  usb::QueryCount(status, Count::OutputBins);
  return 0;
}
