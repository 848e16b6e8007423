// Bytes of any kind through the code page converters: texts from model
// data, settings files and spool files reach MultiByteToWideChar as they
// stand. The first byte picks the code page and the flags.
#include <win/kernel.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const UINT kCodePages[] = {932, 1252, CP_UTF8, 936, 949, 950, 1250, 437};

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  UINT cp = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  DWORD flags = (data[0] & 0x80) ? MB_ERR_INVALID_CHARS : 0;
  auto* text = reinterpret_cast<const char*>(data + 1);
  int bytes = static_cast<int>(size - 1);

  int needed = MultiByteToWideChar(cp, flags, text, bytes, nullptr, 0);
  if (needed <= 0) return 0;
  std::vector<WCHAR> wide(static_cast<size_t>(needed));
  check(MultiByteToWideChar(cp, flags, text, bytes, wide.data(), needed) == needed);
  if (needed > 1) {
    // One unit short must fail without writing past the buffer.
    check(MultiByteToWideChar(cp, flags, text, bytes, wide.data(), needed - 1) == 0);
  }

  DWORD back = (cp == CP_UTF8 && (data[0] & 0x40)) ? WC_ERR_INVALID_CHARS : 0;
  int narrow = WideCharToMultiByte(cp, back, wide.data(), needed, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0) return 0;
  std::vector<char> out(static_cast<size_t>(narrow));
  check(WideCharToMultiByte(cp, back, wide.data(), needed, out.data(), narrow, nullptr, nullptr) == narrow);
  if (narrow > 1) {
    check(WideCharToMultiByte(cp, back, wide.data(), needed, out.data(), narrow - 1, nullptr, nullptr) == 0);
  }
  return 0;
}
