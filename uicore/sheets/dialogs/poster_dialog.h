// The poster dialog (template 800): one page enlarged over a grid of
// sheets, the overlap between neighbouring sheets (a length in millimetres
// or inches, kept in dots) and the output paper. It edits a copy of the
// sheet's working device mode; OK writes the copy back with layout mode 4
// and the overlap in dots, and only when the grid fits the paper.
#pragma once

#include "layout_dialog_support.h"

#include "filtered_edits.h"
#include "measure_units.h"

#include <array>

namespace uicore {

class PosterDialog : public CLayoutDialog {
 public:
  explicit PosterDialog(UiContext* context, CWnd* parent = nullptr);
  ~PosterDialog() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void AfterWriteBack(WorkingDevmode* working) override;

  afx_msg void OnGridRadio(UINT id);
  afx_msg void OnOutputPaper();
  afx_msg void OnOverlapChange();
  afx_msg void OnOverlapKillFocus();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  struct Grid {
    short across;
    short down;
  };
  void Refresh();
  bool Portrait() const;
  // The grid a radio stands for, by the copy's orientation.
  Grid GridOf(int radio) const;
  // Whether a grid fits the largest tile counts the paper allows.
  static bool Fits(Grid grid, short across, short down);
  // The tile counts the paper allows; false when the engine cannot say.
  bool MaxTiles(short* across, short* down) const;
  // The stored grid is one the radios offer and it fits the paper.
  bool GridPrintable() const;

  CDecimalEdit m_overlap;
  CSpinButtonCtrl m_overlapSpin;
  CMeasureValue m_overlapValue;
  LengthRange m_range;
  std::array<HICON, 4> m_icons{};
  std::array<CString, 4> m_tips;
  CString m_twoTileTip;
};

}  // namespace uicore
