// A stand-in for the outside colour-adjust module W3LNCA.DLL, for the
// graphics page's tests: its one export keeps the record and the mode it
// was called with in C:\colour_adjust_call.bin (mode as a 4-byte number,
// then the record), and accepts with a current block of 0x5A bytes and
// ICM method 3, intent 4.
#include <win/windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kRecordSize = 516;
constexpr size_t kCurrentBlockAt = 16;
constexpr size_t kBlockBytes = 48;
constexpr size_t kIcmMethodAt = 112;
constexpr size_t kIcmIntentAt = 116;

void StoreU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int caColorAdjust(HWND, uint8_t* record, int mode) {
  if (record == nullptr) return 0;
  uint8_t kept[4 + kRecordSize] = {};
  StoreU32(kept, static_cast<uint32_t>(mode));
  std::memcpy(kept + 4, record, kRecordSize);
  HANDLE file = CreateFileW(u"C:\\colour_adjust_call.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, kept, sizeof kept, &written, nullptr);
    CloseHandle(file);
  }
  std::memset(record + kCurrentBlockAt, 0x5A, kBlockBytes);
  StoreU32(record + kIcmMethodAt, 3);
  StoreU32(record + kIcmIntentAt, 4);
  return 1;
}
