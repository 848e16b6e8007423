// The font substitution dialog (template 366), opened from the TrueType
// font dialog: every TrueType face of the system with the printer font
// that replaces it. OK stores the choices that differ from the built-in
// matches in the user's font substitution file, which the graphics driver
// reads when it prints.
//
// A table that could not be read (another program holds the file) is
// never saved over; a save that fails leaves the old file and says so.
#pragma once

#include "font_substitution_file.h"
#include "sheet_dialog.h"

#include <string>
#include <vector>

namespace uicore {

class FontSubstitutionDialog : public CSheetDialog {
 public:
  FontSubstitutionDialog(UiContext* context, CWnd* parent);

  const std::u16string& FilePath() const { return m_path; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnSelectionChange();
  afx_msg void OnDeviceFontChange();
  afx_msg void OnDefaults();
  DECLARE_MESSAGE_MAP()

 private:
  void BuildDeviceFonts();
  void EnumerateTrueTypeFonts();
  // The installed faces with the built-in matches, then (unless only the
  // defaults are wanted) the file's choices.
  void BuildTable(bool withFile);
  void FillList();
  void ShowSelection();
  void Message(UINT text);

  CListBox m_list;
  CComboBox m_deviceFont;
  int m_selected = 0;
  std::vector<FontSubstitutionRecord> m_table;
  std::vector<std::string> m_deviceFonts;      // sorted, case-insensitively
  std::vector<FontSubstitutionRecord> m_trueTypeFonts;
  std::vector<FontSubstitutionRecord> m_fromFile;
  std::u16string m_path;
  FontFileRead m_read = FontFileRead::kMissing;
  std::string m_noSubstitution;  // the "print as TrueType" text, ANSI
};

// The TrueType faces of an enumeration, each once: a face listed for
// several character sets keeps the first listing, and may be substituted
// when any of them is the ANSI or the symbol set.
std::vector<FontSubstitutionRecord> UniqueFaces(const std::vector<FontSubstitutionRecord>& listed);

}  // namespace uicore
