// The document and device property sheets of the printer interface
// driver, as the common property-sheet UI calls them, and DocumentProperties
// without a sheet (size and copy requests).
//
// The interface core makes the pages (MFCPropPage, bound by name for the
// life of the sheet); this library keeps the sheet's session, answers the
// sheet's header and hands the edited device mode back on OK.
#pragma once

#include <win/comctl.h>
#include <win/windows.h>

namespace pclui {

// fMode bits of a document property header.
inline constexpr DWORD kDmUpdate = 0x1;
inline constexpr DWORD kDmCopy = 0x2;
inline constexpr DWORD kDmPrompt = 0x4;

// The printer icon of the common property-sheet UI.
inline constexpr ULONG_PTR kPrinterIconId = 64062;

// Both answer 1 or more on success and -1 on failure (the last error says
// why where the platform told us).
LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);

}  // namespace pclui
