// The fit-to-paper dialog (template 700): the document printed scaled onto
// the output paper, with one on/off option. It edits a copy of the sheet's
// working device mode; OK writes the copy back with layout mode 8 and an
// output paper (fitting always has one).
#pragma once

#include "layout_dialog_support.h"

namespace uicore {

class FitToPaperDialog : public CLayoutDialog {
 public:
  explicit FitToPaperDialog(UiContext* context, CWnd* parent = nullptr);
  ~FitToPaperDialog() override;

 protected:
  BOOL OnInitDialog() override;
  void BeforeWriteBack() override;

  afx_msg void OnFitOption();
  afx_msg void OnOutputPaper();
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  // The output paper when the list does not hold the stored one: the
  // first in the list.
  void KeepListedOutputPaper();

  HBITMAP m_keepBitmap = nullptr;   // 2621: while the option is on
  HBITMAP m_fillBitmap = nullptr;   // 2620
};

}  // namespace uicore
