// Opening a document or device property sheet: one context for the sheet,
// its pages in their fixed order handed to the common property sheet.
#pragma once

#include "prop_page.h"

#include <vector>

namespace uicore {

// The pages of a sheet in their order: the document sheet's 100, 150,
// 250, 200, 950 (only with a watermark or overlay mode flag), 550, 900;
// the device sheet's 1200, 300. Empty for another sheet type.
std::vector<UINT> SheetPageOrder(const UiContext* context);

// The page object of a template id; NULL for a page this version does not
// have (or no memory). A new page is one case here: its place in the
// sheet is already given by SheetPageOrder, and a sheet shows the pages
// of its order that this function makes.
CPropPage* MakeSheetPage(UINT templateId, UiContext* context);

// Makes the page's handle and hands it to the sheet through its callback;
// the handle the sheet keeps, NULL when either step fails (the page is
// then gone).
HPROPSHEETPAGE AddPropSheetPage(CPropPage* page, ComPropSheetFn callback, HANDLE sheet);

// What MFCPropPage does. `interfaceCore` is the module of the interface
// core (the support file lies beside it). TRUE when the last page was
// added; FALSE with ERROR_NOT_SUPPORTED when this version has none of
// the sheet's pages.
BOOL OpenPropertySheet(PropSheetRequest* request, HMODULE interfaceCore);

}  // namespace uicore
