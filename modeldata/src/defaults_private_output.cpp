// Private defaults: duplex, page order, the options of items 49 and 56,
// collation, finishing, output bins, punch, sort, cover sheets, job-spool
// modes and the department code.
#include "defaults_private.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

// Sets each option to its off or neutral value, then lets the model's flags add feature bits and
// change the value. Bits are only added here, so the flag words must have been cleared by
// SetHeaderAndSourceDefaults.
void SetDuplexAndOrderDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetItem79Switch(0);
  if (ItemFlags(d.image, kDriverFlags) & 0x10) d.Add(pdm::FeatureFlags1, feature1::kItem79Switch);

  pv.SetDuplexOption(1);
  pv.SetInstalledDuplex(0);
  pv.SetDuplexExtraSwitch(0);
  const uint32_t duplex = ItemFlags(d.image, kDuplexUnit);
  // The duplex choice is offered only when the flags hold a bit from each pair: 0x5 qualifies, 0x3
  // alone does not.
  if ((duplex & 0x3) && (duplex & 0xC)) d.Add(pdm::FeatureFlags1, feature1::kDuplexOption);
  // Either bit 0x2 or bit 0x40 marks the unit as installed. Flags 0x6 pass both tests: the choice
  // is offered, the option drops from 1 to 0 and the installed word becomes 1.
  if (duplex & 0x42) {
    pv.SetDuplexOption(0);
    pv.SetInstalledDuplex(1);
  }
  if (duplex & 0x10) d.Add(pdm::FeatureFlags3, feature3::kDuplexExtraSwitch);

  d.Add(pdm::FeatureFlags1, 0x400);
  pv.SetDuplexMargin(0);
  d.Add(pdm::FeatureFlags1, 0x800);
  pv.SetAuxWord80(1);
  pv.SetReverseOrder(0);
  // The default order is asked for only when reversing is supported; a failed answer or a value
  // other than 1 keeps normal order.
  if (ItemFlags(d.image, kReverseOrderSupport) & 0x1) {
    d.Add(pdm::FeatureFlags1, feature1::kReverseOrder);
    const Reply order = Ask(d.image, kReverseOrderSupport, 2);
    if (order.ok() && order.u32(4) == 1) pv.SetReverseOrder(1);
  }

  pv.SetItem49Option(0);
  // This option is announced in two flag words, and both bits have to be kept in step.
  if (ItemFlags(d.image, kOption49) & 0x1) {
    d.Add(pdm::FeatureFlags1, feature1::kItem49Option);
    d.Add(pdm::FeatureFlags5, feature5::kItem49Option);
  }
  d.Add(pdm::FeatureFlags1, 0x2000);
  pv.SetExtraGraphicsCaps(0);
  pv.SetItem56Option(0);
  const Reply option56 = Ask(d.image, kOption56, 1);
  if (option56.ok() && (option56.u32(0) & 0x1)) {
    d.Add(pdm::FeatureFlags1, feature1::kItem56Option);
    // The model's value 2 is stored as 1, and other values as 0.
    pv.SetItem56Option(option56.u16(4) == 2 ? 1 : 0);
  }

  pv.SetCollateByDriver(1);
  d.Add(pdm::FeatureFlags1, feature1::kCollateByDriver);
  pv.SetCollateByDriver(0);
}

// Record lists decide which finishing features are offered, while the chosen modes start at 0.
// Sort mode is the exception, as its starting value can come from the model.
void SetFinishingDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetFinisherMode(0);
  if (HasRecords(d.image, kFinishingModes)) d.Add(pdm::FeatureFlags1, feature1::kFinisherMode);
  pv.SetOutputBin(0);
  if (HasRecords(d.image, kOutputBins)) d.Add(pdm::FeatureFlags1, feature1::kOutputBin);
  pv.SetInstalledFinisher(0);
  if (HasRecords(d.image, kFinishers)) d.Add(pdm::FeatureFlags2, feature2::kFinisherUnits);
  pv.SetPunchMode(0);
  pv.SetInstalledOption764(0);
  if (HasRecords(d.image, kPunchUnits)) {
    d.Add(pdm::FeatureFlags1, feature1::kPunchMode);
    d.Add(pdm::FeatureFlags2, feature2::kPunchUnits);
  }
  pv.SetPunchOption(0);
  // Reads back the bit added just above, so this test has to stay after the punch unit block.
  if (pv.FeatureFlags1() & feature1::kPunchMode) d.Add(pdm::FeatureFlags1, feature1::kPunchOption);

  pv.SetSortMode(0);
  const Reply sort = Ask(d.image, kSortModes, 2);
  // A first word of 0 counts as no sort support even when the question itself succeeds.
  if (sort.ok() && sort.u32(0) != 0) {
    d.Add(pdm::FeatureFlags1, feature1::kSortMode);
    pv.SetSortMode(sort.u16(4));
  }

  pv.SetCoverFlags(0);
  pv.SetFrontCoverMode(0);
  pv.SetBackCoverMode(0);
  pv.SetFrontCoverSource(0);
  pv.SetBackCoverSource(0);
  bool covers = false;
  // The extra output tells whether the item was answered, apart from its flags. Flags of 0 with
  // covers true still add kCoverSheets, but neither the front nor the back cover bit.
  const uint32_t coverFlags = ItemFlags(d.image, kCoverSheets, &covers);
  if (covers) {
    d.Add(pdm::FeatureFlags1, feature1::kCoverSheets);
    if (coverFlags & 0x1) d.Add(pdm::FeatureFlags1, feature1::kFrontCover);
    if (coverFlags & 0x2) d.Add(pdm::FeatureFlags1, feature1::kBackCover);
  }
}

namespace {

// A job-spool mode is offered when its flags have bit 0 and its second
// u32 (the options it needs) is 0 or names an installable option the
// model has.
bool JobModeOffered(const PrivateDefaults& d, uint16_t item) {
  // One matching option is enough. With needs 0x3 (hard disk or memory) and an option mask of 0x2
  // (memory only), the AND gives 0x2 and the mode is offered; with mask 0x4 it is not.
  const Reply mode = Ask(d.image, item, 1);
  if (!mode.ok() || !(mode.u32(0) & 0x1)) return false;
  const uint32_t needs = mode.u32(4);
  return needs == 0 || (needs & d.optionMask) != 0;
}

}  // namespace

void SetJobModeDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetJobType(0);
  pv.SetPriorPrintCheck(0);
  // Mode 1 is tested on bit 0 alone, with no look at the installable options.
  if (ItemFlags(d.image, kJobMode1) & 0x1) d.Add(pdm::FeatureFlags1, feature1::kJobMode1);
  // The older layout has no bits of its own for modes 4 and 5: they share
  // those of modes 2 and 3.
  if (JobModeOffered(d, kJobMode4)) {
    d.Add(pdm::FeatureFlags1, d.is1100() ? feature1::kJobMode4 : feature1::kJobMode2);
  }
  if (JobModeOffered(d, kJobMode5)) {
    d.Add(pdm::FeatureFlags1, d.is1100() ? feature1::kJobMode5 : feature1::kJobMode3);
  }
  // Adding bits never clears one, so on the older layout a model with mode 4 but not mode 2 keeps
  // the kJobMode2 bit set above.
  if (JobModeOffered(d, kJobMode2)) d.Add(pdm::FeatureFlags1, feature1::kJobMode2);
  if (JobModeOffered(d, kJobMode3)) d.Add(pdm::FeatureFlags1, feature1::kJobMode3);

  pv.SetJobOptionFlags(0);
  const uint32_t dept = ItemFlags(d.image, kDeptCodeSettings);
  if (dept & 0x1) d.Add(pdm::FeatureFlags1, feature1::kDeptCode);
  // Independent of the department code bit: flags 0x4 alone set this option without offering the
  // code. The word was zeroed just before, so the result is 0 or 1.
  if (dept & 0x4) pv.SetJobOptionFlags(pv.JobOptionFlags() | 0x1);
}

}  // namespace modeldata
