// SNMPv1 message codec. Decoding checks each element against the region
// of its enclosing element: a length that reaches past its parent, a
// parent with bytes left over, a wrong tag, or a value its type cannot
// hold rejects the whole message.
#include "snmp_pdu.h"

#include "ber.h"

#include <cstring>
#include <new>

namespace devquery {
namespace {

using namespace ber;

// A community is stored NUL-terminated in a 128-byte area.
inline constexpr size_t kCommunityCapacity = kSnmpCommunityLimit - 1;

// The region an element's content spans: `inner` bytes from `p`, and
// `after` bytes behind it inside the parent.
struct Region {
  const uint8_t* p = nullptr;
  size_t inner = 0;
  size_t after = 0;
};

// Reads a constructed element's header and splits the parent's count.
bool openElement(const uint8_t*& p, size_t& left, uint8_t wantTag, Region* region, uint8_t* tagOut = nullptr) {
  uint8_t tag = 0;
  uint32_t length = 0;
  const uint8_t* content = BerParseHeader(p, &left, &tag, &length);
  if (content == nullptr) return false;
  if (tagOut != nullptr) {
    *tagOut = tag;
  } else if (tag != wantTag) {
    return false;
  }
  region->p = content;
  region->inner = length;
  region->after = left - length;
  return true;
}

bool parseInteger(const uint8_t*& p, size_t& left, int32_t* value) {
  uint8_t tag = 0;
  p = BerParseInteger(p, &left, &tag, value);
  return p != nullptr && tag == kTagInteger;
}

bool parseOid(const uint8_t*& p, size_t& left, std::vector<uint32_t>* out) {
  uint32_t subIds[kSnmpMaxSubIds];
  size_t count = 0;
  uint8_t tag = 0;
  p = BerParseOid(p, &left, &tag, subIds, kSnmpMaxSubIds, &count);
  if (p == nullptr || tag != kTagObjectId) return false;
  out->assign(subIds, subIds + count);
  return true;
}

// Decodes a value by its tag into the binding (see SnmpPduVarBind).
bool decodeValue(uint8_t tag, const uint8_t* content, uint32_t length, SnmpPduVarBind* vb) {
  vb->valueType = tag;
  switch (tag) {
    case kTagInteger: {
      int32_t value = 0;
      if (!DecodeIntegerContent(content, length, &value)) return false;
      SetIntegerValue(*vb, tag, value);
      return true;
    }
    case kTagCounter:
    case kTagGauge:
    case kTagTimeTicks: {
      uint32_t value = 0;
      if (!DecodeUnsignedContent(content, length, &value)) return false;
      SetIntegerValue(*vb, tag, static_cast<int32_t>(value));
      return true;
    }
    case kTagOctetString:
    case kTagIpAddress:
      SetStringValue(*vb, tag, content, length);
      return true;
    case kTagObjectId: {
      uint32_t subIds[kSnmpMaxSubIds];
      size_t count = 0;
      if (!DecodeOidContent(content, length, subIds, kSnmpMaxSubIds, &count)) return false;
      SetOidValue(*vb, std::vector<uint32_t>(subIds, subIds + count));
      return true;
    }
    default:
      // NULL and the types SNMPv1 answers never need: no value bytes.
      vb->value.clear();
      vb->valueLength = length;
      return true;
  }
}

const uint8_t* ParseVarBind(const uint8_t* p, size_t* left, SnmpPduVarBind* vb) {
  Region bind;
  if (!openElement(p, *left, kTagSequence, &bind)) return nullptr;
  const uint8_t* q = bind.p;
  size_t inner = bind.inner;
  if (!parseOid(q, inner, &vb->name)) return nullptr;
  uint8_t tag = 0;
  uint32_t length = 0;
  const uint8_t* content = BerParseHeader(q, &inner, &tag, &length);
  // The value is the last element of the binding.
  if (content == nullptr || length != inner) return nullptr;
  if (!decodeValue(tag, content, length, vb)) return nullptr;
  *left = bind.after;
  return bind.p + bind.inner;
}

// Message header: SEQUENCE, version, community. Leaves the cursor at the
// PDU with *left counting the rest of the message.
const uint8_t* ParseMessageHeader(const uint8_t* p, size_t* left, SnmpPdu* pdu) {
  Region message;
  if (!openElement(p, *left, kTagSequence, &message)) return nullptr;
  if (message.after != 0) return nullptr;  // bytes behind the message
  p = message.p;
  *left = message.inner;
  if (!parseInteger(p, *left, &pdu->version)) return nullptr;
  uint8_t community[kCommunityCapacity];
  size_t length = 0;
  uint8_t tag = 0;
  p = BerParseString(p, left, &tag, community, sizeof community, &length);
  if (p == nullptr || tag != kTagOctetString) return nullptr;
  pdu->community.assign(reinterpret_cast<const char*>(community), length);
  return p;
}

bool parseTrapFields(const uint8_t*& p, size_t& left, SnmpPdu* pdu) {
  if (!parseOid(p, left, &pdu->enterprise)) return false;
  uint8_t tag = 0;
  size_t length = 0;
  p = BerParseString(p, &left, &tag, pdu->agentAddress, sizeof pdu->agentAddress, &length);
  if (p == nullptr || tag != kTagIpAddress) return false;
  if (!parseInteger(p, left, &pdu->genericTrap) || !parseInteger(p, left, &pdu->specificTrap)) return false;
  p = BerParseUnsigned(p, &left, &tag, &pdu->timeStamp);
  return p != nullptr && tag == kTagTimeTicks;
}

bool parseBody(const uint8_t* p, size_t left, SnmpPdu* pdu) {
  Region body;
  if (!openElement(p, left, 0, &body, &pdu->pduType)) return false;
  if (body.after != 0) return false;  // the PDU is the last element
  p = body.p;
  left = body.inner;
  if (pdu->pduType == kPduTrap) {
    if (!parseTrapFields(p, left, pdu)) return false;
  } else if (!parseInteger(p, left, &pdu->requestId) || !parseInteger(p, left, &pdu->errorStatus) ||
             !parseInteger(p, left, &pdu->errorIndex)) {
    return false;
  }
  Region list;
  if (!openElement(p, left, kTagSequence, &list) || list.after != 0) return false;
  p = list.p;
  left = list.inner;
  while (left > 0) {
    SnmpPduVarBind vb;
    p = ParseVarBind(p, &left, &vb);
    if (p == nullptr) return false;
    pdu->varBinds.push_back(std::move(vb));
  }
  return true;
}

// ---- encoding ----

bool writeValue(uint8_t*& p, size_t& room, const SnmpPduVarBind& vb) {
  switch (vb.valueType) {
    case kTagInteger:
      if (vb.value.size() < 4) return false;
      p = BerBuildInteger(p, &room, vb.valueType, static_cast<int32_t>(FourByteValue(vb)));
      return p != nullptr;
    case kTagCounter:
    case kTagGauge:
    case kTagTimeTicks:
      if (vb.value.size() < 4) return false;
      p = BerBuildUnsigned(p, &room, vb.valueType, FourByteValue(vb));
      return p != nullptr;
    case kTagOctetString:
    case kTagIpAddress:
      if (vb.value.size() < vb.valueLength) return false;
      p = BerBuildString(p, &room, vb.valueType, vb.value.data(), vb.valueLength);
      return p != nullptr;
    case kTagNull:
      p = BerBuildNull(p, &room, kTagNull);
      return p != nullptr;
    case kTagObjectId: {
      const size_t count = vb.valueLength / 4;
      if (vb.value.size() < count * 4) return false;
      std::vector<uint32_t> subIds(count);
      if (count > 0) std::memcpy(subIds.data(), vb.value.data(), count * 4);
      p = BerBuildOid(p, &room, kTagObjectId, subIds.data(), count);
      return p != nullptr;
    }
    default:
      return false;
  }
}

// SEQUENCE { name, value } with the four-byte header form.
uint8_t* BuildVarBind(uint8_t* p, size_t* room, const SnmpPduVarBind& vb) {
  if (p == nullptr || *room < 4) return nullptr;
  uint8_t* content = p + 4;
  size_t contentRoom = *room - 4;
  uint8_t* end = BerBuildOid(content, &contentRoom, kTagObjectId, vb.name.data(), vb.name.size());
  if (end == nullptr || !writeValue(end, contentRoom, vb)) return nullptr;
  size_t headerRoom = 4;
  if (BuildSequenceHeader(p, &headerRoom, kTagSequence, static_cast<uint32_t>(end - content)) == nullptr) {
    return nullptr;
  }
  *room = contentRoom;
  return end;
}

// SEQUENCE with the four-byte form, version, community; the PDU follows.
uint8_t* BuildMessageHeader(uint8_t* p, size_t* room, const SnmpPdu& pdu, size_t pduBytes) {
  const size_t communityBytes = 1 + BerLengthSize(static_cast<uint32_t>(pdu.community.size())) + pdu.community.size();
  const size_t messageBytes = 3 + communityBytes + pduBytes;
  if (messageBytes > 0xFFFF) return nullptr;
  p = BuildSequenceHeader(p, room, kTagSequence, static_cast<uint32_t>(messageBytes));
  p = BerBuildInteger(p, room, kTagInteger, pdu.version);
  return BerBuildString(p, room, kTagOctetString, reinterpret_cast<const uint8_t*>(pdu.community.data()),
                        pdu.community.size());
}

}  // namespace

void SetIntegerValue(SnmpPduVarBind& varBind, uint8_t type, int32_t value) {
  varBind.valueType = type;
  varBind.value.resize(4);
  std::memcpy(varBind.value.data(), &value, 4);
  varBind.valueLength = 4;
}

void SetStringValue(SnmpPduVarBind& varBind, uint8_t type, const uint8_t* bytes, size_t length) {
  varBind.valueType = type;
  varBind.value.assign(bytes, bytes + length);
  varBind.value.push_back(0);
  varBind.valueLength = static_cast<uint32_t>(length);
}

void SetOidValue(SnmpPduVarBind& varBind, const std::vector<uint32_t>& subIds) {
  varBind.valueType = kTagObjectId;
  varBind.value.resize(subIds.size() * 4);
  if (!subIds.empty()) std::memcpy(varBind.value.data(), subIds.data(), subIds.size() * 4);
  varBind.valueLength = static_cast<uint32_t>(subIds.size() * 4);
}

uint32_t FourByteValue(const SnmpPduVarBind& varBind) {
  uint32_t value = 0;
  if (varBind.value.size() >= 4) std::memcpy(&value, varBind.value.data(), 4);
  return value;
}

std::unique_ptr<SnmpPdu> ParseSnmpMessage(const uint8_t* bytes, size_t length, uint32_t senderAddress) {
  if (bytes == nullptr) return nullptr;
  try {
    auto pdu = std::make_unique<SnmpPdu>();
    size_t left = length;
    const uint8_t* p = ParseMessageHeader(bytes, &left, pdu.get());
    if (p == nullptr || pdu->version != kSnmpVersion1) return nullptr;
    if (!parseBody(p, left, pdu.get())) return nullptr;
    pdu->senderAddress = senderAddress;
    return pdu;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int BuildSnmpMessage(const SnmpPdu& pdu, uint8_t* out, size_t* size) {
  if (out == nullptr || size == nullptr || *size == 0) return -1;
  if (pdu.version != kSnmpVersion1 || pdu.pduType == kPduTrap) return -1;
  if (pdu.community.size() >= kSnmpCommunityLimit) return -1;
  try {
    // The binding list first, into a scratch area as large as the output;
    // then the headers in front of it, now that its length is known.
    std::vector<uint8_t> scratch(*size);
    uint8_t* end = scratch.data();
    size_t room = scratch.size();
    for (const SnmpPduVarBind& vb : pdu.varBinds) {
      end = BuildVarBind(end, &room, vb);
      if (end == nullptr) return -1;
    }
    const size_t listBytes = static_cast<size_t>(end - scratch.data());
    const size_t listLengthBytes = BerLengthSize(static_cast<uint32_t>(listBytes));
    if (listLengthBytes == 0) return -1;
    const size_t pduContent = 2 + BerIntegerContentSize(pdu.requestId) + 2 +
                              BerIntegerContentSize(pdu.errorStatus) + 2 + BerIntegerContentSize(pdu.errorIndex) +
                              1 + listLengthBytes + listBytes;
    const size_t pduLengthBytes = BerLengthSize(static_cast<uint32_t>(pduContent));
    if (pduLengthBytes == 0) return -1;
    const size_t pduBytes = 1 + pduLengthBytes + pduContent;

    uint8_t* p = out;
    room = *size;
    p = BuildMessageHeader(p, &room, pdu, pduBytes);
    p = BerBuildHeader(p, &room, pdu.pduType, static_cast<uint32_t>(pduContent));
    p = BerBuildInteger(p, &room, kTagInteger, pdu.requestId);
    p = BerBuildInteger(p, &room, kTagInteger, pdu.errorStatus);
    p = BerBuildInteger(p, &room, kTagInteger, pdu.errorIndex);
    p = BerBuildHeader(p, &room, kTagSequence, static_cast<uint32_t>(listBytes));
    if (p == nullptr || room < listBytes) return -1;
    if (listBytes > 0) std::memcpy(p, scratch.data(), listBytes);
    p += listBytes;
    *size = static_cast<size_t>(p - out);
    return 0;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

}  // namespace devquery
