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
#include "measure_units.h"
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

// Lengths of the layouts are kept in dots at the device mode's layout
// resolution. A resolution nobody prints at (0, or above the highest
// resolution a model offers) counts as the default 600 dpi.
inline constexpr WORD kMinLayoutDpi = 72;
inline constexpr WORD kMaxLayoutDpi = 2400;
WORD UsableLayoutResolution(const WorkingDevmode* devmode);
// Dots as they fit the 16-bit length fields (0 up to 32767).
WORD DotsField(int dots);

// The integer a user typed (an optional sign, digits), clamped to the
// range; a text with no number gives nullopt. Huge numbers saturate.
std::optional<int> ReadClampedInteger(const std::u16string& text, int minimum, int maximum);

// The position of an up-down control for a value, clamped to its range
// first, so that no pasted value overflows the 16-bit position.
int16_t SpinPosition(double value, WORD scale, double minimum, double maximum);

// ---- the range texts ----

// Formats a range text such as "(%d - %d mm)" with the two limits: whole
// numbers when `integers`, else doubles. The format comes from the
// resource module or a translation, so it is checked first: exactly two
// conversions of the kind the arguments are (flags, width and precision
// allowed, "%%" too); any other format gives the built-in text instead.
// Decimal points become the user's separator.
std::u16string FormatRangeText(const std::u16string& format, bool integers, double minimum, double maximum,
                               const std::u16string& separator);

// ---- the gutter and overlap limits ----

struct LengthRange {
  double minimum = 0.0;
  double maximum = 0.0;
  WORD scale = 1;  // spin steps per unit: 1 per millimetre, 10 per inch
};
// 0 up to 50 mm or 2 inches, unless the model's item gives the maxima: in
// 0.1 mm at byte `mmOffset` and in 1/100 inch at `inchOffset` of its kind-3
// record of `recordSize` bytes, when the record's flag bit 0 is set and the
// maximum is not 0.
LengthRange ModelLengthRange(const ModelContext* context, WORD item, size_t recordSize, size_t mmOffset,
                             size_t inchOffset, bool metric);

// Brings a length into its range. Only a length outside it is set again
// (with conversion), so that one inside keeps its dots exactly.
void ClampLength(CMeasureValue* value, const LengthRange& range, bool metric);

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
// Selects the item that carries the value; none when no item does.
void SelectComboData(CComboBox& combo, DWORD_PTR value);
void SelectComboData(HWND combo, DWORD_PTR value);
// The selected item's value; nullopt when nothing is selected.
std::optional<DWORD_PTR> SelectedComboData(const CComboBox& combo);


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
