// The finishing page of the document sheet (template 150): copies and
// collation, the offset mode, the output tray, stapling, punching, two
// on/off switches of the model and the job processing dialog. Every edit
// goes straight into the sheet's working device mode; the constraints
// then say what stays selectable and the page redraws itself.
#pragma once

#include "document_page_base.h"

#include "filtered_edits.h"
#include "icon_combo_box.h"

#include <afxcmn.h>

namespace uicore {

class FinishingPage : public CDocumentPageBase {
 public:
  // What a model without a usable copies maximum allows.
  static constexpr int kDefaultMaxCopies = 999;

  explicit FinishingPage(UiContext* context, CWnd* parent = nullptr);

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnJobProcessing();
  afx_msg void OnCollate();
  afx_msg void OnCopiesChange();
  afx_msg void OnCopiesKillFocus();
  // The sort, output tray, staple and punch combos.
  afx_msg void OnComboChange(UINT id);
  afx_msg void OnReverseOrder();
  afx_msg void OnOption49();
  afx_msg void OnHelpButton();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void Commit();
  void Refresh();
  void RefreshCopiesText();
  void FillSortRows();
  void FillOutputBins();
  // The copies brought into the spin's range; whether they changed.
  bool ClampCopies();

  CSignedNumberEdit m_copies;
  CSpinButtonCtrl m_copiesSpin;
  CIconComboBox m_sort;
  CIconComboBox m_outputBin;
  CIconComboBox m_staple;
  CIconComboBox m_punch;

  bool m_sortOffered = false;
  bool m_outputBinsOffered = false;
  bool m_stapleOffered = false;
  bool m_punchOffered = false;
  bool m_collateField = false;
  bool m_option49Offered = false;
  bool m_reverseOffered = false;
  int16_t m_option49Value = 1;
  int m_maxCopies = kDefaultMaxCopies;
  bool m_refreshing = false;
};

// The copies maximum a model gives: its first MaxCopies word, the default
// when the item is missing, 0 or beyond what a device mode holds.
int ModelMaxCopies(const ModelContext* context);

// The row icons of the three icon combos on the sheet's working device
// mode.
UINT SortRowIcon(uint32_t value, UiContext* context);
UINT StapleRowIcon(uint32_t value, UiContext* context);
UINT PunchRowIcon(uint32_t value, UiContext* context);

// The installed-option id of an output bin code (0: a bin that is always
// there).
short OutputBinOptionId(uint32_t binCode);

}  // namespace uicore
