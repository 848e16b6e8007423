#include "printer_info.h"

#include "extractors.h"

namespace modeldata {

namespace {

using Extractor = DWORD (*)(Query&);

Extractor ExtractorFor(uint16_t id) {
  if (id >= 80 && id <= 94) return GetValueList;
  switch (id) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 10: case 11:
    case 14: case 15: case 16: case 17:
      return GetModelString;
    case 7: return GetModuleList;
    case 18: return GetLinkTexts;
    case 20: return GetPaperSizes;
    case 21: case 75: return GetSizeRanges;
    case 22: return GetMediaTypes;
    case 24: return GetPaperSources;
    case 25: return GetDuplexUnit;
    case 26: return GetSourceGroups;
    case 27: return GetFinishers;
    case 32: return GetPunchUnits;
    case 33: return GetFinishingModes;
    case 34: return GetOutputBins;
    case 35: return GetHardDisk;
    case 36: return GetMemoryModules;
    case 37: return GetInstalledOptionDefaults;
    case 39: return GetDeviceFonts;
    case 41: return GetResolutions;
    case 42: return GetQualityModes;
    case 43: return GetHalftoneMatrices;
    case 46: return GetOption46;
    case 47: return GetPrintModes;
    case 51: return GetDeviceQueryInfo;
    case 53: return GetErrorReportModes;
    case 65: return GetPjlItems;
    case 69: return GetToneCurves;
    case 70: return GetResourceIdTable;
    case 71: return GetPriorPrintCheck;
    case 76: return GetCapabilityFlags;
    case 95: return GetConstraintPairs;
    default: return GetFixedItem;
  }
}

}  // namespace

DWORD GetMyPrinterInfo(const ModelData* image, WORD id, WORD index, DWORD kind, void* out,
                       DWORD* pcb, DWORD* pcount) {
  if (pcb == nullptr) return ERROR_INVALID_PARAMETER;
  Query q;
  q.image = image;
  q.id = id;
  q.index = index;
  q.kind = kind;
  q.out = static_cast<uint8_t*>(out);
  q.pcb = pcb;
  q.pcount = pcount;
  const DWORD result = ExtractorFor(id)(q);
  // A read that would have left the image makes the whole answer invalid.
  if (q.view.overrun()) return ERROR_INVALID_DATA;
  return result;
}

}  // namespace modeldata
