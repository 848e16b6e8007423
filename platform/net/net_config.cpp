/*
 * Parses the network section of machine.ini into port redirects and a resolver switch, and
 * rewrites the file when a redirect is set. The queries take their own copy of the settings from
 * one shared cache, held under its lock only while it is read or refreshed. The setter edits the
 * raw lines instead, so comments and other sections survive, and leaves the cache alone; queries
 * see the change through the re-read of a changed file.
 */
#include "net/net_config.h"

#include "kernel/machine.h"
#include "kernel/parsed_file.h"

#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace winplat::net::config {
namespace {

constexpr const char* kSection = "Net";
constexpr const char* kRedirectPrefix = "RedirectUdp";

struct Settings {
  std::map<uint16_t, uint16_t> udpRedirects;  // Windows port -> host port
  bool hostResolver = false;
};

bool equals_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Expects a trimmed line. "[ Net ]" gives "Net"; `name` is left as it was when the result is
// false.
bool is_section(const std::string& line, std::string& name) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  name = ini::trim(line.substr(1, line.size() - 2));
  return true;
}

// A port number 1..65535 and nothing else; 0 when the text is not one.
uint16_t port_number(const std::string& text) {
  // Five digits keep the value at 99999 or less, so it cannot overflow; 65536 is turned down at
  // the end. The text "0" also gives 0 and so counts as no port.
  if (text.empty() || text.size() > 5) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 65535 ? static_cast<uint16_t>(value) : 0;
}

void apply(Settings& settings, const std::string& key, const std::string& value) {
  std::string prefix = kRedirectPrefix;
  // The key must be longer than the prefix, as the rest of it is the port: RedirectUdp161=16161
  // stores 161 -> 16161. A later line for the same port replaces the earlier one.
  if (key.size() > prefix.size() && equals_ignoring_case(key.substr(0, prefix.size()), prefix)) {
    uint16_t from = port_number(key.substr(prefix.size()));
    uint16_t to = port_number(value);
    if (from != 0 && to != 0) settings.udpRedirects[from] = to;
  } else if (equals_ignoring_case(key, "HostResolver")) {
    settings.hostResolver = value == "1";
  }
}

Settings parse(std::istream& in) {
  Settings settings;
  bool inSection = false;
  std::string line;
  while (std::getline(in, line)) {
    line = ini::trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    std::string section;
    if (is_section(line, section)) {
      inSection = equals_ignoring_case(section, kSection);
      continue;
    }
    // Only the first '=' splits the line; further ones belong to the value.
    size_t eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    apply(settings, ini::trim(line.substr(0, eq)), ini::trim(line.substr(eq + 1)));
  }
  return settings;
}

struct Cache {
  std::mutex lock;
  ini::ParsedFile<Settings> settings;
};

Cache& cache() {
  // Never deleted, so that calls made while the process exits still find a live lock and cache.
  static Cache* instance = new Cache;
  return *instance;
}

fs::path ini_path() {
  fs::path root = machine::root();
  return root.empty() ? fs::path() : root / "machine.ini";
}

// Re-read when machine.ini changes, as the kernel reads it.
Settings settings() {
  fs::path ini = ini_path();
  // Without a machine the defaults hold: no redirects and no host resolver.
  if (ini.empty()) return {};
  Cache& c = cache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.settings.get(ini, parse);
}

// A file that cannot be opened gives no lines, from which set_key builds a new section.
std::vector<std::string> read_lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// machine.ini is replaced through a temporary file, never truncated.
bool write_lines(const fs::path& file, const std::vector<std::string>& lines) {
  fs::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  // The block above has closed the stream, so a completely written file is renamed. If writing or
  // renaming fails, machine.ini keeps its old content.
  fs::rename(temporary, file, ec);
  return !ec;
}

// Puts key=value at the end of the section (made when missing); an empty
// value removes the key.
void set_key(std::vector<std::string>& lines, const std::string& key, const std::string& value) {
  std::vector<std::string> kept;
  bool inSection = false;
  for (const std::string& raw : lines) {
    std::string line = ini::trim(raw);
    std::string section;
    if (is_section(line, section)) {
      inSection = equals_ignoring_case(section, kSection);
    } else if (size_t eq = line.find('=');
               inSection && eq != std::string::npos && equals_ignoring_case(ini::trim(line.substr(0, eq)), key)) {
      continue;
    }
    // The raw line is kept, not the trimmed one, so indentation of untouched lines survives.
    kept.push_back(raw);
  }
  lines.swap(kept);
  if (value.empty()) return;
  // lines.size() stands for "no such section". When the section occurs more than once, the last
  // one gets the key; the pass above has already removed the key from all of them.
  size_t header = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string section;
    if (is_section(ini::trim(lines[i]), section) && equals_ignoring_case(section, kSection)) header = i;
  }
  if (header == lines.size()) lines.push_back(std::string("[") + kSection + "]");
  size_t end = header + 1;
  while (end < lines.size()) {
    std::string section;
    if (is_section(ini::trim(lines[end]), section)) break;
    ++end;
  }
  while (end > header + 1 && ini::trim(lines[end - 1]).empty()) --end;
  // With "[Net]", "HostResolver=1", "", "[Other]" the header is 0 and end stops at 3, then steps
  // back over the blank line to 2, so the key lands right below HostResolver.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), key + "=" + value);
}

}  // namespace

uint16_t udp_destination(uint16_t port) {
  Settings s = settings();
  auto it = s.udpRedirects.find(port);
  return it == s.udpRedirects.end() ? port : it->second;
}

uint16_t udp_source(uint16_t hostPort) {
  // The map is ordered by port, so if 161 and 162 both go to the same host port, 161 is reported.
  for (const auto& [port, target] : settings().udpRedirects) {
    if (target == hostPort) return port;
  }
  return hostPort;
}

bool host_resolver() { return settings().hostResolver; }

bool set_udp_redirect(uint16_t port, uint16_t hostPort) {
  fs::path ini = ini_path();
  // Port 0 is refused because apply would ignore such a key when reading it back.
  if (ini.empty() || port == 0) return false;
  std::vector<std::string> lines = read_lines(ini);
  set_key(lines, kRedirectPrefix + std::to_string(port), hostPort == 0 ? std::string() : std::to_string(hostPort));
  return write_lines(ini, lines);
}

fs::path hosts_file() { return machine::to_host(u"C:\\WINDOWS\\system32\\drivers\\etc\\hosts"); }

}  // namespace winplat::net::config
