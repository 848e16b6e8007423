#include "snmpd_agent.h"

#include "fake_agent.h"
#include "snmp_pdu.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace devquery::testing {
namespace {

constexpr char kSnmpd[] = "/usr/sbin/snmpd";

// One GetRequest of sysDescr.0; true when snmpd answers within 200 ms.
bool answers(uint16_t port, const std::string& community) {
  SnmpPdu pdu;
  pdu.community = community;
  pdu.requestId = 1;
  SnmpPduVarBind vb;
  vb.name = {1, 3, 6, 1, 2, 1, 1, 1, 0};
  vb.valueType = 0x05;
  pdu.varBinds.push_back(vb);
  uint8_t bytes[512];
  size_t size = sizeof bytes;
  if (BuildSnmpMessage(pdu, bytes, &size) != 0) return false;

  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::sendto(s, bytes, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  pollfd p{s, POLLIN, 0};
  const bool ok = ::poll(&p, 1, 200) == 1;
  ::close(s);
  return ok;
}

}  // namespace

std::string SnmpdAgent::Unavailable() {
  if (::access(kSnmpd, X_OK) != 0) {
    return "net-snmp's snmpd is not installed (Debian package snmpd; ./run installs it as root)";
  }
  return {};
}

SnmpdAgent::SnmpdAgent(const std::string& sysDescr, const std::vector<SnmpdObject>& objects,
                       const std::string& community) {
  char pattern[] = "/tmp/devquery-snmpd-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return;
  dir_ = pattern;
  port_ = UnusedUdpPort();

  std::ofstream conf(dir_ + "/snmpd.conf");
  conf << "agentaddress udp:127.0.0.1:" << port_ << "\n";
  conf << "view printer included .1.3.6.1.2.1.1.1\n";
  for (const SnmpdObject& o : objects) conf << "view printer included ." << o.oid << "\n";
  conf << "rocommunity " << community << " 127.0.0.1 -V printer\n";
  conf << "sysdescr " << sysDescr << "\n";
  for (const SnmpdObject& o : objects) {
    conf << "override ." << o.oid << (o.integer ? " integer " : " octet_str \"") << o.value
         << (o.integer ? "" : "\"") << "\n";
  }
  conf.close();

  const std::string confPath = dir_ + "/snmpd.conf";
  const std::string logPath = dir_ + "/snmpd.log";
  const std::string pidPath = dir_ + "/snmpd.pid";
  std::vector<std::string> args = {kSnmpd, "-f", "-C", "-c", confPath, "-Lf", logPath,
                                   "-p", pidPath, "-M", "/nonexistent", "-m", ""};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (::posix_spawn(&pid_, kSnmpd, nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (answers(port_, community)) {
      running_ = true;
      return;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
  }
}

SnmpdAgent::~SnmpdAgent() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string SnmpdAgent::log() const {
  std::ifstream in(dir_ + "/snmpd.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace devquery::testing
