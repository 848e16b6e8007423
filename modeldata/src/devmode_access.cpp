/*
 * Moves public device mode fields to and from 32-bit values by offset and width, and finds the
 * private part through dmSize and dmDriverExtra.
 */
#include "devmode_access.h"

#include <modeldata/le.h>

namespace modeldata {

int32_t AnsiDevmode::get(const PublicField& f) const {
  if (!has(f)) return 0;
  const uint8_t* p = bytes() + f.offset;
  if (f.size == 2) {
    const uint16_t v = load_u16(p);
    // The bytes 0xFFFF come back as -1 from a signed field and as 65535 from an unsigned one.
    return f.isSigned ? static_cast<int16_t>(v) : v;
  }
  return static_cast<int32_t>(load_u32(p));
}

void AnsiDevmode::set(const PublicField& f, int32_t value) const {
  // Writing an absent field does nothing, so callers need not check dmSize first.
  if (!has(f)) return;
  uint8_t* p = bytes() + f.offset;
  if (f.size == 2) {
    store_u16(p, static_cast<uint16_t>(value));
  } else {
    store_u32(p, static_cast<uint32_t>(value));
  }
}

PrivateLayout AnsiDevmode::layout() const {
  PrivateLayout layout = PrivateLayout::k1100;
  PrivateLayoutForSize(dm_->dmDriverExtra, &layout);
  return layout;
}

PrivateDevmodeView AnsiDevmode::privatePart() const {
  // Starts at dmSize, not at sizeof(DEVMODEA), so shorter public parts work too.
  return PrivateDevmodeView(bytes() + dm_->dmSize, layout());
}

bool IsUsableDevmode(const DEVMODEA* dm) {
  PrivateLayout layout;
  return dm != nullptr && dm->dmSize >= kMinPublicSize &&
         PrivateLayoutForSize(dm->dmDriverExtra, &layout);
}

}  // namespace modeldata
