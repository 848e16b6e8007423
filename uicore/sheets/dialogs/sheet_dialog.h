// What the modal dialogs the pages open share: the sheet's context, the
// help of the dialog and of its controls, and no editing on a sheet
// without permission.
#pragma once

#include "ui_context.h"

#include "local_dialog.h"

namespace uicore {

class CSheetDialog : public CLocalDialog {
 public:
  CSheetDialog(UINT templateId, UiContext* context, CWnd* parent);

 protected:
  // Without edit permission only the buttons that close the dialog or
  // show help stay usable.
  void LockWithoutPermission();

  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

  UiContext* m_pContext;

 private:
  UINT m_templateId;
};

}  // namespace uicore
