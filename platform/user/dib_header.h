// The bitmap header the stand-in's own drawing uses for its pixel buffers.
#pragma once

#include <win/windows.h>

namespace winplat::user {

// A 32-bit, top-down, uncompressed DIB of this size, without a colour table.
inline BITMAPINFO top_down_32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace winplat::user
