// Device properties of a network printer over SNMP: column walks and
// single reads at the port's address.
#include "port_queries.h"

#include "column_queries.h"
#include "snmp_pdu.h"
#include "snmp_walk.h"

#include <cstring>
#include <vector>

namespace devquery::config::network {
namespace {

// The finisher model a printer reports through an output bin named "Outer".
constexpr char kOuterBinName[] = "Outer";
constexpr char kOuterBinFinisher[] = "KR-QV210";
constexpr uint16_t kOuterBinFinisherBytes = sizeof kOuterBinFinisher;  // with its terminator: 9

bool isText(const SnmpVarBind& vb, const char* text) {
  return vb.valueLength == std::strlen(text) && std::memcmp(vb.value, text, vb.valueLength) == 0;
}

// 1 at the first entry of the column for which `hit` holds, else 0.
int anyEntry(const char* host, SnmpObject column, bool (*hit)(int32_t value)) {
  int found = 0;
  WalkColumn(host, column, [&](const SnmpVarBind& vb) {
    if (!hit(IntegerValue(vb))) return true;
    found = 1;
    return false;
  });
  return found;
}

int punchCapability(const char* host) {
  int capability = 0;
  WalkColumn(host, SnmpObject::VndPunchUnit, [&](const SnmpVarBind& vb) {
    const int32_t value = IntegerValue(vb);
    if ((value & kPunchUnitBits) == 0) return true;
    capability = value;
    return false;
  });
  return capability;
}

int32_t readInteger(const char* host, SnmpObject object) {
  SnmpVarBind answer;
  if (ReadObject(host, kPduGetRequest, object, &answer) != SnmpEnd::Value) return 0;
  return IntegerValue(answer);
}

void zeroBuffer(char* buf, uint16_t bufSize) {
  if (buf != nullptr && bufSize > 0) std::memset(buf, 0, bufSize);
}

// No vndFinisherModelName column: a printer with an output bin named
// "Outer" has the KR-QV210 finisher.
int outerBinFinisher(const char* host, uint16_t bufSize, char* buf, uint16_t* outLen) {
  bool seen = false;
  bool fits = false;
  const SnmpEnd end = WalkColumn(host, SnmpObject::PrtOutputNameDevice1, [&](const SnmpVarBind& vb) {
    if (!isText(vb, kOuterBinName)) return true;
    seen = true;
    *outLen = kOuterBinFinisherBytes;
    if (buf == nullptr || bufSize == 0) {
      fits = true;  // a length query
    } else if (bufSize >= kOuterBinFinisherBytes) {
      std::memcpy(buf, kOuterBinFinisher, kOuterBinFinisherBytes);
      fits = true;
    }
    return true;
  });
  return end == SnmpEnd::LeftColumn && seen && fits ? 1 : 0;
}

int finisherModel(const char* host, uint16_t bufSize, char* buf, uint16_t* outLen) {
  zeroBuffer(buf, bufSize);
  SnmpVarBind answer;
  const SnmpEnd end = ReadObject(host, kPduGetNextRequest, SnmpObject::VndFinisherModelName, &answer);
  if (end == SnmpEnd::Failed) return 0;
  if (end == SnmpEnd::LeftColumn) return outerBinFinisher(host, bufSize, buf, outLen);
  *outLen = static_cast<uint16_t>(answer.valueLength);
  if (buf == nullptr || bufSize == 0) return 1;
  if (bufSize < answer.valueLength) return 0;
  std::memcpy(buf, answer.value, answer.valueLength);
  return 1;
}

int systemDescription(const char* host, uint16_t bufSize, char* buf, uint16_t* outLen) {
  zeroBuffer(buf, bufSize);
  SnmpVarBind answer;
  if (ReadObject(host, kPduGetNextRequest, SnmpObject::SysDescr, &answer) != SnmpEnd::Value) return 0;
  *outLen = static_cast<uint16_t>(answer.valueLength);
  if (buf == nullptr || bufSize == 0) return 1;  // a length query: nothing is written
  if (bufSize < answer.valueLength) return 0;
  std::memcpy(buf, answer.value, answer.valueLength);
  return 1;
}

// Up to `count` entries of a column from its start, in order.
std::vector<SnmpVarBind> firstEntries(const char* host, SnmpObject column, uint32_t count) {
  std::vector<SnmpVarBind> entries;
  if (count == 0) return entries;
  WalkColumn(host, column, [&](const SnmpVarBind& vb) {
    entries.push_back(vb);
    return entries.size() < count;
  });
  return entries;
}

}  // namespace

int QueryFlag(const char* host, Flag what) {
  switch (what) {
    case Flag::HddUnit:
      return anyEntry(host, SnmpObject::HrDiskStorageMedia, [](int32_t v) { return v == kHrStorageHardDisk; });
    case Flag::DupUnit:
      return anyEntry(host, SnmpObject::PrtMediaPathType, [](int32_t v) {
        return v == kMediaPathLongEdgeDuplex || v == kMediaPathShortEdgeDuplex;
      });
    case Flag::MemSize:
      return readInteger(host, SnmpObject::HrMemorySize);
    case Flag::PunchCap:
      return punchCapability(host);
    case Flag::SpoolerType:
      return readInteger(host, SnmpObject::VndSpoolerType) == kSpoolerTypeStorage ? 1 : 0;
  }
  return 0;
}

uint16_t QueryCount(const char* host, Count what) {
  const uint32_t n = what == Count::InputTrays ? CountColumnEntries(host, SnmpObject::PrtInputType)
                                               : CountColumnEntries(host, SnmpObject::PrtOutputMaxCapacityDevice1);
  return n > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(n);
}

int QueryText(const char* host, Text what, uint16_t bufSize, char* buf, uint16_t* outLen) {
  return what == Text::FinisherModel ? finisherModel(host, bufSize, buf, outLen)
                                     : systemDescription(host, bufSize, buf, outLen);
}

int QueryTrays(const char* host, Trays what, uint16_t bufSize, TrayInfo* buf, uint16_t* outLen) {
  const bool input = what == Trays::Input;
  const uint32_t n = input ? QueryCount(host, Count::InputTrays) : HostMaxOutputTray(host);
  if (n == 0) return 0;
  // Buffer sizes and lengths are 16-bit: more records than that cannot be
  // asked for.
  const uint32_t bytes = n * static_cast<uint32_t>(sizeof(TrayInfo));
  if (bytes > UINT16_MAX) return 0;
  *outLen = static_cast<uint16_t>(bytes);
  if (buf == nullptr || bufSize < bytes) return 0;
  std::memset(buf, 0, bufSize);

  const auto capacities =
      firstEntries(host, input ? SnmpObject::PrtInputMaxCapacityDevice1 : SnmpObject::PrtOutputMaxCapacityDevice1, n);
  const auto names = firstEntries(host, input ? SnmpObject::PrtInputNameDevice1 : SnmpObject::PrtOutputNameDevice1, n);
  for (uint32_t i = 0; i < n; ++i) {
    TrayInfo& tray = buf[i];
    if (i < capacities.size()) tray.capacity = IntegerValue(capacities[i]);
    if (i < names.size() && names[i].valueLength <= kTrayNameUsed) {
      tray.found = 1;
      std::memcpy(tray.name, names[i].value, names[i].valueLength);
    }
  }
  return 1;
}

}  // namespace devquery::config::network

namespace devquery::config {

uint16_t HostMaxOutputTray(const char* host) { return network::QueryCount(host, Count::OutputBins); }

}  // namespace devquery::config
