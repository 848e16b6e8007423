// Private defaults of overlays and watermarks, the installed hardware,
// error reporting, the prior-print check and the job information.
#include "defaults_private.h"
#include "model_answers.h"

#include <modeldata/model_records.h>

namespace modeldata {

namespace {

// Walks the source groups and compares the first u16 of each record with 5. When the question
// fails the loop body never runs and the answer is false.
bool HasTrayGroup5(const ModelData* image) {
  const Answer groups = AskAll(image, kSourceGroups, 0, 1);
  for (DWORD i = 0; groups.ok() && i < groups.count; ++i) {
    if (load_u16(groups.record(i, sizeof(IdAndNameId))) == 5) return true;
  }
  return false;
}

}  // namespace

// Each option follows one pattern: store 0, ask the model, then add the feature bit and, for some,
// a value. Writing 0 first keeps the field defined when the model lacks the option.
void SetInstalledOptionDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  pv.SetOverlayFlags(0);
  // Overlays and watermarks count as supported on any nonzero flag word, not on bit 0 alone.
  if (ItemFlags(d.image, kOverlaySupport) != 0) d.Add(pdm::FeatureFlags2, feature2::kOverlays);
  pv.SetWatermarkFlags(0);
  if (ItemFlags(d.image, kWatermarkSupport) != 0) d.Add(pdm::FeatureFlags2, feature2::kWatermarks);
  // Set without asking the model, as 0x4000000 is below.
  d.Add(pdm::FeatureFlags2, 0x100000);

  pv.SetInstalledOption744(0);
  pv.SetInstalledOption748(0);
  pv.SetInstalledHdd(0);
  const uint32_t hdd = ItemFlags(d.image, kHardDisk);
  if (hdd != 0) {
    d.Add(pdm::FeatureFlags2, feature2::kHardDisk);
    // The model's whole flag word is stored, not a plain 1; memory is handled the same way.
    pv.SetInstalledHdd(hdd);
  }
  pv.SetInstalledMemory(0);
  const uint32_t memory = ItemFlags(d.image, kMemoryModules);
  if (memory != 0) {
    d.Add(pdm::FeatureFlags2, feature2::kMemory);
    pv.SetInstalledMemory(memory);
  }
  pv.SetInstalledOption766(0);
  if (HasTrayGroup5(d.image)) d.Add(pdm::FeatureFlags2, feature2::kTrayGroup5);
  pv.SetInstalledOption768(0);
  d.Add(pdm::FeatureFlags2, 0x4000000);
  pv.SetChangePaperTray(0);
  // One driver flag both offers the paper tray change and turns it on by default.
  if (ItemFlags(d.image, kDriverFlags) & 0x20) {
    d.Add(pdm::FeatureFlags2, feature2::kChangePaperTray);
    pv.SetChangePaperTray(1);
  }
}

void SetReportingDefaults(PrivateDefaults& d) {
  const PrivateDevmodeView& pv = d.pv;
  d.Add(pdm::FeatureFlags3, feature3::kAlways1 | feature3::kAuxOption840);
  pv.SetAuxOption840(0);
  // Mode 1 stands unless the model's answer has bit 0 set in its first word.
  pv.SetErrorReportMode(1);
  const Reply report = Ask(d.image, kErrorReportModes, 1);
  if (report.ok() && (report.u32(0) & 0x1)) {
    d.Add(pdm::FeatureFlags3, feature3::kErrorReportMode);
    pv.SetErrorReportMode(report.u16(4));
  }
  if (ItemFlags(d.image, kPriorPrintCheck) & 0x1) d.Add(pdm::FeatureFlags3, feature3::kPriorPrintCheck);
  pv.SetAuxWord848(0);
  pv.SetAuxWord852(0);
  pv.SetAuxWord854(0);

  // The job information word and the item 65 byte are written only in the 1100-byte layout.
  if (!d.is1100()) return;
  const uint32_t driverFlags = ItemFlags(d.image, kDriverFlags);
  uint32_t information = 0;
  // The two bits change places on the way: driver flags 0x1 give 0x2, 0x2 gives 0x1, and 0x3 stays
  // 0x3.
  if (driverFlags & 0x1) information |= 0x2;
  if (driverFlags & 0x2) information |= 0x1;
  pv.SetJobInformation(information);
  // The job-header item 32 needs a real answer, not only a size.
  const Answer item32 = AskAll(d.image, kPjlItems, 32, 4);
  // The index 32 limits the answer to texts of that item, so a count above 0 means it has at least
  // one text entry.
  if (item32.ok() && item32.count > 0) {
    d.Add(pdm::FeatureFlags3, feature3::kJobHeaderItem32);
    pv.SetItem65Byte(0);
  }
}

}  // namespace modeldata
