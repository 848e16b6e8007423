// The job processing dialog (template 500), opened from the finishing
// page: collation by the driver, the check of the printer before the job
// is sent, and two switches shown inverted. It edits a copy of the sheet's
// working device mode that OK writes back; Cancel leaves the sheet's
// device mode, and the constraint engine, as they were.
#pragma once

#include "sheet_dialog.h"

namespace uicore {

class JobProcessingDialog : public CSheetDialog {
 public:
  JobProcessingDialog(UiContext* context, CWnd* parent);

  const WorkingDevmode& Copy() const { return m_copy; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnCollateChange();
  afx_msg void OnOption56();
  afx_msg void OnExtraCaps();
  afx_msg void OnPriorCheck();
  afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  // Whether the printer's port lets the check reach the printer.
  bool PriorCheckReachable() const;

  CComboBox m_collate;
  CButton m_option56;
  CButton m_extraCaps;
  CButton m_priorCheck;
  bool m_priorCheckOffered = false;
  bool m_option56Offered = false;
  bool m_collateOffered = false;
  WorkingDevmode m_copy{};
  bool m_refreshing = false;
};

// Whether the model shows the extra graphics switch at all.
bool IsExtraGraphicsCapsShown(const ModelContext* context);

}  // namespace uicore
