// PrivateDevmode: our part of the device mode, stored behind the public
// part (at the device mode's start + dmSize).
//
// The spooler keeps it with printers and documents, so its bytes are a
// file format: the current 1100-byte shape and the older 908-byte one
// (chosen by dmDriverExtra) must both read back exactly. Reach every field
// through the table below at the offsets of the shape at hand, never by
// casting the bytes to a struct. A text field need not hold a NUL: the
// end of the field ends the text.
#pragma once

#include <modeldata/le.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace modeldata {

enum class PrivateLayout : uint8_t { k1100, k908 };

inline constexpr uint16_t kPrivateSize1100 = 1100;
inline constexpr uint16_t kPrivateSize908 = 908;
inline constexpr uint32_t kPrivateVersion = 0x400;
// The multi-character constant 'VRTD': the bytes read "DTRV" in memory.
inline constexpr uint32_t kPrivateSignature = 0x56525444;
// Fields from this 1100-layout offset on sit this many bytes earlier in the
// 908 layout (the shorter Watermark record).
inline constexpr uint16_t kShiftedFrom1100 = 744;
inline constexpr uint16_t kShift908 = 12;

// The layout of a private part of dmDriverExtra bytes; false for any other
// size, which is not a PrivateDevmode.
inline bool PrivateLayoutForSize(uint32_t driverExtra, PrivateLayout* layout) {
  if (driverExtra == kPrivateSize1100) {
    *layout = PrivateLayout::k1100;
    return true;
  }
  if (driverExtra == kPrivateSize908) {
    *layout = PrivateLayout::k908;
    return true;
  }
  return false;
}

inline constexpr uint16_t PrivateSizeOf(PrivateLayout layout) {
  return layout == PrivateLayout::k1100 ? kPrivateSize1100 : kPrivateSize908;
}

enum class PrivateFieldType : uint8_t { U8, U16, I16, U32, Text, Bytes };

inline constexpr uint16_t kNotInLayout = 0xFFFF;

struct PrivateField {
  const char* name;
  PrivateFieldType type;
  uint16_t offset1100;
  uint16_t offset908;  // kNotInLayout: 1100 only
  uint16_t size1100;
  uint16_t size908;

  constexpr bool in(PrivateLayout layout) const {
    return layout == PrivateLayout::k1100 || offset908 != kNotInLayout;
  }
  constexpr uint16_t offset(PrivateLayout layout) const {
    return layout == PrivateLayout::k1100 ? offset1100 : offset908;
  }
  constexpr uint16_t size(PrivateLayout layout) const {
    return layout == PrivateLayout::k1100 ? size1100 : size908;
  }
};

// Two meanings that readers get wrong: TrueTypeMode bit 3 (value 8) SET
// means the font substitution table is NOT used; SavedSettingName holds the
// name of the saved setting the device mode was made from (a field, not
// reserved bytes).
//
// The field table: SCALAR(name, type, width, offset 1100, offset 908),
// TEXT(name, size, offset 1100, offset 908), BLOB(name, size 1100, size 908,
// offset 1100, offset 908). kNotInLayout marks the 1100-only fields.
#define MODELDATA_PRIVATE_DEVMODE_FIELDS(SCALAR, TEXT, BLOB)            \
  SCALAR(Signature, U32, 4, 0, 0)                                       \
  SCALAR(PrivateVersion, U32, 4, 4, 4)                                  \
  SCALAR(RuntimeFlags, U32, 4, 8, 8)                                    \
  SCALAR(FeatureFlags1, U32, 4, 12, 12)                                 \
  SCALAR(FeatureFlags2, U32, 4, 16, 16)                                 \
  SCALAR(FeatureFlags3, U32, 4, 20, 20)                                 \
  SCALAR(FeatureFlags4, U32, 4, 24, 24)                                 \
  SCALAR(FeatureFlags5, U32, 4, 28, 28)                                 \
  SCALAR(PjlCollateValue, U16, 2, 32, 32)                               \
  SCALAR(DuplexStateFlags, U32, 4, 36, 36)                              \
  SCALAR(EmfProcessingFlags, U32, 4, 40, 40)                            \
  SCALAR(AuxDword44, U32, 4, 44, 44)                                    \
  SCALAR(UsePrivateSource, U16, 2, 48, 48)                              \
  SCALAR(PrivateSource, U16, 2, 50, 50)                                 \
  SCALAR(PrivateMediaType, U32, 4, 52, 52)                              \
  SCALAR(OutputPaperSize, U16, 2, 56, 56)                               \
  SCALAR(OutputPaperWidth, U16, 2, 58, 58)                              \
  SCALAR(OutputPaperLength, U16, 2, 60, 60)                             \
  SCALAR(Rotate180, U16, 2, 62, 62)                                     \
  SCALAR(UnitFlags, U16, 2, 64, 64)                                     \
  SCALAR(Resolution, U16, 2, 72, 72)                                    \
  SCALAR(Item79Switch, U16, 2, 74, 74)                                  \
  SCALAR(DuplexOption, U16, 2, 76, 76)                                  \
  SCALAR(DuplexMargin, U16, 2, 78, 78)                                  \
  SCALAR(AuxWord80, U16, 2, 80, 80)                                     \
  SCALAR(ReverseOrder, U16, 2, 82, 82)                                  \
  SCALAR(Item49Option, U16, 2, 84, 84)                                  \
  SCALAR(ExtraGraphicsCaps, U16, 2, 86, 86)                             \
  SCALAR(Item56Option, U16, 2, 88, 88)                                  \
  SCALAR(CollateByDriver, U16, 2, 90, 90)                               \
  SCALAR(FinisherMode, U16, 2, 92, 92)                                  \
  SCALAR(OutputBin, U16, 2, 94, 94)                                     \
  SCALAR(PunchMode, U16, 2, 96, 96)                                     \
  SCALAR(PunchOption, U16, 2, 98, 98)                                   \
  SCALAR(SortMode, U16, 2, 100, 100)                                    \
  SCALAR(CoverFlags, U16, 2, 102, 102)                                  \
  SCALAR(FrontCoverMode, U16, 2, 104, 104)                              \
  SCALAR(FrontCoverSource, U16, 2, 106, 106)                            \
  SCALAR(BackCoverMode, U16, 2, 108, 108)                               \
  SCALAR(BackCoverSource, U16, 2, 110, 110)                             \
  SCALAR(FrontCoverMediaType, U32, 4, 112, 112)                         \
  SCALAR(BackCoverMediaType, U32, 4, 116, 116)                          \
  SCALAR(JobType, U16, 2, 120, 120)                                     \
  SCALAR(JobOptionFlags, U16, 2, 122, 122)                              \
  SCALAR(JobTypeHigh, U16, 2, 124, 124)                                 \
  TEXT(DeptCode, 32, 128, 128)                                          \
  TEXT(MailboxID, 32, 160, 160)                                         \
  TEXT(SecureBoxID, 32, 192, 192)                                       \
  TEXT(SecurePassword, 32, 224, 224)                                    \
  SCALAR(LayoutMode, U16, 2, 256, 256)                                  \
  SCALAR(LayoutResolution, U16, 2, 258, 258)                            \
  SCALAR(NupPages, U16, 2, 260, 260)                                    \
  SCALAR(NupOrder, U16, 2, 262, 262)                                    \
  SCALAR(NupBorder, U16, 2, 264, 264)                                   \
  SCALAR(NupAux, U16, 2, 266, 266)                                      \
  SCALAR(BookletBinding, U16, 2, 268, 268)                              \
  SCALAR(BookletSheetsPerSignature, U16, 2, 270, 270)                   \
  SCALAR(BookletGutter, U16, 2, 272, 272)                               \
  SCALAR(ZoomPercent, U16, 2, 274, 274)                                 \
  SCALAR(ZoomAnchor, U16, 2, 276, 276)                                  \
  SCALAR(FitOption, U16, 2, 278, 278)                                   \
  SCALAR(PosterColumns, U16, 2, 280, 280)                               \
  SCALAR(PosterRows, U16, 2, 282, 282)                                  \
  SCALAR(PosterOverlap, U16, 2, 284, 284)                               \
  SCALAR(NupItem28Choice, U16, 2, 286, kNotInLayout)                    \
  SCALAR(BookletItem29Choice, U16, 2, 288, kNotInLayout)                \
  SCALAR(ColorMode, U16, 2, 296, 296)                                   \
  SCALAR(ColorAux298, U16, 2, 298, 298)                                 \
  SCALAR(ColorQuality, U16, 2, 300, 300)                                \
  SCALAR(MonoQuality, U16, 2, 302, 302)                                 \
  BLOB(ColorAdjust, 48, 48, 304, 304)                                   \
  SCALAR(Item45Level, U16, 2, 352, 352)                                 \
  SCALAR(Item66Switch, U16, 2, 354, 354)                                \
  SCALAR(Item78Level, U16, 2, 356, kNotInLayout)                        \
  SCALAR(QualityMode, U16, 2, 360, 360)                                 \
  SCALAR(TrueTypeMode, U16, 2, 362, 362)                                \
  SCALAR(AuxWord364, I16, 2, 364, 364)                                  \
  SCALAR(Item46Option, U16, 2, 366, 366)                                \
  SCALAR(Item52Option, U16, 2, 368, 368)                                \
  SCALAR(Item48Value, U16, 2, 370, 370)                                 \
  SCALAR(Item77Switch, U16, 2, 372, 372)                                \
  SCALAR(HalftoneMode, U16, 2, 374, 374)                                \
  SCALAR(Item79Switch8, U16, 2, 376, 376)                               \
  SCALAR(OverlayFlags, U32, 4, 384, 384)                                \
  SCALAR(OverlayPageRule, U16, 2, 388, kNotInLayout)                    \
  SCALAR(OverlayPageVariant, U16, 2, 390, kNotInLayout)                 \
  TEXT(OverlayMakeName, 64, 392, 392)                                   \
  TEXT(OverlayUseName, 64, 456, 456)                                    \
  SCALAR(WatermarkFlags, U32, 4, 520, 520)                              \
  BLOB(Watermark, 216, 204, 528, 528)                                   \
  SCALAR(InstalledOption744, U32, 4, 744, 732)                          \
  SCALAR(InstalledOption748, U32, 4, 748, 736)                          \
  SCALAR(InstalledHdd, U32, 4, 752, 740)                                \
  SCALAR(InstalledMemory, U32, 4, 756, 744)                             \
  SCALAR(InstalledDuplex, U16, 2, 760, 748)                             \
  SCALAR(InstalledFinisher, U16, 2, 762, 750)                           \
  SCALAR(InstalledOption764, U16, 2, 764, 752)                          \
  SCALAR(InstalledOption766, U16, 2, 766, 754)                          \
  SCALAR(InstalledOption768, U16, 2, 768, 756)                          \
  SCALAR(ChangePaperTray, U16, 2, 770, 758)                             \
  TEXT(SavedSettingName, 64, 776, 764)                                  \
  SCALAR(AuxOption840, U16, 2, 840, 828)                                \
  SCALAR(ErrorReportMode, U16, 2, 842, 830)                             \
  SCALAR(PriorPrintCheck, U16, 2, 844, 832)                             \
  SCALAR(DuplexExtraSwitch, U16, 2, 846, 834)                           \
  SCALAR(AuxWord848, U16, 2, 848, 836)                                  \
  SCALAR(AuxWord852, U16, 2, 852, 840)                                  \
  SCALAR(AuxWord854, U16, 2, 854, 842)                                  \
  TEXT(LogonUserName, 32, 856, kNotInLayout)                            \
  TEXT(ComputerName, 32, 888, kNotInLayout)                             \
  BLOB(InstalledTime, 16, 0, 920, kNotInLayout)                         \
  SCALAR(SaveJobFieldsMask, U32, 4, 936, kNotInLayout)                  \
  SCALAR(JobInformation, U32, 4, 940, kNotInLayout)                     \
  TEXT(JobName, 84, 944, kNotInLayout)                                  \
  TEXT(UserName, 32, 1028, kNotInLayout)                                \
  SCALAR(Item65Byte, U8, 1, 1060, kNotInLayout)

namespace pdm {
#define MODELDATA_PDM_SCALAR(name, type, width, o1100, o908) \
  inline constexpr PrivateField name{#name, PrivateFieldType::type, o1100, o908, width, width};
#define MODELDATA_PDM_TEXT(name, size, o1100, o908) \
  inline constexpr PrivateField name{#name, PrivateFieldType::Text, o1100, o908, size, size};
#define MODELDATA_PDM_BLOB(name, s1100, s908, o1100, o908) \
  inline constexpr PrivateField name{#name, PrivateFieldType::Bytes, o1100, o908, s1100, s908};
MODELDATA_PRIVATE_DEVMODE_FIELDS(MODELDATA_PDM_SCALAR, MODELDATA_PDM_TEXT, MODELDATA_PDM_BLOB)
#undef MODELDATA_PDM_SCALAR
#undef MODELDATA_PDM_TEXT
#undef MODELDATA_PDM_BLOB
}  // namespace pdm

// Every field, in offset order; the converters and the text bounding walk it.
inline constexpr PrivateField kPrivateFields[] = {
#define MODELDATA_PDM_ROW(name, ...) pdm::name,
    MODELDATA_PRIVATE_DEVMODE_FIELDS(MODELDATA_PDM_ROW, MODELDATA_PDM_ROW, MODELDATA_PDM_ROW)
#undef MODELDATA_PDM_ROW
};

// Pins of the persisted layout.
static_assert(pdm::Watermark.offset1100 + pdm::Watermark.size1100 == 744);
static_assert(pdm::Watermark.offset908 + pdm::Watermark.size908 == 744 - kShift908);
static_assert(pdm::InstalledHdd.offset908 == 740);
static_assert(pdm::ErrorReportMode.offset908 == 830);
static_assert(pdm::SavedSettingName.offset1100 + 64 == pdm::AuxOption840.offset1100);
static_assert(pdm::UserName.offset1100 + pdm::UserName.size1100 == pdm::Item65Byte.offset1100);
static_assert(pdm::Item65Byte.offset1100 < kPrivateSize1100);
static_assert(pdm::AuxWord854.offset908 + 2 <= kPrivateSize908);

inline constexpr bool FieldsFollowShift() {
  for (const PrivateField& f : kPrivateFields) {
    if (f.offset908 == kNotInLayout) continue;
    if (f.offset1100 < kShiftedFrom1100 ? f.offset908 != f.offset1100
                                        : f.offset908 + kShift908 != f.offset1100) {
      return false;
    }
    if (f.offset1100 + f.size1100 > kPrivateSize1100) return false;
    if (f.offset908 + f.size908 > kPrivateSize908) return false;
  }
  return true;
}
static_assert(FieldsFollowShift(), "908 offsets are the 1100 ones, 12 earlier from 744 on");

// A view of one private part in a given layout. It does not own the bytes;
// they must stay valid while the view is used. A field the layout lacks
// reads as 0 (or an empty text) and ignores writes.
template <typename Byte>
class PrivateDevmodeViewT {
 public:
  PrivateDevmodeViewT(Byte* bytes, PrivateLayout layout) : bytes_(bytes), layout_(layout) {}

  PrivateLayout layout() const { return layout_; }
  bool is1100() const { return layout_ == PrivateLayout::k1100; }
  Byte* data() const { return bytes_; }
  uint16_t size() const { return PrivateSizeOf(layout_); }

  bool HasSignature() const { return Signature() == kPrivateSignature; }

  uint32_t get(const PrivateField& f) const {
    if (!f.in(layout_)) return 0;
    const Byte* p = bytes_ + f.offset(layout_);
    switch (f.type) {
      case PrivateFieldType::U8: return load_u8(p);
      case PrivateFieldType::U16:
      case PrivateFieldType::I16: return load_u16(p);
      case PrivateFieldType::U32: return load_u32(p);
      default: return 0;
    }
  }

  void set(const PrivateField& f, uint32_t value) const
    requires(!std::is_const_v<Byte>)
  {
    if (!f.in(layout_)) return;
    Byte* p = bytes_ + f.offset(layout_);
    switch (f.type) {
      case PrivateFieldType::U8: store_u8(p, static_cast<uint8_t>(value)); break;
      case PrivateFieldType::U16:
      case PrivateFieldType::I16: store_u16(p, static_cast<uint16_t>(value)); break;
      case PrivateFieldType::U32: store_u32(p, value); break;
      default: break;
    }
  }

  // The text of a char field, ending at its NUL or at the field's end.
  std::string_view text(const PrivateField& f) const {
    if (!f.in(layout_)) return {};
    const char* p = reinterpret_cast<const char*>(bytes_ + f.offset(layout_));
    const size_t n = f.size(layout_);
    const void* nul = std::memchr(p, 0, n);
    return std::string_view(p, nul ? static_cast<const char*>(nul) - p : n);
  }

  // Writes a text cut to the field's size - 1 and pads it with NULs.
  void set_text(const PrivateField& f, std::string_view value) const
    requires(!std::is_const_v<Byte>)
  {
    if (!f.in(layout_)) return;
    Byte* p = bytes_ + f.offset(layout_);
    const size_t n = f.size(layout_);
    if (n == 0) return;
    const size_t len = value.size() < n ? value.size() : n - 1;
    std::memset(p, 0, n);
    if (len != 0) std::memcpy(p, value.data(), len);
  }

  // The bytes of a field (Bytes fields: ColorAdjust, Watermark, InstalledTime);
  // null when the layout lacks it.
  Byte* bytes(const PrivateField& f) const {
    return f.in(layout_) ? bytes_ + f.offset(layout_) : nullptr;
  }

#define MODELDATA_PDM_SCALAR_ACCESSORS(name, type, width, o1100, o908)        \
  auto name() const { return static_cast<ScalarOf<PrivateFieldType::type>>(get(pdm::name)); } \
  void Set##name(uint32_t value) const                                        \
    requires(!std::is_const_v<Byte>)                                          \
  {                                                                           \
    set(pdm::name, value);                                                    \
  }
#define MODELDATA_PDM_TEXT_ACCESSORS(name, size, o1100, o908) \
  std::string_view name() const { return text(pdm::name); }   \
  void Set##name(std::string_view value) const                \
    requires(!std::is_const_v<Byte>)                          \
  {                                                           \
    set_text(pdm::name, value);                               \
  }
#define MODELDATA_PDM_BLOB_ACCESSORS(name, s1100, s908, o1100, o908) \
  Byte* name() const { return bytes(pdm::name); }
  MODELDATA_PRIVATE_DEVMODE_FIELDS(MODELDATA_PDM_SCALAR_ACCESSORS, MODELDATA_PDM_TEXT_ACCESSORS,
                                   MODELDATA_PDM_BLOB_ACCESSORS)
#undef MODELDATA_PDM_SCALAR_ACCESSORS
#undef MODELDATA_PDM_TEXT_ACCESSORS
#undef MODELDATA_PDM_BLOB_ACCESSORS

 private:
  template <PrivateFieldType T>
  using ScalarOf = std::conditional_t<
      T == PrivateFieldType::U8, uint8_t,
      std::conditional_t<T == PrivateFieldType::U16, uint16_t,
                         std::conditional_t<T == PrivateFieldType::I16, int16_t, uint32_t>>>;

  Byte* bytes_;
  PrivateLayout layout_;
};

using PrivateDevmodeView = PrivateDevmodeViewT<uint8_t>;
using ConstPrivateDevmodeView = PrivateDevmodeViewT<const uint8_t>;

// Feature bits of FeatureFlags1..5 that the revision and the readers test.
namespace feature1 {
inline constexpr uint32_t kItem49Option = 0x1;
inline constexpr uint32_t kRotate180 = 0x2;
inline constexpr uint32_t kItem48Value = 0x8;
inline constexpr uint32_t kPrivateMediaType = 0x10;
inline constexpr uint32_t kPrivateSource = 0x20;
inline constexpr uint32_t kCustomOutputPaper = 0x40;
inline constexpr uint32_t kItem79Switch = 0x100;
inline constexpr uint32_t kDuplexOption = 0x200;
inline constexpr uint32_t kReverseOrder = 0x1000;
inline constexpr uint32_t kItem56Option = 0x4000;
inline constexpr uint32_t kCollateByDriver = 0x8000;
inline constexpr uint32_t kFinisherMode = 0x10000;
inline constexpr uint32_t kOutputBin = 0x20000;
inline constexpr uint32_t kPunchMode = 0x40000;
inline constexpr uint32_t kPunchOption = 0x80000;
inline constexpr uint32_t kSortMode = 0x100000;
inline constexpr uint32_t kCoverSheets = 0x200000;
inline constexpr uint32_t kFrontCover = 0x400000;
inline constexpr uint32_t kBackCover = 0x800000;
inline constexpr uint32_t kJobMode1 = 0x1000000;
inline constexpr uint32_t kJobMode2 = 0x2000000;
inline constexpr uint32_t kJobMode3 = 0x4000000;
inline constexpr uint32_t kDeptCode = 0x8000000;
inline constexpr uint32_t kJobMode4 = 0x10000000;
inline constexpr uint32_t kJobMode5 = 0x20000000;
}  // namespace feature1

namespace feature2 {
inline constexpr uint32_t kFitToPaper = 0x1;
inline constexpr uint32_t kZoom = 0x2;
inline constexpr uint32_t kBooklet = 0x4;
inline constexpr uint32_t kNup = 0x8;
inline constexpr uint32_t kPoster = 0x10;
inline constexpr uint32_t kColorFlags = 0x20;
inline constexpr uint32_t kColorMode = 0x40;
inline constexpr uint32_t kColorQuality = 0x80;
inline constexpr uint32_t kColorSettings = 0x100;
inline constexpr uint32_t kItem45Level = 0x200;
inline constexpr uint32_t kItem66Switch = 0x400;
inline constexpr uint32_t kDeviceFonts = 0x1000;
inline constexpr uint32_t kItem46Option = 0x4000;
inline constexpr uint32_t kItem52Option = 0x8000;
inline constexpr uint32_t kItem77Switch = 0x10000;
inline constexpr uint32_t kPrintModes = 0x20000;
inline constexpr uint32_t kOverlays = 0x40000;
inline constexpr uint32_t kWatermarks = 0x80000;
inline constexpr uint32_t kHardDisk = 0x200000;
inline constexpr uint32_t kMemory = 0x400000;
inline constexpr uint32_t kFinisherUnits = 0x800000;
inline constexpr uint32_t kPunchUnits = 0x1000000;
inline constexpr uint32_t kTrayGroup5 = 0x2000000;
inline constexpr uint32_t kChangePaperTray = 0x8000000;
inline constexpr uint32_t kItem78Level = 0x10000000;
inline constexpr uint32_t kItem79Switch8 = 0x20000000;
}  // namespace feature2

namespace feature3 {
inline constexpr uint32_t kAlways1 = 0x1;
inline constexpr uint32_t kAuxOption840 = 0x2;
inline constexpr uint32_t kErrorReportMode = 0x4;
inline constexpr uint32_t kPriorPrintCheck = 0x8;
inline constexpr uint32_t kDuplexExtraSwitch = 0x10;
inline constexpr uint32_t kJobHeaderItem32 = 0x800;
}  // namespace feature3

namespace feature5 {
inline constexpr uint32_t kItem49Option = 0x1;
inline constexpr uint32_t kRotate180 = 0x2;
inline constexpr uint32_t kPrivateSourceAndMedia = 0x4;
inline constexpr uint32_t kItem48Value = 0x8;
}  // namespace feature5

// Bits of JobOptionFlags that the interface core sets and the driver reads.
namespace job_option {
inline constexpr uint16_t kAskDeptCode = 0x4;  // the department code is asked when the job starts
}  // namespace job_option

}  // namespace modeldata
