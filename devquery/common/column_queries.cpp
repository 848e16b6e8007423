#include "column_queries.h"

#include "snmp_pdu.h"
#include "snmp_walk.h"

namespace devquery {

uint32_t CountColumnEntries(const char* host, SnmpObject column) {
  uint32_t count = 0;
  const SnmpEnd end = WalkColumn(host, column, [&](const SnmpVarBind&) {
    ++count;
    return true;
  });
  return end == SnmpEnd::LeftColumn ? count : 0;
}

int32_t QueryUserInfoUpdate(const char* host) {
  SnmpVarBind answer;
  if (ReadObject(host, kPduGetNextRequest, SnmpObject::VndUserInfoUpdate, &answer) != SnmpEnd::Value) return 0;
  return IntegerValue(answer);
}

int QueryUserDescription(const char* host) {
  SnmpVarBind answer;
  if (ReadObject(host, kPduGetNextRequest, SnmpObject::VndUserDescription, &answer) != SnmpEnd::Value) return 0;
  // The value buffer is zeroed behind the text, so a short description
  // still reads as non-zero.
  return IntegerValue(answer) != 0 ? 1 : 0;
}

}  // namespace devquery
