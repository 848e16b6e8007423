// AlphaBlend over the public drawing calls: the destination is read into
// a 32-bit DIB, mixed with the source pixels and copied back.
#include "user/dib_header.h"

#include <win/windows.h>

#include <cstdint>
#include <vector>

namespace {

using winplat::user::top_down_32;

BOOL invalid() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// The bitmap selected into a memory DC, as 32-bit rows top first.
bool source_pixels(HDC source, std::vector<uint32_t>& pixels, int& width, int& height) {
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(source, OBJ_BITMAP));
  BITMAP shape{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(shape), &shape) == 0) return false;
  width = shape.bmWidth;
  height = shape.bmHeight;
  if (width <= 0 || height <= 0) return false;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  BITMAPINFO info = top_down_32(width, height);
  return GetDIBits(source, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) == height;
}

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

}  // namespace

WINPLAT_API BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                            int widthSource, int heightSource, BLENDFUNCTION blend) {
  if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0 || blend.BlendOp != AC_SRC_OVER ||
      blend.BlendFlags != 0) {
    return invalid();
  }
  if (dest == nullptr || source == nullptr) return invalid();
  std::vector<uint32_t> from;
  int sourceWidth = 0, sourceHeight = 0;
  if (!source_pixels(source, from, sourceWidth, sourceHeight)) return invalid();
  if (xSource < 0 || ySource < 0 || xSource + widthSource > sourceWidth || ySource + heightSource > sourceHeight) {
    return invalid();
  }
  if (width == 0 || height == 0 || widthSource == 0 || heightSource == 0) return TRUE;

  BITMAPINFO info = top_down_32(width, height);
  void* bits = nullptr;
  HBITMAP scratch = CreateDIBSection(dest, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (scratch == nullptr) return FALSE;
  HDC work = CreateCompatibleDC(dest);
  HGDIOBJ old = SelectObject(work, scratch);
  BOOL ok = BitBlt(work, 0, 0, width, height, dest, x, y, SRCCOPY);
  if (ok) {
    auto* to = static_cast<uint32_t*>(bits);
    const uint32_t constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    for (int row = 0; row < height; ++row) {
      int sy = ySource + static_cast<int>(static_cast<int64_t>(row) * heightSource / height);
      for (int column = 0; column < width; ++column) {
        int sx = xSource + static_cast<int>(static_cast<int64_t>(column) * widthSource / width);
        uint32_t s = from[static_cast<size_t>(sy) * sourceWidth + sx];
        uint32_t& d = to[static_cast<size_t>(row) * width + column];
        // Premultiplied sources carry their alpha in the top byte; the
        // constant scales both the colour and that alpha.
        uint32_t alpha = perPixel ? channel(s, 24) * constant / 255 : constant;
        uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
          uint32_t sc = channel(s, shift);
          uint32_t dc = channel(d, shift);
          uint32_t mixed = perPixel ? (sc * constant / 255) + dc * (255 - alpha) / 255
                                    : (sc * constant + dc * (255 - constant)) / 255;
          out |= (mixed > 255 ? 255 : mixed) << shift;
        }
        d = out;
      }
    }
    ok = BitBlt(dest, x, y, width, height, work, 0, 0, SRCCOPY);
  }
  SelectObject(work, old);
  DeleteDC(work);
  DeleteObject(scratch);
  return ok;
}

WINPLAT_API BOOL GdiAlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                               int widthSource, int heightSource, BLENDFUNCTION blend) {
  return AlphaBlend(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource, blend);
}
