// Calls the spooler makes into a printer's interface driver (the config
// file of its DRIVER_INFO), as the Windows spooler does: the default
// device mode through DrvConvertDevMode(CDM_DRIVER_DEFAULT) and the
// printer events through DrvPrinterEvent. No store lock may be held
// while calling: the driver calls back into the spooler.
#pragma once

#include "spooler/printers.h"

#include <win/types.h>

#include <vector>

namespace winplat::spooler {

inline constexpr int kPrinterEventInitialize = 3;
inline constexpr int kPrinterEventDelete = 4;

// The driver's default device mode for a printer, wide form; empty when
// the driver has none to give (no library, no export, a failed call or
// an answer that is not a whole device mode).
std::vector<BYTE> driver_default_devmode(const PrinterRecord& printer);

// DrvPrinterEvent(printer name, event, flags, 0). TRUE when the driver
// has no such export or cannot be loaded; else the driver's answer.
BOOL send_printer_event(const PrinterRecord& printer, int event, DWORD flags);

}  // namespace winplat::spooler
