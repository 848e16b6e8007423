// One SNMPv1 message in memory, and the codec that turns it into bytes and
// back (RFC 1157 in BER). Messages are outside input: the decoder checks
// every tag and every length against the bytes really there and rejects
// anything outside SNMPv1, never guessing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devquery {

inline constexpr int32_t kSnmpVersion1 = 0;

inline constexpr uint8_t kPduGetRequest = 0xA0;
inline constexpr uint8_t kPduGetNextRequest = 0xA1;
inline constexpr uint8_t kPduGetResponse = 0xA2;
inline constexpr uint8_t kPduSetRequest = 0xA3;
inline constexpr uint8_t kPduTrap = 0xA4;

// A community of this many bytes or more is refused both ways: the message
// header is written with room for a one-byte community length.
inline constexpr size_t kSnmpCommunityLimit = 128;
inline constexpr size_t kSnmpMaxSubIds = 128;
inline constexpr size_t kSnmpAgentAddressBytes = 4;

// One variable binding. The value is held by its BER tag:
//   INTEGER            4 bytes, signed, host order; valueLength 4
//   OCTET STRING,      the bytes and a terminating zero; valueLength the
//   IpAddress          byte count
//   OBJECT IDENTIFIER  the sub-identifiers as uint32_t; valueLength 4 each
//   Counter, Gauge,    4 bytes, unsigned, host order; valueLength 4
//   TimeTicks
//   anything else      no value bytes; valueLength as the header gave it
struct SnmpPduVarBind {
  std::vector<uint32_t> name;
  uint8_t valueType = 0;
  std::vector<uint8_t> value;
  uint32_t valueLength = 0;
};

struct SnmpPdu {
  int32_t version = kSnmpVersion1;
  uint32_t senderAddress = 0;  // set by the receiver; not encoded
  std::string community;
  uint8_t pduType = kPduGetRequest;
  int32_t requestId = 0;
  int32_t errorStatus = 0;
  int32_t errorIndex = 0;
  // Trap only.
  std::vector<uint32_t> enterprise;
  uint8_t agentAddress[kSnmpAgentAddressBytes] = {};
  int32_t genericTrap = 0;
  int32_t specificTrap = 0;
  uint32_t timeStamp = 0;
  std::vector<SnmpPduVarBind> varBinds;
};

// Decodes one datagram; nullptr for anything malformed, any version but 1,
// or when memory runs out.
std::unique_ptr<SnmpPdu> ParseSnmpMessage(const uint8_t* bytes, size_t length, uint32_t senderAddress);

// Encodes a GetRequest, GetNextRequest, GetResponse or SetRequest into
// out[*size]. 0 with *size set to the encoded length; -1 when the PDU
// cannot be encoded (a trap, another version, a value type the codec does
// not write, a community of 128 bytes or more) or does not fit.
int BuildSnmpMessage(const SnmpPdu& pdu, uint8_t* out, size_t* size);

// Helpers for callers that fill values.
void SetIntegerValue(SnmpPduVarBind& varBind, uint8_t type, int32_t value);
void SetStringValue(SnmpPduVarBind& varBind, uint8_t type, const uint8_t* bytes, size_t length);
void SetOidValue(SnmpPduVarBind& varBind, const std::vector<uint32_t>& subIds);
// The 4-byte value of an INTEGER, Counter, Gauge or TimeTicks binding.
uint32_t FourByteValue(const SnmpPduVarBind& varBind);

}  // namespace devquery
