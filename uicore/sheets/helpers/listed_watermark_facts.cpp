#include "listed_watermark_facts.h"

namespace uicore {

CListedWatermarkFacts::CListedWatermarkFacts(const ModelContext* context, CInstalledOptionStore* store, HANDLE printer,
                                             const CConstraintEngine* engine)
    : CPrinterOptionFacts(context, store, printer, engine),
      model_(context),
      list_(LoadWatermarkListFile(WatermarkListPath(context), ShippedWatermarkListPath(context))) {}

bool CListedWatermarkFacts::IsKnownWatermark(const BYTE* record) const {
  if (record == nullptr) return false;
  // The comparison hands the record alone; the print mode's restrictions
  // are those of no restriction here.
  return FindListedWatermark(list_, WatermarkRecord::FromBytes(record), WatermarkRestrictions{}) >= 0;
}

}  // namespace uicore
