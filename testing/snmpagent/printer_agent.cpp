/*
 * Sets up an SNMP agent as a printer: fixed objects become configuration lines, the agent is
 * started with them, and UDP port 161 is redirected to it. Objects must be added to the
 * configuration before the start, which writes it to disk.
 */
#include "testing/snmpagent/printer_agent.h"

#include <win/windows.h>
#include <win/winplat.h>

namespace winplat::testing {

void add_fixed_objects(SnmpAgentConfig& config, const std::vector<FixedObject>& objects) {
  for (const auto& o : objects) add_fixed_object(config, o.oid, o.type, o.value);
}

SnmpAgentConfig printer_agent_config() {
  SnmpAgentConfig config;
  config.community = "probe";
  return config;
}

::testing::AssertionResult start_printer_agent(SnmpAgent& agent, const std::filesystem::path& folder,
                                               SnmpAgentConfig config) {
  // The -V option limits this community to the view that add_fixed_object() fills. The
  // configuration is a by-value copy, so the caller's stays unchanged.
  config.lines.push_back("rocommunity kelvar 127.0.0.1 -V printer");
  std::string why;
  // Must precede the redirect, because the agent's port is chosen during the start.
  if (!agent.start(folder, config, why)) return ::testing::AssertionFailure() << "snmpd did not start: " << why;
  if (!winplat_net_redirect_udp(161, agent.port())) {
    return ::testing::AssertionFailure() << "port 161 could not be sent to the agent's port " << agent.port();
  }
  return ::testing::AssertionSuccess();
}

// The last number of each tray OID picks the tray: 1 is MPT, 2 Tray1, 3 Tray2. MPT gets no entry
// in column 12, the paper name.
std::vector<FixedObject> tray_printer_objects(const char* deviceStatus) {
  return {
      {"1.3.6.1.2.1.25.3.2.1.5.1", "integer", deviceStatus},
      {"1.3.6.1.2.1.25.3.5.1.1.1", "integer", "3"},
      {"1.3.6.1.2.1.43.8.2.1.2.1.1", "integer", "4"},
      {"1.3.6.1.2.1.43.8.2.1.2.1.2", "integer", "3"},
      {"1.3.6.1.2.1.43.8.2.1.2.1.3", "integer", "3"},
      {"1.3.6.1.2.1.43.8.2.1.10.1.1", "integer", "-3"},
      {"1.3.6.1.2.1.43.8.2.1.10.1.2", "integer", "250"},
      {"1.3.6.1.2.1.43.8.2.1.10.1.3", "integer", "0"},
      {"1.3.6.1.2.1.43.8.2.1.12.1.2", "octet_str", "A4"},
      {"1.3.6.1.2.1.43.8.2.1.12.1.3", "octet_str", "Letter"},
      {"1.3.6.1.2.1.43.8.2.1.13.1.1", "octet_str", "MPT"},
      {"1.3.6.1.2.1.43.8.2.1.13.1.2", "octet_str", "Tray1"},
      {"1.3.6.1.2.1.43.8.2.1.13.1.3", "octet_str", "Tray2"},
  };
}

}  // namespace winplat::testing
