#include "binding/devmode_copy.h"

#include <algorithm>
#include <cstring>

namespace pclscript {

WORD devmodeSpecVersion(const DEVMODEW* devmode) {
  if (devmode == nullptr) return 0;
  switch (devmode->dmSize) {
    case 188: return 0x320;
    case 212: return 0x400;
    case 220: return 0x401;
    default: return devmode->dmSpecVersion;
  }
}

int CopyDevmode(const DEVMODEW* src, DEVMODEW* dst) {
  if (src == nullptr || dst == nullptr || src == dst) return -1;
  const WORD dstVersion = devmodeSpecVersion(dst);
  if (devmodeSpecVersion(src) == 0 || dstVersion == 0) return -1;
  const WORD dstDriverVersion = dst->dmDriverVersion;
  const WORD dstSize = dst->dmSize;
  const WORD dstExtra = dst->dmDriverExtra;
  const WORD srcSize = src->dmSize;
  const WORD srcExtra = src->dmDriverExtra;

  const size_t publicBytes = std::min(srcSize, dstSize);
  std::memmove(dst, src, publicBytes);
  dst->dmSpecVersion = dstVersion;
  dst->dmDriverVersion = dstDriverVersion;
  dst->dmSize = dstSize;
  dst->dmDriverExtra = dstExtra;

  const size_t privateBytes = std::min(srcExtra, dstExtra);
  std::memmove(reinterpret_cast<BYTE*>(dst) + dstSize, reinterpret_cast<const BYTE*>(src) + srcSize, privateBytes);
  return static_cast<int>(publicBytes + privateBytes);
}

}  // namespace pclscript
