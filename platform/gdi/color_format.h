// How a surface stores colours: a table of indexed colours, bit fields, or
// packed RGB in one of the two byte orders. The DC layer uses it to turn
// a COLORREF into the device colour of a brush, to translate between a
// source and a target surface, and to read and write pixels.
#pragma once

#include <win/ddi.h>
#include <win/gdi.h>

#include <vector>

namespace winplat::gdi {

struct ColorFormat {
  ULONG mode = PAL_RGB;         // PAL_INDEXED, PAL_BITFIELDS, PAL_RGB (0x00BBGGRR), PAL_BGR (0x00RRGGBB)
  std::vector<ULONG> colors;    // PAL_INDEXED: entries as 0x00BBGGRR
  ULONG red = 0, green = 0, blue = 0;  // PAL_BITFIELDS masks

  // The device value nearest to an RGB colour (an exact entry first, else
  // the smallest distance).
  ULONG to_device(COLORREF color) const;
  // The RGB colour of a device value; 0 for an index past the table.
  COLORREF to_rgb(ULONG value) const;
  bool indexed() const { return mode == PAL_INDEXED; }
  // True when color is one of the indexed entries exactly (always true for
  // direct formats).
  bool exact(COLORREF color) const;
  bool operator==(const ColorFormat& other) const = default;
};

// The format behind an engine palette (EngCreatePalette); PAL_RGB when the
// handle names none.
ColorFormat format_of_palette(HPALETTE palette);

// Built-in formats.
ColorFormat monochrome_format();      // {black, white}
ColorFormat bgr_format();             // 24/32-bpp DIB pixels
ColorFormat rgb555_format();          // 16-bpp DIB pixels without masks
ColorFormat default_indexed(ULONG bitsPerPixel);  // 4 and 8 bpp device-dependent bitmaps

// The colours of a DIB's header: its colour table (biClrUsed entries, or
// 1 << bitCount), masks of BI_BITFIELDS, or the default layout of a
// direct format. False for a header this layer does not draw (size below
// 40, compression other than BI_RGB / BI_BITFIELDS, a bit count other
// than 1, 4, 8, 16, 24, 32, zero masks). Entries past 1 << bitCount are
// not read.
// The caller's memory holds the whole table, as Windows assumes.
bool format_of_dib(const BITMAPINFO* info, ColorFormat& out);
// Bytes of the header and colour table (masks included) of a valid DIB
// header; 0 for one format_of_dib refuses.
size_t dib_header_bytes(const BITMAPINFOHEADER& header);

}  // namespace winplat::gdi
