// The first page of the device sheet (template 1200): which paper and
// media type the administrator has loaded in each installed input tray.
// The choices live in the sheet's tray assignment store and reach the
// printer's data only when the sheet's OK runs; opening the page writes
// nothing.
#pragma once

#include "prop_page.h"

#include <string>

namespace uicore {

class TrayPaperPage : public CPropPage {
 public:
  explicit TrayPaperPage(UiContext* context, CWnd* parent = nullptr);

  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnTrayChange();
  afx_msg void OnPaperChange();
  afx_msg void OnMediaChange();
  DECLARE_MESSAGE_MAP()

 private:
  // The list, the combos and their enabling from the store.
  void Refresh();
  void FillPaperCombo(int16_t trayId, int16_t paperId);
  void FillMediaCombo(int16_t trayId, int16_t paperId, int16_t mediaType);
  // Trays the page lists: the paper sources the installed options leave,
  // without automatic selection.
  bool TrayListed(WORD source) const;
  // The name shown for a paper id: the model's or the user's, or the
  // stand-in for a user paper this user does not have.
  std::u16string PaperName(int16_t paperId) const;

  CListBox m_trays;
  CComboBox m_paper;
  CComboBox m_media;
  CStatic m_mediaLabel;
  CStatic m_mediaHeader;
  int16_t m_currentTray = 0;
  bool m_mediaColumn = true;
};

// The sheet's OK of the device pages: the "MetricCountry" value made to
// agree with the system, the tray assignments without the trays no longer
// installed, then the directory told. False when a write failed (told to
// the user when `report`).
bool SaveTrayAssignments(UiContext* context, HWND owner, bool report);

}  // namespace uicore
