#include "duplex_options_dialog.h"

#include "constraint_engine.h"
#include "installed_options_map.h"

#include <k9ptuirc/resource_ids.h>

namespace uicore {

BEGIN_MESSAGE_MAP(DuplexOptionsDialog, CSheetDialog)
  ON_CBN_SELCHANGE(IDC_DUPLEX_METHOD, OnMethod)
  ON_BN_CLICKED(IDC_DUPLEX_SWITCH, OnSwitch)
END_MESSAGE_MAP()

DuplexOptionsDialog::DuplexOptionsDialog(UiContext* context, CWnd* parent)
    : CSheetDialog(IDD_DUPLEX_OPTIONS, context, parent) {
  if (context != nullptr) {
    const auto p = PrivateOf(&context->workingDevmode);
    m_method = p.DuplexOption();
    m_switch = p.DuplexExtraSwitch();
    m_switchOffered = context->optionsMap != nullptr && context->optionsMap->HasDuplexExtraSwitch();
    m_methodOffered = context->optionsMap != nullptr && context->optionsMap->HasSecondaryDuplex();
  }
}

void DuplexOptionsDialog::DoDataExchange(CDataExchange* exchange) {
  CSheetDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_DUPLEX_METHOD, m_methods);
}

bool DuplexOptionsDialog::MethodAllowed(WORD method) const {
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  return method <= 1 && !(engine != nullptr && engine->IsOptionBlocked(feature::kDuplexOption, method));
}

bool DuplexOptionsDialog::SwitchAllowed() const {
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  return !(engine != nullptr && engine->IsOptionBlocked(feature::kEnable40, 1));
}

BOOL DuplexOptionsDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  FillOptionCombo(m_methods, m_pContext, engine != nullptr ? engine->GetOptionList(feature::kDuplexOption) : nullptr);
  SelectItemByData(m_methods, m_method, WhenAbsent::kSelectNone);

  ShowControl(m_hWnd, IDC_DUPLEX_SWITCH, m_switchOffered);
  CheckDlgButton(IDC_DUPLEX_SWITCH, m_switch != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_DUPLEX_SWITCH, SwitchAllowed());

  ShowControl(m_hWnd, IDC_DUPLEX_METHOD, m_methodOffered);
  ShowControl(m_hWnd, IDC_DUPLEX_METHOD_LABEL, m_methodOffered);
  LockWithoutPermission();

  if (!m_methodOffered && m_switchOffered) {
    CWnd* label = GetDlgItem(IDC_DUPLEX_METHOD_LABEL);
    CWnd* check = GetDlgItem(IDC_DUPLEX_SWITCH);
    if (label != nullptr && check != nullptr) {
      CRect place;
      label->GetWindowRect(&place);
      ScreenToClient(&place);
      check->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return TRUE;
}

void DuplexOptionsDialog::OnMethod() {
  if (const auto value = SelectedItemData(m_methods)) m_method = static_cast<WORD>(*value);
}

void DuplexOptionsDialog::OnSwitch() { m_switch = IsDlgButtonChecked(IDC_DUPLEX_SWITCH) == BST_CHECKED ? 1 : 0; }

bool DuplexOptionsDialog::CopyTo(WorkingDevmode* devmode) const {
  if (devmode == nullptr || m_pContext == nullptr || !MayEdit()) return false;
  const auto p = PrivateOf(devmode);
  bool changed = false;
  // The controls were guarded; the values are checked again here.
  if (m_methodOffered && MethodAllowed(m_method) && p.DuplexOption() != m_method) {
    p.SetDuplexOption(m_method);
    changed = true;
  }
  const WORD switchValue = m_switch != 0 ? 1 : 0;
  if (m_switchOffered && SwitchAllowed() && p.DuplexExtraSwitch() != switchValue) {
    p.SetDuplexExtraSwitch(switchValue);
    changed = true;
  }
  return changed;
}

}  // namespace uicore
