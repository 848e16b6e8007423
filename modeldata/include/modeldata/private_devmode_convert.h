// Conversion of a private part between the 908- and the 1100-byte layout.
//
// The two layouts agree up to offset 527; the Watermark record is 12 bytes
// shorter in the 908 layout, so every later field moves. A raw copy of one
// layout into the other puts every field from the watermark on at the
// wrong place, so the conversion goes field by field through the table,
// and moves the few meanings that the two layouts keep in different
// places (watermark and overlay page rules).
#pragma once

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <cstdint>
#include <cstring>

namespace modeldata {

namespace watermark {
// WatermarkRecord of the 1100 layout (216 bytes).
inline constexpr uint16_t kVersion = 0;
inline constexpr uint16_t kSize = 2;
inline constexpr uint16_t kName = 4;  // name .. offsetY: 204 bytes, the 908 record
inline constexpr uint16_t kFrame = 208;
inline constexpr uint16_t kFlags = 210;
inline constexpr uint16_t kPageRule = 212;
inline constexpr uint16_t kPass = 214;
inline constexpr uint16_t kRecordVersion = 1;
inline constexpr uint16_t kRecordSize = 216;
inline constexpr uint16_t kShortRecordSize = 204;  // the 908 layout's record
// WatermarkFlags bits the 908 layout uses instead of the record's own.
inline constexpr uint32_t kFlagFirstPageOnly908 = 0x4;
inline constexpr uint32_t kFlagOpaque908 = 0x8;
inline constexpr uint32_t kFlagOutline908 = 0x10;
}  // namespace watermark

namespace overlay {
inline constexpr uint32_t kFirstPageOnly908 = 0x4;
inline constexpr uint32_t kVariant908 = 0x8;
inline constexpr uint16_t kRuleFirstPageOnly = 2;
}  // namespace overlay

namespace detail {
inline void CopyCommonFields(const uint8_t* from, PrivateLayout fromLayout, uint8_t* to,
                             PrivateLayout toLayout) {
  for (const PrivateField& f : kPrivateFields) {
    if (!f.in(fromLayout) || !f.in(toLayout)) continue;
    if (f.offset1100 == pdm::Watermark.offset1100) continue;
    std::memcpy(to + f.offset(toLayout), from + f.offset(fromLayout), f.size(toLayout));
  }
}

inline bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}
}  // namespace detail

// Writes the 1100-byte form of a 908-byte private part. Fields the 908
// layout lacks are zero; the watermark and overlay page choices that the
// 908 layout keeps in flag bits move into their own fields.
inline void ConvertPrivate908To1100(const uint8_t* from908, uint8_t* to1100) {
  std::memset(to1100, 0, kPrivateSize1100);
  detail::CopyCommonFields(from908, PrivateLayout::k908, to1100, PrivateLayout::k1100);

  PrivateDevmodeView out(to1100, PrivateLayout::k1100);
  const uint32_t overlayFlags = out.OverlayFlags();
  if (overlayFlags & overlay::kFirstPageOnly908) out.SetOverlayPageRule(overlay::kRuleFirstPageOnly);
  if (overlayFlags & overlay::kVariant908) out.SetOverlayPageVariant(1);
  out.SetOverlayFlags(overlayFlags & ~(overlay::kFirstPageOnly908 | overlay::kVariant908));

  const uint8_t* shortRecord = from908 + pdm::Watermark.offset908;
  if (detail::AllZero(shortRecord, watermark::kShortRecordSize)) return;
  uint8_t* record = out.Watermark();
  const uint32_t wmFlags = out.WatermarkFlags();
  store_u16(record + watermark::kVersion, watermark::kRecordVersion);
  store_u16(record + watermark::kSize, watermark::kRecordSize);
  std::memcpy(record + watermark::kName, shortRecord, watermark::kShortRecordSize);
  uint16_t flags = 0;
  if (wmFlags & watermark::kFlagOutline908) flags |= 0x1;
  if (!(wmFlags & watermark::kFlagOpaque908)) flags |= 0x2;
  store_u16(record + watermark::kFlags, flags);
  store_u16(record + watermark::kPageRule,
            (wmFlags & watermark::kFlagFirstPageOnly908) ? overlay::kRuleFirstPageOnly : 0);
  // The 908 layout always draws the watermark in front of the page.
  store_u16(record + watermark::kPass, 1);
}

// Writes the 908-byte form of an 1100-byte private part; the 1100-only
// fields are dropped, their page choices go into the 908 flag bits.
inline void ConvertPrivate1100To908(const uint8_t* from1100, uint8_t* to908) {
  std::memset(to908, 0, kPrivateSize908);
  detail::CopyCommonFields(from1100, PrivateLayout::k1100, to908, PrivateLayout::k908);

  ConstPrivateDevmodeView in(from1100, PrivateLayout::k1100);
  PrivateDevmodeView out(to908, PrivateLayout::k908);
  uint32_t overlayFlags = in.OverlayFlags() & ~(overlay::kFirstPageOnly908 | overlay::kVariant908);
  if (in.OverlayPageRule() == overlay::kRuleFirstPageOnly) overlayFlags |= overlay::kFirstPageOnly908;
  if (in.OverlayPageVariant() == 1) overlayFlags |= overlay::kVariant908;
  out.SetOverlayFlags(overlayFlags);

  const uint8_t* record = in.Watermark();
  if (detail::AllZero(record, watermark::kRecordSize)) return;
  std::memcpy(out.Watermark(), record + watermark::kName, watermark::kShortRecordSize);
  const uint16_t flags = load_u16(record + watermark::kFlags);
  uint32_t wmFlags = in.WatermarkFlags() & ~(watermark::kFlagFirstPageOnly908 |
                                             watermark::kFlagOpaque908 | watermark::kFlagOutline908);
  if (flags & 0x1) wmFlags |= watermark::kFlagOutline908;
  if (!(flags & 0x2)) wmFlags |= watermark::kFlagOpaque908;
  if (load_u16(record + watermark::kPageRule) == overlay::kRuleFirstPageOnly) {
    wmFlags |= watermark::kFlagFirstPageOnly908;
  }
  out.SetWatermarkFlags(wmFlags);
}

}  // namespace modeldata
