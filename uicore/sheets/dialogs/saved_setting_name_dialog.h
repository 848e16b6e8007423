// The dialog that asks for the name, the comment and the keep-paper
// choice of a saved setting (template 600): when settings are saved and
// when an imported setting's name is taken already.
#pragma once

#include "ui_context.h"

#include "filtered_edits.h"
#include "local_dialog.h"

#include <string>

namespace uicore {

// The user's saved-settings file: the user's folder and the model's file
// name (module-list entry 4), else H51DPR.DAT. Empty without a folder.
std::u16string SavedSettingsFilePath(const UiContext* context);

class CSavedSettingNameDialog : public CLocalDialog {
 public:
  CSavedSettingNameDialog(UiContext* context, CWnd* parent);

  // Set before DoModal; name, comment and keepPaper are the answer after
  // IDOK.
  CString m_name;
  CString m_comment;
  int m_keepPaper = 1;
  int m_keepPaperEnabled = 1;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FocusName();

  CByteLimitEdit m_nameEdit;
  CByteLimitEdit m_commentEdit;
  UiContext* m_context;
};

}  // namespace uicore
