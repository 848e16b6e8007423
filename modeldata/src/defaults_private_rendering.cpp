// Private defaults of the colour settings, the level sliders, TrueType
// handling and the options of items 46 to 52, 77 and 47.
#include "defaults_private.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

// Copies the model's colour adjustment into the private block. Offsets are written as private-part
// offsets and the helper subtracts 304, so 310 lands at byte 6 of the block.
void SetColorAdjustDefaults(PrivateDefaults& d, const ColorSettingsRecord& color) {
  uint8_t* adjust = d.pv.ColorAdjust();  // private offset 304
  auto word = [&](uint16_t privateOffset, uint16_t value) { store_u16(adjust + privateOffset - 304, value); };
  // Kinds outside 1 to 3 are replaced by 1; the second set below follows the same rule.
  word(304, (color.adjustKind >= 1 && color.adjustKind <= 3) ? color.adjustKind : 1);
  word(306, color.words22[0]);
  // The two loops place words22[1] to [4] at 310 to 316 and words22[5] to [8] at 318 to 324.
  for (int i = 0; i < 4; ++i) word(310 + 2 * i, color.words22[1 + i]);  // stored 24 .. 30
  for (int i = 0; i < 4; ++i) word(318 + 2 * i, color.words22[5 + i]);  // stored 32 .. 38
  if (d.is1100()) return;
  // The older layout keeps a second adjustment set in the same block.
  word(328, (color.words44[0] >= 1 && color.words44[0] <= 3) ? color.words44[0] : 1);
  word(330, color.words44[1]);
  // Eight words, words44[2] to [9], go to 334 to 348.
  for (int i = 0; i < 8; ++i) word(334 + 2 * i, color.words44[2 + i]);  // stored 48 .. 62
  word(350, color.word78);
}

// Three items are handled with slightly different rules. For item 45 the feature bit and the level
// are independent, so a level can be stored without the bit; for item 78 both need the record and
// its bit 0.
void SetLevelDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetItem45Level(0);
  if (ItemFlags(d.image, kLevelRange45) & 0x1) d.Add(pdm::FeatureFlags2, feature2::kItem45Level);
  LevelRangeRecord level{};
  if (AskRecord(d.image, kLevelRange45, 0, 2, &level) == ERROR_SUCCESS) pv.SetItem45Level(level.defaultLevel);
  pv.SetItem66Switch(0);
  if (ItemFlags(d.image, kOption66) & 0x1) d.Add(pdm::FeatureFlags2, feature2::kItem66Switch);
  pv.SetItem78Level(0);
  LevelRange78Record level78{};
  if (AskRecord(d.image, kLevelRange78, 0, 1, &level78) == ERROR_SUCCESS && (level78.flags & 0x1)) {
    d.Add(pdm::FeatureFlags2, feature2::kItem78Level);
    pv.SetItem78Level(level78.defaultLevel);
  }
  d.Add(pdm::FeatureFlags2, 0x800);
}

// Picks a base mode, then settles bit 3 separately. Flags 0x4 with no fonts give 4 | 8 = 12; flags
// 0 with fonts present start at 10 and end at 2, because 10 already contains bit 3.
uint16_t TrueTypeModeFor(const DeviceFontInfoRecord& fonts) {
  const uint32_t f = fonts.flags;
  uint16_t mode = 10;
  // The order of the tests is the priority: 0x2 beats 0x1, which beats 0x4.
  if (f & 0x2) {
    mode = 2;
  } else if (f & 0x1) {
    mode = 1;
  } else if (f & 0x4) {
    mode = 4;
  }
  // Bits 0x1 and 0x80 together overrule the priority above: flags 0x83 first give 2, then 1.
  if ((f & 0x1) && (f & 0x80)) mode = 1;
  // Bit 3 set: the font substitution table is not used (no device fonts,
  // or the model says so).
  if (fonts.fontCount < 1 || (f & 0x100)) {
    mode |= 0x8;
  } else {
    mode &= ~0x8;
  }
  return mode;
}

}  // namespace

void SetColorDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  ColorSettingsRecord color{};
  // Without a colour record the four fields are zeroed, no colour feature bit is added, and the
  // adjustment block is not written.
  if (AskRecord(d.image, kColorSettings, 0, 1, &color) != ERROR_SUCCESS) {
    pv.SetColorMode(0);
    pv.SetColorAux298(0);
    pv.SetColorQuality(0);
    pv.SetMonoQuality(0);
  } else {
    if (color.flags & 0x6) d.Add(pdm::FeatureFlags2, feature2::kColorFlags);
    // Values out of range are replaced, not refused: a colour mode outside 1 to 3 becomes 2, a
    // colour quality above 3 becomes 0, and a mono quality above 1 becomes 1.
    pv.SetColorMode((color.colorMode >= 1 && color.colorMode <= 3) ? color.colorMode : 2);
    d.Add(pdm::FeatureFlags2, feature2::kColorMode);
    pv.SetColorAux298(0);
    // Two different members are at work: quality decides whether the choice is offered,
    // colorQuality supplies its default.
    if (color.quality != 0) d.Add(pdm::FeatureFlags2, feature2::kColorQuality);
    pv.SetColorQuality(color.colorQuality <= 3 ? color.colorQuality : 0);
    d.Add(pdm::FeatureFlags2, feature2::kColorSettings);
    pv.SetMonoQuality(color.monoQuality <= 1 ? color.monoQuality : 1);
    SetColorAdjustDefaults(d, color);
  }
  SetLevelDefaults(d);
}

void SetRenderingDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  // Stays at 10 when the model has no device font record; otherwise TrueTypeModeFor replaces it.
  pv.SetTrueTypeMode(10);
  DeviceFontInfoRecord fonts{};
  if (AskRecord(d.image, kDeviceFonts, 0, 1, &fonts) == ERROR_SUCCESS) {
    d.Add(pdm::FeatureFlags2, feature2::kDeviceFonts);
    pv.SetTrueTypeMode(TrueTypeModeFor(fonts));
  }

  // Stored as 0xFFFF in the 16-bit field.
  pv.SetAuxWord364(static_cast<uint16_t>(-1));
  pv.SetItem46Option(0);
  if (ItemFlags(d.image, kOption46) != 0) d.Add(pdm::FeatureFlags2, feature2::kItem46Option);
  pv.SetItem79Switch8(0);
  if (ItemFlags(d.image, kDriverFlags) & 0x100) d.Add(pdm::FeatureFlags2, feature2::kItem79Switch8);
  pv.SetItem52Option(0);
  if (ItemFlags(d.image, kOption52) & 0x1) d.Add(pdm::FeatureFlags2, feature2::kItem52Option);
  pv.SetItem48Value(0);
  const Reply option48 = Ask(d.image, kOption48, 1);
  // Needs both a successful answer and bit 0; the feature is then announced in two flag words,
  // along with the model's own value.
  if (option48.ok() && (option48.u32(0) & 0x1)) {
    d.Add(pdm::FeatureFlags1, feature1::kItem48Value);
    d.Add(pdm::FeatureFlags5, feature5::kItem48Value);
    pv.SetItem48Value(option48.u16(4));
  }
  pv.SetItem77Switch(0);
  bool banding = false;
  const uint32_t bandingFlags = ItemFlags(d.image, kBandingMode, &banding);
  // The presence of the item offers the switch, and flag 0x4 only decides its starting position,
  // so flags of 0 still offer it, turned off.
  if (banding) {
    d.Add(pdm::FeatureFlags2, feature2::kItem77Switch);
    pv.SetItem77Switch((bandingFlags & 0x4) ? 1 : 0);
  }
  pv.SetHalftoneMode(0);
  const Reply printMode = Ask(d.image, kPrintModes, 1);
  // No flag is tested here: a successful answer alone adds the feature, and its first word becomes
  // the mode.
  if (printMode.ok()) {
    d.Add(pdm::FeatureFlags2, feature2::kPrintModes);
    pv.SetHalftoneMode(printMode.u16(0));
  }
}

}  // namespace modeldata
