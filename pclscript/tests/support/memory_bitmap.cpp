#include "memory_bitmap.h"

namespace pclscript::testing {

MemoryBitmap::MemoryBitmap(HDC reference, HBITMAP bitmap) : bitmap_(bitmap) {
  dc_ = CreateCompatibleDC(reference);
  old_ = SelectObject(dc_, bitmap_);
}

MemoryBitmap::~MemoryBitmap() {
  SelectObject(dc_, old_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

HBITMAP SolidDib24(HDC reference, LONG width, LONG height, COLORREF color) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bits == nullptr) return bitmap;
  const LONG stride = (width * 3 + 3) & ~3;
  for (LONG y = 0; y < height; ++y) {
    BYTE* row = static_cast<BYTE*>(bits) + y * stride;
    for (LONG x = 0; x < width; ++x) {
      row[x * 3] = GetBValue(color);
      row[x * 3 + 1] = GetGValue(color);
      row[x * 3 + 2] = GetRValue(color);
    }
  }
  return bitmap;
}

}  // namespace pclscript::testing
