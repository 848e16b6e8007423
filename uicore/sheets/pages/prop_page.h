// The base of every page of the document and device sheets. A page is a
// localised dialog with its own page record for the common property
// sheet (not a class-library property page): the sheet's notices become
// virtual calls, OK hands the sheet's device mode to the caller, changes
// are told to the sheet, and a sheet without permission disables the
// page's controls.
//
// Pages live on the heap: the sheet's release of the page (PageCallback,
// PSPCB_RELEASE) deletes the object, and the last page to go frees the
// sheet's context.
#pragma once

#include "ui_context.h"

#include "local_dialog.h"

#include <afxcmn.h>

namespace uicore {

class CPropPage : public CLocalDialog {
 public:
  DECLARE_DYNAMIC(CPropPage)

  // Holds the context (its page count goes up) and builds the page record
  // of the template of the resource module.
  CPropPage(UINT templateId, UiContext* context, CWnd* parent);
  ~CPropPage() override;

  PROPSHEETPAGEW& PageRecord() { return m_psp; }
  HPROPSHEETPAGE GetSheetHandle() const { return m_hPage; }
  void SetSheetHandle(HPROPSHEETPAGE page) { m_hPage = page; }
  UiContext* GetUiContext() const { return m_pContext; }
  WorkingDevmode* Working() const { return &m_pContext->workingDevmode; }

  // The page record's callback (the export _PropPageCallback@12 runs it):
  // PSPCB_CREATE binds the next window to the page object, PSPCB_RELEASE
  // deletes the object.
  static UINT PageCallback(HWND window, UINT message, PROPSHEETPAGEW* page);

  // Tells the sheet that the settings changed (or not). resetMarker drops
  // the name of the saved setting the device mode came from. The source
  // selection follows the change first.
  void SetModified(BOOL changed, BOOL resetMarker = FALSE);
  void SetSuppressRefresh(BOOL suppress) { m_bSuppressRefresh = suppress; }
  BOOL IsRefreshSuppressed() const { return m_bSuppressRefresh; }
  // Runs `refresh` with refresh notices held back, so that the controls it
  // sets are not taken for the user's edits.
  template <class Refresh>
  void RefreshQuietly(Refresh&& refresh) {
    SetSuppressRefresh(TRUE);
    refresh();
    SetSuppressRefresh(FALSE);
  }
  // The constraints on a device mode (NULL: the working one). 0.
  int RunConstraints(WorkingDevmode* devmode, int force);
  // The port record follows the printer's port; the prior-print check is
  // switched off for a port it cannot reach.
  void RefreshPortInfo();
  // Without permission every control but the few that only show or open
  // things is disabled.
  void ApplyNoPermission();
  // The URL jump dialog of the support library (mode 1 edit, 2 view); its
  // result, 0 when the library is missing (reported to the user).
  INT_PTR LaunchUrlJumpDialog(int mode);

  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnQueryCancel();

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
  DECLARE_MESSAGE_MAP()

  PROPSHEETPAGEW m_psp{};
  HPROPSHEETPAGE m_hPage = nullptr;
  CString m_strUnused;
  BOOL m_bFirstActivation = TRUE;
  UiContext* m_pContext = nullptr;
  CToolTipCtrl m_toolTip;
  BOOL m_bSuppressRefresh = FALSE;
};

// Controls that stay usable on a sheet without permission.
bool StaysEnabledWithoutPermission(int controlId);

}  // namespace uicore
