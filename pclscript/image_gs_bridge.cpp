#include "image_gs_bridge.h"

#include "image_codes.h"
#include "xl_write.h"

#include <algorithm>

namespace pclscript {
namespace {

constexpr DWORD kBrushBits = 0xF0;
constexpr DWORD kPenBits = 0x0F;

int16_t clampToSint16(LONG v) { return static_cast<int16_t>(std::clamp<LONG>(v, -32767, 32767)); }

}  // namespace

int imageSetRop(DriverPdev* pdev, DWORD rop3) {
  if (pdev->CurrentRop == rop3) return 1;
  if (!xl::ubyteAttribute(pdev, xl::attr::kROP3, static_cast<uint8_t>(rop3)) ||
      !xl::writeOperator(pdev, xl::op::kSetROP))
    return 0;
  pdev->CurrentRop = rop3;
  return 1;
}

int imageSetTxModes(DriverPdev* pdev, bool transparent) {
  const WORD mode = transparent ? xl::kTxModeTransparent : xl::kTxModeOpaque;
  if (pdev->PaintTxMode != mode) {
    if (!xl::ubyteAttribute(pdev, xl::attr::kTxMode, static_cast<uint8_t>(mode)) ||
        !xl::writeOperator(pdev, xl::op::kSetPaintTxMode))
      return 0;
    pdev->PaintTxMode = mode;
  }
  if (pdev->SourceTxMode != mode) {
    if (!xl::ubyteAttribute(pdev, xl::attr::kTxMode, static_cast<uint8_t>(mode)) ||
        !xl::writeOperator(pdev, xl::op::kSetSourceTxMode))
      return 0;
    pdev->SourceTxMode = mode;
  }
  return 1;
}

int imageNullBrush(DriverPdev* pdev) {
  DWORD& flags = pdev->Graphics.GraphicsStateFlags;
  if ((flags & kGsNullBrush) != 0) return 1;
  if (!xl::ubyteAttribute(pdev, xl::attr::kNullBrush, 0) || !xl::writeOperator(pdev, xl::op::kSetBrushSource))
    return 0;
  flags = (flags & ~kBrushBits) | kGsNullBrush;
  return 1;
}

int imageNullPen(DriverPdev* pdev) {
  DWORD& flags = pdev->Graphics.GraphicsStateFlags;
  if ((flags & kGsNullPen) != 0) return 1;
  if (!xl::ubyteAttribute(pdev, xl::attr::kNullPen, 0) || !xl::writeOperator(pdev, xl::op::kSetPenSource)) return 0;
  flags = (flags & ~kPenBits) | kGsNullPen;
  return 1;
}

int imageSetCursor(DriverPdev* pdev, LONG x, LONG y) {
  return xl::sint16XyAttribute(pdev, xl::attr::kPoint, clampToSint16(x), clampToSint16(y)) &&
                 xl::writeOperator(pdev, xl::op::kSetCursor)
             ? 1
             : 0;
}

}  // namespace pclscript
