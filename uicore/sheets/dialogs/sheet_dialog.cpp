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
    : CLocalDialog(templateId, parent), m_pContext(context), m_templateId(templateId) {
  m_mayEdit = context != nullptr && MayEditSettings(context);
}

BOOL CSheetDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  if (m_toolTip.Create(this)) m_toolTip.Activate(TRUE);
  return TRUE;
}

void CSheetDialog::LockWithoutPermission() {
  if (m_pContext != nullptr && MayEditSettings(m_pContext)) return;
  DisableAllChildren(m_hWnd);
  for (int id : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) EnableControl(m_hWnd, id, true);
}

void CSheetDialog::AddToolTip(int id, LPCWSTR text) {
  CWnd* control = GetDlgItem(id);
  if (control != nullptr && m_toolTip.m_hWnd != nullptr) m_toolTip.AddTool(control, text);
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
