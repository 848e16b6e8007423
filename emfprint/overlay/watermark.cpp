// Drawing a watermark: its text, turned by its angle, filled or outlined,
// optionally transparent, in a circle or a box.
#include "impose/print_section.h"
#include "overlay/watermark_record.h"
#include "overlay/watermark_text.h"
#include "spool/job_reader.h"

#include <modeldata/le.h>
#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cmath>

namespace emfprint {
namespace {

namespace f2 = modeldata::feature2;

constexpr DWORD kPrintWatermark = 1u << 1;
constexpr DWORD kOffsetsInTenthsMm = 0x40;
// ModelItem.WatermarkSupport: watermarks cover the whole sheet under zoom.
constexpr DWORD kWatermarkFullSheet = 0x800;
// Print-mode flags: outline and frame can be drawn; transparency cannot.
constexpr DWORD kModeDrawsOutline = 0x8000000;
constexpr DWORD kModeNoTransparency = 0x40000;

constexpr int kPhaseBehind = 0, kPhaseInFront = 8;
constexpr double kRadiansPerTenthDegree = 0.0017453292522222222;
constexpr double kItalicSlant = 0.309017;
constexpr double kBezierCircle = 0.55238;

// What the print mode of the job allows a watermark to be drawn as.
void applyDeviceLimits(const DevmodeBlock& devmode, const ModelQuery& model, WatermarkFields* w) {
  const auto p = devmode.priv();
  if (!(w->outline || w->transparent || w->frame != kFrameNone)) return;
  if ((p.FeatureFlags2() & f2::kItem77Switch) == 0 || p.Item77Switch() != 1) return;
  DWORD flags = 0;
  modeldata::PrintModeFlagsRecord mode{};
  modeldata::QualityModeRecord quality{};
  if (model.Read(modeldata::kPrintModes, p.HalftoneMode(), 4, &mode, sizeof mode)) {
    flags = mode.flags;
  } else if (model.Read(modeldata::kQualityModes, p.QualityMode(), 1, &quality, sizeof quality)) {
    flags = quality.c;
  }
  if ((flags & kModeDrawsOutline) == 0) {
    w->outline = false;
    w->frame = kFrameNone;
    if ((flags & kModeNoTransparency) != 0) w->transparent = false;
  }
}

POINT at(double x, double y) { return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; }

void drawCircle(HDC dc, double cx, double cy, double r) {
  if (Ellipse(dc, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
              static_cast<int>(cy + r))) {
    return;
  }
  const double k = kBezierCircle * r;
  const POINT arc[13] = {at(cx + r, cy),     at(cx + r, cy - k), at(cx + k, cy - r), at(cx, cy - r),
                         at(cx - k, cy - r), at(cx - r, cy - k), at(cx - r, cy),     at(cx - r, cy + k),
                         at(cx - k, cy + r), at(cx, cy + r),     at(cx + k, cy + r), at(cx + r, cy + k),
                         at(cx + r, cy)};
  PolyBezier(dc, arc, 13);
}

void drawBox(HDC dc, double cx, double cy, double w, double h, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double ax = w / 2 * c, ay = -w / 2 * s;  // along the text
  const double bx = h / 2 * s, by = h / 2 * c;   // across it
  const POINT corners[4] = {at(cx - ax - bx, cy - ay - by), at(cx + ax - bx, cy + ay - by),
                            at(cx + ax + bx, cy + ay + by), at(cx - ax + bx, cy - ay + by)};
  Polygon(dc, corners, 4);
}

}  // namespace

SIZE PrintSection::DrawWatermarkText(HDC dc, const RECT& rect, const char* text, int x, int y, double angle) {
  SIZE extent{};
  const int length = static_cast<int>(strlen(text));
  GetTextExtentPoint32A(dc, text, length, &extent);
  // The baseline point that puts the text's middle on (x, y).
  const double h = extent.cy;
  const POINT origin = at(x + h * std::sin(angle) / 2, y + h * std::cos(angle) / 2);
  SIZE widthOfW{};
  if (!reader_.IsNt() && GetTextExtentPoint32A(dc, "W", 1, &widthOfW) && NeedsCharacterLayout(length, widthOfW.cx)) {
    DrawTextByCharacter(dc, rect, text, length, origin, extent.cx, angle);
    return extent;
  }
  SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
  TextOutA(dc, origin.x, origin.y, text, length);
  return extent;
}

BOOL PrintSection::drawWatermark(HDC dc, const RECT& slot, int phase) {
  const DevmodeBlock* source = firstPageDevmode_.get();
  if (source == nullptr || (layout_.watermarkFlags & kPrintWatermark) == 0) return TRUE;
  WatermarkFields w = ReadWatermark(*source);
  if (w.text.empty()) return TRUE;
  applyDeviceLimits(*source, reader_.model(), &w);
  if (!PageRuleAllows(w.pageRule, reader_.GetCurrentPage())) return TRUE;
  if (phase != (w.front ? kPhaseInFront : kPhaseBehind)) return TRUE;

  const bool fullSheet =
      layout_.zoom() && fullSheetValid_ && (reader_.printerInfo().watermarkSupport & kWatermarkFullSheet) != 0;
  const RECT rect = fullSheet ? fullSheet_ : slot;
  SelectClipRgn(dc, fullSheet ? nullptr : slotRegion_);

  const int scale = overlayScale_;
  LOGFONTA logfont = w.font;
  logfont.lfHeight = -MulDiv(w.pointSize * scale, GetDeviceCaps(dc, LOGPIXELSY), 7200);
  logfont.lfWidth = 0;
  const double angle = logfont.lfEscapement * kRadiansPerTenthDegree;
  HFONT font = CreateFontIndirectA(&logfont);
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  const COLORREF oldColor = SetTextColor(dc, w.color);
  const int oldMode = SetBkMode(dc, TRANSPARENT);

  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int cx = rect.left + width / 2, cy = rect.top + height / 2;
  if ((layout_.watermarkFlags & kOffsetsInTenthsMm) != 0) {
    cx += static_cast<int>(int64_t{w.x} * scale / 100 * GetDeviceCaps(dc, LOGPIXELSX) / 254);
    cy += static_cast<int>(int64_t{w.y} * scale / 100 * GetDeviceCaps(dc, LOGPIXELSY) / 254);
  } else {
    cx += static_cast<int>(int64_t{w.x} * width / 100);
    cy += static_cast<int>(int64_t{w.y} * height / 100);
  }

  const bool path = w.outline || w.transparent;
  if (path) BeginPath(dc);
  const SIZE extent = DrawWatermarkText(dc, rect, w.text.c_str(), cx, cy, angle);
  const int rop = w.transparent ? R2_MASKPEN : R2_COPYPEN;
  const int penWidth = std::max(w.pointSize * scale / 1200, 1);
  if (path) {
    EndPath(dc);
    const int oldRop = SetROP2(dc, rop);
    if (w.outline) {
      HPEN pen = CreatePen(PS_SOLID, penWidth, w.color);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      StrokePath(dc);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    } else {
      HPEN pen = CreatePen(PS_SOLID, 1, w.color);
      HBRUSH brush = CreateSolidBrush(w.color);
      HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
      FillPath(dc);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
    }
    SetROP2(dc, oldRop);
  }
  if (source->is1100() && w.frame != kFrameNone) {
    double fw = extent.cx, fh = extent.cy;
    if (logfont.lfItalic) fw += kItalicSlant * fh;
    const int oldRop = SetROP2(dc, rop);
    HPEN pen = CreatePen(PS_SOLID, penWidth, w.color);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (w.frame == kFrameCircle) {
      drawCircle(dc, cx, cy, std::sqrt(fw * fw + fh * fh) / 2);
    } else {
      drawBox(dc, cx, cy, fw, fh, angle);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    SetROP2(dc, oldRop);
  }
  SelectClipRgn(dc, layout_.poster() ? nullptr : slotRegion_);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  if (font != nullptr) DeleteObject(font);
  return TRUE;
}

}  // namespace emfprint
