#include "mib_agent.h"

#include "ber.h"
#include "oid_text.h"
#include "snmp_pdu.h"

#include <gtest/gtest.h>

#include <win/kernel.h>
#include <win/winplat.h>

#include <cstring>

namespace devquery::testing {
namespace {

std::vector<uint32_t> oidOf(const std::string& text) {
  std::vector<uint32_t> subIds;
  EXPECT_TRUE(ParseOidText(text, &subIds)) << text;
  return subIds;
}

std::vector<uint8_t> encode(const SnmpPdu& pdu) {
  std::vector<uint8_t> out(65536);
  size_t size = out.size();
  if (BuildSnmpMessage(pdu, out.data(), &size) != 0) {
    ADD_FAILURE() << "the fake agent cannot encode its answer";
    return {};
  }
  out.resize(size);
  return out;
}

SnmpPdu answerTo(const SnmpPdu& request, uint8_t pduType) {
  SnmpPdu answer;
  answer.community = request.community;
  answer.pduType = pduType;
  answer.requestId = request.requestId;
  return answer;
}

}  // namespace

MibTable& MibTable::Int(const std::string& oid, int32_t value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  std::lock_guard<std::mutex> guard(lock_);
  objects_[oidOf(oid)] = Value{ber::kTagInteger, bytes};
  return *this;
}

MibTable& MibTable::Gauge(const std::string& oid, uint32_t value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  std::lock_guard<std::mutex> guard(lock_);
  objects_[oidOf(oid)] = Value{ber::kTagGauge, bytes};
  return *this;
}

MibTable& MibTable::Str(const std::string& oid, const std::string& value) {
  std::lock_guard<std::mutex> guard(lock_);
  objects_[oidOf(oid)] = Value{ber::kTagOctetString, std::vector<uint8_t>(value.begin(), value.end())};
  return *this;
}

MibTable& MibTable::Remove(const std::string& oid) {
  std::lock_guard<std::mutex> guard(lock_);
  objects_.erase(oidOf(oid));
  return *this;
}

bool MibTable::Find(const std::vector<uint32_t>& oid, bool next, std::vector<uint32_t>* name, Value* value) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = next ? objects_.upper_bound(oid) : objects_.find(oid);
  if (it == objects_.end()) return false;
  *name = it->first;
  *value = it->second;
  return true;
}

FakeAgent::Handler MibHandler(std::shared_ptr<MibTable> table, MibAgentOptions options) {
  return [table, options](const std::vector<uint8_t>& bytes) -> std::vector<FakeAgent::Reply> {
    auto request = ParseSnmpMessage(bytes.data(), bytes.size(), 0);
    if (request == nullptr || request->community != options.community) return {};
    SnmpPdu answer = answerTo(*request, kPduGetResponse);
    for (size_t i = 0; i < request->varBinds.size(); ++i) {
      const SnmpPduVarBind& asked = request->varBinds[i];
      SnmpPduVarBind vb;
      MibTable::Value value;
      const bool next = request->pduType == kPduGetNextRequest && !options.repeatOnGetNext;
      if (!table->Find(asked.name, next, &vb.name, &value)) {
        // noSuchName: the request's bindings come back as they were.
        answer.errorStatus = 2;
        answer.errorIndex = static_cast<int32_t>(i + 1);
        answer.varBinds = request->varBinds;
        break;
      }
      if (value.type == ber::kTagOctetString) {
        SetStringValue(vb, value.type, value.bytes.data(), value.bytes.size());
      } else {
        int32_t v = 0;
        std::memcpy(&v, value.bytes.data(), 4);
        SetIntegerValue(vb, value.type, v);
      }
      answer.varBinds.push_back(vb);
    }
    return {FakeAgent::Reply{encode(answer)}};
  };
}

std::vector<uint8_t> IntegerAnswer(const std::vector<uint8_t>& request, const std::string& oid, int32_t value,
                                   uint8_t pduType, const int32_t* requestId) {
  auto asked = ParseSnmpMessage(request.data(), request.size(), 0);
  if (asked == nullptr) return {};
  SnmpPdu answer = answerTo(*asked, pduType);
  if (requestId != nullptr) answer.requestId = *requestId;
  SnmpPduVarBind vb;
  vb.name = oidOf(oid);
  SetIntegerValue(vb, ber::kTagInteger, value);
  answer.varBinds.push_back(vb);
  return encode(answer);
}

std::vector<uint8_t> StringAnswer(const std::vector<uint8_t>& request, const std::string& oid,
                                  const std::string& value) {
  auto asked = ParseSnmpMessage(request.data(), request.size(), 0);
  if (asked == nullptr) return {};
  SnmpPdu answer = answerTo(*asked, kPduGetResponse);
  SnmpPduVarBind vb;
  vb.name = oidOf(oid);
  SetStringValue(vb, ber::kTagOctetString, reinterpret_cast<const uint8_t*>(value.data()), value.size());
  answer.varBinds.push_back(vb);
  return encode(answer);
}

int32_t RequestIdOf(const std::vector<uint8_t>& request) {
  auto pdu = ParseSnmpMessage(request.data(), request.size(), 0);
  return pdu == nullptr ? 0 : pdu->requestId;
}

std::string CommunityOf(const std::vector<uint8_t>& request) {
  auto pdu = ParseSnmpMessage(request.data(), request.size(), 0);
  return pdu == nullptr ? std::string() : pdu->community;
}

void RedirectSnmpTo(uint16_t port) {
  ASSERT_TRUE(winplat_net_redirect_udp(161, port)) << "last error " << GetLastError();
}

}  // namespace devquery::testing
