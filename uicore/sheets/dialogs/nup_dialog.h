// The N-up dialog (template 750): how many pages go on one sheet, in
// which order, with or without a frame, the third choice and the output
// paper. It edits a copy of the sheet's working device mode; OK writes the
// copy back with layout mode 1.
#pragma once

#include "layout_dialog_support.h"

#include <array>

namespace uicore {

class NupDialog : public CLayoutDialog {
 public:
  explicit NupDialog(UiContext* context, CWnd* parent = nullptr);
  ~NupDialog() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void BeforeWriteBack() override;

  afx_msg void OnOutputPaper();
  afx_msg void OnPagesRadio(UINT id);
  afx_msg void OnOrderRadio(UINT id);
  afx_msg void OnBorder();
  afx_msg void OnChoice();
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  void PlaceOrderRadios(bool twoPages);
  void SetOrderIcons(WORD pages);
  // The order a radio stands for; -1 for another window.
  int OrderOfWindow(HWND window) const;

  CComboBox m_border;
  CComboBox m_choice;
  std::array<HICON, 6> m_pageIcons{};
  std::array<HICON, 24> m_orderIcons{};  // icons 2273 to 2296
  std::array<CString, 6> m_pageTips;
  CString m_orderTip;
  CPoint m_order1Place;  // where radio 770 stands
  CPoint m_order3Place;  // where radio 771 stands
  int m_orderSpacing = 0;
};

}  // namespace uicore
