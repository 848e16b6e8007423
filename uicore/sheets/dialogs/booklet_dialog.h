// The booklet dialog (template 650): the binding side, the sheets of one
// signature, the gutter between the two pages of a side (a length in
// millimetres or inches, kept in dots), the third choice and the output
// paper. It edits a copy of the sheet's working device mode; OK writes the
// copy back with layout mode 2 and the gutter in dots.
#pragma once

#include "layout_dialog_support.h"

#include "filtered_edits.h"
#include "measure_units.h"

#include <array>

namespace uicore {

class BookletDialog : public CLayoutDialog {
 public:
  explicit BookletDialog(UiContext* context, CWnd* parent = nullptr);
  ~BookletDialog() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void BeforeWriteBack() override;
  void AfterWriteBack(WorkingDevmode* working) override;

  afx_msg void OnOutputPaper();
  afx_msg void OnBinding1();
  afx_msg void OnBinding2();
  afx_msg void OnSignature();
  afx_msg void OnChoice();
  afx_msg void OnGutterChange();
  afx_msg void OnGutterKillFocus();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  void FillSignatures();
  // The gutter inside its range (set again with conversion only when it
  // was outside, so that an untouched gutter keeps its dots).
  void ClampGutter();

  CComboBox m_signature;
  CComboBox m_choice;
  CDecimalEdit m_gutter;
  CSpinButtonCtrl m_gutterSpin;
  CMeasureValue m_gutterValue;
  LengthRange m_range;
  bool m_secondBinding = false;
  std::array<HICON, 2> m_icons{};
  std::array<CString, 2> m_tips;
};

}  // namespace uicore
