// The watermark dialog (template 450): one watermark edited (text, font,
// size, angle, colour, position, frame, drawing options), the user's list
// of named watermarks kept in the list file, and the choice the job
// prints. The watermark and overlay page also uses its list functions
// without showing it.
#pragma once

#include "ui_context.h"
#include "watermark_list_file.h"

#include "color_label.h"
#include "filtered_edits.h"
#include "local_dialog.h"
#include "watermark_preview.h"

#include <afxcmn.h>

#include <vector>

namespace uicore {

class CWatermarkDialog : public CLocalDialog, public IWatermarkPreviewSource {
 public:
  CWatermarkDialog(UiContext* context, CWnd* parent);
  ~CWatermarkDialog() override;

  // Reads the user's list file (the shipped list for a new user).
  void LoadWatermarkList();
  // The list entry the record is, unchanged (-1: none).
  int FindWatermarkByName(const WatermarkRecord& record) const;
  // Writes the edited watermark, switched on, into a device mode of the
  // working shape. 0 for NULL.
  int ApplyWatermarkToDevmode(DEVMODEW* devmode) const;

  const WatermarkRecord& Current() const { return m_current; }
  const std::vector<WatermarkRecord>& List() const { return m_list; }

  bool PreviewDevmode(WorkingDevmode* out) override;
  void SetPosition(int offsetX, int offsetY) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnSelectEntry();
  afx_msg void OnNameChange();
  afx_msg void OnTextChange();
  afx_msg void OnSaveEntry();
  afx_msg void OnDeleteEntry();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnHelpButton();
  afx_msg void OnFont();
  afx_msg void OnColour();
  afx_msg void OnSizeChange();
  afx_msg void OnSizeKillFocus();
  afx_msg void OnAngleChange();
  afx_msg void OnAngleKillFocus();
  afx_msg void OnPageRule();
  afx_msg void OnPass();
  afx_msg void OnFrame(UINT id);
  afx_msg void OnOutline();
  afx_msg void OnTransparent();
  afx_msg void OnCentre();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  void FillList();
  void SelectCurrentEntry();
  void Edited();
  // Size and angle brought into their ranges, the edits showing them.
  void ClampSizeAndAngle();
  int ScrollTo(UINT code, UINT position, int current) const;
  bool SaveList();

  CListBox m_listBox;
  CButton m_delete;
  CByteLimitEdit m_name;
  CButton m_save;
  CByteLimitEdit m_text;
  CStatic m_face;
  CButton m_font;
  CSignedNumberEdit m_size;
  CSpinButtonCtrl m_sizeSpin;
  CSignedNumberEdit m_angle;
  CSpinButtonCtrl m_angleSpin;
  CButton m_colour;
  CColorLabel m_colourSample;
  CButton m_transparent;
  CButton m_outline;
  CButton m_frameNone;
  CButton m_frameCircle;
  CButton m_frameBox;
  CComboBox m_pageRule;
  CComboBox m_pass;
  CButton m_centre;
  CScrollBar m_vertical;
  CScrollBar m_horizontal;
  CWatermarkPreview m_preview;
  CToolTipCtrl m_toolTip;
  CString m_toolTipText;
  UiContext* m_context;
  DWORD m_watermarkFlags = 0;
  WatermarkRecord m_current;
  std::vector<WatermarkRecord> m_list;
  int m_selectedIndex = -1;
  bool m_updating = false;
  bool m_modified = false;
  HICON m_centreIcon = nullptr;
  WatermarkOptions m_options;
  WatermarkRestrictions m_restrictions;
};

}  // namespace uicore
