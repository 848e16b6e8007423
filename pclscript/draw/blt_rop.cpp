#include "draw/blt_rop.h"

namespace pclscript {
namespace {

// A ROP3's output for operands (P, S, D) is bit P*4 + S*2 + D. An operand
// matters if toggling it flips at least one of those bits.
bool dependsOn(BYTE rop3, int operandBit) {
  for (int i = 0; i < 8; ++i) {
    if (((rop3 >> i) & 1) != ((rop3 >> (i ^ operandBit)) & 1)) return true;
  }
  return false;
}

constexpr int kPattern = 4;
constexpr int kSource = 2;
constexpr int kDestination = 1;

}  // namespace

RopClass ropClass(BYTE rop3) {
  const bool p = dependsOn(rop3, kPattern);
  const bool s = dependsOn(rop3, kSource);
  const bool d = dependsOn(rop3, kDestination);
  // 0x55 (not D) is drawn as a fill with its ROP like the true constants.
  if (!p && !s) return rop3 == 0xAA ? RopClass::kNoOp : RopClass::kConstant;
  if (!p) return RopClass::kSourceDestination;
  if (!s) return RopClass::kPatternDestination;
  if (!d) return RopClass::kPatternSource;
  return RopClass::kPatternSourceDestination;
}

bool ropUsesSource(BYTE rop3) { return dependsOn(rop3, kSource); }
bool ropUsesDestination(BYTE rop3) { return dependsOn(rop3, kDestination); }

BYTE pairedPatternRop(BYTE rop3) {
  // The source bits (S) become destination bits (D): results for D = 1 are
  // those the ROP gives for S = 1.
  BYTE out = 0;
  for (int pattern = 0; pattern < 2; ++pattern) {
    for (int value = 0; value < 2; ++value) {
      const int bit = (rop3 >> (pattern * 4 + value * 2)) & 1;
      for (int other = 0; other < 2; ++other) out |= static_cast<BYTE>(bit << (pattern * 4 + other * 2 + value));
    }
  }
  return out;
}

}  // namespace pclscript
