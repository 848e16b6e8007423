#include "gdi/color_format.h"

#include "gdi/engine_palette.h"

#include <bit>
#include <limits>

namespace winplat::gdi {
namespace {

constexpr int kRed = 0, kGreen = 8, kBlue = 16;

int channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

int distance(COLORREF a, COLORREF b) {
  int dr = channel(a, kRed) - channel(b, kRed);
  int dg = channel(a, kGreen) - channel(b, kGreen);
  int db = channel(a, kBlue) - channel(b, kBlue);
  return dr * dr + dg * dg + db * db;
}

// A channel of 8 bits scaled into a mask, and back.
ULONG pack_channel(int value, ULONG mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  ULONG max = mask >> shift;
  return ((static_cast<ULONG>(value) * max + 127) / 255) << shift;
}

int unpack_channel(ULONG pixel, ULONG mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  ULONG max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

COLORREF quad_to_rgb(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

}  // namespace

ULONG ColorFormat::to_device(COLORREF color) const {
  color &= 0x00FFFFFF;
  switch (mode) {
    case PAL_INDEXED: {
      ULONG best = 0;
      int bestDistance = std::numeric_limits<int>::max();
      for (ULONG i = 0; i < colors.size(); ++i) {
        int d = distance(color, colors[i] & 0x00FFFFFF);
        if (d < bestDistance) {
          best = i;
          bestDistance = d;
          if (d == 0) break;
        }
      }
      return best;
    }
    case PAL_BITFIELDS:
      return pack_channel(channel(color, kRed), red) | pack_channel(channel(color, kGreen), green) |
             pack_channel(channel(color, kBlue), blue);
    case PAL_BGR:
      return (static_cast<ULONG>(channel(color, kRed)) << 16) | (color & 0xFF00) |
             static_cast<ULONG>(channel(color, kBlue));
    default:
      return color;
  }
}

COLORREF ColorFormat::to_rgb(ULONG value) const {
  switch (mode) {
    case PAL_INDEXED:
      return value < colors.size() ? (colors[value] & 0x00FFFFFF) : 0;
    case PAL_BITFIELDS:
      return RGB(unpack_channel(value, red), unpack_channel(value, green), unpack_channel(value, blue));
    case PAL_BGR:
      return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    default:
      return value & 0x00FFFFFF;
  }
}

bool ColorFormat::exact(COLORREF color) const {
  if (mode != PAL_INDEXED) return true;
  for (ULONG c : colors) {
    if ((c & 0x00FFFFFF) == (color & 0x00FFFFFF)) return true;
  }
  return false;
}

ColorFormat format_of_palette(HPALETTE handle) {
  ColorFormat format;
  auto palette = engine::lookup_palette(handle);
  if (!palette) return format;
  format.mode = palette->mode == PAL_CMYK ? PAL_RGB : palette->mode;
  format.colors = palette->colors;
  format.red = palette->red;
  format.green = palette->green;
  format.blue = palette->blue;
  return format;
}

ColorFormat monochrome_format() {
  ColorFormat f;
  f.mode = PAL_INDEXED;
  f.colors = {0x000000, 0xFFFFFF};
  return f;
}

ColorFormat bgr_format() {
  ColorFormat f;
  f.mode = PAL_BGR;
  return f;
}

ColorFormat rgb555_format() {
  ColorFormat f;
  f.mode = PAL_BITFIELDS;
  f.red = 0x7C00;
  f.green = 0x03E0;
  f.blue = 0x001F;
  return f;
}

ColorFormat default_indexed(ULONG bitsPerPixel) {
  ColorFormat f;
  f.mode = PAL_INDEXED;
  if (bitsPerPixel == 1) return monochrome_format();
  if (bitsPerPixel == 4) {
    // The sixteen colours of the classic VGA palette.
    f.colors = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return f;
  }
  // 8 bpp: three bits of red, three of green, two of blue.
  for (ULONG i = 0; i < 256; ++i) {
    ULONG r = (i >> 5) * 255 / 7, g = ((i >> 2) & 7) * 255 / 7, b = (i & 3) * 255 / 3;
    f.colors.push_back(RGB(r, g, b));
  }
  return f;
}

size_t dib_header_bytes(const BITMAPINFOHEADER& h) {
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  size_t bytes = h.biSize;
  if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) bytes += 3 * sizeof(DWORD);
  size_t entries = h.biClrUsed;
  if (entries == 0 && h.biBitCount <= 8) entries = size_t{1} << h.biBitCount;
  return bytes + entries * sizeof(RGBQUAD);
}

bool format_of_dib(const BITMAPINFO* info, ColorFormat& out) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return false;
  const BYTE* after = reinterpret_cast<const BYTE*>(info) + h.biSize;
  switch (h.biBitCount) {
    case 1:
    case 4:
    case 8: {
      if (h.biCompression != BI_RGB) return false;
      size_t max = size_t{1} << h.biBitCount;
      size_t entries = h.biClrUsed == 0 || h.biClrUsed > max ? max : h.biClrUsed;
      const auto* table = reinterpret_cast<const RGBQUAD*>(after);
      out = ColorFormat{};
      out.mode = PAL_INDEXED;
      for (size_t i = 0; i < entries; ++i) out.colors.push_back(quad_to_rgb(table[i]));
      return true;
    }
    case 16:
    case 32:
      if (h.biCompression == BI_BITFIELDS) {
        // A 40-byte header is followed by the three masks; larger headers
        // hold them at the same place.
        const auto* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + 40);
        if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) return false;
        out = ColorFormat{};
        out.mode = PAL_BITFIELDS;
        out.red = masks[0];
        out.green = masks[1];
        out.blue = masks[2];
        return true;
      }
      if (h.biCompression != BI_RGB) return false;
      out = h.biBitCount == 16 ? rgb555_format() : bgr_format();
      return true;
    case 24:
      if (h.biCompression != BI_RGB) return false;
      out = bgr_format();
      return true;
    default:
      return false;
  }
}

}  // namespace winplat::gdi
