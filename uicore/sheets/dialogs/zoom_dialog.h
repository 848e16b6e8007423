// The zoom dialog (template 850): the page printed enlarged or reduced by
// a percentage, placed at one of nine points of the sheet, and the output
// paper. It edits a copy of the sheet's working device mode; OK writes the
// copy back with layout mode 16.
#pragma once

#include "layout_dialog_support.h"

#include <array>

namespace uicore {

class ZoomDialog : public CLayoutDialog {
 public:
  static constexpr WORD kAnchorCount = 9;
  static constexpr WORD kCentreAnchor = 4;

  explicit ZoomDialog(UiContext* context, CWnd* parent = nullptr);
  ~ZoomDialog() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void BeforeWriteBack() override;

  afx_msg void OnZoomChange();
  afx_msg void OnZoomKillFocus();
  afx_msg void OnAnchor(UINT id);
  afx_msg void OnOutputPaper();
  DECLARE_MESSAGE_MAP()

 private:
  // `cause` is the control whose change led here (0: none); the edit's own
  // text is left alone while the user types.
  void Refresh(int cause);
  void UpdateRange();

  CSpinButtonCtrl m_spin;
  short m_minimum = 25;
  short m_maximum = 400;
  std::array<HICON, kAnchorCount> m_icons{};
  std::array<CString, kAnchorCount> m_tips;
};

}  // namespace uicore
