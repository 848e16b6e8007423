#include "watermark_record.h"

#include "model_query.h"

#include <modeldata/le.h>
#include <modeldata/model_data.h>
#include <modeldata/model_records.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstring>

namespace uicore {

namespace {

// ModelItem.WatermarkSupport flags.
constexpr DWORD kOffersPageRule = 1u << 2;
constexpr DWORD kOffersPass = 1u << 3;
constexpr DWORD kOffersOutline = 1u << 4;
constexpr DWORD kNoTransparencyByDefault = 0x100;
constexpr DWORD kInFrontByDefault = 0x400;
// Print-mode flags.
constexpr DWORD kModeDrawsOutline = 0x8000000;
constexpr DWORD kModeNoTransparency = 0x40000;

constexpr int kDefaultPointSize = 36;
constexpr int kDefaultAngle = 450;
constexpr COLORREF kDefaultColour = 0xDFDFDF;

}  // namespace

size_t AnsiCutLength(std::string_view text, size_t budget) {
  size_t at = 0;
  while (at < text.size() && text[at] != 0) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[at])) ? 2 : 1;
    if (at + step > budget || at + step > text.size()) break;
    at += step;
  }
  return at;
}

WatermarkRecord WatermarkRecord::FromBytes(const uint8_t* from) {
  WatermarkRecord record;
  if (from != nullptr) std::memcpy(record.bytes_.data(), from, kWatermarkRecordBytes);
  return record;
}

WORD WatermarkRecord::u16(size_t at) const { return modeldata::load_u16(bytes_.data() + at); }
uint32_t WatermarkRecord::u32(size_t at) const { return modeldata::load_u32(bytes_.data() + at); }
void WatermarkRecord::set16(size_t at, WORD value) { modeldata::store_u16(bytes_.data() + at, value); }
void WatermarkRecord::set32(size_t at, uint32_t value) { modeldata::store_u32(bytes_.data() + at, value); }

std::string WatermarkRecord::text(size_t at, size_t field) const {
  const char* p = reinterpret_cast<const char*>(bytes_.data() + at);
  const void* nul = std::memchr(p, 0, field);
  return std::string(p, nul != nullptr ? static_cast<const char*>(nul) - p : field);
}

void WatermarkRecord::SetText(size_t at, std::string_view value, int maxBytes, size_t field) {
  const size_t length = AnsiCutLength(value, static_cast<size_t>(maxBytes));
  std::memset(bytes_.data() + at, 0, field);
  std::memcpy(bytes_.data() + at, value.data(), length);
}

void WatermarkRecord::SetVersionAndSize() {
  set16(wm_at::kVersion, 1);
  set16(wm_at::kSize, kWatermarkRecordBytes);
}

LOGFONTA WatermarkRecord::font() const {
  LOGFONTA font{};
  const uint8_t* p = bytes_.data() + wm_at::kFont;
  font.lfHeight = static_cast<int32_t>(modeldata::load_u32(p));
  font.lfWidth = static_cast<int32_t>(modeldata::load_u32(p + 4));
  font.lfEscapement = static_cast<int32_t>(modeldata::load_u32(p + 8));
  font.lfOrientation = static_cast<int32_t>(modeldata::load_u32(p + 12));
  font.lfWeight = static_cast<int32_t>(modeldata::load_u32(p + 16));
  font.lfItalic = p[20];
  font.lfUnderline = p[21];
  font.lfStrikeOut = p[22];
  font.lfCharSet = p[23];
  font.lfOutPrecision = p[24];
  font.lfClipPrecision = p[25];
  font.lfQuality = p[26];
  font.lfPitchAndFamily = p[27];
  const std::string face = faceName();
  std::memcpy(font.lfFaceName, face.data(), std::min(face.size(), sizeof(font.lfFaceName) - 1));
  return font;
}

void WatermarkRecord::SetFont(const LOGFONTA& font) {
  uint8_t* p = bytes_.data() + wm_at::kFont;
  modeldata::store_u32(p, static_cast<uint32_t>(font.lfHeight));
  modeldata::store_u32(p + 4, static_cast<uint32_t>(font.lfWidth));
  modeldata::store_u32(p + 8, static_cast<uint32_t>(font.lfEscapement));
  modeldata::store_u32(p + 12, static_cast<uint32_t>(font.lfOrientation));
  modeldata::store_u32(p + 16, static_cast<uint32_t>(font.lfWeight));
  p[20] = font.lfItalic;
  p[21] = font.lfUnderline;
  p[22] = font.lfStrikeOut;
  p[23] = font.lfCharSet;
  p[24] = font.lfOutPrecision;
  p[25] = font.lfClipPrecision;
  p[26] = font.lfQuality;
  p[27] = font.lfPitchAndFamily;
  SetFaceName(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, sizeof(font.lfFaceName))));
}

void WatermarkRecord::SetAngleTenths(int tenths) {
  set32(wm_at::kEscapement, static_cast<uint32_t>(tenths));
  set32(wm_at::kOrientation, static_cast<uint32_t>(tenths));
}

void WatermarkRecord::Sanitize() {
  SetPointSize(std::clamp(pointSize(), kMinPointSize, kMaxPointSize));
  const int angle = std::clamp(angleTenths(), 0, kMaxAngleTenths);
  const int orientation = std::clamp(i32(wm_at::kOrientation), 0, kMaxAngleTenths);
  set32(wm_at::kEscapement, static_cast<uint32_t>(angle));
  set32(wm_at::kOrientation, static_cast<uint32_t>(orientation));
  SetOffsetX(std::clamp(offsetX(), -kMaxOffset, kMaxOffset));
  SetOffsetY(std::clamp(offsetY(), -kMaxOffset, kMaxOffset));
  if (frame() > 2) SetFrame(0);
  SetFlags(flags() & (kWatermarkOutline | kWatermarkTransparent));
  // Texts end inside their fields, whatever the bytes held.
  SetText(wm_at::kName, name(), kWatermarkTextChars);
  SetText(wm_at::kText, text(), kWatermarkTextChars);
  SetFaceName(faceName());
}

WatermarkOptions ReadWatermarkOptions(const ModelContext* context) {
  WatermarkOptions options;
  DWORD flags = 0;
  if (!ReadFirstDword(context, modeldata::kWatermarkSupport, 1, &flags)) return options;
  options.outlineOffered = (flags & kOffersOutline) != 0;
  options.pageRuleOffered = (flags & kOffersPageRule) != 0;
  options.passOffered = (flags & kOffersPass) != 0;
  options.defaultFlags = (flags & kNoTransparencyByDefault) != 0 ? 0 : kWatermarkTransparent;
  options.defaultPass = (flags & kInFrontByDefault) != 0 ? 1 : 0;
  return options;
}

WatermarkRestrictions ReadWatermarkRestrictions(const ModelContext* context, const BYTE* privatePart1100) {
  WatermarkRestrictions r;
  if (privatePart1100 == nullptr) return r;
  const modeldata::ConstPrivateDevmodeView p(privatePart1100, modeldata::PrivateLayout::k1100);
  if ((p.FeatureFlags2() & modeldata::feature2::kItem77Switch) == 0 || p.Item77Switch() != 1) return r;
  DWORD flags = 0;
  modeldata::PrintModeFlagsRecord mode{};
  modeldata::QualityModeRecord quality{};
  if (ReadFirstRecord(context, modeldata::kPrintModes, p.HalftoneMode(), 4, &mode)) {
    flags = mode.flags;
  } else if (ReadFirstRecord(context, modeldata::kQualityModes, p.QualityMode(), 1, &quality)) {
    flags = quality.c;
  }
  if ((flags & kModeDrawsOutline) == 0) {
    r.frame = true;
    r.outline = true;
    r.transparent = (flags & kModeNoTransparency) != 0;
  }
  return r;
}

WatermarkRecord DefaultWatermarkRecord(const WatermarkOptions& options, std::string_view text,
                                       std::string_view faceName) {
  WatermarkRecord record;
  record.SetPointSize(kDefaultPointSize);
  record.SetAngleTenths(kDefaultAngle);
  record.data()[wm_at::kCharSet] = 1;
  record.SetColor(kDefaultColour);
  record.SetPageRule(0);
  record.SetPass(options.defaultPass);
  record.SetFlags(options.defaultFlags);
  record.SetFaceName(faceName);
  record.SetText(text);
  record.SetVersionAndSize();
  return record;
}

bool IsSameWatermark(const WatermarkRecord& a, const WatermarkRecord& b) {
  return a.name() == b.name() && a.text() == b.text() &&
         a.pointSize() == b.pointSize() && a.offsetX() == b.offsetX() && a.offsetY() == b.offsetY() &&
         a.color() == b.color() && a.pass() == b.pass() && a.pageRule() == b.pageRule() && a.frame() == b.frame() &&
         a.flags() == b.flags() &&
         a.faceName() == b.faceName() &&
         a.angleTenths() == b.angleTenths() && a.italic() == b.italic() && a.weight() == b.weight() &&
         a.charSet() == b.charSet();
}

}  // namespace uicore
