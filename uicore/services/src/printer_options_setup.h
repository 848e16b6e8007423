// The installed options of a printer at its set-up and when the device
// reports a change: the model's defaults, then what the device says (its
// schema from Windows Vista on, then its answers to the device queries),
// or else the machine's prepared options, saved as the printer's
// "InstallOption" data.
//
// The machine's prepared options (for printers set up where the device
// cannot be asked) are a REG_BINARY value of
//   HKEY_LOCAL_MACHINE\SOFTWARE\Corvane\PrinterDriver\InstalledOptions
// named by the model's name, in the layout of "InstallOption"; a printer
// set up takes them once and they are removed.
#pragma once

#include "installed_option_store.h"

#include <uicore/model_context.h>

#include <win/windows.h>

namespace uicore {

inline constexpr char16_t kOptionMirrorKey[] = u"SOFTWARE\\Corvane\\PrinterDriver\\InstalledOptions";

// Windows 6.0 and later.
bool IsVistaOrLater();

// Asks the device behind the port (through the model's device query
// library) for its hard disk, duplex unit, input trays, memory, finisher
// with its punch unit and output bins (the mapping of
// device_option_answers.h). 0 when the device answered and the store took
// its answers; non-zero, with the store as it was, when the port reaches no
// device that answers every question or the device is of another model.
int QueryDeviceOptions(const ModelContext* context, CInstalledOptionStore* store, LPCWSTR port);
// The machine's prepared options of the model into the store; 1 when
// there were some.
int ReadOptionMirror(const ModelContext* context, CInstalledOptionStore* store);
void DeleteOptionMirror(const ModelContext* context);

// The printer event with the installed options: at PRINTER_EVENT_INITIALIZE
// the options are set up before the rest of the printer's set-up, at
// PRINTER_EVENT_CONFIGURATION_UPDATE (Vista and later) the changed option
// (lParam: its schema path) is read. Always TRUE.
BOOL PrinterEventWithOptions(LPCWSTR printerName, int event, DWORD flags, LPARAM lParam);

}  // namespace uicore
