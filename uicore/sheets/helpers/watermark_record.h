// One watermark as the list file and the device mode keep it: a 216-byte
// little-endian record read and written at its byte offsets. Records that
// come from a file or a device mode are bounded (Sanitize) before anything
// uses their sizes, angles, offsets or texts.
#pragma once

#include <uicore/model_context.h>

#include <win/windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace uicore {

inline constexpr size_t kWatermarkRecordBytes = 216;

namespace wm_at {
inline constexpr size_t kVersion = 0;
inline constexpr size_t kSize = 2;
inline constexpr size_t kName = 4;
inline constexpr size_t kText = 68;
inline constexpr size_t kFont = 132;  // LOGFONTA, 60 bytes
inline constexpr size_t kEscapement = kFont + 8;
inline constexpr size_t kOrientation = kFont + 12;
inline constexpr size_t kWeight = kFont + 16;
inline constexpr size_t kItalic = kFont + 20;
inline constexpr size_t kCharSet = kFont + 23;
inline constexpr size_t kFaceName = kFont + 28;
inline constexpr size_t kPointSize = 192;
inline constexpr size_t kColor = 196;
inline constexpr size_t kOffsetX = 200;
inline constexpr size_t kOffsetY = 204;
inline constexpr size_t kFrame = 208;
inline constexpr size_t kFlags = 210;
inline constexpr size_t kPageRule = 212;
inline constexpr size_t kPass = 214;
}  // namespace wm_at
static_assert(wm_at::kPass + 2 == kWatermarkRecordBytes);
static_assert(wm_at::kPointSize - wm_at::kFont == 60, "the font is a whole LOGFONTA");

inline constexpr size_t kWatermarkTextBytes = 64;
inline constexpr size_t kWatermarkFaceBytes = 32;
inline constexpr int kWatermarkNameChars = 31;
inline constexpr int kWatermarkTextChars = 63;
inline constexpr int kMinPointSize = 8, kMaxPointSize = 500;
inline constexpr int kMaxAngleTenths = 3600;
inline constexpr int kMaxOffset = 50;

// Record flags.
inline constexpr WORD kWatermarkOutline = 0x1;
inline constexpr WORD kWatermarkTransparent = 0x2;

class WatermarkRecord {
 public:
  WatermarkRecord() { bytes_.fill(0); }
  // The first 216 bytes of `from`.
  static WatermarkRecord FromBytes(const uint8_t* from);
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t* data() { return bytes_.data(); }

  WORD version() const { return u16(wm_at::kVersion); }
  WORD size() const { return u16(wm_at::kSize); }
  void SetVersionAndSize();  // 1 and 216

  std::string name() const { return text(wm_at::kName); }
  void SetName(std::string_view value) { SetText(wm_at::kName, value, kWatermarkNameChars); }
  std::string text() const { return text(wm_at::kText); }
  void SetText(std::string_view value) { SetText(wm_at::kText, value, kWatermarkTextChars); }
  std::string faceName() const { return text(wm_at::kFaceName, kWatermarkFaceBytes); }
  void SetFaceName(std::string_view value) { SetText(wm_at::kFaceName, value, kWatermarkFaceBytes - 1, kWatermarkFaceBytes); }

  LOGFONTA font() const;
  void SetFont(const LOGFONTA& font);
  int angleTenths() const { return i32(wm_at::kEscapement); }
  void SetAngleTenths(int tenths);  // escapement and orientation
  LONG weight() const { return i32(wm_at::kWeight); }
  BYTE italic() const { return bytes_[wm_at::kItalic]; }
  BYTE charSet() const { return bytes_[wm_at::kCharSet]; }

  int pointSize() const { return i32(wm_at::kPointSize); }
  void SetPointSize(int value) { set32(wm_at::kPointSize, static_cast<uint32_t>(value)); }
  COLORREF color() const { return u32(wm_at::kColor); }
  void SetColor(COLORREF value) { set32(wm_at::kColor, value); }
  int offsetX() const { return i32(wm_at::kOffsetX); }
  int offsetY() const { return i32(wm_at::kOffsetY); }
  void SetOffsetX(int value) { set32(wm_at::kOffsetX, static_cast<uint32_t>(value)); }
  void SetOffsetY(int value) { set32(wm_at::kOffsetY, static_cast<uint32_t>(value)); }
  WORD frame() const { return u16(wm_at::kFrame); }
  void SetFrame(WORD value) { set16(wm_at::kFrame, value); }
  WORD flags() const { return u16(wm_at::kFlags); }
  void SetFlags(WORD value) { set16(wm_at::kFlags, value); }
  WORD pageRule() const { return u16(wm_at::kPageRule); }
  void SetPageRule(WORD value) { set16(wm_at::kPageRule, value); }
  WORD pass() const { return u16(wm_at::kPass); }
  void SetPass(WORD value) { set16(wm_at::kPass, value); }

  // Brings every value into its range: size 8..500, angle 0..3600, offsets
  // -50..50, frame 0..2, flags to their two bits, and every text ends with
  // a NUL inside its field (a double-byte character cut in half at the end
  // is dropped).
  void Sanitize();

 private:
  WORD u16(size_t at) const;
  uint32_t u32(size_t at) const;
  int i32(size_t at) const { return static_cast<int32_t>(u32(at)); }
  void set16(size_t at, WORD value);
  void set32(size_t at, uint32_t value);
  std::string text(size_t at, size_t field = kWatermarkTextBytes) const;
  void SetText(size_t at, std::string_view value, int maxBytes, size_t field = kWatermarkTextBytes);

  std::array<uint8_t, kWatermarkRecordBytes> bytes_;
};

// The length of an ANSI text cut to at most `budget` bytes without
// splitting a double-byte character of the ANSI code page.
size_t AnsiCutLength(std::string_view text, size_t budget);

// What the model says of watermarks (ModelItem.WatermarkSupport).
struct WatermarkOptions {
  bool outlineOffered = true;
  bool pageRuleOffered = true;
  bool passOffered = true;
  WORD defaultFlags = 0;
  WORD defaultPass = 0;
};
WatermarkOptions ReadWatermarkOptions(const ModelContext* context);

// What the print mode of a device mode leaves of the drawing options.
struct WatermarkRestrictions {
  bool frame = false;
  bool outline = false;
  bool transparent = false;
};
WatermarkRestrictions ReadWatermarkRestrictions(const ModelContext* context, const BYTE* privatePart1100);

// The watermark a new list starts with: the model's defaults, the given
// text and face name.
WatermarkRecord DefaultWatermarkRecord(const WatermarkOptions& options, std::string_view text,
                                       std::string_view faceName);

// The same watermark: names, texts and face names byte for byte, and the
// settings that change how it prints.
bool IsSameWatermark(const WatermarkRecord& a, const WatermarkRecord& b);

}  // namespace uicore
