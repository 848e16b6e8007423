/*
 * Edits one WORD, m_value, that joins the way of sending TrueType text with the choice about the
 * substitution table. The constructor copies it from the working device mode, each click handler
 * changes its own bits, and Refresh then derives every control's state from it. The controls thus
 * hold no state of their own that must be saved, and the device mode is not written here.
 */
#include "truetype_font_dialog.h"

#include "constraint_engine.h"
#include "font_substitution_dialog.h"
#include "model_query.h"
#include "page_controls.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/private_devmode.h>

namespace uicore {

namespace {

constexpr WORD kSendingBits = 0x7;
constexpr WORD kTableNotUsed = 0x8;
constexpr WORD kChoice1 = 1;
constexpr WORD kChoice2 = 2;

}  // namespace

BEGIN_MESSAGE_MAP(TrueTypeFontDialog, CSheetDialog)
  ON_BN_CLICKED(IDC_TT_CHOICE2, OnChoice2)
  ON_BN_CLICKED(IDC_TT_CHOICE1, OnChoice1)
  ON_BN_CLICKED(IDC_TT_USE_TABLE, OnUseTable)
  ON_BN_CLICKED(IDC_TT_SUBSTITUTION, OnSubstitution)
END_MESSAGE_MAP()

TrueTypeFontDialog::TrueTypeFontDialog(UiContext* context, CWnd* parent)
    : CSheetDialog(IDD_TRUETYPE, context, parent) {
  if (context != nullptr) m_value = static_cast<WORD>(PrivateOf(&context->workingDevmode).TrueTypeMode());
}

BOOL TrueTypeFontDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  if (m_pContext == nullptr) return TRUE;
  // When the model data can't be read, both ways keep their initial value and stay offered.
  DWORD ways = 0;
  if (ReadFirstDword(&m_pContext->modelContext, modeldata::kDeviceFonts, 1, &ways)) {
    m_choice1Offered = (ways & 0x1) != 0;
    m_choice2Offered = (ways & 0x2) != 0;
  }
  // The table is the user's own: it is offered where the user's defaults
  // are edited, not from an application's document settings.
  m_substitutionOffered = (m_pContext->modeFlags & sheet_mode::kDocumentUserDefault) != 0;
  ShowControl(m_hWnd, IDC_TT_SUBSTITUTION, m_substitutionOffered);
  Refresh();
  LockWithoutPermission();
  return TRUE;
}

void TrueTypeFontDialog::Refresh() {
  CConstraintEngine* engine = m_pContext->engine;
  const bool blocked = engine != nullptr && engine->IsOptionBlocked(feature::kItem77Enable, 1) != 0;
  // Bit 1 alone decides: values 2 and 3 show choice 2, while 0 and 1 show choice 1, so exactly one
  // button is checked.
  const bool second = (m_value & 0x2) != 0;
  CheckDlgButton(IDC_TT_CHOICE2, second ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_TT_CHOICE1, second ? BST_UNCHECKED : BST_CHECKED);
  EnableControl(m_hWnd, IDC_TT_CHOICE1, !blocked && m_choice1Offered);
  EnableControl(m_hWnd, IDC_TT_CHOICE2, !blocked && m_choice2Offered);
  const bool useTable = (m_value & kTableNotUsed) == 0;
  CheckDlgButton(IDC_TT_USE_TABLE, useTable ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_TT_USE_TABLE, !blocked);
  EnableControl(m_hWnd, IDC_TT_SUBSTITUTION, m_substitutionOffered && !blocked && useTable);
}

void TrueTypeFontDialog::SetSendingBits(WORD bits) {
  // The table bit survives the change: 0xA (table not used, choice 2) with bits 1 gives 0x8 | 0x1
  // = 0x9.
  m_value = static_cast<WORD>((m_value & ~kSendingBits) | bits);
  Refresh();
}

void TrueTypeFontDialog::OnChoice2() {
  // A cleared button picks the other way, so the low bits do not end up without a choice.
  SetSendingBits(IsDlgButtonChecked(IDC_TT_CHOICE2) == BST_CHECKED ? kChoice2 : kChoice1);
}

void TrueTypeFontDialog::OnChoice1() {
  SetSendingBits(IsDlgButtonChecked(IDC_TT_CHOICE1) == BST_CHECKED ? kChoice1 : kChoice2);
}

void TrueTypeFontDialog::OnUseTable() {
  if (IsDlgButtonChecked(IDC_TT_USE_TABLE) == BST_CHECKED) {
    m_value = static_cast<WORD>(m_value & ~kTableNotUsed);
  } else {
    m_value = static_cast<WORD>(m_value | kTableNotUsed);
  }
  Refresh();
}

void TrueTypeFontDialog::OnSubstitution() {
  // The table's own dialog saves its file itself; its result leaves this
  // dialog's value alone.
  FontSubstitutionDialog dialog(m_pContext, this);
  dialog.DoModal();
  Refresh();
}

}  // namespace uicore
