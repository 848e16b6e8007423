// What the dialogs opened from the paper and layout page share: the
// output-paper choice, the range texts, the length fields of the booklet
// and poster dialogs, the lock of a sheet without permission, the combo
// and icon-radio chores, and two dialog bases.
//
// The dialog bases borrow the sheet's context, which outlives every modal
// run. A layout dialog works on its own copy of the working device mode and
// writes it back only on OK.
#pragma once

#include "ui_context.h"

#include "layout_preview.h"
#include "layout_values.h"
#include "local_dialog.h"
#include "page_controls.h"
#include "sheet_dialog.h"

#include <afxcmn.h>

#include <cstdint>
#include <optional>
#include <string>

namespace uicore {

// ---- values the dialogs put into the device mode ----

// A new output paper of a layout dialog (0: none). A user paper brings its
// size and the custom-size flag; any other paper, and a user paper that is
// no longer in the list, leaves no size and no flag, so that no stale size
// is printed.
void SetDialogOutputPaper(const UiContext* context, WORD paperId, WorkingDevmode* devmode);

// ---- controls ----

// The resource module's icon (NULL when it has none); the caller destroys it.
HICON LoadModuleIcon(UINT id);
// Makes the radios big enough for their icons; controls below the row that
// would come closer than two pixels move down.
void FitIconRadios(CWnd* dialog, const int* radios, size_t count, int iconWidth, int iconHeight);
// Fills a combo with the selectable options of a list (texts from the
// resource module), or with a table of string ids and values.
void FillOptionCombo(CComboBox& combo, const UiContext* context, const OptionNode* options);
void FillOptionCombo(HWND combo, const UiContext* context, const OptionNode* options);
struct TextValue {
  UINT textId;
  DWORD value;
};
void FillTableCombo(CComboBox& combo, const UiContext* context, const TextValue* rows, size_t count);


// ---- the dialog bases ----

// A layout dialog: the copy it edits, the preview of the copy, the names
// of the document paper and the output paper list.
class CLayoutDialog : public CSheetDialog {
 public:
  CLayoutDialog(UINT templateId, UiContext* context, CWnd* parent);

  // The copy as the dialog leaves it (what OK writes back).
  const WorkingDevmode& Copy() const { return m_copy; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // Writes the copy back and closes with IDOK; a sheet without permission
  // gets nothing and the dialog closes as cancelled. Subclasses check
  // their values first (BeforeWriteBack) and may add fields after it.
  void OnOK() override;
  virtual void BeforeWriteBack() {}
  virtual void AfterWriteBack(WorkingDevmode*) {}

  // The output paper list for the copy, with or without the none entry.
  void FillOutputPapers(bool withNone);
  void SelectOutputPaper();
  // The user chose an output paper: the copy takes it.
  void TakeOutputPaper();
  // The constraints on the copy, not forced.
  void RunCopyConstraints();

  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

  WorkingDevmode m_copy;
  bool m_metric = false;
  bool m_refreshing = false;
  CLayoutPreview m_preview;
  CComboBox m_outputPaper;
  CString m_separator;
};

}  // namespace uicore
