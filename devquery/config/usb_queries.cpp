// Device properties of a USB printer from its VStatusBlock and device id.
#include "port_queries.h"
#include "usb_device_status.h"

#include <bit>
#include <cstring>
#include <string>

namespace devquery::config::usb {
namespace {

namespace v = vstatus;

constexpr char kFinisherQv210[] = "KR-QV210";
constexpr char kFinisherWb410[] = "KR-WB410";
constexpr char kLctName[] = "LCT";
constexpr char kInner2Name[] = "Inner 2";
constexpr size_t kIdFieldCapacity = 32;  // at most 31 characters of a name field

bool anyByte(const UsbStatus& s, size_t first, size_t count) {
  for (size_t i = first; i < first + count; ++i) {
    if (s.block[i] != 0) return true;
  }
  return false;
}

bool bit(const UsbStatus& s, size_t byte, uint8_t mask) { return (s.block[byte] & mask) != 0; }

int finisherModel(const UsbStatus& s, uint16_t bufSize, char* buf, uint16_t* outLen) {
  const uint8_t f = s.block[v::kFinisher];
  const char* model = (f & 0x06) ? kFinisherWb410 : (f & 0x01) ? kFinisherQv210 : nullptr;
  if (model == nullptr) return 0;
  const size_t bytes = std::strlen(model) + 1;
  *outLen = static_cast<uint16_t>(bytes);
  if (buf == nullptr || bufSize < bytes) return 0;
  std::memcpy(buf, model, bytes);
  return 1;
}

bool idField(const UsbStatus& s, const char* key, const char* shortKey, std::string* value) {
  return Get1284Field(s.deviceId, key, value, kIdFieldCapacity) ||
         Get1284Field(s.deviceId, shortKey, value, kIdFieldCapacity);
}

int systemDescription(const UsbStatus& s, uint16_t bufSize, char* buf, uint16_t* outLen) {
  std::string maker;
  std::string model;
  if (!idField(s, "MANUFACTURER:", "MFG:", &maker) || !idField(s, "MODEL:", "MDL:", &model)) return 0;
  const std::string text = maker + " " + model;  // no terminator is copied
  *outLen = static_cast<uint16_t>(text.size());
  if (buf == nullptr || bufSize < text.size()) return 0;
  std::memcpy(buf, text.data(), text.size());
  return 1;
}

}  // namespace

int QueryFlag(const UsbStatus& s, Flag what) {
  switch (what) {
    case Flag::HddUnit:
      return anyByte(s, v::kHardDisk, 4) ? 1 : 0;
    case Flag::DupUnit:
      return bit(s, v::kUnits, v::kDuplexBit) ? 1 : 0;
    case Flag::MemSize:
      return s.block[v::kMemoryHigh] * 256 + s.block[v::kMemoryLow];
    case Flag::PunchCap:
      return bit(s, v::kPunch, v::kPunchBit) ? 1 : 0;
    case Flag::SpoolerType:
      return anyByte(s, v::kSpooler, 4) ? 1 : 0;
  }
  return 0;
}

uint16_t QueryCount(const UsbStatus& s, Count what) {
  if (what == Count::InputTrays) return static_cast<uint16_t>(std::popcount(static_cast<unsigned>(s.block[v::kInputTrays] & 0x3F)));
  const uint8_t f = s.block[v::kFinisher];
  return static_cast<uint16_t>((f & 0x01) + (s.block[v::kUnits] & v::kInner2Bit) + 1 + ((f & 0x06) ? 1 : 0));
}

int QueryText(const UsbStatus& s, Text what, uint16_t bufSize, char* buf, uint16_t* outLen) {
  return what == Text::FinisherModel ? finisherModel(s, bufSize, buf, outLen)
                                     : systemDescription(s, bufSize, buf, outLen);
}

int QueryTrays(const UsbStatus& s, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen) {
  const bool input = what == Trays::Input;
  const bool present = input ? bit(s, v::kInputTrays, v::kLctBit) : bit(s, v::kUnits, v::kInner2Bit);
  if (!present) {
    *outLen = 0;
    return 1;
  }
  *outLen = sizeof(TrayInfo);
  if (buf != nullptr && bufSize >= sizeof(TrayInfo)) {
    std::memset(buf, 0, sizeof(TrayInfo));
    buf->found = 1;
    buf->capacity = 0;
    std::strcpy(buf->name, input ? kLctName : kInner2Name);
  }
  return 1;
}

}  // namespace devquery::config::usb
