/*
 * Runs a property page that picks one of five job types and edits the id, password, department
 * code and names that go with it. OnInitDialog works out once what the model and its disk permit;
 * after that the working device mode holds the state and the controls mirror it. A handler writes
 * its edit there at once and calls Changed, which marks the page modified and redraws through
 * Refresh, with ApplyRules first when the type was switched. m_refreshing keeps the handlers from
 * storing what Refresh puts into the controls. Leaving the page runs Validate, which can refuse.
 */
#include "job_type_page.h"

#include "constraint_engine.h"
#include "context_help.h"
#include "installed_option_store.h"
#include "installed_options_map.h"
#include "job_text_checks.h"
#include "job_dialogs.h"
#include "model_query.h"
#include "page_controls.h"
#include "secure_print.h"
#include "sheet_texts.h"
#include "text_convert.h"
#include "user_settings.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/private_devmode.h>

#include <cstring>

namespace uicore {

namespace {

namespace f1 = modeldata::feature1;

struct TypeFacts {
  int button;
  uint32_t feature;  // FeatureFlags1 bit of the model offering it
  WORD item;         // its rules in the model data
  UINT icon;
  UINT title;
};
// Row i describes job type i + 1, and the other per-type arrays use the same index. OnTypeButton
// turns a button id back into a type by subtraction, so the five button ids must stay consecutive
// and in row order.
constexpr TypeFacts kTypeFacts[JobTypePage::kTypes] = {
    {IDC_JOB_TYPE1, f1::kJobMode1, modeldata::kJobMode1, 2132, 6200},
    {IDC_JOB_TYPE2, f1::kJobMode2, modeldata::kJobMode2, 2130, 6201},
    {IDC_JOB_TYPE3, f1::kJobMode3, modeldata::kJobMode3, 2131, 6202},
    {IDC_JOB_TYPE4, f1::kJobMode4, modeldata::kJobMode4, 2133, 6203},
    {IDC_JOB_TYPE5, f1::kJobMode5, modeldata::kJobMode5, 2134, 6204},
};
// The type taken when the user switches the job spool on without a type
// of their own: the first enabled in this order.
constexpr int kFallbackOrder[] = {2, 3, 1, 4, 5};

constexpr UINT kNormalPrintTitle = 6205;
constexpr UINT kGroupTitleFormat = 6206;
constexpr UINT kDeptCaption = 6211;
constexpr UINT kNameCaption = 6231;
constexpr UINT kBadId = 6232;
constexpr UINT kBadPassword = 6233;
constexpr UINT kBadDeptCode = 6234;
constexpr UINT kBadUserName = 6244;
constexpr UINT kBadJobName = 6245;
constexpr UINT kJobTypeCaption = 3340;
constexpr int kIconSize = 48;

constexpr uint16_t kDeptCodeOn = 0x1;
constexpr uint16_t kOptionBit1 = 0x2;
constexpr uint16_t kAskDeptCode = 0x4;
// Two bits handled as one switch: OnSwitch sets or clears both, while Refresh shows the box
// checked if either is set.
constexpr uint32_t kAskJobInformation = 0x30000;
constexpr DWORD kAllJobFields = 0xFF;
// Looked up in the second DWORD of a type's record, see OnInitDialog.
constexpr uint32_t kRequiresDisk = 0x1;

constexpr DWORD kDeptRuleKind = 2;
constexpr DWORD kDeptRuleBytes = 48;
constexpr uint32_t kDefaultDeptRule = 4097;
constexpr int kDefaultDeptLength = 8;

constexpr int kUserNameBytes = 20;
constexpr int kJobNameBytes = 80;

// Overwrites a buffer that held a secret.
void Wipe(void* bytes, size_t size) {
  // The volatile pointer obliges the compiler to perform the writes; plain stores to a buffer that
  // is not read again could be optimised away.
  volatile auto* p = static_cast<volatile unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

// The edit's text in the ANSI code page, cut to a field's size without
// splitting a character; the buffers are wiped.
template <size_t N>
void StoreEditText(const CWnd& edit, void (modeldata::PrivateDevmodeView::*set)(std::string_view) const,
                   modeldata::PrivateDevmodeView p) {
  CString text;
  edit.GetWindowText(text);
  char ansi[N] = {};
  WideToAnsi(ansi, text, static_cast<int>(N));
  (p.*set)(std::string_view(ansi, BoundedLength(ansi, N)));
  Wipe(ansi, N);
  WipeText(text);
}

// A field's text as it stands in the edit.
void ShowField(CWnd& edit, std::string_view field) {
  char ansi[96] = {};
  // At most 95 bytes are copied into the zeroed array, so a terminator remains even when the field
  // fills its whole width.
  std::memcpy(ansi, field.data(), std::min(field.size(), sizeof(ansi) - 1));
  WCHAR wide[96] = {};
  AnsiToWide(wide, ansi, 96);
  CString shown;
  edit.GetWindowText(shown);
  // Written only when different: setting the text would move the caret and raise another
  // EN_CHANGE.
  if (shown != CString(wide)) edit.SetWindowText(wide);
  WipeText(shown);
  Wipe(ansi, sizeof ansi);
  Wipe(wide, sizeof wide);
}

}  // namespace

// The one-id ranges are there because a range handler receives the control id, which lets both
// password edits share OnPasswordChange and the check boxes share OnSwitch.
BEGIN_MESSAGE_MAP(JobTypePage, CDocumentPageBase)
  ON_BN_CLICKED(IDC_JOB_SPOOL, OnJobSpool)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_JOB_TYPE1, IDC_JOB_TYPE5, OnTypeButton)
  ON_EN_CHANGE(IDC_BOX_ID, OnIdChange)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_PASSWORD, IDC_PASSWORD, OnPasswordChange)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_PASSWORD2, IDC_PASSWORD2, OnPasswordChange)
  ON_EN_CHANGE(IDC_DEPT_CODE, OnDeptCodeChange)
  ON_EN_CHANGE(IDC_USER_NAME, OnUserNameChange)
  ON_EN_CHANGE(IDC_JOB_NAME, OnJobNameChange)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ASK_JOB_INFO, IDC_ASK_JOB_INFO, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DEPT_CODE_ON, IDC_DEPT_CODE_ON, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_JOB_OPTION_BIT1, IDC_JOB_TYPE_HIGH, OnSwitch)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
END_MESSAGE_MAP()

JobTypePage::JobTypePage(UiContext* context, CWnd* parent) : CDocumentPageBase(IDD_JOB_TYPE, context, parent) {
  m_ruleOk.fill(true);
}

JobTypePage::~JobTypePage() {
  // The icons were loaded without LR_SHARED and a button does not take ownership of its image, so
  // the page has to destroy them. Slots of types that are not available stay null.
  for (HICON icon : m_icons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void JobTypePage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_BOX_ID, m_id);
  DDX_Control(exchange, IDC_PASSWORD, m_password);
  DDX_Control(exchange, IDC_PASSWORD2, m_pin);
  DDX_Control(exchange, IDC_DEPT_CODE, m_deptCode);
  DDX_Control(exchange, IDC_USER_NAME, m_userName);
  DDX_Control(exchange, IDC_JOB_NAME, m_jobName);
}

// Picks by what can be used now, disk included. With only types 1 and 4 enabled the order 2, 3, 1
// gives 1; 0 means that no type can be chosen.
int JobTypePage::FirstEnabledType() const {
  for (int type : kFallbackOrder) {
    if (m_enabled[type - 1]) return type;
  }
  return 0;
}

// The type whose input rules the edits follow. With the job spool off it falls back to the first
// available type, even one that is disabled for want of a disk, so the edits still have a rule to
// be configured with; 0 comes back only when the model offers no type.
int JobTypePage::RulesType() const {
  const int current = PrivateOf(Working()).JobType();
  if (current >= 1 && current <= kTypes) return current;
  for (int type : kFallbackOrder) {
    if (m_available[type - 1]) return type;
  }
  return 0;
}

BOOL JobTypePage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  UiContext* ui = m_pContext;
  const ModelContext* model = &ui->modelContext;
  const uint32_t features = PrivateOf(Working()).FeatureFlags1();
  // Either a disk built into the model or one recorded as an installed option will do; without an
  // option store only the built-in one counts.
  const bool hasDisk = HasStandardHardDisk(model) ||
                       (ui->optionStore != nullptr && ui->optionStore->CountInstalled(option_group::kHardDisk, -1) > 0);
  for (int i = 0; i < kTypes; ++i) {
    m_available[i] = (features & kTypeFacts[i].feature) != 0;
    GetJobTypeInputRules(model, static_cast<short>(i + 1), &m_rules[i]);
    DWORD requirements[2] = {};
    // A type without such a record counts as needing no disk.
    const bool needsDisk =
        ReadFirstRecord(model, kTypeFacts[i].item, 0, 3, &requirements) && (requirements[1] & kRequiresDisk) != 0;
    // Available decides whether the button is on the page at all, enabled whether it can be
    // pressed: a type that lacks its disk is shown but greyed.
    m_enabled[i] = m_available[i] && (!needsDisk || hasDisk);
  }
  m_deptOffered = (features & f1::kDeptCode) != 0;
  DWORD deptFlags = 0;
  // The flag records that the model has the setting at all, whatever its value; the value only
  // matters for the prompt below.
  m_deptRequired = ReadFirstDword(model, modeldata::kDeptCodeSettings, 1, &deptFlags);
  // The prompt needs bit 0x10 set and bit 0x20 clear: 0x10 offers it, 0x30 and 0x20 do not.
  m_deptPromptOffered = m_deptRequired && (deptFlags & 0x30) == 0x10;
  m_userFieldsOffered = ui->optionsMap != nullptr && ui->optionsMap->HasJobInformation();
  const int rulesType = RulesType();
  m_option287Offered = rulesType != 0 && (m_rules[rulesType - 1].ruleFlags & 0x1) != 0;
  // Remembers the type found on opening, so that switching the spool off and on again brings it
  // back.
  if (const int current = PrivateOf(Working()).JobType(); current >= 1 && current <= kTypes) m_lastType = current;

  LayOutTypeButtons();

  // The department code's own rule, or the defaults.
  uint32_t deptRule = kDefaultDeptRule;
  int deptLength = kDefaultDeptLength;
  char allowed[32] = {};
  CModelDataQuery rule(model, modeldata::kDeptCodeSettings, 0, kDeptRuleKind);
  // The size test comes first because the copies below read as far as byte 47.
  if (const auto* bytes = static_cast<const uint8_t*>(rule.GetData()); bytes != nullptr && rule.GetSize() >= kDeptRuleBytes) {
    uint32_t length = 0;
    std::memcpy(&length, bytes + 8, 4);
    std::memcpy(&deptRule, bytes + 12, 4);
    // One byte less than the array, so the zeroed last byte ends the string.
    std::memcpy(allowed, bytes + 16, sizeof allowed - 1);
    // A length of 0 or of 32 and more is ignored and the default of 8 stays; 31 is the longest
    // accepted.
    if (length != 0 && length < 32) deptLength = static_cast<int>(length);
    if (deptRule == 0) deptRule = kDefaultDeptRule;
  }
  m_deptCode.Configure(deptRule, deptLength, allowed);

  if (m_userFieldsOffered) {
    m_userName.LimitText(kUserNameBytes);
    m_jobName.LimitText(kJobNameBytes);
  } else {
    for (int id : {IDC_USER_NAME_LABEL, IDC_USER_NAME, IDC_JOB_NAME_LABEL, IDC_JOB_NAME, IDC_ASK_JOB_INFO}) {
      OfferControl(m_hWnd, id, false);
    }
  }
  for (int id : {IDC_DEPT_CODE_ON, IDC_DEPT_CODE_LABEL, IDC_DEPT_CODE}) ShowControl(m_hWnd, id, m_deptOffered);
  OfferControl(m_hWnd, IDC_JOB_OPTION_BIT1, false);
  OfferControl(m_hWnd, IDC_JOB_TYPE_HIGH, m_option287Offered);
  // The box name is no setting of the device mode: it is not shown.
  for (int id : {IDC_BOX_NAME_LABEL, IDC_BOX_NAME}) OfferControl(m_hWnd, id, false);
  // Has to come after the availability and rule arrays are filled, since it reads both through
  // RulesType. The field texts are not set here but when the page becomes active.
  ApplyRules();
  return TRUE;
}

// Places the available buttons from left to right without holes, each with its icon, title and
// tooltip, and withdraws the rest.
void JobTypePage::LayOutTypeButtons() {
  int count = 0;
  for (bool available : m_available) count += available ? 1 : 0;
  const CRect first = ControlRect(m_hWnd, IDC_JOB_TYPE1);
  const CRect last = ControlRect(m_hWnd, IDC_JOB_TYPE5);
  const int width = first.Width();
  // Spread over the row; a single button keeps the first place (there is
  // no gap to divide).
  const int freeWidth = (last.right - first.left) - count * width;
  // For example, three buttons of width 60 in a row of 360 leave 180 free, so the step is 60 + 180
  // / 2 = 150: they start at 0, 150 and 300, and the last ends at 360.
  const int step = count > 1 ? width + freeWidth / (count - 1) : 0;
  int placed = 0;
  for (int i = 0; i < kTypes; ++i) {
    const TypeFacts& facts = kTypeFacts[i];
    if (!m_available[i]) {
      OfferControl(m_hWnd, facts.button, false);
      continue;
    }
    // Counts placed buttons, not table rows, so a missing type leaves no gap.
    MoveControlTo(m_hWnd, facts.button, first.left + placed * step, first.top);
    ++placed;
    m_icons[i] = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(facts.icon), IMAGE_ICON, kIconSize, kIconSize, 0));
    if (m_icons[i] != nullptr) {
      SendDlgItemMessage(facts.button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
    }
    m_tips[i] = CString(std::u16string_view(SheetText(m_pContext, facts.title)));
    if (CWnd* button = GetDlgItem(facts.button)) {
      button->SetWindowText(m_tips[i]);
      if (m_toolTip.m_hWnd != nullptr) m_toolTip.AddTool(button, m_tips[i]);
    }
  }
}

// Fits the id and password edits to the type in force. It must run whenever the job type changes,
// since the allowed characters, the lengths and the choice between the two password edits all
// depend on it.
void JobTypePage::ApplyRules() {
  const int type = RulesType();
  const bool spooled = PrivateOf(Working()).JobType() != 0;
  // Zeroed rules ask for neither id nor password, so without a type both stay disabled.
  JobTypeInputRules rules{};
  if (type != 0) rules = m_rules[type - 1];
  const bool ruleOk = type != 0 && m_ruleOk[type - 1];
  const bool idOn = spooled && ruleOk && rules.idAsked != 0;
  const bool passwordOn = spooled && ruleOk && rules.passwordAsked != 0;
  m_id.Configure(rules.idRule, rules.idLength, rules.idCharacters);
  m_password.Configure(rules.passwordRule, rules.passwordLength, rules.passwordCharacters);
  m_pin.Configure(rules.passwordRule, rules.passwordLength, rules.passwordCharacters);
  // A rule that takes digits only swaps the general password edit for the PIN edit. Both are
  // configured alike and stand for the same device mode field; Validate reads the one chosen here.
  m_usesPin = AllowsDigitsOnly(MakeInputCharRule(rules.passwordRule, rules.passwordLength, rules.passwordCharacters));
  EnableControl(m_hWnd, IDC_BOX_ID_LABEL, idOn);
  m_id.EnableWindow(idOn ? TRUE : FALSE);
  for (int id : {IDC_PASSWORD_LABEL, IDC_PASSWORD}) ShowControl(m_hWnd, id, !m_usesPin);
  for (int id : {IDC_PASSWORD2_LABEL, IDC_PASSWORD2}) ShowControl(m_hWnd, id, m_usesPin);
  for (int id : {IDC_PASSWORD_LABEL, IDC_PASSWORD, IDC_PASSWORD2_LABEL, IDC_PASSWORD2}) {
    EnableControl(m_hWnd, id, passwordOn);
  }
  if (m_option287Offered) EnableControl(m_hWnd, IDC_JOB_TYPE_HIGH, idOn || passwordOn);
}

// Brings the controls in line with the device mode. The texts are rewritten only on request,
// because a handler that has just stored a keystroke must not have the edit replaced under the
// user's caret.
void JobTypePage::Refresh(bool withTexts) {
  m_refreshing = true;
  UiContext* ui = m_pContext;
  const auto p = PrivateOf(Working());
  const int type = p.JobType();
  m_preview.Refresh();

  bool anyEnabled = false;
  for (bool enabled : m_enabled) anyEnabled = anyEnabled || enabled;
  CheckDlgButton(IDC_JOB_SPOOL, type != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Stays usable while a type is set even if none is enabled, so that a job type carried in by the
  // device mode can still be switched off.
  EnableControl(m_hWnd, IDC_JOB_SPOOL, anyEnabled || type != 0);
  for (int i = 0; i < kTypes; ++i) {
    if (!m_available[i]) continue;
    EnableControl(m_hWnd, kTypeFacts[i].button, type != 0 && m_enabled[i]);
    // Holds the button of the current type in its pressed look; the others are released.
    SendDlgItemMessage(kTypeFacts[i].button, BM_SETSTATE, type == i + 1 ? TRUE : FALSE, 0);
  }
  CString title;
  // A job type outside 1 to 5 gets the normal print title instead of an index beyond the table.
  const UINT typeTitle = type >= 1 && type <= kTypes ? kTypeFacts[type - 1].title : kNormalPrintTitle;
  title.Format(SheetText(ui, kGroupTitleFormat).c_str(), SheetText(ui, typeTitle).c_str());
  SetDlgItemText(IDC_JOB_TYPE_TITLE, title);

  if (withTexts) {
    // Type 3 has its own id field and the other types share the mailbox id; OnIdChange fills both.
    ShowField(m_id, type == 3 ? p.SecureBoxID() : p.MailboxID());
    ShowField(m_password, p.SecurePassword());
    ShowField(m_pin, p.SecurePassword());
    ShowField(m_userName, p.UserName());
    ShowField(m_jobName, p.JobName());
    ShowField(m_deptCode, p.DeptCode());
  }
  CheckDlgButton(IDC_ASK_JOB_INFO, (p.JobInformation() & kAskJobInformation) != 0 ? BST_CHECKED : BST_UNCHECKED);

  const uint16_t options = p.JobOptionFlags();
  CheckDlgButton(IDC_DEPT_CODE_ON, (options & kDeptCodeOn) != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_DEPT_CODE_ON, m_deptOffered);
  const bool deptOn = m_deptOffered && (options & kDeptCodeOn) != 0;
  for (int id : {IDC_DEPT_CODE_LABEL, IDC_DEPT_CODE}) EnableControl(m_hWnd, id, deptOn);
  OfferControl(m_hWnd, IDC_ASK_DEPT_CODE, m_deptPromptOffered);
  CheckDlgButton(IDC_ASK_DEPT_CODE, (options & kAskDeptCode) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_JOB_OPTION_BIT1, (options & kOptionBit1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_JOB_TYPE_HIGH, (p.JobTypeHigh() & 0x1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowControl(m_hWnd, IDC_SAVE_JOB_FIELDS, CanSaveUserJobSettings(&ui->modelContext) != 0);
  CheckDlgButton(IDC_SAVE_JOB_FIELDS, p.SaveJobFieldsMask() != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Comes last so that the enabling done above cannot undo what it sets.
  ApplyNoPermission();
  m_refreshing = false;
}

// Common end of the edit handlers, called after the device mode has been written. Passing true
// means the type changed, so the rules are applied before the texts are shown again under them.
void JobTypePage::Changed(bool withTexts) {
  SetModified(TRUE);
  if (withTexts) ApplyRules();
  Refresh(withTexts);
}

BOOL JobTypePage::OnSetActive() {
  // The device mode may have changed while another page was active, so rules and texts are both
  // taken afresh. Rules go first, since they decide which edits are in use.
  RefreshQuietly([&] {
    ApplyRules();
    Refresh(true);
  });
  return ActivatePageBase();
}

void JobTypePage::OnOK() {
  // The base class runs first; the secrets are cleared from the working and output device modes
  // after it, so nothing it does can bring them back.
  CDocumentPageBase::OnOK();
  // The user's default settings are kept as a device mode in the clear:
  // the password and the department code go only to the per-user store
  // (sealed, when the user keeps the job settings), never into it.
  if ((m_pContext->modeFlags & sheet_mode::kDocumentUserDefault) != 0) {
    auto forget = [](WorkingDevmode* devmode) {
      const auto p = PrivateOf(devmode);
      p.SetSecurePassword({});
      p.SetDeptCode({});
    };
    forget(Working());
    DEVMODEW* out = m_pContext->outDevmode;
    // The output structure is treated as a working device mode only when its public size matches
    // exactly and its private part is large enough to hold the fields being cleared.
    if (out != nullptr && out->dmSize == sizeof(DEVMODEW) && out->dmDriverExtra >= modeldata::kPrivateSize1100) {
      forget(AsWorking(out));
    }
  }
  // Texts are included so that the edits show the fields just emptied.
  if (m_hWnd != nullptr) Refresh(true);
}

void JobTypePage::OnJobSpool() {
  if (m_refreshing) return;
  auto p = PrivateOf(Working());
  if (IsDlgButtonChecked(IDC_JOB_SPOOL) == BST_CHECKED) {
    // The remembered type may be unset or lack its disk. If no type is enabled this yields 0, the
    // spool stays off, and Refresh clears the check box again.
    if (m_lastType < 1 || m_lastType > kTypes || !m_enabled[m_lastType - 1]) m_lastType = FirstEnabledType();
    p.SetJobType(static_cast<WORD>(m_lastType));
  } else {
    p.SetJobType(0);
  }
  Changed(true);
}

void JobTypePage::OnTypeButton(UINT id) {
  if (m_refreshing) return;
  const int type = static_cast<int>(id) - IDC_JOB_TYPE1 + 1;
  if (type < 1 || type > kTypes || !m_enabled[type - 1]) return;
  // Remembered here as well, so that the spool switch returns to the user's latest choice.
  m_lastType = type;
  PrivateOf(Working()).SetJobType(static_cast<WORD>(type));
  Changed(true);
}

void JobTypePage::OnIdChange() {
  if (m_refreshing || m_id.m_hWnd == nullptr) return;
  const auto p = PrivateOf(Working());
  // The same text goes into both id fields, so changing between type 3 and another type keeps what
  // was typed.
  StoreEditText<32>(m_id, &modeldata::PrivateDevmodeView::SetMailboxID, p);
  StoreEditText<32>(m_id, &modeldata::PrivateDevmodeView::SetSecureBoxID, p);
  Changed(false);
}

void JobTypePage::OnPasswordChange(UINT id) {
  if (m_refreshing) return;
  // The id tells which of the two password edits raised the message; either one writes the single
  // password field.
  CWnd* edit = GetDlgItem(static_cast<int>(id));
  if (edit == nullptr) return;
  StoreEditText<32>(*edit, &modeldata::PrivateDevmodeView::SetSecurePassword, PrivateOf(Working()));
  Changed(false);
}

void JobTypePage::OnDeptCodeChange() {
  if (m_refreshing || m_deptCode.m_hWnd == nullptr) return;
  StoreEditText<32>(m_deptCode, &modeldata::PrivateDevmodeView::SetDeptCode, PrivateOf(Working()));
  m_pContext->deptCodeTaken = 0;
  Changed(false);
}

void JobTypePage::OnUserNameChange() {
  if (m_refreshing || m_userName.m_hWnd == nullptr) return;
  StoreEditText<32>(m_userName, &modeldata::PrivateDevmodeView::SetUserName, PrivateOf(Working()));
  Changed(false);
}

void JobTypePage::OnJobNameChange() {
  if (m_refreshing || m_jobName.m_hWnd == nullptr) return;
  StoreEditText<84>(m_jobName, &modeldata::PrivateDevmodeView::SetJobName, PrivateOf(Working()));
  Changed(false);
}

void JobTypePage::OnSwitch(UINT id) {
  if (m_refreshing) return;
  auto p = PrivateOf(Working());
  const bool on = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
  // Touches only the named bits: 0x5 with bit 0x4 switched off becomes 0x1, and switched on again
  // 0x5.
  auto flag = [on](uint32_t value, uint32_t bits) { return on ? value | bits : value & ~bits; };
  switch (id) {
    case IDC_ASK_JOB_INFO: p.SetJobInformation(flag(p.JobInformation(), kAskJobInformation)); break;
    case IDC_DEPT_CODE_ON: p.SetJobOptionFlags(flag(p.JobOptionFlags(), kDeptCodeOn)); break;
    case IDC_JOB_OPTION_BIT1: p.SetJobOptionFlags(flag(p.JobOptionFlags(), kOptionBit1)); break;
    case IDC_ASK_DEPT_CODE: p.SetJobOptionFlags(flag(p.JobOptionFlags(), kAskDeptCode)); break;
    case IDC_SAVE_JOB_FIELDS: p.SetSaveJobFieldsMask(on ? kAllJobFields : 0); break;
    case IDC_JOB_TYPE_HIGH: p.SetJobTypeHigh(flag(p.JobTypeHigh(), 0x1)); break;
    // The message map covers a range of ids, so one without a case ends here and leaves the page
    // unmodified.
    default: return;
  }
  Changed(false);
}

void JobTypePage::OnHelpButton() { ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, IDD_JOB_TYPE); }

// Always returns false, so that Validate can report and refuse in one statement. Focus moves only
// to an edit that is visible, with its whole text selected for retyping.
bool JobTypePage::RefuseText(CEdit& edit, const CString& message, UINT caption) {
  MessageBoxW(m_hWnd, message, SheetText(m_pContext, caption).c_str(), MB_OK | MB_ICONWARNING);
  if (edit.m_hWnd != nullptr && edit.IsWindowVisible()) {
    GotoDlgCtrl(&edit);
    edit.SetSel(0, -1);
  }
  return false;
}

// Checks the texts in the order id, password, department code, names, and stops at the first
// refusal. It reads the edits but stores nothing, since each keystroke is already in the device
// mode.
bool JobTypePage::Validate() {
  UiContext* ui = m_pContext;
  // A user who may not edit could not correct a bad text, so the page lets them leave.
  if (!MayEditSettings(ui)) return true;
  const auto p = PrivateOf(Working());
  const int type = p.JobType();
  // With this switch on, an empty id or password passes; one that is typed must still obey the
  // rule.
  const bool forgiving = m_option287Offered && (p.JobTypeHigh() & 0x1) != 0;
  auto fails = [forgiving](JobTextCheck result) {
    return result == JobTextCheck::kBroken || (result == JobTextCheck::kEmpty && !forgiving);
  };
  if (type >= 1 && type <= kTypes && m_ruleOk[type - 1]) {
    const JobTypeInputRules& rules = m_rules[type - 1];
    if (rules.idAsked) {
      CString id;
      m_id.GetWindowText(id);
      const JobTextRule rule{rules.idRule, rules.idLength, rules.idCharacters, false, false};
      if (fails(CheckJobText(std::u16string_view(id.str()), rule))) {
        return RefuseText(m_id, CString(std::u16string_view(SheetText(ui, kBadId))), kJobTypeCaption);
      }
    }
    if (rules.passwordAsked) {
      CRestrictedCharEdit& edit = m_usesPin ? m_pin : m_password;
      CString password;
      edit.GetWindowText(password);
      // Unlike the id, a password must have the full length: under a rule of 4, "123" is refused.
      const JobTextRule rule{rules.passwordRule, rules.passwordLength, rules.passwordCharacters, true, true};
      const bool refused = fails(CheckJobText(std::u16string_view(password.str()), rule));
      // Wiped before the message box opens, so the copy does not linger while the box waits for an
      // answer.
      WipeText(password);
      if (refused) {
        CString message;
        message.Format(SheetText(ui, kBadPassword).c_str(), rules.passwordLength != 0 ? rules.passwordLength : 8);
        return RefuseText(edit, message, kJobTypeCaption);
      }
    }
  }
  if (m_deptOffered && (p.JobOptionFlags() & kDeptCodeOn) != 0) {
    CString code;
    m_deptCode.GetWindowText(code);
    InputCharRule rule;
    // Takes the rule back from the edit, so the check uses the one OnInitDialog configured,
    // defaults included.
    m_deptCode.GetRule(&rule);
    const JobTextRule check{rule.flags, rule.maxLength, rule.extraCharacters, false, true};
    const JobTextCheck result = CheckJobText(std::u16string_view(code.str()), check);
    WipeText(code);
    const CString message(std::u16string_view(SheetText(ui, kBadDeptCode)));
    // An empty code is only a question, with No as the default button. Yes goes on to the name
    // checks; No returns to the edit. If the model has no such setting, an empty code passes
    // silently.
    if (result == JobTextCheck::kEmpty && m_deptRequired) {
      const int answer = MessageBoxW(m_hWnd, message, SheetText(ui, kDeptCaption).c_str(),
                                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      if (answer != IDYES) {
        GotoDlgCtrl(&m_deptCode);
        return false;
      }
    } else if (result == JobTextCheck::kBroken) {
      return RefuseText(m_deptCode, message, kDeptCaption);
    }
  }
  // The names are checked whatever the job type, even with the spool off. Empty names pass, as
  // they contain no forbidden character.
  if (m_userFieldsOffered) {
    CString user;
    CString job;
    m_userName.GetWindowText(user);
    m_jobName.GetWindowText(job);
    if (!IsPlainJobName(std::u16string_view(user.str()))) {
      return RefuseText(m_userName, CString(std::u16string_view(SheetText(ui, kBadUserName))), kNameCaption);
    }
    if (!IsPlainJobName(std::u16string_view(job.str()))) {
      return RefuseText(m_jobName, CString(std::u16string_view(SheetText(ui, kBadJobName))), kNameCaption);
    }
  }
  return true;
}

BOOL JobTypePage::OnKillActive() {
  // Returning FALSE keeps the property sheet on this page; the base class is reached only once the
  // texts have passed.
  if (!Validate()) return FALSE;
  return CDocumentPageBase::OnKillActive();
}

}  // namespace uicore
