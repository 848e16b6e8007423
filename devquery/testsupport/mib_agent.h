// Test support: a table of objects and the fake agent's answers to
// GetRequest and GetNextRequest over it, as an SNMPv1 agent gives them
// (noSuchName with error-index 1 past the end or for a missing object;
// no answer at all for another community).
#pragma once

#include "fake_agent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devquery::testing {

class MibTable {
 public:
  MibTable& Int(const std::string& oid, int32_t value);
  MibTable& Gauge(const std::string& oid, uint32_t value);
  MibTable& Str(const std::string& oid, const std::string& value);
  MibTable& Remove(const std::string& oid);

  struct Value {
    uint8_t type;
    std::vector<uint8_t> bytes;  // INTEGER/Gauge: 4 bytes host order; strings: their bytes
  };
  // The object at `oid`, or the first after it (next = true); false when none.
  bool Find(const std::vector<uint32_t>& oid, bool next, std::vector<uint32_t>* name, Value* value) const;

 private:
  mutable std::mutex lock_;
  std::map<std::vector<uint32_t>, Value> objects_;
};

struct MibAgentOptions {
  std::string community = "kelvar";
  // GetNextRequest answers the object asked for again instead of the next.
  bool repeatOnGetNext = false;
};

FakeAgent::Handler MibHandler(std::shared_ptr<MibTable> table, MibAgentOptions options = {});

// Answers built by hand for scripted handlers: a GetResponse (or any PDU
// type) to a request, with the request's id unless `requestId` says
// otherwise, one INTEGER binding.
std::vector<uint8_t> IntegerAnswer(const std::vector<uint8_t>& request, const std::string& oid, int32_t value,
                                   uint8_t pduType = 0xA2, const int32_t* requestId = nullptr);
std::vector<uint8_t> StringAnswer(const std::vector<uint8_t>& request, const std::string& oid,
                                  const std::string& value);
// The request-id and community of a request datagram (0 and "" when it
// does not decode).
int32_t RequestIdOf(const std::vector<uint8_t>& request);
std::string CommunityOf(const std::vector<uint8_t>& request);

// Sends UDP port 161 of the current machine to `port` of 127.0.0.1.
void RedirectSnmpTo(uint16_t port);

}  // namespace devquery::testing
