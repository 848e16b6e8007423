#include "job_processing_dialog.h"

#include "capability_flags.h"
#include "constraint_engine.h"
#include "emf_processing.h"
#include "model_query.h"
#include "page_controls.h"
#include "port_info.h"
#include "printer_helpers.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/private_devmode.h>

#include <cstring>

namespace uicore {

namespace {

constexpr DWORD kCollateChoiceBit = 0x4;
constexpr WORD kExtraCapsEntry = 3;
constexpr DWORD kExtraCapsShownBit = 0x2;
constexpr DWORD kBothValues = 0x3;

}  // namespace

bool IsExtraGraphicsCapsShown(const ModelContext* context) {
  DWORD value = 0;
  return ReadCapabilityFlag(context, kExtraCapsEntry, &value) && (value & kExtraCapsShownBit) != 0;
}

BEGIN_MESSAGE_MAP(JobProcessingDialog, CSheetDialog)
  ON_CBN_SELCHANGE(IDC_COLLATE_BY, OnCollateChange)
  ON_BN_CLICKED(IDC_OPTION56, OnOption56)
  ON_BN_CLICKED(IDC_EXTRA_CAPS, OnExtraCaps)
  ON_BN_CLICKED(IDC_PRIOR_CHECK, OnPriorCheck)
  ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

JobProcessingDialog::JobProcessingDialog(UiContext* context, CWnd* parent)
    : CSheetDialog(IDD_JOB_PROCESSING, context, parent) {
  if (context != nullptr) m_copy = context->workingDevmode;
}

void JobProcessingDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_COLLATE_BY, m_collate);
  DDX_Control(exchange, IDC_OPTION56, m_option56);
  DDX_Control(exchange, IDC_EXTRA_CAPS, m_extraCaps);
  DDX_Control(exchange, IDC_PRIOR_CHECK, m_priorCheck);
}

bool JobProcessingDialog::PriorCheckReachable() const {
  const ModelContext* model = &m_pContext->modelContext;
  DWORD mask = 0;
  if (!ReadFirstDword(model, modeldata::kPriorPrintCheck, 1, &mask)) return false;
  ApplyDefaultPortTypeMask(model, &mask);
  return IsPortTypeSupported(&m_pContext->portInfo, mask) != FALSE;
}

BOOL JobProcessingDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  if (m_pContext == nullptr) return TRUE;
  const auto p = PrivateOf(&m_copy);
  m_priorCheckOffered = (p.FeatureFlags3() & modeldata::feature3::kPriorPrintCheck) != 0;
  m_option56Offered = (p.FeatureFlags1() & modeldata::feature1::kItem56Option) != 0;
  DWORD collate = 0;
  m_collateOffered = ReadFirstDword(&m_pContext->modelContext, modeldata::kCollateSupport, 1, &collate) &&
                     (collate & kCollateChoiceBit) != 0;

  if (!m_collateOffered) {
    const int lift = (ControlRect(m_hWnd, IDC_PRIOR_CHECK).top - ControlRect(m_hWnd, IDC_COLLATE_BY).top) / 2;
    ShowControl(m_hWnd, IDC_COLLATE_BY, false);
    OfferControl(m_hWnd, IDC_COLLATE_BY_LABEL, false);
    for (int id : {IDC_PRIOR_CHECK, IDC_OPTION56, IDC_EXTRA_CAPS}) MoveControlBy(m_hWnd, id, 0, -lift);
  }
  if (!m_option56Offered) {
    const CRect place = ControlRect(m_hWnd, IDC_OPTION56);
    OfferControl(m_hWnd, IDC_OPTION56, false);
    MoveControlTo(m_hWnd, IDC_EXTRA_CAPS, place.left, place.top);
  }
  // The check needs a way to the printer; a model without the check
  // offers none.
  m_priorCheck.EnableWindow(m_priorCheckOffered && PriorCheckReachable() ? TRUE : FALSE);
  if (!IsExtraGraphicsCapsShown(&m_pContext->modelContext)) m_extraCaps.ShowWindow(SW_HIDE);
  Refresh();
  return TRUE;
}

void JobProcessingDialog::Refresh() {
  m_refreshing = true;
  UiContext* ui = m_pContext;
  auto p = PrivateOf(&m_copy);
  CConstraintEngine* engine = ui->engine;
  auto blocked = [&](WORD id, int32_t value) { return engine != nullptr && engine->IsOptionBlocked(id, value) != 0; };

  m_collate.ResetContent();
  for (const OptionNode* node = engine != nullptr ? engine->GetOptionList(feature::kCollateByDriver) : nullptr;
       node != nullptr; node = node->next) {
    if (node->blocked) continue;
    const int index = m_collate.AddString(SheetText(ui, node->nameId).c_str());
    if (index >= 0) m_collate.SetItemData(index, node->value);
  }
  SelectItemByData(m_collate, p.CollateByDriver());
  m_collate.EnableWindow(TRUE);

  const BOOL local = IsLocalPrinter(ui->hPrinter);
  UpdateEmfProcessingFlag(&m_copy, p, local);
  m_extraCaps.SetCheck(p.ExtraGraphicsCaps() == 0 ? BST_CHECKED : BST_UNCHECKED);
  const DWORD choices = GetExtraGraphicsCapsChoices(static_cast<int>(p.EmfProcessingFlags() & 0x1), local);
  m_extraCaps.EnableWindow((choices & kBothValues) == kBothValues ? TRUE : FALSE);

  m_option56.SetCheck(p.Item56Option() == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_option56.EnableWindow(m_option56Offered && !blocked(feature::kItem56, 0) && !blocked(feature::kItem56, 1));
  m_priorCheck.SetCheck(p.PriorPrintCheck() != 0 ? BST_CHECKED : BST_UNCHECKED);
  LockWithoutPermission();
  m_refreshing = false;
}

void JobProcessingDialog::OnOK() {
  if (m_pContext != nullptr) m_pContext->workingDevmode = m_copy;
  EndDialog(IDOK);
}

void JobProcessingDialog::OnCancel() {
  // A constraint run on the copy left the engine holding the copy's
  // state; it goes back to the sheet's device mode.
  if (m_pContext != nullptr) RunConstraints(m_pContext, nullptr, 1);
  EndDialog(IDCANCEL);
}

void JobProcessingDialog::OnCollateChange() {
  if (m_refreshing) return;
  PrivateOf(&m_copy).SetCollateByDriver(static_cast<WORD>(m_collate.GetItemData(m_collate.GetCurSel())));
  Refresh();
}

void JobProcessingDialog::OnOption56() {
  if (m_refreshing) return;
  PrivateOf(&m_copy).SetItem56Option(m_option56.GetCheck() == BST_CHECKED ? 0 : 1);
  RunConstraints(m_pContext, &m_copy, 0);
  Refresh();
}

void JobProcessingDialog::OnExtraCaps() {
  if (m_refreshing) return;
  PrivateOf(&m_copy).SetExtraGraphicsCaps(m_extraCaps.GetCheck() == BST_CHECKED ? 0 : 1);
  Refresh();
}

void JobProcessingDialog::OnPriorCheck() {
  if (m_refreshing) return;
  PrivateOf(&m_copy).SetPriorPrintCheck(m_priorCheck.GetCheck() == BST_CHECKED ? 1 : 0);
  Refresh();
}

void JobProcessingDialog::OnSettingChange(UINT flags, LPCTSTR section) {
  CLocalDialog::OnSettingChange(flags, section);
  UiContext* ui = m_pContext;
  if (ui == nullptr) return;
  WCHAR port[512] = {};
  GetPrinterPortName(ui->hPrinter, port, 512);
  if (lstrcmpW(port, ui->portString) != 0) {
    lstrcpynW(ui->portString, port, static_cast<int>(kUiPortChars));
    FreeSelectedPortInfo(&ui->portInfo);
    BuildSelectedPortInfo(&ui->modelContext, ui->portString, &ui->portInfo);
  }
  const bool reachable = m_priorCheckOffered && PriorCheckReachable();
  if (!reachable) {
    PrivateOf(&m_copy).SetPriorPrintCheck(0);
    m_priorCheck.SetCheck(BST_UNCHECKED);
  }
  m_priorCheck.EnableWindow(reachable && MayEditSettings(ui) ? TRUE : FALSE);
}

}  // namespace uicore
