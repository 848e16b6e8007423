// Access to the ANSI device mode K9PTSP works on.
//
// A device mode is one block of dmSize + dmDriverExtra bytes: the public
// part (DEVMODEA, or a shorter older one) and the private part at dmSize.
// A public field is read and written only when dmSize reaches its end, so
// a short public part never has its fields taken from, or written over,
// the private part behind it.
#pragma once

#include <modeldata/private_devmode.h>
#include <win/devmode.h>

#include <cstddef>
#include <cstdint>

namespace modeldata {

struct PublicField {
  uint16_t offset;
  uint8_t size;  // 2 (short) or 4 (DWORD)
  bool isSigned;
};

namespace pub {
#define MODELDATA_PUBLIC_FIELD(name, member, isSigned) \
  inline constexpr PublicField name{offsetof(DEVMODEA, member), sizeof(DEVMODEA::member), isSigned};
MODELDATA_PUBLIC_FIELD(Orientation, dmOrientation, true)
MODELDATA_PUBLIC_FIELD(PaperSize, dmPaperSize, true)
MODELDATA_PUBLIC_FIELD(PaperLength, dmPaperLength, true)
MODELDATA_PUBLIC_FIELD(PaperWidth, dmPaperWidth, true)
MODELDATA_PUBLIC_FIELD(Scale, dmScale, true)
MODELDATA_PUBLIC_FIELD(Copies, dmCopies, true)
MODELDATA_PUBLIC_FIELD(DefaultSource, dmDefaultSource, true)
MODELDATA_PUBLIC_FIELD(PrintQuality, dmPrintQuality, true)
MODELDATA_PUBLIC_FIELD(Color, dmColor, true)
MODELDATA_PUBLIC_FIELD(Duplex, dmDuplex, true)
MODELDATA_PUBLIC_FIELD(YResolution, dmYResolution, true)
MODELDATA_PUBLIC_FIELD(TTOption, dmTTOption, true)
MODELDATA_PUBLIC_FIELD(Collate, dmCollate, true)
MODELDATA_PUBLIC_FIELD(LogPixels, dmLogPixels, false)
MODELDATA_PUBLIC_FIELD(BitsPerPel, dmBitsPerPel, false)
MODELDATA_PUBLIC_FIELD(PelsWidth, dmPelsWidth, false)
MODELDATA_PUBLIC_FIELD(PelsHeight, dmPelsHeight, false)
MODELDATA_PUBLIC_FIELD(DisplayFlags, dmNup, false)
MODELDATA_PUBLIC_FIELD(DisplayFrequency, dmDisplayFrequency, false)
MODELDATA_PUBLIC_FIELD(ICMMethod, dmICMMethod, false)
MODELDATA_PUBLIC_FIELD(ICMIntent, dmICMIntent, false)
MODELDATA_PUBLIC_FIELD(MediaType, dmMediaType, false)
MODELDATA_PUBLIC_FIELD(DitherType, dmDitherType, false)
#undef MODELDATA_PUBLIC_FIELD
}  // namespace pub

// The smallest dmSize that holds dmFields; anything shorter is not a
// device mode (its private part would overlap the header).
inline constexpr uint16_t kMinPublicSize = offsetof(DEVMODEA, dmFields) + sizeof(DWORD);

// The first bytes every device mode has: name, versions, sizes.
inline constexpr size_t kDevmodeHeadSize = offsetof(DEVMODEA, dmFields);

class AnsiDevmode {
 public:
  explicit AnsiDevmode(DEVMODEA* dm) : dm_(dm) {}

  DEVMODEA* get() const { return dm_; }
  uint8_t* bytes() const { return reinterpret_cast<uint8_t*>(dm_); }
  uint16_t size() const { return dm_->dmSize; }
  uint16_t driverExtra() const { return dm_->dmDriverExtra; }
  size_t blockSize() const { return size_t{dm_->dmSize} + dm_->dmDriverExtra; }

  bool has(const PublicField& f) const { return f.offset + f.size <= dm_->dmSize; }
  // The field's value (sign-extended for the short fields); 0 when absent.
  int32_t get(const PublicField& f) const;
  void set(const PublicField& f, int32_t value) const;

  DWORD fields() const { return dm_->dmFields; }
  void setFields(DWORD fields) const { dm_->dmFields = fields; }
  void addFields(DWORD bits) const { dm_->dmFields |= bits; }
  void clearFields(DWORD bits) const { dm_->dmFields &= ~bits; }

  // Only for a device mode whose dmDriverExtra is 908 or 1100.
  PrivateDevmodeView privatePart() const;
  PrivateLayout layout() const;

 private:
  DEVMODEA* dm_;
};

// The checks every device mode passes before use: not null, a dmSize that
// holds dmFields and a private part of 908 or 1100 bytes.
bool IsUsableDevmode(const DEVMODEA* dm);

}  // namespace modeldata
