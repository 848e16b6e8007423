// WSAStartup, WSACleanup and the thread's last socket error.
#include "net/socket_table.h"

#include <win/kernel.h>

#include <cstring>

using namespace winplat::net;

namespace {

constexpr BYTE kHighestMajor = 2;
constexpr BYTE kHighestMinor = 2;
constexpr unsigned short kMaxUdpDatagram = 65467;

void copy_text(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  std::strncpy(out, text, size - 1);
}

// The version both sides speak: the request, or 2.2 when it asks for
// more; below 1.0 nothing.
bool negotiate(WORD requested, WORD& agreed) {
  BYTE major = LOBYTE(requested);
  BYTE minor = HIBYTE(requested);
  if (major < 1) return false;
  if (major > kHighestMajor || (major == kHighestMajor && minor > kHighestMinor)) {
    agreed = MAKEWORD(kHighestMajor, kHighestMinor);
  } else {
    agreed = requested;
  }
  return true;
}

}  // namespace

WINPLAT_API int WSAStartup(WORD versionRequested, LPWSADATA data) {
  if (data == nullptr) return WSAEFAULT;
  WORD agreed = 0;
  bool served = negotiate(versionRequested, agreed);
  data->wVersion = served ? agreed : MAKEWORD(kHighestMajor, kHighestMinor);
  data->wHighVersion = MAKEWORD(kHighestMajor, kHighestMinor);
  copy_text(data->szDescription, sizeof data->szDescription, "WinSock 2.0");
  copy_text(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
  // Windows Sockets 2 leaves the socket limit to the application; 1.x
  // callers still read one.
  data->iMaxSockets = LOBYTE(agreed) >= 2 ? 0 : 32767;
  data->iMaxUdpDg = LOBYTE(agreed) >= 2 ? 0 : kMaxUdpDatagram;
  data->lpVendorInfo = nullptr;
  if (!served) return WSAVERNOTSUPPORTED;
  sockets::retain();
  return 0;
}

WINPLAT_API int WSACleanup() {
  if (!sockets::release()) return fail(WSANOTINITIALISED);
  return 0;
}

// On Windows the socket error is the thread's last error.
WINPLAT_API int WSAGetLastError() { return static_cast<int>(GetLastError()); }
WINPLAT_API void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }
