// Test support: an SNMP agent played by the test itself, on a UDP socket
// of the host at 127.0.0.1. Tests point the machine's UDP port 161 at it
// ([Net] RedirectUdp161 in machine.ini) and script what it answers: the
// right answer, answers with another request id or type, late answers,
// answers from another socket, garbage, nothing.
//
// This file includes no Windows header: it talks to the host's sockets.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devquery::testing {

class FakeAgent {
 public:
  struct Reply {
    std::vector<uint8_t> bytes;
    int delayMs = 0;              // waited before this reply is sent
    bool fromOtherSocket = false; // sent from a second socket (another source port)
  };
  // Called on the agent's thread with each datagram it receives.
  using Handler = std::function<std::vector<Reply>(const std::vector<uint8_t>& request)>;

  FakeAgent();  // binds 127.0.0.1 on a free port; ADD_FAILURE when it cannot
  ~FakeAgent();
  FakeAgent(const FakeAgent&) = delete;
  FakeAgent& operator=(const FakeAgent&) = delete;

  uint16_t port() const { return port_; }
  void SetHandler(Handler handler);
  // Requests received so far, in order.
  std::vector<std::vector<uint8_t>> Requests();

 private:
  void Run();

  int socket_ = -1;
  int other_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  Handler handler_;
  std::vector<std::vector<uint8_t>> requests_;
  std::thread thread_;
};

// A UDP port of 127.0.0.1 that nothing listens on.
uint16_t UnusedUdpPort();

}  // namespace devquery::testing
