#include "prop_sheet.h"

#include "device_options_page.h"
#include "finishing_page.h"
#include "graphics_page.h"
#include "job_type_page.h"
#include "paper_layout_page.h"
#include "saved_settings_page.h"
#include "support_info_page.h"
#include "tray_paper_page.h"
#include "watermark_overlay_page.h"

#include <k9ptuirc/resource_ids.h>

#include <win/comctl.h>

#include <new>

namespace uicore {

namespace {

// The watermark and overlay page belongs to sheets whose mode flags ask
// for it, and to those of a model that offers watermarks or overlays
// (the same two bits of the device mode's feature flags).
constexpr uint32_t kWatermarkModes = 0xC0000;

}  // namespace

std::vector<UINT> SheetPageOrder(const UiContext* context) {
  if (context == nullptr) return {};
  if (context->sheetType == kDocumentSheet) {
    std::vector<UINT> pages = {IDD_PAPER_LAYOUT, IDD_FINISHING, IDD_JOB_TYPE, IDD_GRAPHICS};
    if ((context->modeFlags & kWatermarkModes) != 0 ||
        (PrivateOf(&context->workingDevmode).FeatureFlags2() & kWatermarkModes) != 0) {
      pages.push_back(IDD_WATERMARK_OVERLAY);
    }
    pages.push_back(IDD_SAVED_SETTINGS);
    pages.push_back(IDD_SUPPORT_INFO);
    return pages;
  }
  if (context->sheetType == kDeviceSheet) return {IDD_TRAY_PAPER, IDD_DEVICE_OPTIONS};
  return {};
}

CPropPage* MakeSheetPage(UINT templateId, UiContext* context) {
  switch (templateId) {
    case IDD_PAPER_LAYOUT: return new (std::nothrow) PaperLayoutPage(context);
    case IDD_SAVED_SETTINGS: return new (std::nothrow) CSavedSettingsPage(context);
    case IDD_TRAY_PAPER: return new (std::nothrow) TrayPaperPage(context);
    case IDD_SUPPORT_INFO: return new (std::nothrow) SupportInfoPage(context);
    case IDD_DEVICE_OPTIONS: return new (std::nothrow) DeviceOptionsPage(context);
    case IDD_FINISHING: return new (std::nothrow) FinishingPage(context);
    case IDD_JOB_TYPE: return new (std::nothrow) JobTypePage(context);
    case IDD_GRAPHICS: return new (std::nothrow) GraphicsPage(context);
    case IDD_WATERMARK_OVERLAY: return new (std::nothrow) CWatermarkOverlayPage(context);
    default: return nullptr;
  }
}

HPROPSHEETPAGE AddPropSheetPage(CPropPage* page, ComPropSheetFn callback, HANDLE sheet) {
  if (page == nullptr) return nullptr;
  HPROPSHEETPAGE made = CreatePropertySheetPageW(&page->PageRecord());
  if (made == nullptr) {
    delete page;
    return nullptr;
  }
  const LONG_PTR kept = callback != nullptr
                            ? callback(sheet, kCpsfuncAddPropSheetPage, reinterpret_cast<LPARAM>(made), 0)
                            : 0;
  if (kept == 0) {
    DestroyPropertySheetPage(made);  // releases the page object too
    return nullptr;
  }
  page->SetSheetHandle(reinterpret_cast<HPROPSHEETPAGE>(kept));
  return reinterpret_cast<HPROPSHEETPAGE>(kept);
}

BOOL OpenPropertySheet(PropSheetRequest* request, HMODULE interfaceCore) {
  InitCommonControls();
  UiContext* context = CreateUiContext(request, interfaceCore);
  if (context == nullptr) return FALSE;
  const std::vector<UINT> order = SheetPageOrder(context);
  if (order.empty()) {
    ReleaseUiContext(context);
    return FALSE;
  }
  // The sheet holds the context while it hands the pages over; a page the
  // sheet did not take is gone again, and the last holder frees it.
  ++context->pageRefCount;
  HPROPSHEETPAGE last = nullptr;
  size_t made = 0;
  for (UINT id : order) {
    CPropPage* page = MakeSheetPage(id, context);
    if (page == nullptr) continue;  // not part of this version
    ++made;
    page->PageRecord().dwFlags |= PSP_HASHELP;
    last = AddPropSheetPage(page, context->pfnComPropSheet, context->hComPropSheet);
  }
  // Pages of a sheet without callback never joined a sheet and do not
  // release the context themselves.
  if (context->noSheetCallback) context->pageRefCount = 1;
  ReleaseUiContext(context);
  if (last == nullptr) {
    MessageBoxW(nullptr, u"CreatePropertySheetPage Fail", u"Error", MB_OK);
    // A sheet none of whose pages this version has says so to the caller.
    SetLastError(made == 0 ? ERROR_NOT_SUPPORTED : ERROR_INVALID_DATA);
    return FALSE;
  }
  return TRUE;
}

}  // namespace uicore
