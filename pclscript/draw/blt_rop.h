// The classes of ROP3 codes by the operands (pattern, source, destination)
// their result depends on, as the vector path of DrvBitBlt draws them.
#pragma once

#include <win/types.h>

namespace pclscript {

enum class RopClass {
  kNoOp,                   // 0xAA: D
  kConstant,               // 0x00, 0x55, 0xFF
  kSourceDestination,      // an image with the ROP
  kPatternDestination,     // a brush fill with the ROP
  kPatternSource,          // an image with 0xCC, then a brush fill with the paired ROP
  kPatternSourceDestination,
};

RopClass ropClass(BYTE rop3);
bool ropUsesSource(BYTE rop3);
bool ropUsesDestination(BYTE rop3);
// The ROP that combines the pattern with an already painted source
// (kPatternSource only; the source becomes the destination).
BYTE pairedPatternRop(BYTE rop3);

}  // namespace pclscript
