#include "sheet_dialog.h"

#include "context_help.h"
#include "page_controls.h"

#include <k9ptuirc/resource_ids.h>

namespace uicore {

BEGIN_MESSAGE_MAP(CSheetDialog, CLocalDialog)
  ON_WM_HELPINFO()
  ON_WM_CONTEXTMENU()
  ON_BN_CLICKED(IDC_DIALOG_HELP, OnHelpButton)
END_MESSAGE_MAP()

CSheetDialog::CSheetDialog(UINT templateId, UiContext* context, CWnd* parent)
    : CLocalDialog(templateId, parent), m_pContext(context), m_templateId(templateId) {}

void CSheetDialog::LockWithoutPermission() {
  if (m_pContext == nullptr || MayEditSettings(m_pContext)) return;
  DisableAllChildren(m_hWnd);
  for (int id : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) EnableControl(m_hWnd, id, true);
}

BOOL CSheetDialog::OnHelpInfo(HELPINFO* info) {
  if (info != nullptr && info->iContextType == HELPINFO_WINDOW && m_pContext != nullptr) {
    ShowWhatsThisHelp(static_cast<HWND>(info->hItemHandle), m_pContext->helpFile, HELP_WM_HELP);
  }
  return TRUE;
}

void CSheetDialog::OnContextMenu(CWnd* window, CPoint) {
  if (window != nullptr && m_pContext != nullptr) ShowWhatsThisHelp(window->m_hWnd, m_pContext->helpFile, HELP_CONTEXTMENU);
}

void CSheetDialog::OnHelpButton() {
  if (m_pContext != nullptr) ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, HelpIdForControl(m_templateId));
}

}  // namespace uicore
