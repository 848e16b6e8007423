// net-snmp's snmpd as a test's SNMP peer: started on 127.0.0.1 at a free
// UDP port with a configuration of the test's own, stopped with the
// object. Uses the host's sockets only (no Windows header), so tests can
// include it beside <win/windows.h>.
//
// A test points the product at it with winplat_net_redirect_udp(161,
// agent.port()): the product sends to port 161 as it does on Windows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace winplat::testing {

struct SnmpAgentConfig {
  std::string community = "public";  // read-only, from 127.0.0.1
  std::string sysDescr = "Test printer agent";
  // More snmpd.conf lines ("override 1.3.6.1.2.1.43.8.2.1.13.1.1 octet_str Tray1", ...).
  std::vector<std::string> lines;
};

class SnmpAgent {
 public:
  SnmpAgent() = default;
  ~SnmpAgent();
  SnmpAgent(const SnmpAgent&) = delete;
  SnmpAgent& operator=(const SnmpAgent&) = delete;

  // The snmpd program, or empty when it is not installed.
  static std::filesystem::path program();

  // Writes the configuration into `folder` (made when missing), starts
  // snmpd and waits until it answers a GetRequest of sysDescr.0 (at most
  // about 10 s). False with the reason in `why` otherwise.
  bool start(const std::filesystem::path& folder, const SnmpAgentConfig& config, std::string& why);
  void stop();

  uint16_t port() const { return port_; }

 private:
  bool answers(const std::string& community) const;

  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::filesystem::path log_;
};

// An object the agent answers with a fixed value, in the view of the
// product's community ("view printer included .OID", "override .OID TYPE
// VALUE"; types as snmpd.conf names them: integer, octet_str ...).
void add_fixed_object(SnmpAgentConfig& config, const std::string& oid, const std::string& type,
                      const std::string& value);

// Skips a test that needs snmpd when it is not installed.
#define WINPLAT_REQUIRE_SNMPD()                                                                     \
  do {                                                                                              \
    if (winplat::testing::SnmpAgent::program().empty())                                            \
      GTEST_SKIP() << "snmpd is not installed (Debian package snmpd; ./run installs it as root)"; \
  } while (0)

// A GetRequest (SNMPv1) of one object with a NULL value, as raw bytes.
// `oid` is dotted text of at least two parts, each below 2^28.
std::string snmp_get_request(const std::string& community, const std::string& oid, int32_t requestId);

}  // namespace winplat::testing
