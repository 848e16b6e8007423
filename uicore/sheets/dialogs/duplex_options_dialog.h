// The duplex options dialog (template 1100): the duplex method (the
// model's primary or secondary one) and the duplex on/off switch the
// paper page does not show itself. The dialog keeps the two values; the
// page hands them to the sheet's device mode after OK (CopyTo).
#pragma once

#include "layout_dialog_support.h"

namespace uicore {

class DuplexOptionsDialog : public CSheetDialog {
 public:
  explicit DuplexOptionsDialog(UiContext* context, CWnd* parent = nullptr);

  // Writes the two values into a device mode: only those the model offers
  // and the constraints allow. Whether that changed it (false for NULL,
  // and for a sheet that may not change settings).
  bool CopyTo(WorkingDevmode* devmode) const;

  WORD Method() const { return m_method; }
  WORD Switch() const { return m_switch; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnMethod();
  afx_msg void OnSwitch();
  DECLARE_MESSAGE_MAP()

 private:
  bool MethodAllowed(WORD method) const;
  bool SwitchAllowed() const;

  CComboBox m_methods;
  WORD m_method = 0;
  WORD m_switch = 0;
  bool m_switchOffered = false;
  bool m_methodOffered = false;
};

}  // namespace uicore
