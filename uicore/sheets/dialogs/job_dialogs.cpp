#include "job_dialogs.h"

#include "page_controls.h"
#include "text_convert.h"

#include <k9ptuirc/resource_ids.h>

#include <cstring>

namespace uicore {

namespace {

void Wipe(void* bytes, size_t size) {
  volatile auto* p = static_cast<volatile unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

// A 32-byte ANSI field as the text of an edit, and back.
CString FromAnsi(const char (&field)[32]) {
  char bounded[33] = {};
  std::memcpy(bounded, field, sizeof field);
  WCHAR wide[33] = {};
  AnsiToWide(wide, bounded, 33);
  CString text(wide);
  Wipe(bounded, sizeof bounded);
  Wipe(wide, sizeof wide);
  return text;
}

void ToAnsi(const CString& text, char (&field)[32]) {
  std::memset(field, 0, sizeof field);
  WideToAnsi(field, text, static_cast<int>(sizeof field));
  field[sizeof field - 1] = 0;
}

// The text of an edit; the caller wipes it.
CString EditText(const CWnd& edit) {
  CString text;
  edit.GetWindowText(text);
  return text;
}

// An edit that the input does not ask is shown but cannot be changed.
void Offer(CWnd* dialog, int label, CWnd& edit, bool asked) {
  edit.EnableWindow(asked ? TRUE : FALSE);
  EnableControl(dialog->m_hWnd, label, asked);
}

// A text of the job information: shown with its limit, editable when
// asked; and read back.
void ShowText(CWnd* dialog, int editId, int labelId, int limit, const CString& text, bool asked) {
  CWnd* edit = dialog->GetDlgItem(editId);
  if (edit == nullptr) return;
  edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  edit->SetWindowText(text);
  Offer(dialog, labelId, *edit, asked);
}

void TakeText(const CWnd* dialog, int editId, CString& text) {
  if (CWnd* edit = dialog->GetDlgItem(editId)) text = EditText(*edit);
}

// The edit of a secret is emptied before the dialog goes, so the text
// does not outlive it in the window.
void ClearSecret(CWnd& edit) {
  if (edit.m_hWnd != nullptr) edit.SetWindowText(u"");
}

}  // namespace

void WipeText(CString& text) {
  if (text.IsEmpty()) return;
  const int length = text.GetLength();
  Wipe(text.GetBuffer(length), static_cast<size_t>(length) * sizeof(WCHAR));
  text.ReleaseBuffer(0);
}

void WipeText(std::u16string& text) {
  Wipe(text.data(), text.size() * sizeof(char16_t));
  text.clear();
}

// ---- CDeptCodeDialog ----

CDeptCodeDialog::CDeptCodeDialog(CWnd* parent) : CLocalDialog(IDD_DEPT_CODE, parent) {}

void CDeptCodeDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_DC_CODE, m_code);
}

BOOL CDeptCodeDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  m_code.Configure(m_block.fieldRule, static_cast<int>(m_block.maxLength), m_block.allowed);
  CString code = FromAnsi(m_block.code);
  m_code.SetWindowText(code);
  WipeText(code);
  m_code.SetFocus();
  return FALSE;
}

void CDeptCodeDialog::OnOK() {
  CString code = EditText(m_code);
  ToAnsi(code, m_block.code);
  WipeText(code);
  ClearSecret(m_code);
  EndDialog(IDOK);
}

// ---- CUserJobInfoDialog ----

CUserJobInfoDialog::CUserJobInfoDialog(CWnd* parent) : CLocalDialog(IDD_USER_JOB_INFO, parent) {}

BOOL CUserJobInfoDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  ShowText(this, IDC_UJ_JOB_NAME, IDC_UJ_JOB_NAME_LABEL, kJobNameChars, m_jobName, (m_flags & kAsksJobName) != 0);
  ShowText(this, IDC_UJ_USER_NAME, IDC_UJ_USER_NAME_LABEL, kUserNameChars, m_userName, (m_flags & kAsksUserName) != 0);
  return TRUE;
}

void CUserJobInfoDialog::OnOK() {
  TakeText(this, IDC_UJ_JOB_NAME, m_jobName);
  TakeText(this, IDC_UJ_USER_NAME, m_userName);
  EndDialog(IDOK);
}

// ---- CJobSpoolUserPasswordDialog ----

CJobSpoolUserPasswordDialog::CJobSpoolUserPasswordDialog(CWnd* parent)
    : CLocalDialog(IDD_JOB_SPOOL_USER_PASSWORD, parent) {}

CJobSpoolUserPasswordDialog::~CJobSpoolUserPasswordDialog() { Wipe(m_block.password, sizeof m_block.password); }

void CJobSpoolUserPasswordDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_UP_ID, m_id);
  DDX_Control(exchange, IDC_UP_PASSWORD, m_password);
}

BOOL CJobSpoolUserPasswordDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  const JobTypeInputRules& rules = m_block.rules;
  m_id.Configure(rules.idRule, rules.idLength, rules.idCharacters);
  m_password.Configure(rules.passwordRule, rules.passwordLength, rules.passwordCharacters);
  CString id = FromAnsi(m_block.id);
  CString password = FromAnsi(m_block.password);
  m_id.SetWindowText(id);
  m_password.SetWindowText(password);
  WipeText(id);
  WipeText(password);
  Offer(this, IDC_UP_ID_LABEL, m_id, rules.idAsked != 0);
  Offer(this, IDC_UP_PASSWORD_LABEL, m_password, rules.passwordAsked != 0);
  return TRUE;
}

void CJobSpoolUserPasswordDialog::OnOK() {
  CString id = EditText(m_id);
  CString password = EditText(m_password);
  ToAnsi(id, m_block.id);
  ToAnsi(password, m_block.password);
  WipeText(id);
  WipeText(password);
  ClearSecret(m_password);
  EndDialog(IDOK);
}

// ---- CJobSpoolExtDialog ----

CJobSpoolExtDialog::CJobSpoolExtDialog(CWnd* parent) : CLocalDialog(IDD_JOB_SPOOL_EXT, parent) {}

CJobSpoolExtDialog::~CJobSpoolExtDialog() {
  WipeText(m_password);
  WipeText(m_deptCode);
}

void CJobSpoolExtDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_EX_ID, m_idEdit);
  DDX_Control(exchange, IDC_EX_PASSWORD, m_passwordEdit);
  DDX_Control(exchange, IDC_EX_DEPT_CODE, m_deptEdit);
}

BOOL CJobSpoolExtDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  const JobTypeInputRules& rules = m_user.rules;
  m_idEdit.Configure(rules.idRule, rules.idLength, rules.idCharacters);
  m_passwordEdit.Configure(rules.passwordRule, rules.passwordLength, rules.passwordCharacters);
  m_deptEdit.Configure(m_dept.fieldRule, static_cast<int>(m_dept.maxLength), m_dept.allowed);
  m_idEdit.SetWindowText(m_id);
  m_passwordEdit.SetWindowText(m_password);
  m_deptEdit.SetWindowText(m_deptCode);
  Offer(this, IDC_EX_ID_LABEL, m_idEdit, rules.idAsked != 0);
  Offer(this, IDC_EX_PASSWORD_LABEL, m_passwordEdit, rules.passwordAsked != 0);
  Offer(this, IDC_EX_DEPT_LABEL, m_deptEdit, (m_dept.flags & dept_flag::kAsked) != 0);
  ShowText(this, IDC_EX_JOB_NAME, IDC_EX_JOB_NAME_LABEL, CUserJobInfoDialog::kJobNameChars, m_jobName,
           (m_flags & CUserJobInfoDialog::kAsksJobName) != 0);
  ShowText(this, IDC_EX_USER_NAME, IDC_EX_USER_NAME_LABEL, CUserJobInfoDialog::kUserNameChars, m_userName,
           (m_flags & CUserJobInfoDialog::kAsksUserName) != 0);
  return TRUE;
}

void CJobSpoolExtDialog::OnOK() {
  WipeText(m_password);
  WipeText(m_deptCode);
  m_id = EditText(m_idEdit);
  m_password = EditText(m_passwordEdit);
  m_deptCode = EditText(m_deptEdit);
  TakeText(this, IDC_EX_JOB_NAME, m_jobName);
  TakeText(this, IDC_EX_USER_NAME, m_userName);
  ToAnsi(m_id, m_user.id);
  ToAnsi(m_password, m_user.password);
  ToAnsi(m_deptCode, m_dept.code);
  ClearSecret(m_passwordEdit);
  ClearSecret(m_deptEdit);
  EndDialog(IDOK);
}

}  // namespace uicore
