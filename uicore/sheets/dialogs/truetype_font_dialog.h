// The TrueType font dialog (template 350), opened from the graphics page:
// how TrueType text is sent (two ways, the low three bits of the device
// mode's TrueType mode) and whether the font substitution table is used
// (bit 3 set: not used). The opener takes Value() on OK.
#pragma once

#include "sheet_dialog.h"

namespace uicore {

class TrueTypeFontDialog : public CSheetDialog {
 public:
  TrueTypeFontDialog(UiContext* context, CWnd* parent);

  WORD Value() const { return m_value; }

 protected:
  BOOL OnInitDialog() override;

  afx_msg void OnChoice2();
  afx_msg void OnChoice1();
  afx_msg void OnUseTable();
  afx_msg void OnSubstitution();
  DECLARE_MESSAGE_MAP()

 private:
  void SetSendingBits(WORD bits);
  void Refresh();

  WORD m_value = 0;
  bool m_choice1Offered = true;
  bool m_choice2Offered = true;
  bool m_substitutionOffered = false;
};

}  // namespace uicore
