// Windows Sockets 1.1/2 (wsock32.dll, ws2_32.dll) over the host's BSD
// sockets, IPv4 only.
//
// The Windows names clash with the host C library (socket, select,
// gethostbyname ...), whose functions other code of the process needs
// with their own meaning. So each clashing function is declared here with
// its Windows name and signature but linked under "winsys_<name>"
// (GetProcAddress on a system module finds it by the Windows name too).
// A source file that includes this header must not include the host's
// socket headers (<sys/socket.h>, <netinet/in.h>, <arpa/inet.h>,
// <netdb.h>): their declarations of the same names differ.
//
// Windows behaviour kept here:
// - SOCKET is a handle of its own table, never a host descriptor;
//   INVALID_SOCKET and SOCKET_ERROR are the failure results.
// - Every call but the pure conversions (htons, inet_addr, inet_ntoa ...)
//   fails with WSANOTINITIALISED until WSAStartup succeeds, and again
//   once WSACleanup has balanced every WSAStartup (then every socket
//   still open is closed).
// - WSAGetLastError is the calling thread's last error (GetLastError).
// - fd_set is an array of sockets with a count (FD_SETSIZE 64); select
//   ignores its first argument and leaves in each set only the sockets
//   that are ready.
// - SO_RCVTIMEO / SO_SNDTIMEO take a DWORD of milliseconds; a receive
//   that runs out of time fails with WSAETIMEDOUT.
// - A datagram larger than the receive buffer fills it and fails with
//   WSAEMSGSIZE; the rest is lost.
// - A UDP socket whose earlier datagram met a closed port fails its next
//   receive with WSAECONNRESET.
// - A nonblocking connect that has not finished fails with WSAEWOULDBLOCK.
// Names resolve from the machine alone (see win/winplat.h).
#pragma once

#include <win/types.h>

// The C library's declarations that share a name with Windows Sockets
// come first, so the renames below cannot reach them.
#include <sys/select.h>  // struct timeval (used as it is); fd_set, select
#include <sys/types.h>   // u_char, u_short, u_int, u_long
#include <unistd.h>      // gethostname

#define WINSYS_LINK_NAME(name) __asm__("winsys_" #name)
#define WINSYS_CXX_API __attribute__((visibility("default")))

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET (static_cast<SOCKET>(~static_cast<SOCKET>(0)))
#define SOCKET_ERROR (-1)

typedef struct timeval TIMEVAL;
typedef struct timeval* PTIMEVAL;
typedef struct timeval* LPTIMEVAL;

// ---- fd_set: an array of sockets, not a bit mask ----
#undef FD_SETSIZE
#undef FD_SET
#undef FD_CLR
#undef FD_ISSET
#undef FD_ZERO
#define FD_SETSIZE 64
#define fd_set winsys_fd_set

struct winsys_fd_set {
  u_int fd_count;
  SOCKET fd_array[FD_SETSIZE];
};
typedef winsys_fd_set* PFD_SET;
typedef winsys_fd_set* LPFD_SET;

WINPLAT_API int __WSAFDIsSet(SOCKET socket, winsys_fd_set* set);

// Adds a socket once; a full set stays as it is, as on Windows.
inline void winsys_fd_set_add(SOCKET socket, winsys_fd_set* set) {
  for (u_int i = 0; i < set->fd_count; ++i) {
    if (set->fd_array[i] == socket) return;
  }
  if (set->fd_count < FD_SETSIZE) set->fd_array[set->fd_count++] = socket;
}

inline void winsys_fd_set_remove(SOCKET socket, winsys_fd_set* set) {
  for (u_int i = 0; i < set->fd_count; ++i) {
    if (set->fd_array[i] != socket) continue;
    for (u_int j = i + 1; j < set->fd_count; ++j) set->fd_array[j - 1] = set->fd_array[j];
    --set->fd_count;
    return;
  }
}

#define FD_SET(fd, set) winsys_fd_set_add(static_cast<SOCKET>(fd), (set))
#define FD_CLR(fd, set) winsys_fd_set_remove(static_cast<SOCKET>(fd), (set))
#define FD_ZERO(set) (static_cast<void>((set)->fd_count = 0))
#define FD_ISSET(fd, set) __WSAFDIsSet(static_cast<SOCKET>(fd), (set))

// ---- addresses (Windows layout: 16-byte sockaddr_in) ----
#define AF_UNSPEC 0
#define AF_INET 2
#define PF_UNSPEC AF_UNSPEC
#define PF_INET AF_INET

#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define SOCK_RAW 3

#define IPPROTO_IP 0
#define IPPROTO_ICMP 1
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17

#define INADDR_ANY static_cast<ULONG>(0x00000000)
#define INADDR_LOOPBACK static_cast<ULONG>(0x7f000001)
#define INADDR_BROADCAST static_cast<ULONG>(0xffffffff)
#define INADDR_NONE 0xffffffff

struct in_addr {
  union {
    struct {
      u_char s_b1, s_b2, s_b3, s_b4;
    } S_un_b;
    struct {
      u_short s_w1, s_w2;
    } S_un_w;
    ULONG S_addr;
  } S_un;
};
#define s_addr S_un.S_addr
#define s_host S_un.S_un_b.s_b2
#define s_net S_un.S_un_b.s_b1
#define s_imp S_un.S_un_w.s_w2
#define s_impno S_un.S_un_b.s_b4
#define s_lh S_un.S_un_b.s_b3
typedef struct in_addr IN_ADDR;
typedef struct in_addr* PIN_ADDR;
typedef struct in_addr* LPIN_ADDR;

struct sockaddr {
  u_short sa_family;
  char sa_data[14];
};
typedef struct sockaddr SOCKADDR;
typedef struct sockaddr* PSOCKADDR;
typedef struct sockaddr* LPSOCKADDR;

struct sockaddr_in {
  short sin_family;
  u_short sin_port;  // network byte order
  struct in_addr sin_addr;
  char sin_zero[8];
};
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr_in* PSOCKADDR_IN;
typedef struct sockaddr_in* LPSOCKADDR_IN;

static_assert(sizeof(in_addr) == 4, "in_addr is one IPv4 address");
static_assert(sizeof(sockaddr) == 16, "sockaddr is 16 bytes");
static_assert(sizeof(sockaddr_in) == 16, "sockaddr_in is 16 bytes");
static_assert(offsetof(sockaddr_in, sin_port) == 2 && offsetof(sockaddr_in, sin_addr) == 4,
              "sockaddr_in: family, port, address");

// Host entries (Windows layout: 16-bit type and length). gethostbyname
// returns one per thread, valid until the thread's next lookup.
struct hostent {
  char* h_name;
  char** h_aliases;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};
#define h_addr h_addr_list[0]
typedef struct hostent HOSTENT;
typedef struct hostent* PHOSTENT;
typedef struct hostent* LPHOSTENT;

// ---- socket options and flags (Windows values) ----
#define SOL_SOCKET 0xffff
#define SO_DEBUG 0x0001
#define SO_ACCEPTCONN 0x0002
#define SO_REUSEADDR 0x0004
#define SO_KEEPALIVE 0x0008
#define SO_DONTROUTE 0x0010
#define SO_BROADCAST 0x0020
#define SO_LINGER 0x0080
#define SO_OOBINLINE 0x0100
#define SO_SNDBUF 0x1001
#define SO_RCVBUF 0x1002
#define SO_SNDTIMEO 0x1005
#define SO_RCVTIMEO 0x1006
#define SO_ERROR 0x1007
#define SO_TYPE 0x1008
#define TCP_NODELAY 0x0001

#define MSG_OOB 0x1
#define MSG_PEEK 0x2
#define MSG_DONTROUTE 0x4

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

#define FIONBIO static_cast<LONG>(0x8004667EU)
#define FIONREAD static_cast<LONG>(0x4004667FU)

// ---- WSAStartup ----
#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

typedef struct WSAData {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
} WSADATA, *LPWSADATA;

// ---- error codes (WSAGetLastError, WSAStartup's result) ----
#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004
#define WSANO_ADDRESS WSANO_DATA

// ---- the calls ----

// Versions 1.0 to 2.2 are served; a request above 2.2 gets 2.2. Returns 0
// or the error itself (WSAVERNOTSUPPORTED below 1.0, WSAEFAULT without
// `data`); each success must be balanced by one WSACleanup.
WINPLAT_API int WSAStartup(WORD versionRequested, LPWSADATA data);
WINPLAT_API int WSACleanup();
WINPLAT_API int WSAGetLastError();
WINPLAT_API void WSASetLastError(int error);

WINPLAT_API SOCKET socket(int af, int type, int protocol) WINSYS_LINK_NAME(socket);
WINPLAT_API int closesocket(SOCKET s);
WINPLAT_API int bind(SOCKET s, const struct sockaddr* name, int nameLength) WINSYS_LINK_NAME(bind);
WINPLAT_API int connect(SOCKET s, const struct sockaddr* name, int nameLength) WINSYS_LINK_NAME(connect);
WINPLAT_API int shutdown(SOCKET s, int how) WINSYS_LINK_NAME(shutdown);
WINPLAT_API int send(SOCKET s, const char* buffer, int length, int flags) WINSYS_LINK_NAME(send);
WINPLAT_API int sendto(SOCKET s, const char* buffer, int length, int flags, const struct sockaddr* to,
                       int toLength) WINSYS_LINK_NAME(sendto);
WINPLAT_API int recv(SOCKET s, char* buffer, int length, int flags) WINSYS_LINK_NAME(recv);
WINPLAT_API int recvfrom(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from,
                         int* fromLength) WINSYS_LINK_NAME(recvfrom);
WINPLAT_API int setsockopt(SOCKET s, int level, int optionName, const char* optionValue,
                           int optionLength) WINSYS_LINK_NAME(setsockopt);
WINPLAT_API int getsockopt(SOCKET s, int level, int optionName, char* optionValue, int* optionLength)
    WINSYS_LINK_NAME(getsockopt);
WINPLAT_API int getsockname(SOCKET s, struct sockaddr* name, int* nameLength) WINSYS_LINK_NAME(getsockname);
WINPLAT_API int ioctlsocket(SOCKET s, LONG command, u_long* argument);
// Windows' u_long is 32 bits, the host's 64: both kinds of argument work.
inline int ioctlsocket(SOCKET s, LONG command, ULONG* argument) {
  u_long value = argument ? *argument : 0;
  int result = ioctlsocket(s, command, argument ? &value : nullptr);
  if (argument) *argument = static_cast<ULONG>(value);
  return result;
}

// An overload beside the C library's select (different fd_set type).
WINSYS_CXX_API int select(int ignored, winsys_fd_set* readSet, winsys_fd_set* writeSet, winsys_fd_set* exceptSet,
           const struct timeval* timeout) WINSYS_LINK_NAME(select);

WINPLAT_API struct hostent* gethostbyname(const char* name) WINSYS_LINK_NAME(gethostbyname);
#define gethostname winsys_gethostname
WINPLAT_API int winsys_gethostname(char* name, int nameLength);

// Pure conversions: no WSAStartup needed.
WINPLAT_API ULONG inet_addr(const char* text) WINSYS_LINK_NAME(inet_addr);
WINPLAT_API char* inet_ntoa(struct in_addr address) WINSYS_LINK_NAME(inet_ntoa);
WINPLAT_API u_short htons(u_short value) WINSYS_LINK_NAME(htons);
WINPLAT_API u_short ntohs(u_short value) WINSYS_LINK_NAME(ntohs);
WINPLAT_API ULONG htonl(ULONG value) WINSYS_LINK_NAME(htonl);
WINPLAT_API ULONG ntohl(ULONG value) WINSYS_LINK_NAME(ntohl);
