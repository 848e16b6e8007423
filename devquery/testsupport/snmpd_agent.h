// Test support: net-snmp's snmpd as the printer, on 127.0.0.1 and a free
// UDP port, serving only the objects a test gives it (net-snmp's
// "override" objects, each in the community's view) and sysDescr.
//
// This file includes no Windows header: it starts a host process.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace devquery::testing {

struct SnmpdObject {
  std::string oid;    // dotted, without the leading dot
  bool integer;       // INTEGER, else OCTET STRING
  std::string value;  // decimal for integers; text without quotes or blanks at the ends
};

class SnmpdAgent {
 public:
  // Empty when snmpd can be run here, else why not (for GTEST_SKIP).
  static std::string Unavailable();

  SnmpdAgent(const std::string& sysDescr, const std::vector<SnmpdObject>& objects,
             const std::string& community = "kelvar");
  ~SnmpdAgent();
  SnmpdAgent(const SnmpdAgent&) = delete;
  SnmpdAgent& operator=(const SnmpdAgent&) = delete;

  // True once snmpd answers on its port.
  bool running() const { return running_; }
  uint16_t port() const { return port_; }
  std::string log() const;

 private:
  std::string dir_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace devquery::testing
