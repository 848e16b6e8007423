// The first page of the document sheet (template 100): the paper, its
// source, media, orientation and duplex with the binding margin, the
// output paper of the imposed layouts and the layout mode. Every edit goes
// straight into the sheet's working device mode; the constraints then say
// what stays selectable and the page redraws itself from the device mode.
#pragma once

#include "document_page_base.h"

#include "filtered_edits.h"
#include "icon_combo_box.h"
#include "measure_units.h"

#include <afxcmn.h>

#include <array>

namespace uicore {

// The picture of the page: bitmap 2500 centred, its key colour left out.
class CenteredBitmapStatic : public CStatic {
 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_keyColour = 0;
};

class PaperLayoutPage : public CDocumentPageBase {
 public:
  explicit PaperLayoutPage(UiContext* context, CWnd* parent = nullptr);
  ~PaperLayoutPage() override;

  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSourceChange();
  afx_msg void OnOutputPaperChange();
  afx_msg void OnPaperChange();
  afx_msg void OnMediaChange();
  afx_msg void OnDuplexChange();
  afx_msg void OnOrientationChange();
  afx_msg void OnCustomPapers();
  afx_msg void OnCoverSheets();
  afx_msg void OnNormalLayout();
  afx_msg void OnLayoutRadio(UINT id);
  afx_msg void OnDuplexOptions();
  afx_msg void OnRestoreDefaults();
  afx_msg void OnHelpButton();
  afx_msg void OnMarginKillFocus();
  afx_msg void OnMarginChange();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  // The three steps after every change: the sheet is told, the
  // constraints run and the page shows the device mode.
  void Commit(int cause, bool force);
  // Keeps the device mode's "needs the print processor" flag in step with
  // the layout and the other settings this page changes.
  void MarkPrintProcessorNeed();
  // The page shown from the device mode; `cause` is the control whose
  // change led here (0: none), `forceMargin` rewrites the margin text.
  void Refresh(int cause, bool forceMargin);
  void FillPaperList();
  void FillOptionCombo(CComboBox& combo, const OptionNode* list);
  void FillOrientationList();
  void FillDuplexList();
  void ClampZoom();
  void CompactRadioRow();
  void GrowSheet();
  void UpdateButton130();
  // The dialog of a layout radio, run modally; its result.
  INT_PTR RunLayoutDialog(int radioId);
  // The dialog of a function this version does not have: said so, nothing
  // changes.
  void NotAvailable(int buttonId);
  bool DuplexMarginVariantsOffered() const;
  WORD DuplexVariantNameId(WORD duplex) const;

  CComboBox m_paper;
  CComboBox m_orientation;
  CComboBox m_outputPaper;
  CComboBox m_media;
  CComboBox m_source;
  CIconComboBox m_duplex;
  CDecimalEdit m_margin;
  CSpinButtonCtrl m_marginSpin;
  CenteredBitmapStatic m_picture;

  bool m_metric = false;
  bool m_rotationOffered = false;
  bool m_zoomOffered = false;
  bool m_fitOffered = false;
  bool m_bookletOffered = false;
  bool m_nupOffered = false;
  bool m_posterOffered = false;
  bool m_duplexExtraOffered = false;
  bool m_duplexOptionOffered = false;
  bool m_hasDuplex = false;
  bool m_fixedMargin = false;  // the margin is an on/off variant of the duplex list
  bool m_hasCoverSheets = false;
  bool m_customPapers = false;
  bool m_mediaSelectable = false;
  double m_marginMinimum = 0.0;
  double m_marginMaximum = 0.0;
  WORD m_spinScale = 1;
  short m_fixedMarginDots = 0;
  CMeasureValue m_marginValue;
  bool m_firstActivation = true;
  int m_grownHeight = 0;
  bool m_refreshing = false;
  std::array<HICON, 6> m_icons{};
  std::array<CString, 6> m_tipTexts;
};

// The duplex picture of a duplex list row (its value and margin flag) on
// the sheet's working device mode.
UINT DuplexRowIcon(uint32_t value, UiContext* context);

}  // namespace uicore
