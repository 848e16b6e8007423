// Private defaults: header, installable-option mask, paper sources, the
// output paper, rotation and units.
#include "defaults_private.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

// Translates an item number to its bit in PrivateDefaults::optionMask. Other items give 0, so
// OR-ing them in changes nothing.
uint32_t OptionBit(uint32_t item) {
  switch (item) {
    case kHardDisk: return 0x1;
    case kMemoryModules: return 0x2;
    case kDuplexUnit: return 0x4;
    case kFinishers: return 0x8;
    default: return 0;
  }
}

// Combines the model's list of installable options with the items it describes directly. A list
// naming memory and the finisher gives 0x2 | 0x8 = 0xA, and the second loop then looks only for
// the hard disk and the duplex unit.
uint32_t InstallableOptionMask(const ModelData* image) {
  uint32_t mask = 0;
  const Answer listed = AskAll(image, kInstalledOptionDefaults, 0, 1);
  for (DWORD i = 0; listed.ok() && i < listed.count; ++i) {
    mask |= OptionBit(load_u16(listed.record(i, sizeof(InstalledOptionItemRecord))));
  }
  // An item the list forgets still counts when the model describes it.
  for (uint16_t item : {kHardDisk, kDuplexUnit, kFinishers, kMemoryModules}) {
    DWORD size = 0;
    // Asking for the size is enough, since only the presence of data matters; a size of 0 counts
    // as absent.
    if (!(mask & OptionBit(item)) && AskSize(image, item, 0, 1, &size) && size != 0) {
      mask |= OptionBit(item);
    }
  }
  return mask;
}

}  // namespace

// Has to run first: the feature words are cleared here, and later steps only OR bits into them.
// Run later, it would wipe what other steps had announced.
void SetHeaderAndSourceDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetSignature(kPrivateSignature);
  pv.SetRuntimeFlags(0);
  pv.SetPrivateVersion(kPrivateVersion);
  pv.SetFeatureFlags1(0);
  pv.SetFeatureFlags2(0);
  pv.SetFeatureFlags3(0);
  pv.SetFeatureFlags4(0);
  pv.SetFeatureFlags5(0);

  d.optionMask = InstallableOptionMask(d.image);

  pv.SetEmfProcessingFlags(0);
  pv.SetAuxDword44(0);
  pv.SetUsePrivateSource(0);
  // Media type and source start as copies of the public fields, which therefore need their
  // defaults first.
  pv.SetPrivateMediaType(static_cast<uint32_t>(d.dm.get(pub::MediaType)));
  pv.SetPrivateSource(static_cast<uint16_t>(d.dm.get(pub::DefaultSource)));

  const uint32_t sourceFlags = ItemFlags(d.image, kPrivateSourceFlags);
  // Bit 0 governs the other two: flags 0xC add nothing, while 0x5 offers the private media type
  // but not the private source.
  if (sourceFlags & 0x1) {
    d.Add(pdm::FeatureFlags5, feature5::kPrivateSourceAndMedia);
    if (sourceFlags & 0x4) d.Add(pdm::FeatureFlags1, feature1::kPrivateMediaType);
    if (sourceFlags & 0x8) d.Add(pdm::FeatureFlags1, feature1::kPrivateSource);
  }
}

void SetPageDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetOutputPaperSize(0);
  pv.SetOutputPaperWidth(0);
  pv.SetOutputPaperLength(0);
  pv.SetRotate180(0);

  // The older layout took rotation from the paper item, the current one
  // from its own item.
  const bool rotation = d.is1100() ? (ItemFlags(d.image, kRotate180Support) & 0x2) != 0
                                   : (Ask(d.image, kPaperSizes, 5).u32(0) & 0x1) != 0;
  // Rotation is announced in two flag words, whichever layout supplied the answer.
  if (rotation) {
    d.Add(pdm::FeatureFlags5, feature5::kRotate180);
    d.Add(pdm::FeatureFlags1, feature1::kRotate180);
  }

  // Both low bits are set for metric systems and neither for inch systems.
  pv.SetUnitFlags(d.facts.metric ? 3 : 0);
  pv.SetResolution(static_cast<uint16_t>(d.dm.get(pub::PrintQuality)));
}

}  // namespace modeldata
