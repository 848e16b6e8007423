// Any datagram into the SNMP decoder: it must reject or decode without
// reading outside the input, and what it decodes must encode and decode
// again to the same message.
#include "snmp_pdu.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto pdu = devquery::ParseSnmpMessage(data, size, 0);
  if (pdu == nullptr || pdu->pduType == devquery::kPduTrap) return 0;

  std::vector<uint8_t> out(4096);
  size_t length = out.size();
  if (devquery::BuildSnmpMessage(*pdu, out.data(), &length) != 0) return 0;  // e.g. a type we do not write
  auto again = devquery::ParseSnmpMessage(out.data(), length, 0);
  if (again == nullptr || again->requestId != pdu->requestId || again->community != pdu->community ||
      again->varBinds.size() != pdu->varBinds.size()) {
    std::abort();
  }
  for (size_t i = 0; i < pdu->varBinds.size(); ++i) {
    const auto& a = pdu->varBinds[i];
    const auto& b = again->varBinds[i];
    if (a.name != b.name || a.valueType != b.valueType || a.value != b.value) std::abort();
  }
  return 0;
}
