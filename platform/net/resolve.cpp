// gethostbyname and gethostname from the machine's own names.
#include "net/hosts.h"
#include "net/socket_table.h"

#include <array>
#include <cstring>

using namespace winplat::net;

namespace {

// The host entry of a thread, as Windows keeps one per thread; valid
// until the thread's next lookup.
struct ThreadHostEntry {
  std::string name;
  std::vector<std::string> aliases;
  std::vector<char*> aliasPointers;
  std::vector<std::array<char, 4>> addresses;
  std::vector<char*> addressPointers;
  hostent entry{};

  hostent* fill(const names::HostEntry& found) {
    name = found.name;
    aliases = found.aliases;
    aliasPointers.clear();
    for (std::string& alias : aliases) aliasPointers.push_back(alias.data());
    aliasPointers.push_back(nullptr);
    addresses.clear();
    for (uint32_t address : found.addresses) {
      // Network byte order: the first byte is the first part of the text.
      addresses.push_back({static_cast<char>(address >> 24), static_cast<char>(address >> 16),
                           static_cast<char>(address >> 8), static_cast<char>(address)});
    }
    addressPointers.clear();
    for (auto& address : addresses) addressPointers.push_back(address.data());
    addressPointers.push_back(nullptr);
    entry.h_name = name.data();
    entry.h_aliases = aliasPointers.data();
    entry.h_addrtype = AF_INET;
    entry.h_length = 4;
    entry.h_addr_list = addressPointers.data();
    return &entry;
  }
};

}  // namespace

// NULL or "" names this computer, as on Windows.
WINPLAT_API struct hostent* gethostbyname(const char* name) {
  if (!sockets::started()) {
    WSASetLastError(WSANOTINITIALISED);
    return nullptr;
  }
  std::string wanted = name == nullptr || *name == 0 ? names::host_name() : std::string(name);
  names::HostEntry found;
  if (!names::lookup(wanted, found)) {
    WSASetLastError(WSAHOST_NOT_FOUND);
    return nullptr;
  }
  thread_local ThreadHostEntry store;
  WSASetLastError(0);
  return store.fill(found);
}

WINPLAT_API int winsys_gethostname(char* name, int nameLength) {
  if (!sockets::started()) return fail(WSANOTINITIALISED);
  std::string own = names::host_name();
  if (name == nullptr || nameLength <= 0 || own.size() >= static_cast<size_t>(nameLength)) return fail(WSAEFAULT);
  std::memcpy(name, own.c_str(), own.size() + 1);
  return 0;
}
