#include "snmp_client.h"

#include "ber.h"
#include "oid_text.h"
#include "snmp_pdu.h"
#include "snmp_settings.h"
#include "udp_exchange.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace devquery {
namespace {

void setText(char* field, size_t bytes, const char* text) {
  std::memset(field, 0, bytes);
  std::strncpy(field, text, bytes - 1);
}

// The request's bindings as PDU bindings; false when an object identifier
// does not parse or a value type cannot be sent.
bool RequestRecordToPdu(SnmpRequest& request, SnmpPdu* pdu) {
  if (request.community[0] == 0) {
    setText(request.community, sizeof request.community, ConfiguredCommunity().c_str());
  }
  pdu->version = kSnmpVersion1;
  pdu->pduType = request.pduType;
  pdu->community.assign(request.community, strnlen(request.community, sizeof request.community));
  pdu->requestId = NextRequestId();
  pdu->errorStatus = 0;
  pdu->errorIndex = 0;
  for (const SnmpVarBind& vb : request.varBinds) {
    SnmpPduVarBind out;
    if (!ParseOidText(std::string_view(vb.oid, strnlen(vb.oid, sizeof vb.oid)), &out.name, kSnmpMaxSubIds)) {
      return false;
    }
    switch (vb.asn1Type) {
      case 0:
      case ber::kTagNull:
        out.valueType = ber::kTagNull;
        break;
      case ber::kTagInteger:
      case ber::kTagCounter:
      case ber::kTagGauge:
      case ber::kTagTimeTicks:
        SetIntegerValue(out, vb.asn1Type, IntegerValue(vb));
        break;
      case ber::kTagOctetString:
      case ber::kTagIpAddress:
        if (vb.valueLength >= kValueLimit) return false;
        SetStringValue(out, vb.asn1Type, vb.value, vb.valueLength);
        break;
      default:
        return false;
    }
    pdu->varBinds.push_back(std::move(out));
  }
  return true;
}

bool ResponsePduToRecord(const SnmpPdu& pdu, SnmpRequest& response) {
  response.responderAddress = pdu.senderAddress;
  setText(response.community, sizeof response.community, pdu.community.c_str());
  response.errorStatus = pdu.errorStatus;
  response.errorIndex = pdu.errorIndex;
  for (size_t i = 0; i < response.varBinds.size(); ++i) {
    SnmpVarBind& out = response.varBinds[i];
    out = SnmpVarBind{};
    if (i >= pdu.varBinds.size()) continue;
    const SnmpPduVarBind& in = pdu.varBinds[i];
    out.asn1Type = in.valueType;
    if (!in.value.empty()) {
      const size_t bytes = in.valueType == ber::kTagOctetString || in.valueType == ber::kTagIpAddress
                               ? in.valueLength
                               : in.value.size();
      if (bytes >= kValueLimit || bytes > in.value.size()) return false;
      std::memcpy(out.value, in.value.data(), bytes);
      out.value[bytes] = 0;
      out.valueLength = static_cast<uint32_t>(bytes);
    }
    std::string text;
    if (!FormatOidText(in.name, &text, kOidTextBytes - 1)) return false;
    std::memcpy(out.oid, text.c_str(), text.size() + 1);
  }
  return true;
}

}  // namespace

int32_t NextRequestId() { return static_cast<int32_t>(std::rand()); }

SnmpRequest MakeSnmpRequest(uint8_t pduType, std::initializer_list<SnmpObject> objects) {
  SnmpRequest request;
  request.pduType = pduType;
  setText(request.community, sizeof request.community, ConfiguredCommunity().c_str());
  for (SnmpObject object : objects) {
    SnmpVarBind vb;
    setText(vb.oid, sizeof vb.oid, OidRow(object).oid);
    request.varBinds.push_back(vb);
  }
  return request;
}

SnmpRequest MakeSnmpResponse(size_t count) {
  SnmpRequest response;
  response.varBinds.resize(count);
  return response;
}

int ExchangeSnmpRequest(const char* host, DWORD timeoutMs, SnmpRequest& request, SnmpRequest& response) {
  try {
    SnmpPdu pdu;
    if (!RequestRecordToPdu(request, &pdu)) return -1;
    uint8_t bytes[kSnmpDatagramBytes];
    size_t length = sizeof bytes;
    if (BuildSnmpMessage(pdu, bytes, &length) != 0) return -1;

    // Only the answer to this request counts: a GetResponse with its
    // request-id. Late answers to earlier requests and anything else the
    // printer sends are passed over while the time lasts.
    std::unique_ptr<SnmpPdu> answer;
    const DatagramFilter matches = [&](const Datagram& datagram) {
      auto decoded = ParseSnmpMessage(datagram.bytes.data(), datagram.bytes.size(), datagram.sender);
      if (decoded == nullptr || decoded->pduType != kPduGetResponse || decoded->requestId != pdu.requestId) {
        return false;
      }
      answer = std::move(decoded);
      return true;
    };
    Datagram datagram;
    if (!ExchangeUdpDatagram(host, timeoutMs, bytes, length, matches, &datagram)) return -1;
    return ResponsePduToRecord(*answer, response) ? 0 : -1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int MatchOidColumn(int count, const SnmpVarBind& varBind, const SnmpOidRow& row) {
  if (count <= 0) return 1;
  if (varBind.asn1Type != row.type) return 0;
  std::vector<uint32_t> answered;
  std::vector<uint32_t> column;
  if (!ParseOidText(std::string_view(varBind.oid, strnlen(varBind.oid, sizeof varBind.oid)), &answered) ||
      !ParseOidText(row.oid, &column)) {
    return 0;
  }
  return OidWithin(answered, column) ? 1 : 0;
}

int32_t IntegerValue(const SnmpVarBind& varBind) {
  int32_t value = 0;
  std::memcpy(&value, varBind.value, sizeof value);
  return value;
}

}  // namespace devquery
