#include "property_sheets.h"

#include "driver_binding.h"
#include "module_state.h"
#include "required_files.h"
#include "setting_conflict.h"
#include "spooler_session.h"

#include <uicore/sheets/prop_sheet_request.h>

namespace pclui {
namespace {

constexpr LONG kFailed = -1;
constexpr DWORD kWorkingBytes = sizeof(modeldata::WorkingDevmode);

// The request ends in two words that the interface core keeps unread.
constexpr uint16_t kRequestWord56 = 4;
constexpr uint16_t kRequestWord58 = 1;

LONG fail(DWORD error) {
  if (error != 0) SetLastError(error);
  return kFailed;
}

bool wantsCopy(DWORD mode) { return (mode & (kDmUpdate | kDmCopy)) != 0; }

// The bytes CopyDevmodeOut writes for this caller: the working shape, cut
// to the caller's own where the caller's is smaller.
DWORD bytesOut(const DEVMODEW& working, const DEVMODEW* callerIn) {
  if (callerIn == nullptr) return DWORD{working.dmSize} + working.dmDriverExtra;
  const DWORD standard = callerIn->dmSize < working.dmSize ? callerIn->dmSize : working.dmSize;
  const DWORD extra = callerIn->dmDriverExtra < working.dmDriverExtra ? callerIn->dmDriverExtra : working.dmDriverExtra;
  return standard + extra;
}

// The caller's output buffer is cbOut bytes: a device mode that would not
// fit is not written (the sheet's own pages test the same before they
// hand the working device mode over).
bool copyOut(const SpoolerSessionContext& session, const uicore::DocumentPropertyHeader& header, DWORD room) {
  if (header.pdmOut == nullptr) return false;
  if (bytesOut(session.working.dm, header.pdmIn) > room) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  return CopyDevmodeOut(&session.working.dm, header.pdmIn, header.pdmOut) != FALSE;
}

// DocumentProperties without a sheet: the size of our device mode, or the
// merged device mode copied out.
LONG documentWithoutSheet(uicore::DocumentPropertyHeader* header) {
  const DWORD room = header->cbOut;
  header->cbOut = kWorkingBytes;
  if (header->fMode == 0 || header->pdmOut == nullptr) return static_cast<LONG>(kWorkingBytes);
  SpoolerSessionContext* session = CreateSpoolerSession(header->hPrinter, header->pdmIn);
  if (session == nullptr) return fail(0);
  bool copied = true;
  if (wantsCopy(header->fMode)) copied = copyOut(*session, *header, room);
  CloseSpoolerSession(session);
  return copied ? 1 : fail(0);
}

uicore::PropSheetRequest makeRequest(PROPSHEETUI_INFO* info, SpoolerSessionContext* session, LPWSTR printerName,
                                     void* header, uint32_t modeFlags, uint32_t sheetType, DEVMODEW* in) {
  uicore::PropSheetRequest request{};
  request.size = sizeof(request);
  request.owner = 0;
  request.caller = ModuleInstance();
  request.inDevmode = in;
  request.workingDevmode = &session->working.dm;
  request.printerName = printerName;
  request.portString = session->portString;
  request.pfnComPropSheet = reinterpret_cast<uicore::ComPropSheetFn>(info->pfnComPropSheet);
  request.hComPropSheet = info->hComPropSheet;
  request.propertyHeader = header;
  request.modeFlags = modeFlags;
  request.sheetType = sheetType;
  request.word56 = kRequestWord56;
  request.word58 = kRequestWord58;
  return request;
}

// Hands the sheet to the interface core, which adds its pages. On failure
// the session is gone again.
LONG openSheet(PROPSHEETUI_INFO* info, SpoolerSessionContext* session, uicore::PropSheetRequest& request) {
  info->Result = 0;
  info->UserData = reinterpret_cast<ULONG_PTR>(session);
  auto open = session->ui != nullptr ? GetProcAddressAs<uicore::MfcPropPageFn>(session->ui, uicore::kMfcPropPage)
                                     : nullptr;
  if (open == nullptr) {
    info->UserData = 0;
    CloseSpoolerSession(session);
    return fail(ERROR_PROC_NOT_FOUND);
  }
  SetLastError(0);
  if (!open(&request)) {
    const DWORD error = GetLastError();
    info->UserData = 0;
    // Pages handed over before the failure are destroyed by the sheet
    // after this returns, and their code is the interface core's: it
    // stays loaded (one reference is given up for that).
    session->ui = nullptr;
    CloseSpoolerSession(session);
    return fail(error != 0 ? error : ERROR_INVALID_DATA);
  }
  return 1;
}

LONG infoHeader(LPARAM lParam, LPWSTR printerName) {
  auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
  if (header == nullptr) return fail(ERROR_INVALID_PARAMETER);
  header->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
  header->pTitle = printerName;
  header->hInst = ModuleInstance();
  header->IconID = kPrinterIconId;
  return 1;
}

LONG destroySheet(PROPSHEETUI_INFO* info, SpoolerSessionContext* session) {
  info->UserData = 0;
  CloseSpoolerSession(session);
  return 1;
}

LONG documentResult(PROPSHEETUI_INFO* info, SpoolerSessionContext* session,
                    const uicore::DocumentPropertyHeader& header, LPARAM lParam) {
  const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
  if (result == nullptr) return fail(ERROR_INVALID_PARAMETER);
  if (result->Result == CPSUI_OK && wantsCopy(header.fMode)) {
    modeldata::PrivateDevmodeView p(session->working.privatePart, modeldata::PrivateLayout::k1100);
    p.SetInstalledOption748(p.InstalledOption744());
    HasSettingConflict(&session->working.dm, p);
    copyOut(*session, header, header.cbOut);
  }
  info->Result = static_cast<ULONG_PTR>(result->Result);
  return 1;
}

}  // namespace

LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  auto* header = reinterpret_cast<uicore::DocumentPropertyHeader*>(info != nullptr ? info->lParamInit : lParam);
  if (header == nullptr) return fail(ERROR_INVALID_PARAMETER);
  if (info == nullptr) return documentWithoutSheet(header);

  if (info->Reason == PROPSHEETUI_REASON_INIT) {
    if (!CheckRequiredFiles(header->hPrinter, kCheckSheets)) return fail(ERROR_FILE_NOT_FOUND);
    SpoolerSessionContext* session = CreateSpoolerSession(header->hPrinter, header->pdmIn);
    if (session == nullptr) return fail(0);
    uicore::PropSheetRequest request = makeRequest(info, session, header->pszPrinterName, header, header->fMode,
                                                   uicore::kDocumentSheet, header->pdmIn);
    return openSheet(info, session, request);
  }
  SpoolerSessionContext* session = SessionFromUserData(info->UserData);
  if (session == nullptr) return fail(ERROR_INVALID_PARAMETER);
  switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: return infoHeader(lParam, header->pszPrinterName);
    case PROPSHEETUI_REASON_DESTROY: return destroySheet(info, session);
    case PROPSHEETUI_REASON_SET_RESULT: return documentResult(info, session, *header, lParam);
    default: return fail(ERROR_NOT_SUPPORTED);
  }
}

LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  if (info == nullptr) return fail(ERROR_INVALID_PARAMETER);
  auto* header = reinterpret_cast<uicore::DevicePropertyHeader*>(info->lParamInit);
  if (header == nullptr) return fail(ERROR_INVALID_PARAMETER);

  if (info->Reason == PROPSHEETUI_REASON_INIT) {
    SpoolerSessionContext* session = CreateSpoolerSession(header->hPrinter, nullptr);
    if (session == nullptr) return fail(0);
    uicore::PropSheetRequest request =
        makeRequest(info, session, header->pszPrinterName, header, header->flags, uicore::kDeviceSheet, nullptr);
    return openSheet(info, session, request);
  }
  SpoolerSessionContext* session = SessionFromUserData(info->UserData);
  if (session == nullptr) return fail(ERROR_INVALID_PARAMETER);
  switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: return infoHeader(lParam, header->pszPrinterName);
    case PROPSHEETUI_REASON_DESTROY: return destroySheet(info, session);
    case PROPSHEETUI_REASON_SET_RESULT: {
      const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
      if (result == nullptr) return fail(ERROR_INVALID_PARAMETER);
      info->Result = static_cast<ULONG_PTR>(result->Result);
      return 1;
    }
    default: return fail(ERROR_NOT_SUPPORTED);
  }
}

}  // namespace pclui
