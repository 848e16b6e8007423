// The cover and insert sheets dialog (template 1150): the front and back
// covers of a job (whether each is used, what is printed on it, its tray
// and media), beside the body's own source and media that the cover trays
// are chosen against. It edits a copy of the sheet's working device mode
// with a source selector of its own; the page takes the copy after OK
// (CopyTo).
#pragma once

#include "layout_dialog_support.h"

#include "auto_source_selector.h"

namespace uicore {

class CoverSheetDialog : public CSheetDialog {
 public:
  explicit CoverSheetDialog(UiContext* context, CWnd* parent = nullptr);

  // Writes the copy into a device mode. Whether that changed it: false for
  // NULL, when nothing differs, and for a sheet that may not change
  // settings (nothing is written then).
  bool CopyTo(WorkingDevmode* devmode) const;
  const WorkingDevmode& Copy() const { return m_copy; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnFrontOn();
  afx_msg void OnBackOn();
  afx_msg void OnCombo(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  // One cover's group from the copy.
  void ShowCover(bool front);
  // Fills a combo from the engine's current list of a feature and selects
  // a value. The list is asked each time: the engine rebuilds its lists on
  // every constraint run.
  void FillFeature(int combo, WORD featureId, DWORD_PTR selected);
  void Changed();

  WorkingDevmode m_copy;
  CAutoSourceSelector m_selector;
  CComboBox m_bodyMedia;
  CComboBox m_bodySource;
  bool m_frontOffered = false;
  bool m_backOffered = false;
  bool m_mediaSelectable = false;
  bool m_frontMediaShown = false;
  bool m_backMediaShown = false;
};

}  // namespace uicore
