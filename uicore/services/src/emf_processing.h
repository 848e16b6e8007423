// Whether a job needs the EMF print processor: the graphics driver records
// it as an EMF spool set instead of writing PCL XL directly.
#pragma once

#include "working_devmode.h"

namespace uicore {

// EmfProcessingFlags bits.
namespace emf_flag {
inline constexpr DWORD kNeedsProcessor = 0x1;
inline constexpr DWORD kAlreadyImposed = 0x4;  // the processor made this page
}  // namespace emf_flag

// Sets EmfProcessingFlags bit 0 and answers 1 when layout, collation,
// overlays, watermarks, reverse order or cover sheets need the processor;
// a page it already imposed never does (bit 0 cleared, 0).
int NeedsEmfProcessing(const DEVMODEW* dm, modeldata::PrivateDevmodeView p);

// NeedsEmfProcessing, and ExtraGraphicsCaps set to a value the job allows.
int UpdateEmfProcessingFlag(WorkingDevmode* devmode, modeldata::PrivateDevmodeView p, int localPrinter);

}  // namespace uicore
