// The watermark and overlay page of the document sheet (template 950):
// printing with a watermark or a form overlay switched on and off, the
// chosen ones named, and their dialogs opened. It edits the sheet's
// working device mode directly.
#pragma once

#include "document_page_base.h"

namespace uicore {

class CWatermarkOverlayPage : public CDocumentPageBase {
 public:
  explicit CWatermarkOverlayPage(UiContext* context, CWnd* parent = nullptr);

  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnWatermarkCheck();
  afx_msg void OnWatermarkButton();
  afx_msg void OnOverlayCheck();
  afx_msg void OnOverlayButton();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckWatermarkInList();
  void Refresh();
  bool GroupOffered(uint32_t featureBit, WORD feature) const;

  CButton m_watermarkGroup;
  CButton m_overlayGroup;
  CButton m_watermarkEdit;
  CButton m_watermarkOn;
  CButton m_overlayEdit;
  CButton m_overlayOn;
  CStatic m_watermarkName;
  CStatic m_overlayName;
  DWORD m_savedOverlayFlags = 2;
  bool m_watermarkNotInList = false;
};

}  // namespace uicore
