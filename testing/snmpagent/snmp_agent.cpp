/*
 * Runs snmpd as a child process and decides that it is ready by sending it a real SNMP request.
 * start() picks a port, writes the configuration, spawns the program and polls it through
 * answers(), trying again on another port if that fails. The BER helpers build the request from
 * the inside out, since each length must be known before its content is wrapped. pid_ is positive
 * only while there is a child to stop and reap.
 */
#include "testing/snmpagent/snmp_agent.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace winplat::testing {
namespace {

constexpr int kStartAttempts = 3;
constexpr auto kStartWait = std::chrono::seconds(10);

// Binding to port 0 lets the system choose, and getsockname() tells which port it was; 0 is
// returned on failure. The socket is closed before snmpd binds, so another process can take the
// port in between, which is one reason for several attempts.
uint16_t free_udp_port() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// BER: a tag, a definite length, the content.
std::string tlv(unsigned char tag, const std::string& content) {
  std::string out(1, static_cast<char>(tag));
  size_t n = content.size();
  // Below 128 the length is a single byte; above that, a first byte gives the number of length
  // bytes. 200 becomes 81 C8 and 300 becomes 82 01 2C. Content must stay below 65536 bytes.
  if (n < 0x80) {
    out += static_cast<char>(n);
  } else if (n < 0x100) {
    out += '\x81';
    out += static_cast<char>(n);
  } else {
    out += '\x82';
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(n & 0xff);
  }
  return out + content;
}

std::string ber_integer(int32_t value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xff);
  // BER wants the shortest form, but a leading byte may go only if the next one keeps the sign: 1
  // shrinks to 01, -1 to FF, while 128 stays 00 80.
  while (bytes.size() > 1 && ((bytes[0] == 0 && !(bytes[1] & 0x80)) ||
                              (bytes[0] == '\xff' && (bytes[1] & 0x80)))) {
    bytes.erase(0, 1);
  }
  return tlv(0x02, bytes);
}

std::string ber_oid(const std::string& dotted) {
  std::vector<uint32_t> parts;
  std::stringstream in(dotted);
  for (std::string part; std::getline(in, part, '.');) parts.push_back(static_cast<uint32_t>(std::stoul(part)));
  std::string content;
  // The first two parts share one byte: 1.3 gives 43.
  if (parts.size() >= 2) content += static_cast<char>(parts[0] * 40 + parts[1]);
  for (size_t i = 2; i < parts.size(); ++i) {
    std::string groups;
    uint32_t v = parts[i];
    // Seven bits per byte, built from the lowest group up; all but the last byte carry the high
    // bit. 311 becomes 82 37.
    groups.insert(groups.begin(), static_cast<char>(v & 0x7f));
    for (v >>= 7; v != 0; v >>= 7) groups.insert(groups.begin(), static_cast<char>(0x80 | (v & 0x7f)));
    content += groups;
  }
  return tlv(0x06, content);
}

}  // namespace

std::string snmp_get_request(const std::string& community, const std::string& oid, int32_t requestId) {
  // The explicit length 2 is needed because the NULL value's encoding contains a zero byte, where
  // a plain C string would end.
  std::string varbind = tlv(0x30, ber_oid(oid) + std::string("\x05\x00", 2));
  std::string pdu = tlv(0xA0, ber_integer(requestId) + ber_integer(0) + ber_integer(0) + tlv(0x30, varbind));
  return tlv(0x30, ber_integer(0) + tlv(0x04, community) + pdu);
}

fs::path SnmpAgent::program() {
  for (const char* candidate : {"/usr/sbin/snmpd", "/usr/local/sbin/snmpd"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  return {};
}

SnmpAgent::~SnmpAgent() { stop(); }

// Gives snmpd about a second (50 waits of 20 ms) to end on SIGTERM, then kills it. Resetting pid_
// after reaping makes a repeated call harmless and avoids signalling a reused process id.
void SnmpAgent::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool SnmpAgent::answers(const std::string& community) const {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port_);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string request = snmp_get_request(community, "1.3.6.1.2.1.1.1.0", 1);
  bool answered = false;
  if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) > 0) {
    pollfd entry{fd, POLLIN, 0};
    char buffer[1500];
    // Any reply counts; its content is not decoded. The wait of up to 300 ms also paces the loop
    // in start().
    answered = ::poll(&entry, 1, 300) == 1 && ::recv(fd, buffer, sizeof buffer, 0) > 0;
  }
  ::close(fd);
  return answered;
}

bool SnmpAgent::start(const fs::path& folder, const SnmpAgentConfig& config, std::string& why) {
  stop();
  fs::path snmpd = program();
  if (snmpd.empty()) {
    why = "snmpd is not installed (Debian package snmpd; ./run installs it as root)";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder / "persist", ec);
  log_ = folder / "snmpd.log";
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    port_ = free_udp_port();
    fs::path conf = folder / "snmpd.conf";
    {
      std::ofstream out(conf, std::ios::trunc);
      out << "agentAddress udp:127.0.0.1:" << port_ << "\n"
          << "rocommunity " << config.community << " 127.0.0.1\n"
          << "sysDescr " << config.sysDescr << "\n";
      for (const std::string& line : config.lines) out << line << "\n";
    }
    std::string persist = "SNMP_PERSISTENT_DIR=" + (folder / "persist").string();
    std::vector<std::string> env = {persist, "MIBS=", "PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    // -f keeps snmpd in the foreground, so pid_ is the agent itself and not a parent that exits;
    // -C with -c makes it read this configuration only.
    std::vector<std::string> args = {snmpd.string(), "-f", "-C", "-c", conf.string(), "-Lf", log_.string(),
                                     "-p", (folder / "snmpd.pid").string()};
    // These pointers refer into args and env, which must stay alive and unchanged until the spawn;
    // both lists end with a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, snmpd.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
      why = "snmpd could not be started";
      return false;
    }
    auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;  // it ended (its port taken, most likely): try another
        break;
      }
      if (answers(config.community)) return true;
    }
    // Ends a child that ran but never answered; does nothing if it was already reaped above.
    stop();
  }
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  why = "snmpd did not answer on 127.0.0.1; its log: " + text.str();
  return false;
}

void add_fixed_object(SnmpAgentConfig& config, const std::string& oid, const std::string& type,
                      const std::string& value) {
  // Both lines are needed: the view makes the object visible to a community restricted to it, and
  // the override supplies the value. The leading dot marks the OID as absolute.
  config.lines.push_back("view printer included ." + oid);
  config.lines.push_back("override ." + oid + " " + type + " " + value);
}

}  // namespace winplat::testing
