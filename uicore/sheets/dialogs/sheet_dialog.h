// What the modal dialogs the pages open share: the sheet's context, the
// help of the dialog and of its controls, tool tips, and no editing on a
// sheet without permission.
//
// The context belongs to the sheet, which outlives every modal run.
#pragma once

#include "ui_context.h"

#include "local_dialog.h"

#include <afxcmn.h>

namespace uicore {

class CSheetDialog : public CLocalDialog {
 public:
  CSheetDialog(UINT templateId, UiContext* context, CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  // Without edit permission only the buttons that close the dialog or
  // show help stay usable. Call it after the dialog's own set-up.
  void LockWithoutPermission();
  bool MayEdit() const { return m_mayEdit; }
  // A control's tool tip; LPSTR_TEXTCALLBACKW asks TTN_NEEDTEXT.
  void AddToolTip(int id, LPCWSTR text);

  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

  UiContext* m_pContext;
  UINT m_templateId;
  CToolTipCtrl m_toolTip;

 private:
  bool m_mayEdit = false;
};

}  // namespace uicore
