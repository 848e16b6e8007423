/*
 * Turns a host name into IPv4 addresses in host byte order and appends new entries to the hosts
 * file. lookup tries dotted text, then the computer name and localhost, then the hosts file, and
 * asks the host's resolver last and only where the configuration allows it; the first source that
 * answers ends the search. Nothing is cached here: a lookup that gets as far as the hosts file
 * reads it afresh.
 */
#include "net/hosts.h"

#include "net/net_config.h"
#include "net/host_socket.h"

#include "kernel/machine.h"
#include "kernel/text.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace winplat::net::names {
namespace {

constexpr uint32_t kLoopback = 0x7f000001;
// Longer lines in a hosts file are not host entries.
constexpr size_t kMaxHostsLine = 4096;

bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Four decimal parts of 0..255 and nothing else.
bool dotted(const std::string& text, uint32_t& address) {
  uint32_t value = 0;
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    size_t start = i;
    unsigned part = 0;
    // Three digits at most, so part cannot overflow. In "1234.0.0.1" the 4 is left over and fails
    // the test for a dot. Leading zeros stay decimal: "010" is 10.
    while (i < text.size() && i - start < 3 && std::isdigit(static_cast<unsigned char>(text[i]))) {
      part = part * 10 + static_cast<unsigned>(text[i] - '0');
      ++i;
    }
    if (i == start || part > 255) return false;
    value = (value << 8) | part;
    ++parts;
    if (parts < 4) {
      if (i >= text.size() || text[i] != '.') return false;
      ++i;
    }
  }
  if (i != text.size()) return false;
  address = value;
  return true;
}

// Every line of the hosts file that names `name`: its addresses in file
// order; the first such line gives the official name and the aliases.
bool from_hosts_file(const std::string& name, HostEntry& entry) {
  std::ifstream in(config::hosts_file());
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMaxHostsLine) continue;
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string addressText;
    uint32_t address = 0;
    // Blank lines, comment lines and IPv6 entries such as "::1 localhost" drop out here.
    if (!(fields >> addressText) || !dotted(addressText, address)) continue;
    std::vector<std::string> lineNames;
    for (std::string n; fields >> n;) lineNames.push_back(n);
    bool named = false;
    for (const std::string& n : lineNames) named = named || same_name(n, name);
    if (!named) continue;
    // No addresses yet marks the first matching line, so the caller must pass a cleared entry, as
    // lookup does.
    if (entry.addresses.empty()) {
      entry.name = lineNames.front();
      entry.aliases.assign(lineNames.begin() + 1, lineNames.end());
    }
    entry.addresses.push_back(address);
  }
  return !entry.addresses.empty();
}

}  // namespace

std::string host_name() { return text::to_utf8(machine::config().computerName); }

bool lookup(const std::string& name, HostEntry& entry) {
  entry = HostEntry{};
  uint32_t address = 0;
  if (dotted(name, address)) {
    entry.name = name;
    entry.addresses.push_back(address);
    return true;
  }
  std::string computer = host_name();
  if (same_name(name, computer) || same_name(name, "localhost")) {
    entry.name = same_name(name, computer) ? computer : "localhost";
    entry.addresses.push_back(kLoopback);
    return true;
  }
  if (from_hosts_file(name, entry)) return true;
  if (config::host_resolver() && host::resolve(name, entry.addresses)) {
    entry.name = name;
    return true;
  }
  return false;
}

bool add_host(const std::string& name, const std::string& address) {
  std::filesystem::path file = config::hosts_file();
  if (file.empty()) return false;
  std::error_code ec;
  // The result in ec is not looked at: without the directory the open below fails, and the stream
  // state reports that.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  out << address << " " << name << "\n";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace winplat::net::names
