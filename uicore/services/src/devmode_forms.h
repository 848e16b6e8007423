// The wide and the ANSI device mode: K9PTSP works on the ANSI form
// (DEVMODEA, 156 bytes, then the private part), everything else on the
// wide WorkingDevmode (DEVMODEW, 220 bytes, then the private part).
#pragma once

#include <win/devmode.h>

namespace uicore {

// Wide to ANSI: device and form names through the ANSI code page (32
// bytes each; a name that fills its field keeps no terminator, as the
// conversion gives it), the fixed fields copied to their ANSI places,
// dmSize 64 smaller, and the dmDriverExtra private bytes moved to behind
// the ANSI standard part. The source must be a full wide standard part
// (dmSize 220) followed by its private part; the target must hold
// 156 + dmDriverExtra bytes; the blocks do not overlap. 1, or 0 for a NULL pointer or another dmSize.
int DevmodeWToA(const DEVMODEW* in, DEVMODEA* out);

// The exact reverse (names widened to at most 32 characters, dmSize 64
// larger). The source must have dmSize 156; the target must hold
// 220 + dmDriverExtra bytes.
int DevmodeAToW(const DEVMODEA* in, DEVMODEW* out);

}  // namespace uicore
