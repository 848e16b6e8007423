// snmpd playing the printer that the product's device queries ask: the
// objects a test gives, answered to the product's read-only community from
// 127.0.0.1, with the product's SNMP traffic (UDP port 161) sent to it.
// Needs the Windows stand-in (it redirects the port), unlike snmp_agent.h.
#pragma once

#include "testing/snmpagent/snmp_agent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace winplat::testing {

// An object with a fixed value; the type as snmpd.conf names it.
struct FixedObject {
  std::string oid;
  std::string type;
  std::string value;
};

void add_fixed_objects(SnmpAgentConfig& config, const std::vector<FixedObject>& objects);

// The configuration a printer starts from: the agent's own start-up check
// asks with a community of its own, which sees the whole host.
SnmpAgentConfig printer_agent_config();

// Starts `agent` in `folder` with `config` and the product's community
// (limited to the fixed objects' view), then points port 161 at it.
::testing::AssertionResult start_printer_agent(SnmpAgent& agent, const std::filesystem::path& folder,
                                               SnmpAgentConfig config);

// A printer whose inputs are a manual bypass tray (MPT), Tray1 holding A4
// and an empty Tray2 loaded with Letter; hrDeviceStatus as given.
std::vector<FixedObject> tray_printer_objects(const char* deviceStatus);

}  // namespace winplat::testing
