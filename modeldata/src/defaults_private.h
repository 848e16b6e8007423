// The steps of the private defaults, in the order SetPrivateDefaults runs
// them (a later step reads what an earlier one wrote: LayoutResolution
// before the lengths in dots, the option mask before the job modes).
#pragma once

#include "devmode_access.h"
#include "system_facts.h"

#include <modeldata/model_data.h>

namespace modeldata {

struct PrivateDefaults {
  const ModelData* image;
  const AnsiDevmode& dm;
  PrivateDevmodeView pv;
  const SystemFacts& facts;
  // Which installable options the model lists: 1 hard disk, 2 memory,
  // 4 duplex unit, 8 finisher.
  uint32_t optionMask = 0;

  bool is1100() const { return pv.is1100(); }
  void Add(const PrivateField& word, uint32_t bits) const { pv.set(word, pv.get(word) | bits); }
};

void SetHeaderAndSourceDefaults(PrivateDefaults& d);   // signature, option mask, sources
void SetPageDefaults(PrivateDefaults& d);              // output paper, rotation, units
void SetDuplexAndOrderDefaults(PrivateDefaults& d);    // duplex, order, options 49 and 56
void SetFinishingDefaults(PrivateDefaults& d);         // finisher, bins, punch, sort, covers
void SetJobModeDefaults(PrivateDefaults& d);           // job-spool modes, department code
void SetLayoutDefaults(PrivateDefaults& d);            // N-up, booklet, zoom, poster
void SetColorDefaults(PrivateDefaults& d);             // colour settings, levels
void SetRenderingDefaults(PrivateDefaults& d);         // fonts, options 46 to 52, print modes
void SetInstalledOptionDefaults(PrivateDefaults& d);   // overlays, watermarks, hardware
void SetReportingDefaults(PrivateDefaults& d);         // error report, prior check, job info

// Dots from a length: 0.1 mm through x resolution x 567 / 144000, 1/100
// inch through x resolution / 100; signed 32-bit, truncating.
inline int32_t TenthMmToDots(int32_t resolution, int32_t tenthMm) {
  return resolution * tenthMm * 567 / 144000;
}
inline int32_t HundredthInchToDots(int32_t resolution, int32_t hundredths) {
  return resolution * hundredths / 100;
}

}  // namespace modeldata
