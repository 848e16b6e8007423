// The SNMPv1 codec against hand-written bytes: requests as the client
// sends them, answers as agents send them, and answers that are broken in
// every way a datagram from the network can be.
#include "ber.h"
#include "ber_dump.h"
#include "snmp_pdu.h"

#include <gtest/gtest.h>

#include <cstring>

namespace devquery {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::DiffBer;
using testing::Text;
using testing::Tlv;

Bytes Encode(const SnmpPdu& pdu, size_t room = 1536) {
  Bytes out(room);
  size_t size = out.size();
  if (BuildSnmpMessage(pdu, out.data(), &size) != 0) return {};
  out.resize(size);
  return out;
}

SnmpPduVarBind NullBinding(std::vector<uint32_t> name) {
  SnmpPduVarBind vb;
  vb.name = std::move(name);
  vb.valueType = ber::kTagNull;
  return vb;
}

std::unique_ptr<SnmpPdu> Decode(const Bytes& bytes) {
  return ParseSnmpMessage(bytes.data(), bytes.size(), 0x0100007F);
}

int32_t IntegerOf(const SnmpPduVarBind& vb) { return static_cast<int32_t>(FourByteValue(vb)); }

TEST(SnmpCodec, EncodesGetRequestWithFourByteMessageAndBindingHeaders) {
  SnmpPdu pdu;
  pdu.community = "public";
  pdu.pduType = kPduGetRequest;
  pdu.requestId = 0x1234;
  pdu.varBinds.push_back(NullBinding({1, 3, 6, 1, 2, 1, 1, 1, 0}));

  const Bytes expected = {
      0x30, 0x82, 0x00, 0x29,                          // message SEQUENCE, always the 0x82 form: 41 bytes
      0x02, 0x01, 0x00,                                // version 0 (SNMPv1)
      0x04, 0x06, 'p', 'u', 'b', 'l', 'i', 'c',        // community "public"
      0xA0, 0x1C,                                      // GetRequest PDU, 28 bytes
      0x02, 0x02, 0x12, 0x34,                          // request-id 0x1234
      0x02, 0x01, 0x00,                                // error-status 0
      0x02, 0x01, 0x00,                                // error-index 0
      0x30, 0x10,                                      // binding list, 16 bytes
      0x30, 0x82, 0x00, 0x0C,                          // binding, always the 0x82 form: 12 bytes
      0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00,  // name 1.3.6.1.2.1.1.1.0
      0x05, 0x00,                                      // value NULL
  };
  const Bytes actual = Encode(pdu);
  EXPECT_TRUE(actual == expected) << DiffBer(expected, actual);
}

TEST(SnmpCodec, EncodesGetNextRequestOfEnterpriseObject) {
  SnmpPdu pdu;
  pdu.community = "kelvar";
  pdu.pduType = kPduGetNextRequest;
  pdu.requestId = 1804289383;  // 0x6B8B4567
  pdu.varBinds.push_back(NullBinding({1, 3, 6, 1, 4, 1, 32473, 402, 2, 1, 7}));

  const Bytes expected = {
      0x30, 0x82, 0x00, 0x30,                          // message SEQUENCE: 48 bytes
      0x02, 0x01, 0x00,                                // version 0
      0x04, 0x06, 'k', 'e', 'l', 'v', 'a', 'r',        // community "kelvar"
      0xA1, 0x23,                                      // GetNextRequest PDU, 35 bytes
      0x02, 0x04, 0x6B, 0x8B, 0x45, 0x67,              // request-id 1804289383
      0x02, 0x01, 0x00,                                // error-status 0
      0x02, 0x01, 0x00,                                // error-index 0
      0x30, 0x15,                                      // binding list, 21 bytes
      0x30, 0x82, 0x00, 0x11,                          // binding, 17 bytes
      0x06, 0x0D,                                      // name, 13 bytes:
      0x2B, 0x06, 0x01, 0x04, 0x01,                    //   1.3 (40 x 1 + 3), 6, 1, 4, 1
      0x81, 0xFD, 0x59,                                //   32473 in base 128
      0x83, 0x12,                                      //   402
      0x02, 0x01, 0x07,                                //   2, 1, 7
      0x05, 0x00,                                      // value NULL
  };
  const Bytes actual = Encode(pdu);
  EXPECT_TRUE(actual == expected) << DiffBer(expected, actual);
}

TEST(SnmpCodec, EncodesValuesInTheirShortestForms) {
  struct Row {
    const char* what;
    uint8_t type;
    uint32_t value;
    Bytes expected;  // the value element
  } rows[] = {
      {"INTEGER 0", ber::kTagInteger, 0, {0x02, 0x01, 0x00}},
      {"INTEGER 127", ber::kTagInteger, 127, {0x02, 0x01, 0x7F}},
      {"INTEGER 128 needs a sign byte", ber::kTagInteger, 128, {0x02, 0x02, 0x00, 0x80}},
      {"INTEGER -1", ber::kTagInteger, 0xFFFFFFFF, {0x02, 0x01, 0xFF}},
      {"INTEGER -128", ber::kTagInteger, 0xFFFFFF80, {0x02, 0x01, 0x80}},
      {"INTEGER -129", ber::kTagInteger, 0xFFFFFF7F, {0x02, 0x02, 0xFF, 0x7F}},
      {"INTEGER 0x800000", ber::kTagInteger, 0x800000, {0x02, 0x04, 0x00, 0x80, 0x00, 0x00}},
      {"INTEGER minimum", ber::kTagInteger, 0x80000000, {0x02, 0x04, 0x80, 0x00, 0x00, 0x00}},
      {"Gauge 0x7FFFFFFF: four bytes", ber::kTagGauge, 0x7FFFFFFF, {0x42, 0x04, 0x7F, 0xFF, 0xFF, 0xFF}},
      {"Gauge 0x80000000: zero byte in front", ber::kTagGauge, 0x80000000,
       {0x42, 0x05, 0x00, 0x80, 0x00, 0x00, 0x00}},
      {"Gauge 0xFFFFFFFF: zero byte in front", ber::kTagGauge, 0xFFFFFFFF,
       {0x42, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"Counter 0x80", ber::kTagCounter, 0x80, {0x41, 0x02, 0x00, 0x80}},
      {"TimeTicks 0", ber::kTagTimeTicks, 0, {0x43, 0x01, 0x00}},
  };
  for (const Row& row : rows) {
    SnmpPdu pdu;
    pdu.community = "c";
    SnmpPduVarBind vb;
    vb.name = {1, 3};
    SetIntegerValue(vb, row.type, static_cast<int32_t>(row.value));
    pdu.varBinds.push_back(vb);
    const Bytes message = Encode(pdu);
    ASSERT_GE(message.size(), row.expected.size()) << row.what;
    const Bytes tail(message.end() - static_cast<long>(row.expected.size()), message.end());
    EXPECT_TRUE(tail == row.expected) << row.what << "\n" << DiffBer(row.expected, tail);
  }
}

TEST(SnmpCodec, EncodesStringsOidValuesAndLongLengths) {
  SnmpPdu pdu;
  pdu.community = "c";
  pdu.pduType = kPduSetRequest;
  SnmpPduVarBind text;
  text.name = {1, 3};
  const Bytes long200(200, 'x');
  SetStringValue(text, ber::kTagOctetString, long200.data(), long200.size());
  SnmpPduVarBind oid;
  oid.name = {1, 3};
  SetOidValue(oid, {1, 3, 6, 1, 4, 1, 32473});
  SnmpPduVarBind shortOid;
  shortOid.name = {1};  // fewer than two sub-identifiers: the single byte 0
  SetOidValue(shortOid, {5});
  pdu.varBinds = {text, oid, shortOid};

  const Bytes bindings = Cat({
      Bytes{0x30, 0x82, 0x00, 0xCE},                  // binding of 206 bytes
      Bytes{0x06, 0x01, 0x2B},                        //   name 1.3
      Bytes{0x04, 0x81, 0xC8}, long200,               //   OCTET STRING of 200: the 0x81 length form
      Bytes{0x30, 0x82, 0x00, 0x0D},                  // binding of 13 bytes
      Bytes{0x06, 0x01, 0x2B},                        //   name 1.3
      Bytes{0x06, 0x08, 0x2B, 0x06, 0x01, 0x04, 0x01, 0x81, 0xFD, 0x59},  //   value 1.3.6.1.4.1.32473
      Bytes{0x30, 0x82, 0x00, 0x06},                  // binding of 6 bytes
      Bytes{0x06, 0x01, 0x00},                        //   name of one arc: 0
      Bytes{0x06, 0x01, 0x00},                        //   value of one arc: 0
  });
  const Bytes pduContent = Cat({Bytes{0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00},
                                Tlv(0x30, bindings)});
  const Bytes body = Cat({Bytes{0x02, 0x01, 0x00, 0x04, 0x01, 'c'}, Tlv(0xA3, pduContent)});
  const Bytes expected = Cat({Bytes{0x30, 0x82, static_cast<uint8_t>(body.size() >> 8),
                                    static_cast<uint8_t>(body.size())},
                              body});
  const Bytes actual = Encode(pdu);
  EXPECT_TRUE(actual == expected) << DiffBer(expected, actual);
}

TEST(SnmpCodec, RefusesWhatItCannotEncode) {
  SnmpPdu base;
  base.community = "public";
  base.varBinds.push_back(NullBinding({1, 3, 6, 1, 2, 1, 1, 1, 0}));
  const size_t fullSize = Encode(base).size();
  ASSERT_GT(fullSize, 0u);

  struct Row {
    const char* what;
    SnmpPdu pdu;
    size_t room;
  };
  std::vector<Row> rows;
  rows.push_back({"one byte too little room", base, fullSize - 1});
  rows.push_back({"room for the header only", base, 4});
  SnmpPdu v2 = base;
  v2.version = 1;
  rows.push_back({"version 2c", v2, 1536});
  SnmpPdu trap = base;
  trap.pduType = kPduTrap;
  rows.push_back({"a trap", trap, 1536});
  SnmpPdu longCommunity = base;
  longCommunity.community.assign(128, 'c');
  rows.push_back({"a community of 128 bytes", longCommunity, 1536});
  SnmpPdu oddType = base;
  oddType.varBinds[0].valueType = 0x44;  // Opaque: not written
  rows.push_back({"an unknown value type", oddType, 1536});
  SnmpPdu bigArc = base;
  bigArc.varBinds[0].name = {4000000000u, 39};  // 40 x first + second overflows 32 bits
  rows.push_back({"a first arc that does not fit", bigArc, 1536});

  for (const Row& row : rows) {
    Bytes out(row.room + 8, 0xEE);
    size_t size = row.room;
    EXPECT_EQ(BuildSnmpMessage(row.pdu, out.data(), &size), -1) << row.what;
    for (size_t i = row.room; i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xEE) << row.what << ": wrote past the room at " << i;
    }
  }
  size_t size = fullSize;
  Bytes exact(fullSize);
  EXPECT_EQ(BuildSnmpMessage(base, exact.data(), &size), 0) << "exactly enough room";
  EXPECT_EQ(size, fullSize);
  size = 0;
  EXPECT_EQ(BuildSnmpMessage(base, exact.data(), &size), -1) << "a size of 0";
  EXPECT_EQ(BuildSnmpMessage(base, nullptr, &size), -1) << "no buffer";
}

// A GetResponse as agents send it, one binding of every type the queries meet.
const Bytes kResponse = {
    0x30, 0x81, 0xA9,                                // message SEQUENCE, 169 bytes (0x81 form)
    0x02, 0x01, 0x00,                                // version 0
    0x04, 0x06, 'k', 'e', 'l', 'v', 'a', 'r',        // community
    0xA2, 0x81, 0x9B,                                // GetResponse PDU, 155 bytes
    0x02, 0x04, 0x6B, 0x8B, 0x45, 0x67,              // request-id 1804289383
    0x02, 0x01, 0x00,                                // error-status 0
    0x02, 0x01, 0x00,                                // error-index 0
    0x30, 0x81, 0x8C,                                // binding list, 140 bytes
    0x30, 0x0D,                                      // binding: INTEGER -1
    0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x19, 0x02, 0x00,  //   1.3.6.1.2.1.25.2.0
    0x02, 0x01, 0xFF,                                //   -1
    0x30, 0x10,                                      // binding: Counter 4294967295
    0x06, 0x07, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x03,        //   1.3.6.1.2.1.1.3
    0x41, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,        //   leading zero, then four bytes
    0x30, 0x11,                                      // binding: OCTET STRING "Corva"
    0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00,  //   1.3.6.1.2.1.1.1.0
    0x04, 0x05, 'C', 'o', 'r', 'v', 'a',             //   5 bytes
    0x30, 0x0F,                                      // binding: OID value
    0x06, 0x07, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x02,        //   1.3.6.1.2.1.1.2
    0x06, 0x04, 0x52, 0x81, 0x00, 0x05,              //   first byte 0x52: 2.2, then 128, 5
    0x30, 0x0F,                                      // binding: IpAddress
    0x06, 0x07, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x04, 0x14,        //   1.3.6.1.2.1.4.20
    0x40, 0x04, 0x7F, 0x00, 0x00, 0x01,              //   127.0.0.1
    0x30, 0x0D,                                      // binding: TimeTicks 0x0100
    0x06, 0x07, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x03,        //   1.3.6.1.2.1.1.3
    0x43, 0x02, 0x01, 0x00,                          //   256
    0x30, 0x0B,                                      // binding: NULL (endOfMib-style empty value)
    0x06, 0x07, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x04,        //   1.3.6.1.2.1.1.4
    0x05, 0x00,                                      //   NULL
    0x30, 0x0C,                                      // binding: Gauge 0x80000000 in 5 bytes
    0x06, 0x03, 0x2B, 0x06, 0x01,                    //   1.3.6.1
    0x42, 0x05, 0x00, 0x80, 0x00, 0x00, 0x00,        //   leading zero, then four bytes
    0x30, 0x0A,                                      // binding: an OID of 43 (1.3) and a Gauge
    0x06, 0x01, 0x2B,                                //   1.3
    0x42, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01,        //   1 in five bytes
};

TEST(SnmpCodec, DecodesGetResponseOfEveryValueType) {
  auto pdu = Decode(kResponse);
  ASSERT_NE(pdu, nullptr) << testing::DumpBer(kResponse);
  EXPECT_EQ(pdu->version, 0);
  EXPECT_EQ(pdu->community, "kelvar");
  EXPECT_EQ(pdu->pduType, kPduGetResponse);
  EXPECT_EQ(pdu->requestId, 1804289383);
  EXPECT_EQ(pdu->errorStatus, 0);
  EXPECT_EQ(pdu->errorIndex, 0);
  EXPECT_EQ(pdu->senderAddress, 0x0100007Fu);
  ASSERT_EQ(pdu->varBinds.size(), 9u);

  const auto& b = pdu->varBinds;
  EXPECT_EQ(b[0].name, (std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 25, 2, 0}));
  EXPECT_EQ(b[0].valueType, ber::kTagInteger);
  EXPECT_EQ(b[0].valueLength, 4u);
  EXPECT_EQ(IntegerOf(b[0]), -1);

  EXPECT_EQ(b[1].valueType, ber::kTagCounter);
  EXPECT_EQ(FourByteValue(b[1]), 4294967295u);

  EXPECT_EQ(b[2].valueType, ber::kTagOctetString);
  EXPECT_EQ(b[2].valueLength, 5u);
  ASSERT_EQ(b[2].value.size(), 6u) << "the bytes and a terminating zero";
  EXPECT_EQ(std::memcmp(b[2].value.data(), "Corva", 6), 0);

  EXPECT_EQ(b[3].valueType, ber::kTagObjectId);
  EXPECT_EQ(b[3].valueLength, 16u) << "four bytes per sub-identifier";
  std::vector<uint32_t> oid(4);
  std::memcpy(oid.data(), b[3].value.data(), 16);
  EXPECT_EQ(oid, (std::vector<uint32_t>{2, 2, 128, 5})) << "a first byte of 0x52 is 2.2";

  EXPECT_EQ(b[4].valueType, ber::kTagIpAddress);
  EXPECT_EQ(b[4].valueLength, 4u);
  EXPECT_EQ(b[4].value, (std::vector<uint8_t>{127, 0, 0, 1, 0}));

  EXPECT_EQ(b[5].valueType, ber::kTagTimeTicks);
  EXPECT_EQ(FourByteValue(b[5]), 256u);

  EXPECT_EQ(b[6].valueType, ber::kTagNull);
  EXPECT_TRUE(b[6].value.empty());
  EXPECT_EQ(b[6].valueLength, 0u);

  EXPECT_EQ(b[7].valueType, ber::kTagGauge);
  EXPECT_EQ(FourByteValue(b[7]), 0x80000000u);

  EXPECT_EQ(b[8].name, (std::vector<uint32_t>{1, 3})) << "a first byte of 43 is 1.3";
  EXPECT_EQ(FourByteValue(b[8]), 1u);
}

TEST(SnmpCodec, DecodesTrapFields) {
  const Bytes trapBody = Cat({
      Tlv(0x06, {0x2B, 0x06, 0x01, 0x04, 0x01, 0x81, 0xFD, 0x59}),  // enterprise 1.3.6.1.4.1.32473
      Tlv(0x40, {10, 0, 0, 7}),                                     // agent address
      Tlv(0x02, {0x06}),                                            // generic trap 6
      Tlv(0x02, {0x01, 0x00}),                                      // specific trap 256
      Tlv(0x43, {0x00, 0x80, 0x00, 0x00, 0x00}),                    // time stamp 0x80000000
      Tlv(0x30, {}),                                                // no bindings
  });
  const Bytes message = Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Text("public")), Tlv(0xA4, trapBody)}));
  auto pdu = Decode(message);
  ASSERT_NE(pdu, nullptr) << testing::DumpBer(message);
  EXPECT_EQ(pdu->pduType, kPduTrap);
  EXPECT_EQ(pdu->enterprise, (std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 32473}));
  EXPECT_EQ(std::memcmp(pdu->agentAddress, "\x0a\x00\x00\x07", 4), 0);
  EXPECT_EQ(pdu->genericTrap, 6);
  EXPECT_EQ(pdu->specificTrap, 256);
  EXPECT_EQ(pdu->timeStamp, 0x80000000u);
  EXPECT_TRUE(pdu->varBinds.empty());
}

TEST(SnmpCodec, RoundTripsWhatItEncodes) {
  SnmpPdu pdu;
  pdu.community = "kelvar";
  pdu.pduType = kPduGetResponse;
  pdu.requestId = -5;
  pdu.errorStatus = 2;
  pdu.errorIndex = 1;
  SnmpPduVarBind a;
  a.name = {1, 3, 6, 1, 2, 1, 43, 8, 2, 1, 13, 1, 1};
  SetStringValue(a, ber::kTagOctetString, reinterpret_cast<const uint8_t*>("Tray1"), 5);
  SnmpPduVarBind b;
  b.name = {1, 3, 6, 1, 2, 1, 25, 2, 2, 0};
  SetIntegerValue(b, ber::kTagInteger, 524288);
  pdu.varBinds = {a, b};
  const Bytes bytes = Encode(pdu);
  auto back = Decode(bytes);
  ASSERT_NE(back, nullptr) << testing::DumpBer(bytes);
  EXPECT_EQ(back->requestId, -5);
  EXPECT_EQ(back->errorStatus, 2);
  EXPECT_EQ(back->errorIndex, 1);
  ASSERT_EQ(back->varBinds.size(), 2u);
  EXPECT_EQ(back->varBinds[0].name, a.name);
  EXPECT_EQ(back->varBinds[0].value, a.value);
  EXPECT_EQ(IntegerOf(back->varBinds[1]), 524288);
}

// Wraps bindings into a GetResponse with a valid frame.
Bytes Response(const Bytes& bindingList, uint8_t listTag = 0x30) {
  const Bytes pduContent = Cat({Tlv(0x02, {0x01}), Tlv(0x02, {0x00}), Tlv(0x02, {0x00}), Tlv(listTag, bindingList)});
  return Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Text("public")), Tlv(0xA2, pduContent)}));
}

Bytes Binding(const Bytes& value) { return Tlv(0x30, Cat({Tlv(0x06, {0x2B, 0x06}), value})); }

TEST(SnmpCodec, RejectsEveryCutOfAValidAnswer) {
  for (size_t length = 0; length < kResponse.size(); ++length) {
    const Bytes cut(kResponse.begin(), kResponse.begin() + static_cast<long>(length));
    EXPECT_EQ(Decode(cut), nullptr) << "the first " << length << " of " << kResponse.size() << " bytes";
  }
}

TEST(SnmpCodec, RejectsMalformedAnswers) {
  const Bytes ok = Binding(Tlv(0x02, {0x05}));
  ASSERT_NE(Decode(Response(ok)), nullptr) << "the frame the rows break";
  const Bytes okFrame = Response(ok);

  struct Row {
    const char* what;
    Bytes message;
  };
  Bytes hugeLength = okFrame;
  hugeLength[1] = 0x84;  // message length 0x84 FF FF FF FF ...
  hugeLength.insert(hugeLength.begin() + 2, {0xFF, 0xFF, 0xFF, 0xFF});
  Bytes pastEnd = okFrame;
  pastEnd[1] = static_cast<uint8_t>(okFrame[1] + 1);  // one byte more than the datagram holds
  Bytes trailing = okFrame;
  trailing.push_back(0x00);

  const Row rows[] = {
      {"empty datagram", {}},
      {"message length past the datagram", pastEnd},
      {"message length of four bytes, 4 GB", hugeLength},
      {"a byte behind the message", trailing},
      {"indefinite message length 0x80", Cat({Bytes{0x30, 0x80}, Bytes(okFrame.begin() + 2, okFrame.end()),
                                               Bytes{0x00, 0x00}})},
      {"length form 0x85", Cat({Bytes{0x30, 0x85, 0, 0, 0, 0, static_cast<uint8_t>(okFrame.size() - 2)},
                                Bytes(okFrame.begin() + 2, okFrame.end())})},
      {"multi-byte tag 0x1F", Cat({Bytes{0x1F}, Bytes(okFrame.begin() + 1, okFrame.end())})},
      {"multi-byte tag 0x3F", Cat({Bytes{0x3F}, Bytes(okFrame.begin() + 1, okFrame.end())})},
      {"message not a SEQUENCE", Cat({Bytes{0x31}, Bytes(okFrame.begin() + 1, okFrame.end())})},
      {"version 1 (SNMPv2c)",
       Tlv(0x30, Cat({Tlv(0x02, {0x01}), Tlv(0x04, Text("public")),
                      Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x02, {0}), Tlv(0x02, {0}), Tlv(0x30, ok)}))}))},
      {"version as OCTET STRING",
       Tlv(0x30, Cat({Tlv(0x04, {0x00}), Tlv(0x04, Text("public")),
                      Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x02, {0}), Tlv(0x02, {0}), Tlv(0x30, ok)}))}))},
      {"community as INTEGER",
       Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x02, {0x01}),
                      Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x02, {0}), Tlv(0x02, {0}), Tlv(0x30, ok)}))}))},
      {"community of 128 bytes",
       Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Bytes(128, 'c')),
                      Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x02, {0}), Tlv(0x02, {0}), Tlv(0x30, ok)}))}))},
      {"request-id of five bytes",
       Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Text("public")),
                      Tlv(0xA2, Cat({Tlv(0x02, {0, 0, 0, 0, 1}), Tlv(0x02, {0}), Tlv(0x02, {0}), Tlv(0x30, ok)}))}))},
      {"error-status missing",
       Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Text("public")),
                      Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x30, ok)}))}))},
      {"PDU length past the message",
       Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Text("public")), Bytes{0xA2, 0x7F, 0x02, 0x01, 0x01}}))},
      {"binding list not a SEQUENCE", Response(ok, 0x31)},
      {"binding not a SEQUENCE", Response(Tlv(0x31, Cat({Tlv(0x06, {0x2B}), Tlv(0x02, {5})})))},
      {"binding name not an OID", Response(Tlv(0x30, Cat({Tlv(0x04, {0x2B}), Tlv(0x02, {5})})))},
      {"binding without a value", Response(Tlv(0x30, Tlv(0x06, {0x2B})))},
      {"a byte behind the value", Response(Tlv(0x30, Cat({Tlv(0x06, {0x2B}), Tlv(0x02, {5}), Bytes{0x00}})))},
      {"binding length past the list", Response(Cat({Bytes{0x30, 0x20}, Tlv(0x06, {0x2B}), Tlv(0x02, {5})}))},
      {"value length past the binding", Response(Tlv(0x30, Cat({Tlv(0x06, {0x2B}), Bytes{0x02, 0x05, 0x01}})))},
      {"stray byte in the list", Response(Cat({ok, Bytes{0x30}}))},
      {"INTEGER of five bytes", Response(Binding(Tlv(0x02, {0x00, 0x00, 0x00, 0x00, 0x01})))},
      {"INTEGER without content", Response(Binding(Tlv(0x02, {})))},
      {"Counter of five bytes without a leading zero",
       Response(Binding(Tlv(0x41, {0x01, 0x00, 0x00, 0x00, 0x00})))},
      {"Gauge of six bytes", Response(Binding(Tlv(0x42, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})))},
      {"TimeTicks without content", Response(Binding(Tlv(0x43, {})))},
      {"OID sub-identifier above 32 bits", Response(Binding(Tlv(0x06, {0x2B, 0x90, 0x80, 0x80, 0x80, 0x00})))},
      {"OID name sub-identifier above 32 bits",
       Response(Tlv(0x30, Cat({Tlv(0x06, {0x2B, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), Tlv(0x05, {})})))},
      {"OID cut inside a sub-identifier", Response(Binding(Tlv(0x06, {0x2B, 0x81})))},
      {"OID of 129 sub-identifiers", Response(Binding(Tlv(0x06, Cat({Bytes{0x2B}, Bytes(127, 0x01)}))))},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Decode(row.message), nullptr) << row.what << "\n" << testing::DumpBer(row.message);
  }

  // The limits themselves still decode.
  EXPECT_NE(Decode(Response(Binding(Tlv(0x06, Cat({Bytes{0x2B}, Bytes(126, 0x01)}))))), nullptr)
      << "128 sub-identifiers";
  EXPECT_NE(Decode(Response(Binding(Tlv(0x06, {0x2B, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})))), nullptr)
      << "sub-identifier 0xFFFFFFFF";
  EXPECT_NE(Decode(Tlv(0x30, Cat({Tlv(0x02, {0x00}), Tlv(0x04, Bytes(127, 'c')),
                                  Tlv(0xA2, Cat({Tlv(0x02, {1}), Tlv(0x02, {0}), Tlv(0x02, {0}),
                                                 Tlv(0x30, ok)}))}))),
            nullptr)
      << "community of 127 bytes";
  EXPECT_NE(Decode(Response(Binding(Tlv(0x06, {})))), nullptr) << "empty OID value is 0.0";
  EXPECT_NE(Decode(Response({})), nullptr) << "no bindings";
}

TEST(SnmpCodec, LengthFormsOfTheHeaderPrimitive) {
  struct Row {
    const char* what;
    Bytes bytes;
    bool ok;
    uint32_t length;
  } rows[] = {
      {"short form", {0x04, 0x02, 'a', 'b'}, true, 2},
      {"0x81 form", {0x04, 0x81, 0x02, 'a', 'b'}, true, 2},
      {"0x84 form", {0x04, 0x84, 0x00, 0x00, 0x00, 0x02, 'a', 'b'}, true, 2},
      {"content past the end", {0x04, 0x03, 'a', 'b'}, false, 0},
      {"0x84 form, 4 GB", {0x04, 0x84, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false, 0},
      {"length bytes cut off", {0x04, 0x82, 0x00}, false, 0},
      {"indefinite", {0x04, 0x80, 'a', 0x00, 0x00}, false, 0},
      {"five length bytes", {0x04, 0x85, 0, 0, 0, 0, 1, 'a'}, false, 0},
      {"tag only", {0x04}, false, 0},
  };
  for (const Row& row : rows) {
    size_t left = row.bytes.size();
    uint8_t tag = 0;
    uint32_t length = 0;
    const uint8_t* content = ber::BerParseHeader(row.bytes.data(), &left, &tag, &length);
    EXPECT_EQ(content != nullptr, row.ok) << row.what;
    if (content != nullptr) {
      EXPECT_EQ(length, row.length) << row.what;
      EXPECT_EQ(left, row.length) << row.what << ": only the content is left";
    }
  }
}

}  // namespace
}  // namespace devquery
