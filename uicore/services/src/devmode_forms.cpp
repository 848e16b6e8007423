#include "devmode_forms.h"

#include "text_convert.h"

#include <win/windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace uicore {
namespace {

// The two runs of fields that are the same in both forms.
constexpr size_t kFixedRunBytes = offsetof(DEVMODEW, dmFormName) - offsetof(DEVMODEW, dmSpecVersion);
constexpr size_t kTailRunBytes = sizeof(DEVMODEW) - offsetof(DEVMODEW, dmLogPixels);
static_assert(kFixedRunBytes == 38, "dmSpecVersion to dmCollate");
static_assert(kTailRunBytes == 54, "dmLogPixels to the end");
static_assert(offsetof(DEVMODEA, dmFormName) - offsetof(DEVMODEA, dmSpecVersion) == kFixedRunBytes);
static_assert(sizeof(DEVMODEA) - offsetof(DEVMODEA, dmLogPixels) == kTailRunBytes);
constexpr WORD kNameGrowth = sizeof(DEVMODEW) - sizeof(DEVMODEA);
static_assert(kNameGrowth == 64);

// A wide name field to an ANSI one of the same character count; whole
// characters only, zero-filled behind.
void NarrowName(const WCHAR* wide, BYTE* ansi) {
  std::memset(ansi, 0, CCHDEVICENAME);
  const int length = static_cast<int>(BoundedLength(wide, CCHDEVICENAME));
  if (length == 0) return;
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return;
  std::vector<char> text(static_cast<size_t>(needed));
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), needed, nullptr, nullptr);
  int kept = 0;
  while (kept < written) {
    const int step = IsDBCSLeadByte(static_cast<BYTE>(text[static_cast<size_t>(kept)])) ? 2 : 1;
    if (kept + step > CCHDEVICENAME || kept + step > written) break;
    kept += step;
  }
  std::memcpy(ansi, text.data(), static_cast<size_t>(kept));
}

void WidenName(const BYTE* ansi, WCHAR* wide) {
  std::memset(wide, 0, CCHDEVICENAME * sizeof(WCHAR));
  const char* text = reinterpret_cast<const char*>(ansi);
  const int length = static_cast<int>(BoundedLength(text, CCHDEVICENAME));
  if (length == 0) return;
  // Never more characters than bytes, so the field always has room.
  MultiByteToWideChar(CP_ACP, 0, text, length, wide, CCHDEVICENAME);
}

}  // namespace

int DevmodeWToA(const DEVMODEW* in, DEVMODEA* out) {
  if (in == nullptr || out == nullptr || in->dmSize != sizeof(DEVMODEW)) return 0;
  const WORD driverExtra = in->dmDriverExtra;
  NarrowName(in->dmDeviceName, out->dmDeviceName);
  std::memcpy(&out->dmSpecVersion, &in->dmSpecVersion, kFixedRunBytes);
  NarrowName(in->dmFormName, out->dmFormName);
  std::memcpy(&out->dmLogPixels, &in->dmLogPixels, kTailRunBytes);
  out->dmSize = static_cast<WORD>(in->dmSize - kNameGrowth);
  std::memcpy(reinterpret_cast<BYTE*>(out) + out->dmSize, reinterpret_cast<const BYTE*>(in) + in->dmSize,
              driverExtra);
  return 1;
}

int DevmodeAToW(const DEVMODEA* in, DEVMODEW* out) {
  if (in == nullptr || out == nullptr || in->dmSize != sizeof(DEVMODEA)) return 0;
  const WORD driverExtra = in->dmDriverExtra;
  WidenName(in->dmDeviceName, out->dmDeviceName);
  std::memcpy(&out->dmSpecVersion, &in->dmSpecVersion, kFixedRunBytes);
  WidenName(in->dmFormName, out->dmFormName);
  std::memcpy(&out->dmLogPixels, &in->dmLogPixels, kTailRunBytes);
  out->dmSize = static_cast<WORD>(in->dmSize + kNameGrowth);
  std::memcpy(reinterpret_cast<BYTE*>(out) + out->dmSize, reinterpret_cast<const BYTE*>(in) + in->dmSize,
              driverExtra);
  return 1;
}

}  // namespace uicore
