// The graphics page of the document sheet (template 200): colour mode and
// quality, the print-quality mode (which sets the resolution too), the
// rendering and halftone choices, two level sliders, the model's graphics
// switches, the TrueType font dialog and the outside colour-adjust module.
// Every edit goes straight into the sheet's working device mode.
#pragma once

#include "document_page_base.h"

#include "icon_combo_box.h"

#include <afxcmn.h>

namespace uicore {

class GraphicsPage : public CDocumentPageBase {
 public:
  explicit GraphicsPage(UiContext* context, CWnd* parent = nullptr);

  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnHelpButton();
  afx_msg void OnColorModeChange();
  afx_msg void OnQualityChange();
  afx_msg void OnQualityModeChange(UINT id);
  afx_msg void OnItem77Change();
  afx_msg void OnHalftoneChange();
  afx_msg void OnColorAdjust();
  afx_msg void OnSwitch(UINT id);
  afx_msg void OnTrueType();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  void Commit();
  void Refresh();
  void LayOutRows();
  CIconComboBox* OfferedQualityModeCombo();
  // The dialog is over: permissions and the page shown again.
  void AfterDialog();

  CIconComboBox m_colorMode;
  CComboBox m_quality;
  CIconComboBox m_qualityMode;
  CIconComboBox m_qualityMode2;
  CIconComboBox m_item77;
  CIconComboBox m_halftone;
  CSliderCtrl m_level78;
  CSliderCtrl m_level45;

  int16_t m_lastColorMode = 0;
  bool m_colorModeOffered = false;
  bool m_colorQualityOffered = false;
  bool m_item77Offered = false;
  bool m_halftoneOffered = false;
  bool m_qualityModeOffered = false;
  bool m_qualityMode2Offered = false;
  bool m_option46Offered = false;
  bool m_option66Offered = false;
  bool m_option48Offered = false;
  bool m_switch8Offered = false;
  bool m_level78Offered = false;
  bool m_level45Offered = false;
  bool m_trueTypeOffered = false;
  bool m_separatorShown = false;
  bool m_refreshing = false;
};

// The resolution a quality mode stands for goes into dmPrintQuality and
// dmYResolution; a mode without a row of the model leaves them.
void ApplyQualityMode(const ModelContext* context, WORD qualityMode, WorkingDevmode* devmode);

// The colour mode chosen (1 black and white, 2 colour, 3 automatic), with
// the qualities and ICM method it implies; `lastMode` is the mode before.
void ApplyColorMode(WORD mode, WORD lastMode, WorkingDevmode* devmode);

}  // namespace uicore
