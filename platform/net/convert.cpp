// The pure conversions: byte order, dotted text. They need no WSAStartup.
#include <win/net.h>

#include <cstdio>

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One part of an address: decimal, octal with a leading 0, hex with 0x.
const char* parse_part(const char* p, uint64_t& value) {
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  const char* start = p;
  value = 0;
  for (;; ++p) {
    unsigned digit;
    char c = *p;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    if (digit >= base) return nullptr;
    value = value * base + digit;
    if (value > 0xffffffffULL) return nullptr;
  }
  return p == start && base != 8 ? nullptr : p;
}

}  // namespace

// The forms "a.b.c.d", "a.b.c" (c 16 bits), "a.b" (b 24 bits) and "a"
// (32 bits), each part decimal, octal or hex; the text may end in white
// space followed by anything. Every other text gives INADDR_NONE (so does
// "255.255.255.255", as on Windows); an empty one too, as from Windows
// Server 2003 on.
WINPLAT_API ULONG inet_addr(const char* text) {
  if (text == nullptr) return INADDR_NONE;
  uint64_t parts[4] = {};
  int count = 0;
  const char* p = text;
  while (true) {
    if (count == 4) return INADDR_NONE;
    p = parse_part(p, parts[count]);
    if (p == nullptr) return INADDR_NONE;
    ++count;
    if (*p != '.') break;
    ++p;
  }
  if (*p != 0 && !is_space(*p)) return INADDR_NONE;
  static constexpr uint64_t kLastLimit[] = {0xffffffffULL, 0xffffffULL, 0xffffULL, 0xffULL};
  for (int i = 0; i + 1 < count; ++i) {
    if (parts[i] > 0xff) return INADDR_NONE;
  }
  if (parts[count - 1] > kLastLimit[count - 1]) return INADDR_NONE;
  uint64_t value = parts[count - 1];
  for (int i = 0; i + 1 < count; ++i) value |= parts[i] << (24 - 8 * i);
  return htonl(static_cast<ULONG>(value));
}

// The text lives in a buffer of the calling thread until its next call.
WINPLAT_API char* inet_ntoa(struct in_addr address) {
  thread_local char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", address.S_un.S_un_b.s_b1, address.S_un.S_un_b.s_b2,
                address.S_un.S_un_b.s_b3, address.S_un.S_un_b.s_b4);
  return text;
}

WINPLAT_API u_short htons(u_short value) { return static_cast<u_short>((value >> 8) | (value << 8)); }
WINPLAT_API u_short ntohs(u_short value) { return htons(value); }
WINPLAT_API ULONG htonl(ULONG value) {
  return ((value & 0xffU) << 24) | ((value & 0xff00U) << 8) | ((value >> 8) & 0xff00U) | (value >> 24);
}
WINPLAT_API ULONG ntohl(ULONG value) { return htonl(value); }
