// The job type page of the document sheet (template 250): whether the
// job is held or stored at the printer and as what (job types 1 to 5 of
// the model), the box id and password that kind asks for, the department
// code, the user and job names and three switches. Every edit goes
// straight into the sheet's working device mode.
//
// The password and the department code are typed into masked edits and
// go nowhere but the device mode (and, when the user asks for it, the
// per-user store, which keeps them sealed). No message names them.
#pragma once

#include "document_page_base.h"

#include "filtered_edits.h"
#include "job_type_rules.h"

#include <array>

namespace uicore {

class JobTypePage : public CDocumentPageBase {
 public:
  static constexpr int kTypes = 5;

  explicit JobTypePage(UiContext* context, CWnd* parent = nullptr);
  ~JobTypePage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnJobSpool();
  afx_msg void OnTypeButton(UINT id);
  afx_msg void OnIdChange();
  afx_msg void OnPasswordChange(UINT id);
  afx_msg void OnDeptCodeChange();
  afx_msg void OnUserNameChange();
  afx_msg void OnJobNameChange();
  afx_msg void OnSwitch(UINT id);
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  // The type whose rules apply: the current one, or for a normal print
  // the first the model offers in the order 2, 3, 1, 4, 5 (0: none).
  int RulesType() const;
  int FirstEnabledType() const;
  void LayOutTypeButtons();
  void ApplyRules();
  void Refresh(bool withTexts);
  void Changed(bool withTexts);
  // Leaves the page when what was typed can be sent; else tells the user,
  // selects the text at fault and answers false.
  bool Validate();
  bool RefuseText(CEdit& edit, const CString& message, UINT caption);

  CRestrictedCharEdit m_id;
  CRestrictedCharEdit m_password;
  CRestrictedCharEdit m_pin;
  CRestrictedCharEdit m_deptCode;
  CByteLimitEdit m_userName;
  CByteLimitEdit m_jobName;

  std::array<bool, kTypes> m_available{};
  std::array<bool, kTypes> m_enabled{};
  std::array<bool, kTypes> m_ruleOk{};
  std::array<JobTypeInputRules, kTypes> m_rules{};
  std::array<HICON, kTypes> m_icons{};
  std::array<CString, kTypes> m_tips;
  int m_lastType = 1;
  bool m_userFieldsOffered = false;
  bool m_option287Offered = false;
  bool m_deptOffered = false;
  bool m_deptRequired = false;
  bool m_deptPromptOffered = false;
  bool m_usesPin = false;  // the password rule takes digits only
  bool m_refreshing = false;
};

}  // namespace uicore
