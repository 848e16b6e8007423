// The user's own papers: the list dialog (template 1050) that adds,
// edits and deletes them, and the dialog (1000) of one paper's name,
// unit and size within the model's range. Both work on the sheet's paper
// list and save it at once.
#pragma once

#include "ui_context.h"

#include "custom_paper_list.h"
#include "filtered_edits.h"
#include "local_dialog.h"

#include <string>

namespace uicore {

// One set of size limits in both units.
struct PaperSizeLimits {
  double widthMin[2] = {};  // [0] inches, [1] millimetres
  double widthMax[2] = {};
  double lengthMin[2] = {};
  double lengthMax[2] = {};
};

// The normal (item 21) or extended (item 75) limits of the model; false
// when the model has none.
bool ReadPaperSizeLimits(const ModelContext* context, bool extended, PaperSizeLimits* out);

// A size typed by the user: digits with at most one decimal separator
// (the user's, or "."), nothing else. False for anything else ("nan",
// "1e3", "0x10", signs, blanks).
bool ParsePaperSize(std::u16string_view text, std::u16string_view separator, double* value);

// The edit-time answer to a name; 0 when it may be used, else the string
// id of the refusal (6302 blank, 6311 a standard paper's name, 6305 a
// character of the forbidden set or one that cannot be stored).
UINT CheckPaperName(const UiContext* context, std::u16string_view name);

class CustomPaperDialog : public CLocalDialog {
 public:
  CustomPaperDialog(UiContext* context, CWnd* parent);

  // Set before DoModal; read after IDOK.
  std::u16string m_name;
  int m_metric = 1;           // 1 millimetres, 0 inches
  double m_width = 0.0;       // in the unit of m_metric
  double m_length = 0.0;
  const CCustomPaperList* m_list = nullptr;
  bool IsNewPaper() const { return m_new; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnInch();
  afx_msg void OnMillimetres();
  afx_msg void OnExtended();
  afx_msg void OnSizeTyped();
  afx_msg void OnWidthChange();
  afx_msg void OnLengthChange();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  const PaperSizeLimits& Active() const { return m_extended ? m_extendedLimits : m_normal; }
  void ReadEdits();
  void Clamp();
  void SetUnit(int metric);
  void ShowCheckText();
  void ShowSizes();
  void Warn(UINT text, int focus, const std::u16string& argument = {});
  std::u16string Format(double value) const;

  UiContext* m_context;
  CByteLimitEdit m_nameEdit;
  CDecimalEdit m_widthEdit;
  CDecimalEdit m_lengthEdit;
  PaperSizeLimits m_normal;
  PaperSizeLimits m_extendedLimits;
  bool m_hasExtended = false;
  bool m_extended = false;
  bool m_new = true;
  bool m_widthChanged = false;
  bool m_lengthChanged = false;
  bool m_writing = false;
  std::u16string m_separator = u".";
};

class CustomPaperListDialog : public CLocalDialog {
 public:
  CustomPaperListDialog(UiContext* context, CWnd* parent);

  bool Changed() const { return m_changed; }
  WORD CurrentPaper() const { return m_current; }
  void SetCurrentPaper(WORD id) { m_current = id; }

 protected:
  BOOL OnInitDialog() override;

  afx_msg void OnNew();
  afx_msg void OnEdit();
  afx_msg void OnDelete();
  afx_msg void OnSelection();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  void SelectPaperNamed(const char* ansiName);
  void SelectPaperId(WORD id);
  void Selection();
  void Add(bool edit);
  void UpdateNewButton();
  bool SaveList();
  std::u16string RowText(const CustomPaperItem& item) const;

  UiContext* m_context;
  CListBox m_list;
  bool m_changed = false;
  WORD m_current = 0;
  WORD m_most = 10;
  std::u16string m_separator = u".";
};

}  // namespace uicore
