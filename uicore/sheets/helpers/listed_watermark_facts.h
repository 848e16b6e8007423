// The printer's facts for comparing settings, with the watermark of a
// setting counted as the user's only when the user's watermark list holds
// it unchanged.
#pragma once

#include "printer_option_facts.h"
#include "watermark_list_file.h"

#include <vector>

namespace uicore {

class CListedWatermarkFacts : public CPrinterOptionFacts {
 public:
  // The list is read once, here.
  CListedWatermarkFacts(const ModelContext* context, CInstalledOptionStore* store, HANDLE printer,
                        const CConstraintEngine* engine);
  bool IsKnownWatermark(const BYTE* record) const override;

 private:
  const ModelContext* model_;
  std::vector<WatermarkRecord> list_;
};

}  // namespace uicore
