// Names the machine resolves by itself: its computer name, "localhost",
// dotted IPv4 text and its hosts file (see net/net_config.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace winplat::net::names {

struct HostEntry {
  std::string name;  // the official name
  std::vector<std::string> aliases;
  std::vector<uint32_t> addresses;  // host byte order, at least one
};

// False when the machine knows no such name (and the host resolver,
// when the machine allows it, does not either).
bool lookup(const std::string& name, HostEntry& entry);

// The machine's host name: its computer name.
std::string host_name();

// Appends "address name" to the machine's hosts file; false when there
// is no machine or the file cannot be written.
bool add_host(const std::string& name, const std::string& address);

}  // namespace winplat::net::names
