// One extractor per item family. Each takes the query (the seven arguments
// of mdGetMyPrinterInfo) and answers it by the protocol of query.h; the
// layouts and kinds of each item are described in its source file.
#pragma once

#include "query.h"

#include <win/errors.h>
#include <win/types.h>

namespace modeldata {

DWORD GetModelString(Query& q);              // ids 1-6, 10, 11, 14-17
DWORD GetModuleList(Query& q);               // 7
DWORD GetLinkTexts(Query& q);                // 18
DWORD GetPaperSizes(Query& q);               // 20
DWORD GetSizeRanges(Query& q);               // 21, 75
DWORD GetMediaTypes(Query& q);               // 22
DWORD GetPaperSources(Query& q);             // 24
DWORD GetDuplexUnit(Query& q);               // 25
DWORD GetSourceGroups(Query& q);             // 26
DWORD GetFinishers(Query& q);                // 27
DWORD GetPunchUnits(Query& q);               // 32
DWORD GetFinishingModes(Query& q);           // 33
DWORD GetOutputBins(Query& q);               // 34
DWORD GetHardDisk(Query& q);                 // 35
DWORD GetMemoryModules(Query& q);            // 36
DWORD GetInstalledOptionDefaults(Query& q);  // 37
DWORD GetDeviceFonts(Query& q);              // 39
DWORD GetResolutions(Query& q);              // 41
DWORD GetQualityModes(Query& q);             // 42
DWORD GetHalftoneMatrices(Query& q);         // 43
DWORD GetOption46(Query& q);                 // 46
DWORD GetPrintModes(Query& q);               // 47
DWORD GetDeviceQueryInfo(Query& q);          // 51
DWORD GetErrorReportModes(Query& q);         // 53
DWORD GetPjlItems(Query& q);                 // 65
DWORD GetToneCurves(Query& q);               // 69
DWORD GetResourceIdTable(Query& q);          // 70
DWORD GetPriorPrintCheck(Query& q);          // 71
DWORD GetCapabilityFlags(Query& q);          // 76
DWORD GetValueList(Query& q);                // 80-94
DWORD GetConstraintPairs(Query& q);          // 95
DWORD GetFixedItem(Query& q);                // the fixed-record items

}  // namespace modeldata
