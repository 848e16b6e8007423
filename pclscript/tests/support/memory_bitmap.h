// A memory DC holding a bitmap, for the tests that blit from a source:
// the DC owns the bitmap and gives both back when it goes.
#pragma once

#include <win/windows.h>

namespace pclscript::testing {

class MemoryBitmap {
 public:
  // Takes `bitmap` over and selects it into a DC compatible with `reference`.
  MemoryBitmap(HDC reference, HBITMAP bitmap);
  ~MemoryBitmap();
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC dc() const { return dc_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A top-down 24-bpp DIB section of one colour.
HBITMAP SolidDib24(HDC reference, LONG width, LONG height, COLORREF color);

}  // namespace pclscript::testing
