#include "device_state.h"
#include "gs_codes.h"
#include "gs_pattern.h"
#include "gs_setters.h"
#include "gs_tokens.h"

#include <win/windows.h>

#include <cstdint>

namespace pclscript::xl {
namespace {

constexpr DWORD kPenBits = 0x0F;
constexpr DWORD kBrushBits = 0xF0;
constexpr ULONG kPatternBrush = 0xFFFFFFFF;

// The printer's gray of an RGB colour, with the record's signed weights.
uint8_t grayOf(const DriverPdev* pdev, DWORD color) {
  const LONG wr = pdev->GrayWeights[0], wg = pdev->GrayWeights[1], wb = pdev->GrayWeights[2];
  const LONG sum = wr + wg + wb;
  if (sum == 0) return 0;
  const LONG r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return static_cast<uint8_t>((wr * r + wg * g + wb * b) / sum);
}

void setBits(DriverPdev* pdev, DWORD group, DWORD bit) {
  DWORD& flags = pdev->Graphics.GraphicsStateFlags;
  flags = (flags & ~group) | bit;
}

}  // namespace

BOOL xlSetColor(DriverPdev* pdev, DWORD color) {
  if (deviceIsColor(pdev)) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                            static_cast<uint8_t>(color >> 16)};
    return gs::ubyteArray8(pdev, gs::attr::kRGBColor, rgb, 3);
  }
  return gs::ubyte(pdev, gs::attr::kGrayLevel, grayOf(pdev, color));
}

int xlSetBrushColor(DriverPdev* pdev, DWORD color) {
  if ((pdev->Graphics.GraphicsStateFlags & kGsSolidBrush) && pdev->BrushColor == color) return 1;
  if (!xlSetColor(pdev, color)) return 0;
  pdev->BrushColor = color;
  setBits(pdev, kBrushBits, kGsSolidBrush);
  gs::send(pdev, gs::op::kSetBrushSource);
  return 1;
}

int xlSetPenColor(DriverPdev* pdev, DWORD color) {
  if ((pdev->Graphics.GraphicsStateFlags & kGsSolidPen) && pdev->PenColor == color) return 1;
  if (!xlSetColor(pdev, color)) return 0;
  pdev->PenColor = color;
  setBits(pdev, kPenBits, kGsSolidPen);
  gs::send(pdev, gs::op::kSetPenSource);
  return 1;
}

int xlNullBrush(DriverPdev* pdev) {
  if (pdev->Graphics.GraphicsStateFlags & kGsNullBrush) return 1;
  setBits(pdev, kBrushBits, kGsNullBrush);
  gs::ubyte(pdev, gs::attr::kNullBrush, 0);
  gs::send(pdev, gs::op::kSetBrushSource);
  return 1;
}

int xlNullPen(DriverPdev* pdev) {
  if (pdev->Graphics.GraphicsStateFlags & kGsNullPen) return 1;
  setBits(pdev, kPenBits, kGsNullPen);
  gs::ubyte(pdev, gs::attr::kNullPen, 0);
  gs::send(pdev, gs::op::kSetPenSource);
  return 1;
}

int xlSelectBrush(DriverPdev* pdev, SURFOBJ*, BRUSHOBJ* brush, POINTL*, bool hatchWhite) {
  if (brush == nullptr) return 0;
  if (brush->iSolidColor != kPatternBrush) return xlSetBrushColor(pdev, brush->iSolidColor);
  RealizedBrushView realized{};
  if (!realizedBrush(brush, &realized) || realized.PaletteCount > kMaxPatternPalette) return 0;
  return xlDownloadPattern(pdev, realized, hatchWhite);
}

}  // namespace pclscript::xl
