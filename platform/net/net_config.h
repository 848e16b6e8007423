// The [Net] section of machine.ini: how this machine's network differs
// from the host's.
//
//   [Net]
//   RedirectUdp161=16161   UDP datagrams for destination port 161 go to
//                          port 16161 instead (any address); answers from
//                          16161 are reported as coming from 161. Lets a
//                          test run an SNMP agent on an unprivileged port
//                          while the product sends to 161.
//   HostResolver=1         names the machine itself does not know are
//                          looked up with the host's resolver (default
//                          0: they are not found).
//
// Names the machine knows: its computer name and "localhost"
// (127.0.0.1), dotted IPv4 text, and the entries of its hosts file
// C:\WINDOWS\system32\drivers\etc\hosts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace winplat::net::config {

// The port a UDP datagram for `port` really goes to.
uint16_t udp_destination(uint16_t port);
// The port reported for a datagram that came from `hostPort`.
uint16_t udp_source(uint16_t hostPort);
bool host_resolver();

// Sets RedirectUdp<port>=<hostPort> in machine.ini (hostPort 0 removes
// it); false when there is no machine or the file cannot be written.
bool set_udp_redirect(uint16_t port, uint16_t hostPort);

// The host path of the machine's hosts file; empty without a machine.
std::filesystem::path hosts_file();

}  // namespace winplat::net::config
