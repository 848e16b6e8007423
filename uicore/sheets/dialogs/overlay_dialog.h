// The form overlay dialog (template 400): make an overlay from the job or
// print the job over one of the user's overlay files, which pages get it
// and whether it lies behind or in front; the stored overlays are listed,
// previewed and can be deleted.
#pragma once

#include "ui_context.h"

#include "filtered_edits.h"
#include "local_dialog.h"

#include <string>
#include <vector>

namespace uicore {

inline constexpr DWORD kOverlayMake = 0x1;
inline constexpr DWORD kOverlayPrint = 0x2;

// An overlay file's header as the dialog reads it.
struct OverlayFileHeader {
  WORD paper = 0;
  WORD width = 0;
  WORD length = 0;
  WORD orientation = 0;
  DWORD emfBytes = 0;  // bounded by what the file holds after the header
};

// Whether a file is an overlay of the current version; its header when
// `header` is given.
bool ReadOverlayFileHeader(const std::u16string& path, OverlayFileHeader* header);
// The names (without ".POL") of the overlays in a folder that are listed:
// valid files whose name is shorter than 64 characters.
std::vector<std::u16string> ListOverlayNames(const std::u16string& folder);
// Whether an overlay name may become a file name in the user's folder.
bool IsSafeOverlayName(const std::u16string& name);

class COverlayDialog : public CLocalDialog {
 public:
  COverlayDialog(UiContext* context, CWnd* parent);

  // The mode used when the device mode has neither.
  void SetDefaultMode(DWORD bits);
  // 0 for NULL, else the choice written into the device mode and 1.
  int ApplyOverlayToDevmode(DEVMODEW* devmode) const;

  DWORD Flags() const { return m_flags; }
  const std::string& MakeName() const { return m_makeName; }
  const std::string& UseName() const { return m_useName; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnHelpButton();
  afx_msg void OnDelete();
  afx_msg void OnMakeMode();
  afx_msg void OnPrintMode();
  afx_msg void OnSelectOverlay();
  afx_msg void OnNameChange();
  afx_msg void OnNameKillFocus();
  afx_msg void OnRuleChange();
  afx_msg void OnVariantChange();
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void ListOverlayFiles();
  void UpdateControls();
  void SelectUseName();
  void ShowAndEnable(int id, bool show, bool enable);
  // Draws the chosen overlay into the item; false when it cannot.
  bool DrawOverlay(HDC dc, const RECT& square);
  std::u16string Folder() const;

  CButton m_print;
  CButton m_make;
  CButton m_delete;
  CByteLimitEdit m_name;
  CListBox m_list;
  CComboBox m_rule;
  CComboBox m_variant;
  CStatic m_preview;
  UiContext* m_context;
  DWORD m_flags = 0;
  WORD m_pageRule = 0;
  WORD m_pageVariant = 0;
  std::string m_makeName;
  std::string m_useName;
  bool m_keyDown = false;
  bool m_reportPreviewFailure = true;
};

}  // namespace uicore
