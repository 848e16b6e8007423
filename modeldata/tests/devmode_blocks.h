// ANSI device modes as K9PTSP receives them: DEVMODEA (dmSize 156) and the
// private part behind it, in one block of exactly dmSize + dmDriverExtra
// bytes.
#pragma once

#include "k9ptsp_fixture.h"

#include <modeldata/private_devmode.h>
#include <modeldata/working_devmode.h>
#include <win/devmode.h>

#include <cstring>
#include <vector>

namespace modeldata::testing {

class AnsiBlock {
 public:
  // A device mode with its header set as the caller sets it; the rest 0.
  explicit AnsiBlock(uint16_t driverExtra = kPrivateSize1100, uint16_t size = sizeof(DEVMODEA))
      : bytes_(size_t{size} + driverExtra) {
    std::memcpy(dm()->dmDeviceName, "K9PT printer", 13);
    dm()->dmSpecVersion = kDevmodeSpecVersion;
    dm()->dmDriverVersion = kDevmodeDriverVersion;
    dm()->dmSize = size;
    dm()->dmDriverExtra = driverExtra;
  }

  DEVMODEA* dm() { return reinterpret_cast<DEVMODEA*>(bytes_.data()); }
  const DEVMODEA* dm() const { return reinterpret_cast<const DEVMODEA*>(bytes_.data()); }
  PrivateDevmodeView priv() {
    PrivateDevmodeView view(nullptr, PrivateLayout::k1100);
    PrivatePartOf(dm(), &view);
    return view;
  }
  std::vector<uint8_t>& bytes() { return bytes_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  bool operator==(const AnsiBlock& other) const { return bytes_ == other.bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace modeldata::testing
