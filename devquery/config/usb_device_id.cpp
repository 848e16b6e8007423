// Reading the status fields of an IEEE 1284 device id.
#include "usb_device_status.h"

#include <algorithm>
#include <cstring>

namespace devquery::config {
namespace {

constexpr size_t kLengthPrefixBytes = 2;
constexpr char kFlagKey[] = ";FL";
constexpr char kStatusKey[] = "VSTATUS:";

uint8_t base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 255;
}

}  // namespace

bool Get1284Field(std::string_view id, std::string_view key, std::string* value, size_t capacity) {
  const size_t at = id.find(key);
  if (at == std::string_view::npos || capacity == 0) return false;
  const std::string_view rest = id.substr(at + key.size());
  const size_t end = rest.find(';');
  if (end == std::string_view::npos || end > capacity - 1) return false;
  value->assign(rest.substr(0, end));
  return true;
}

bool FindVStatusValue(std::string_view id, std::string_view* value) {
  const size_t at = id.find(kStatusKey);
  if (at == std::string_view::npos) return false;
  *value = id.substr(at + std::strlen(kStatusKey));
  return true;
}

size_t Base64Decode(std::string_view text, uint8_t* out, size_t capacity) {
  size_t written = 0;
  auto put = [&](uint32_t byte) {
    if (written < capacity) out[written++] = static_cast<uint8_t>(byte);
  };
  for (size_t i = 0; i + 4 <= text.size(); i += 4) {
    const char* g = text.data() + i;
    if (g[0] == '=' || g[1] == '=') break;
    const uint32_t a = base64Value(g[0]);
    const uint32_t b = base64Value(g[1]);
    put((a << 2) | (b >> 4));
    if (g[2] == '=') break;
    const uint32_t c = base64Value(g[2]);
    put((b << 4) | (c >> 2));
    if (g[3] == '=') break;
    put((c << 6) | base64Value(g[3]));
  }
  return written;
}

bool StatusFromDeviceId(const uint8_t* buffer, size_t bytes, UsbStatus* status) {
  bytes = std::min(bytes, kDeviceIdBufferBytes);
  if (bytes <= kLengthPrefixBytes) return false;
  // The id ends at its terminator or at the end of what was read.
  const char* text = reinterpret_cast<const char*>(buffer) + kLengthPrefixBytes;
  const std::string_view id(text, strnlen(text, bytes - kLengthPrefixBytes));

  std::string flag;
  if (!Get1284Field(id, kFlagKey, &flag, kDeviceIdBufferBytes) || flag != "1") return false;
  std::string_view encoded;
  if (!FindVStatusValue(id, &encoded) || encoded.size() % 4 != 0) return false;
  status->block.fill(0);
  Base64Decode(encoded, status->block.data(), status->block.size());
  status->deviceId.assign(id);
  return true;
}

}  // namespace devquery::config
