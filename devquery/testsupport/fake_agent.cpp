#include "fake_agent.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace devquery::testing {
namespace {

int boundSocket(uint16_t* port) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(s);
    return -1;
  }
  if (port != nullptr) *port = ntohs(address.sin_port);
  return s;
}

}  // namespace

FakeAgent::FakeAgent() {
  socket_ = boundSocket(&port_);
  other_ = boundSocket(nullptr);
  if (socket_ < 0 || other_ < 0) {
    ADD_FAILURE() << "the fake agent cannot bind a UDP socket on 127.0.0.1";
    return;
  }
  thread_ = std::thread([this] { Run(); });
}

FakeAgent::~FakeAgent() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (socket_ >= 0) ::close(socket_);
  if (other_ >= 0) ::close(other_);
}

void FakeAgent::SetHandler(Handler handler) {
  std::lock_guard<std::mutex> guard(lock_);
  handler_ = std::move(handler);
}

std::vector<std::vector<uint8_t>> FakeAgent::Requests() {
  std::lock_guard<std::mutex> guard(lock_);
  return requests_;
}

void FakeAgent::Run() {
  while (!stop_) {
    pollfd p{socket_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    std::vector<uint8_t> buffer(65536);
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                 &fromLength);
    if (n < 0) continue;
    buffer.resize(static_cast<size_t>(n));
    Handler handler;
    {
      std::lock_guard<std::mutex> guard(lock_);
      requests_.push_back(buffer);
      handler = handler_;
    }
    if (!handler) continue;
    for (const Reply& reply : handler(buffer)) {
      if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
      ::sendto(reply.fromOtherSocket ? other_ : socket_, reply.bytes.data(), reply.bytes.size(), 0,
               reinterpret_cast<sockaddr*>(&from), fromLength);
    }
  }
}

uint16_t UnusedUdpPort() {
  uint16_t port = 0;
  const int s = boundSocket(&port);
  if (s >= 0) ::close(s);
  return port;
}

}  // namespace devquery::testing
