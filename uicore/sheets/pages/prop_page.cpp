#include "prop_page.h"

#include "auto_source_selector.h"
#include "capability_flags.h"
#include "context_help.h"
#include "model_query.h"
#include "module_list.h"
#include "port_info.h"
#include "printer_helpers.h"
#include "revise_context.h"
#include "revise_export.h"
#include "secure_print.h"
#include "sheet_app.h"
#include "text_convert.h"
#include "user_settings.h"

#include <modeldata/model_data.h>
#include <supportinfo/url_jump_request.h>

#include <cstring>

namespace uicore {

namespace {

constexpr char16_t kUrlJumpLibrary[] = u"QVRXWJ32.DLL";
// The byte of the private part that names the saved setting the device
// mode was taken from; cleared when the user changes a setting.
constexpr size_t kSavedSettingMarker = 776;

}  // namespace

bool StaysEnabledWithoutPermission(int controlId) {
  switch (controlId) {
    case 123:
    case 130:
    case 176:
    case 215:
    case 221:
    case 964:
    case 968: return true;
    default: return false;
  }
}

IMPLEMENT_DYNAMIC(CPropPage, CDialog)

BEGIN_MESSAGE_MAP(CPropPage, CLocalDialog)
  ON_WM_HELPINFO()
  ON_WM_CONTEXTMENU()
  ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CPropPage::CPropPage(UINT templateId, UiContext* context, CWnd* parent)
    : CLocalDialog(templateId, parent), m_pContext(context) {
  if (context != nullptr) ++context->pageRefCount;
  m_psp.dwSize = PROPSHEETPAGEW_V1_SIZE;
  m_psp.dwFlags |= PSP_USECALLBACK;
  m_psp.pfnCallback = &CPropPage::PageCallback;
  if (templateId != 0) m_psp.hInstance = context != nullptr ? context->resourceModule : AfxGetResourceHandle();
  m_psp.pszTemplate = MAKEINTRESOURCEW(templateId);
  m_psp.pfnDlgProc = AfxDlgProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  if (context != nullptr && context->helpFile[0] != 0) m_psp.dwFlags |= PSP_HASHELP;
  if (GetCachedTemplate() != nullptr) {
    // The reader's handle is also the template's address.
    m_psp.pResource = static_cast<LPCDLGTEMPLATE>(GetCachedTemplate());
    m_psp.dwFlags |= PSP_DLGINDIRECT;
  }
  m_bFirstActivation = TRUE;
}

CPropPage::~CPropPage() {
  if (m_pContext != nullptr && !m_pContext->noSheetCallback) ReleaseUiContext(m_pContext);
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.DestroyWindow();
}

UINT CPropPage::PageCallback(HWND, UINT message, PROPSHEETPAGEW* page) {
  if (page == nullptr) return 1;
  auto* object = reinterpret_cast<CPropPage*>(page->lParam);
  switch (message) {
    case PSPCB_CREATE:
      try {
        AfxHookWindowCreate(object);
      } catch (...) {
        return 0;
      }
      return 1;
    case PSPCB_RELEASE:
      AfxUnhookWindowCreate();
      delete object;
      return 1;
    default: return 1;
  }
}

BOOL CPropPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || (header->hwndFrom != m_hWnd && header->hwndFrom != ::GetParent(m_hWnd))) {
    return CLocalDialog::OnNotify(wParam, lParam, result);
  }
  switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET:
      OnReset();
      *result = 0;
      break;
    case PSN_HELP:
      if (const DWORD topic = HelpIdForControl(m_nIDHelp); topic != 0 && m_pContext != nullptr) {
        ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, topic);
      }
      *result = 0;
      break;
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; break;
    default: return CLocalDialog::OnNotify(wParam, lParam, result);
  }
  return TRUE;
}

void CPropPage::DoDataExchange(CDataExchange* exchange) { CLocalDialog::DoDataExchange(exchange); }

BOOL CPropPage::PreTranslateMessage(MSG* message) {
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.RelayEvent(message);
  return CLocalDialog::PreTranslateMessage(message);
}

BOOL CPropPage::OnInitDialog() {
  m_toolTip.Create(this);
  m_toolTip.Activate(TRUE);
  RefreshPortInfo();
  HWND sheet = ::GetParent(m_hWnd);
  if (m_pContext != nullptr && (m_pContext->modeFlags & sheet_mode::kDocumentUserDefault) != 0) {
    // Windows 2000 shows the user's defaults with pages of its own too;
    // then the sheet is not only this driver's.
    const OSVERSIONINFOW& os = SheetApp().GetOsVersion();
    if (os.dwMajorVersion == 5 && os.dwMinorVersion == 0 && sheet != nullptr) {
      HWND tabs = reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
      const LRESULT count = tabs != nullptr ? ::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) : 0;
      if (count > m_pContext->pageRefCount) m_pContext->modeFlags &= ~sheet_mode::kDocumentUserDefault;
    }
  }
  if (sheet != nullptr) {
    const LONG_PTR exStyle = ::GetWindowLongPtrW(sheet, GWL_EXSTYLE);
    if ((exStyle & WS_EX_CONTEXTHELP) == 0) {
      ::SetWindowLongPtrW(sheet, GWL_EXSTYLE, exStyle | WS_EX_CONTEXTHELP);
      ::SetWindowPos(sheet, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  CLocalDialog::OnInitDialog();
  return TRUE;
}

BOOL CPropPage::OnSetActive() {
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  ApplyNoPermission();
  if (m_bFirstActivation) {
    m_bFirstActivation = FALSE;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

BOOL CPropPage::OnKillActive() {
  // Moving the focus on and back makes a focused edit give up its text.
  SendMessage(WM_NEXTDLGCTL, 0, 0);
  SendMessage(WM_NEXTDLGCTL, 1, 0);
  return UpdateData(TRUE);
}

BOOL CPropPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropPage::OnReset() { OnCancel(); }
BOOL CPropPage::OnQueryCancel() { return TRUE; }
void CPropPage::OnCancel() {}

void CPropPage::OnOK() {
  UiContext* ui = m_pContext;
  if (ui == nullptr) return;
  ui->okPressed = 1;
  WorkingDevmode* working = &ui->workingDevmode;
  const ModelContext* model = &ui->modelContext;
  const ReviseContext revise = SheetReviseContext(ui);

  DWORD mask = PrivateOf(working).SaveJobFieldsMask();
  const bool registry = UsesRegistryForUserSettings(model) != FALSE;
  if (mask != 0 || registry) {
    SecurePrintProbe probe;
    probe.jobType = 0;
    probe.mask = job_field::kAllJobFields;
    if (ProbeSecurePrint(&revise, working, &probe) && probe.jobType != 0) mask &= probe.mask;
    AddDeptCounterToMask(&revise, &mask);
    if (registry) mask |= job_field::kRegistry;
    StoreUserSettings(&revise, PrivateOf(static_cast<const WorkingDevmode*>(working)), mask);
    PrivateOf(working).SetSaveJobFieldsMask(0);
  }
  if (!ui->deptCodeTaken) {
    ExchangeDeptCode(model, &working->dm);
    ui->deptCodeTaken = 1;
  }
  // The caller's device mode takes the sheet's only when it says it holds
  // a whole one (and a document sheet's output size agrees).
  DEVMODEW* out = ui->outDevmode;
  const size_t kept = out != nullptr ? size_t{out->dmSize} + out->dmDriverExtra : 0;
  const bool sizeAgrees = ui->sheetType != kDocumentSheet || ui->outSize == 0 || ui->outSize >= sizeof(WorkingDevmode);
  if (out != nullptr && kept >= sizeof(WorkingDevmode) && sizeAgrees) std::memcpy(out, working, sizeof(WorkingDevmode));
  if (ui->pfnComPropSheet != nullptr) {
    ui->pfnComPropSheet(ui->hComPropSheet, kCpsfuncSetResult, reinterpret_cast<LPARAM>(m_hPage), kCpsuiOk);
  }
}

BOOL CPropPage::OnHelpInfo(HELPINFO* info) {
  if (info != nullptr && info->iContextType == HELPINFO_WINDOW && m_pContext != nullptr) {
    ShowWhatsThisHelp(static_cast<HWND>(info->hItemHandle), m_pContext->helpFile, HELP_WM_HELP);
  }
  return TRUE;
}

void CPropPage::OnContextMenu(CWnd* window, CPoint) {
  if (window != nullptr && m_pContext != nullptr) ShowWhatsThisHelp(window->m_hWnd, m_pContext->helpFile, HELP_CONTEXTMENU);
}

void CPropPage::OnSettingChange(UINT flags, LPCTSTR section) {
  CLocalDialog::OnSettingChange(flags, section);
  RefreshPortInfo();
  OnSetActive();
}

void CPropPage::SetModified(BOOL changed, BOOL resetMarker) {
  if (m_hWnd == nullptr || m_bSuppressRefresh || m_pContext == nullptr) return;
  UiContext* ui = m_pContext;
  if (resetMarker) ui->workingDevmode.privatePart[kSavedSettingMarker] = 0;
  if (ui->autoSource != nullptr) {
    if (ui->autoSource->Reselect(&ui->workingDevmode)) RefreshCachedOptionLists(ui);
    ui->autoSource->TakeSnapshot(&ui->workingDevmode);
  }
  HWND sheet = ::GetParent(m_hWnd);
  if (sheet != nullptr) ::SendMessageW(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

int CPropPage::RunConstraints(WorkingDevmode* devmode, int force) {
  return uicore::RunConstraints(m_pContext, devmode, force);
}

void CPropPage::RefreshPortInfo() {
  UiContext* ui = m_pContext;
  if (ui == nullptr) return;
  WCHAR port[512] = {};
  GetPrinterPortName(ui->hPrinter, port, 512);
  const ModelContext* model = &ui->modelContext;
  if (lstrcmpW(port, ui->portString) != 0) {
    lstrcpynW(ui->portString, port, static_cast<int>(kUiPortChars));
    FreeSelectedPortInfo(&ui->portInfo);
    BuildSelectedPortInfo(model, ui->portString, &ui->portInfo);
  }
  DWORD mask = 0;
  bool reachable = false;
  if (ReadFirstDword(model, modeldata::kPriorPrintCheck, 1, &mask)) {
    ApplyDefaultPortTypeMask(model, &mask);
    reachable = IsPortTypeSupported(&ui->portInfo, mask) != FALSE;
  }
  if (!reachable) {
    PrivateOf(&ui->workingDevmode).SetPriorPrintCheck(0);
    PrivateOf(&ui->defaultDevmode).SetPriorPrintCheck(0);
  }
}

void CPropPage::ApplyNoPermission() {
  if (m_hWnd == nullptr || m_pContext == nullptr || MayEditSettings(m_pContext)) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!StaysEnabledWithoutPermission(::GetDlgCtrlID(child))) ::EnableWindow(child, FALSE);
  }
}

INT_PTR CPropPage::LaunchUrlJumpDialog(int mode) {
  UiContext* ui = m_pContext;
  if (ui == nullptr) return 0;
  UrlJumpRequest request{};
  request.size = sizeof(request);
  request.mode = static_cast<uint32_t>(mode);
  // The file is handed over as it is: a read-only file stays read-only
  // (its edits then fail to save) rather than being unlocked to be viewed.
  WideToAnsi(request.path, ui->supportFile, static_cast<int>(sizeof(request.path)));
  HMODULE library = LoadLibraryBesideModule(ui->modelContext.module, kUrlJumpLibrary);
  if (library == nullptr) {
    ReportMissingModule(m_hWnd, kUrlJumpLibrary, FALSE);
    return 0;
  }
  INT_PTR result = 0;
  if (auto dialog = GetProcAddressAs<UrlJumpDialogFn>(library, "UrlJumpDialog")) {
    result = dialog(m_hWnd, &request);
  }
  FreeLibrary(library);
  return result;
}

}  // namespace uicore
