#include "saved_setting_name_dialog.h"

#include "installed_options_map.h"
#include "page_controls.h"
#include "saved_settings_store.h"
#include "sheet_messages.h"
#include "sheet_texts.h"
#include "user_folder.h"

#include <k9ptuirc/resource_ids.h>

#include <cwctype>

namespace uicore {

namespace {

constexpr WORD kSavedSettingsEntry = 4;
constexpr char16_t kDefaultFileName[] = u"H51DPR.DAT";
constexpr UINT kTitle = 3100;
constexpr UINT kNameRefused = 3101;
constexpr UINT kReplaceQuestion = 3102;
constexpr UINT kForbiddenName = 3128;
constexpr UINT kDefaultsLabel = 3150;
constexpr UINT kCurrentLabel = 3151;
constexpr UINT kForbiddenSetText = 4000;
constexpr int kNameChars = 31;
constexpr int kCommentChars = 127;

bool OnlyBlanks(const std::u16string& text) {
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t') return false;
  }
  return true;
}

bool SameLabel(const std::u16string& a, const std::u16string& b) {
  return !b.empty() && lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::u16string SavedSettingsFilePath(const UiContext* context) {
  if (context == nullptr) return {};
  const std::u16string folder = PerUserFolderOf(&context->modelContext);
  if (folder.empty()) return {};
  std::u16string name;
  if (context->optionsMap == nullptr || !context->optionsMap->GetDataFileName(kSavedSettingsEntry, &name) ||
      name.empty() || !IsSafePathPart(name)) {
    name = kDefaultFileName;
  }
  return folder + name;
}

BEGIN_MESSAGE_MAP(CSavedSettingNameDialog, CLocalDialog)
  ON_EN_CHANGE(IDC_SETTING_NAME, OnNameChange)
END_MESSAGE_MAP()

CSavedSettingNameDialog::CSavedSettingNameDialog(UiContext* context, CWnd* parent)
    : CLocalDialog(IDD_SAVED_SETTING_NAME, parent), m_context(context) {}

void CSavedSettingNameDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_SETTING_NAME, m_nameEdit);
  DDX_Control(exchange, IDC_SETTING_COMMENT, m_commentEdit);
}

BOOL CSavedSettingNameDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  CheckDlgButton(IDC_SETTING_KEEP_PAPER, m_keepPaper ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_SETTING_KEEP_PAPER, m_keepPaperEnabled);
  m_nameEdit.SetLimitText(kNameChars);
  m_commentEdit.SetLimitText(kCommentChars);
  m_nameEdit.SetWindowText(m_name);
  m_commentEdit.SetWindowText(m_comment);
  OnNameChange();
  return TRUE;
}

void CSavedSettingNameDialog::OnNameChange() {
  CString name;
  if (m_nameEdit.m_hWnd != nullptr) m_nameEdit.GetWindowText(name);
  const std::u16string text = name.str();
  EnableControl(m_hWnd, IDOK, !text.empty() && !OnlyBlanks(text));
}

void CSavedSettingNameDialog::FocusName() {
  GotoDlgCtrl(&m_nameEdit);
}

void CSavedSettingNameDialog::OnOK() {
  m_nameEdit.GetWindowText(m_name);
  m_commentEdit.GetWindowText(m_comment);
  m_keepPaper = IsDlgButtonChecked(IDC_SETTING_KEEP_PAPER) == BST_CHECKED ? 1 : 0;
  const std::u16string name = m_name.str();
  if (name.empty() || OnlyBlanks(name) || SameLabel(name, SheetText(m_context, kDefaultsLabel)) ||
      SameLabel(name, SheetText(m_context, kCurrentLabel))) {
    ShowSheetMessage(m_hWnd, m_context, kNameRefused, kTitle, MB_OK | MB_ICONWARNING);
    FocusName();
    return;
  }
  if (HoldsForbiddenCharacter(m_context, name)) {
    ShowSheetMessage(m_hWnd, m_context, kForbiddenName, kTitle, MB_OK | MB_ICONWARNING,
                     SheetText(m_context, kForbiddenSetText));
    FocusName();
    return;
  }
  const std::u16string path = SavedSettingsFilePath(m_context);
  CSavedSettingsStore store(&m_context->modelContext, path.c_str());
  const std::string ansi = ToAnsiField(name, kSavedNameBytes - 1);
  if (store.FindEntry(ansi.c_str()) != nullptr &&
      ShowSheetMessage(m_hWnd, m_context, kReplaceQuestion, kTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                       name) != IDYES) {
    FocusName();
    return;
  }
  EndDialog(IDOK);
}

}  // namespace uicore
