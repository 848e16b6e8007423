/*
 * Keeps one process-wide table, guarded by a single mutex, that counts startups and maps SOCKET
 * values to shared Socket objects. A call looks its socket up and holds its own reference, so
 * taking an entry out only drops the table's share. release() and remove() detach entries under
 * the lock, then wake the descriptors after unlocking it.
 */
#include "net/socket_table.h"

#include <map>

namespace winplat::net::sockets {
namespace {

constexpr SOCKET kFirstSocket = 0x1004;
constexpr SOCKET kSocketStep = 4;

struct Table {
  std::mutex lock;
  DWORD startups = 0;
  SOCKET next = kFirstSocket;
  std::map<SOCKET, std::shared_ptr<Socket>> open;
};

Table& table() {
  // Allocated once and never deleted, so code that still runs during static destruction can reach
  // it.
  static Table* instance = new Table;
  return *instance;
}

}  // namespace

bool started() {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.startups > 0;
}

void retain() {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  ++t.startups;
}

bool release() {
  std::map<SOCKET, std::shared_ptr<Socket>> closing;
  {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.startups == 0) return false;
    // The last WSACleanup resets every socket the process still holds,
    // as Windows does.
    if (--t.startups == 0) closing.swap(t.open);
  }
  // closing still holds a reference to each Socket here, so no descriptor can be closed before its
  // wake.
  for (auto& [s, socket] : closing) host::wake(socket->fd());
  return true;
}

DWORD startup_count() {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.startups;
}

SOCKET insert(std::shared_ptr<Socket> socket) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  // The first two values are 0x1004 and 0x1008; next keeps growing even after release() empties
  // the table.
  SOCKET s = t.next;
  t.next += kSocketStep;
  t.open.emplace(s, std::move(socket));
  return s;
}

std::shared_ptr<Socket> lookup(SOCKET s) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.open.find(s);
  return it == t.open.end() ? nullptr : it->second;
}

bool remove(SOCKET s) {
  std::shared_ptr<Socket> socket;
  {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.open.find(s);
    if (it == t.open.end()) return false;
    // Moved out before the erase, so the Socket outlives its entry and fd() is still open for the
    // wake below.
    socket = std::move(it->second);
    t.open.erase(it);
  }
  host::wake(socket->fd());
  return true;
}

DWORD open_count() {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  return static_cast<DWORD>(t.open.size());
}

std::shared_ptr<Socket> for_call(SOCKET s) {
  if (!started()) {
    WSASetLastError(WSANOTINITIALISED);
    return nullptr;
  }
  std::shared_ptr<Socket> socket = lookup(s);
  if (!socket) WSASetLastError(WSAENOTSOCK);
  return socket;
}

}  // namespace winplat::net::sockets
