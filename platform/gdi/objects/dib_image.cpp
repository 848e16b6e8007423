#include "gdi/objects/dib_image.h"

#include <win/kernel.h>

#include "gdi/engine/engine_color.h"
#include "gdi/objects/bitmap_pixels.h"

#include <cstdlib>
#include <cstring>

namespace winplat::gdi {
namespace {

// The same limit as bitmaps: 1 GiB of pixels.
constexpr uint64_t kMaxDibBytes = 1ull << 30;

}  // namespace

bool read_dib(const BITMAPINFO* info, const void* bits, UINT usage, DibImage& out) {
  if (!info || usage != DIB_RGB_COLORS || !format_of_dib(info, out.format)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  out.width = h.biWidth;
  out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  out.topDown = h.biHeight < 0;
  out.bitsPerPixel = h.biBitCount;
  out.stride = out.width > 0 ? dword_row(out.width, h.biBitCount) : 0;
  out.bits = static_cast<const BYTE*>(bits);
  if (out.width <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
      static_cast<uint64_t>(out.stride) * static_cast<uint64_t>(out.height) > kMaxDibBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

void convert_row(const BYTE* from, ULONG fromBpp, const ColorFormat& fromFormat, BYTE* to, ULONG toBpp,
                 const ColorFormat& toFormat, LONG width) {
  if (fromBpp == toBpp && fromFormat == toFormat) {
    std::memcpy(to, from, (static_cast<size_t>(width) * fromBpp + 7) / 8);
    return;
  }
  for (LONG x = 0; x < width; ++x) {
    put_raw(to, x, toBpp, toFormat.to_device(fromFormat.to_rgb(get_raw(from, x, fromBpp))));
  }
}

std::shared_ptr<PixelSource> dib_source(const DibImage& dib, LONG firstScan, LONG scans) {
  if (firstScan == 0 && scans == dib.height) {
    // The whole DIB: a surface over the caller's own rows, read in place.
    // A drawing kept past the call (a banded page's journal) copies its
    // source first, so the rows are only read while the call runs.
    HBITMAP bitmap = EngCreateBitmap(SIZEL{dib.width, dib.height}, static_cast<LONG>(dib.stride),
                                     format_of_depth(dib.bitsPerPixel), dib.topDown ? BMF_TOPDOWN : 0,
                                     const_cast<BYTE*>(dib.bits));
    if (bitmap == nullptr) return nullptr;
    HSURF surface = reinterpret_cast<HSURF>(bitmap);
    HPALETTE palette = palette_for(dib.format, dib.bitsPerPixel);
    if (palette) engine::set_surface_palette(surface, palette);
    auto source = std::make_shared<PixelSource>();
    source->surface = std::make_shared<OwnedSurface>(surface, palette);
    source->format = dib.format;
    return source;
  }
  auto owned = make_owned_bitmap(SIZEL{dib.width, dib.height}, dib.bitsPerPixel, dib.format);
  auto surface = owned ? engine::lookup_surface(owned->get()) : nullptr;
  if (!surface) return nullptr;
  auto source = std::make_shared<PixelSource>();
  source->surface = std::move(owned);
  source->format = dib.format;
  for (LONG i = 0; i < scans; ++i) {
    LONG scan = firstScan + i;
    if (scan < 0 || scan >= dib.height) continue;
    LONG row = dib.topDown ? scan : dib.height - 1 - scan;
    std::memcpy(surface_row(surface->so, row), dib.bits + static_cast<size_t>(i) * dib.stride, dib.stride);
  }
  return source;
}

}  // namespace winplat::gdi
