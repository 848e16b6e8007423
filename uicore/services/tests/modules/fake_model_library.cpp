// A stand-in for K9PTSP that counts its calls: item 11 answers a
// 4-byte text, item 12 claims a larger size on the data call than on the
// size call, every other item is absent (50).
#include <win/windows.h>

#include <cstring>

namespace {
DWORD g_calls = 0;
constexpr char kText[] = "abc";
}  // namespace

WINPLAT_API DWORD mdGetMyPrinterInfo(const void* /*image*/, WORD id, WORD /*index*/, DWORD /*kind*/, LPVOID out,
                                     LPDWORD pcb, LPDWORD pcount) {
  ++g_calls;
  if (pcb == nullptr) return ERROR_INVALID_PARAMETER;
  if (id == 11 || id == 12) {
    if (out == nullptr) {
      *pcb = sizeof(kText);
      return 0;
    }
    if (*pcb < sizeof(kText)) return ERROR_INSUFFICIENT_BUFFER;
    std::memcpy(out, kText, sizeof(kText));
    if (id == 12) *pcb = 4096;
    if (pcount != nullptr) *pcount = id == 12 ? 1000 : 1;
    return 0;
  }
  return ERROR_NOT_SUPPORTED;
}

WINPLAT_API DWORD fake_model_library_calls() { return g_calls; }
