// Access to the WorkingDevmode (DEVMODEW + the 1100-byte private part)
// inside the interface core. Exported edges check the shape (IsWorkingShape)
// before they treat a caller's DEVMODEW as one.
#pragma once

#include <modeldata/private_devmode.h>
#include <modeldata/working_devmode.h>
#include <win/devmode.h>

namespace uicore {

using modeldata::WorkingDevmode;

// dmSize 220 and dmDriverExtra 1100: the block is a WorkingDevmode.
inline bool IsWorkingShape(const DEVMODEW* dm) {
  return dm != nullptr && dm->dmSize == sizeof(DEVMODEW) && dm->dmDriverExtra == modeldata::kPrivateSize1100;
}

// An own device mode: the working shape and the private signature.
inline bool IsOwnDevmode(const DEVMODEW* dm) {
  if (!IsWorkingShape(dm)) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(dm) + dm->dmSize;
  return modeldata::load_u32(bytes) == modeldata::kPrivateSignature;
}

inline WorkingDevmode* AsWorking(DEVMODEW* dm) { return reinterpret_cast<WorkingDevmode*>(dm); }
inline const WorkingDevmode* AsWorking(const DEVMODEW* dm) { return reinterpret_cast<const WorkingDevmode*>(dm); }

inline modeldata::PrivateDevmodeView PrivateOf(WorkingDevmode* dm) {
  return modeldata::PrivateDevmodeView(dm->privatePart, modeldata::PrivateLayout::k1100);
}
inline modeldata::ConstPrivateDevmodeView PrivateOf(const WorkingDevmode* dm) {
  return modeldata::ConstPrivateDevmodeView(dm->privatePart, modeldata::PrivateLayout::k1100);
}

// UnitFlags bit 1: lengths are shown in millimetres.
inline bool ShowsMillimetres(const WorkingDevmode* dm) { return (PrivateOf(dm).UnitFlags() & 0x2) != 0; }

}  // namespace uicore
