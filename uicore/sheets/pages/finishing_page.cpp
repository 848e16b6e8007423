#include "finishing_page.h"

#include "constraint_engine.h"
#include "context_help.h"
#include "effective_paper.h"
#include "installed_option_store.h"
#include "job_processing_dialog.h"
#include "model_query.h"
#include "page_controls.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/private_devmode.h>

#include <array>
#include <cstdio>

namespace uicore {

namespace {

namespace f1 = modeldata::feature1;

constexpr UINT kRangeFormat = 6000;
constexpr short kOutputBinGroup = 34;
constexpr WORD kNoIcon = 0;

// The three offset groups a model may have, as bits of its sort-mode word.
constexpr uint32_t kSortGroups[] = {0x03, 0x0C, 0x30};

// One row per offset group: its text, icon (collation off) and value.
struct SortRow {
  UINT text;
  UINT icon;
  WORD value;
};
constexpr SortRow kSortRows[] = {{4700, 2100, 0}, {4704, 2102, 2}, {4702, 2104, 4}};

// Options 1, 3 and 5 are the collated forms of 0, 2 and 4.
WORD SortGroup(WORD value) {
  if (value == 2 || value == 3) return 2;
  if (value == 4 || value == 5) return 4;
  return 0;
}

bool SortOffered(const UiContext* ui, const WorkingDevmode* dm) {
  if ((PrivateOf(dm).FeatureFlags1() & f1::kSortMode) == 0) return false;
  DWORD modes = 0;
  if (!ReadFirstDword(&ui->modelContext, modeldata::kSortModes, 1, &modes)) return true;
  int groups = 0;
  for (uint32_t group : kSortGroups) groups += (modes & group) != 0 ? 1 : 0;
  return groups > 1;
}

int OptionCount(CConstraintEngine* engine, WORD id) {
  if (engine == nullptr || engine->FindFeature(id) == nullptr) return 0;
  int count = 0;
  for (const OptionNode* node = engine->GetOptionList(id); node != nullptr; node = node->next) ++count;
  return count;
}

// The hole-count table of the punch icons: rows punch values 1 to 3,
// columns 2, 3 and 4 holes.
constexpr UINT kPunchIcons[3][3] = {{2324, 2325, 2326}, {2321, 2322, 2323}, {2327, 2328, 2329}};
constexpr UINT kPlainPunchIcon = 2320;

}  // namespace

int ModelMaxCopies(const ModelContext* context) {
  CModelDataQuery query(context, modeldata::kMaxCopies, 0, 1);
  const auto* words = static_cast<const uint16_t*>(query.GetData());
  if (words == nullptr || query.GetSize() < sizeof(uint16_t)) return FinishingPage::kDefaultMaxCopies;
  uint16_t maximum = 0;
  std::memcpy(&maximum, words, sizeof(maximum));
  // dmCopies is a short: a maximum beyond it, or none at all, is no
  // maximum to offer.
  if (maximum == 0 || maximum > 32767) return FinishingPage::kDefaultMaxCopies;
  return maximum;
}

UINT SortRowIcon(uint32_t value, UiContext* context) {
  const bool collated = context != nullptr && context->workingDevmode.dm.dmCollate != 0;
  for (const SortRow& row : kSortRows) {
    if (row.value == value) return row.icon + (collated ? 1 : 0);
  }
  return kNoIcon;
}

UINT StapleRowIcon(uint32_t value, UiContext* context) {
  if (value <= 5) return 2300 + value;
  if (value == 6) {
    const WorkingDevmode* dm = context != nullptr ? &context->workingDevmode : nullptr;
    return GetSheetOrientation(dm) == 2 ? 2307 : 2306;
  }
  return kNoIcon;
}

UINT PunchRowIcon(uint32_t value, UiContext* context) {
  if (value < 1 || value > 3 || context == nullptr) return kPlainPunchIcon;
  const int holes = PreviewPunchHoles(context, &context->workingDevmode);
  if (holes < 2 || holes > 4) return kPlainPunchIcon;
  return kPunchIcons[value - 1][holes - 2];
}

short OutputBinOptionId(uint32_t binCode) {
  switch (binCode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 5;
    case 257: return 3;
    case 513: return 4;
    case 514: return 6;
    case 769: return 7;
    case 770: return 8;
    case 771: return 9;
    default: return 0;
  }
}

BEGIN_MESSAGE_MAP(FinishingPage, CDocumentPageBase)
  ON_BN_CLICKED(IDC_JOB_PROCESSING, OnJobProcessing)
  ON_BN_CLICKED(IDC_COLLATE, OnCollate)
  ON_EN_CHANGE(IDC_COPIES, OnCopiesChange)
  ON_EN_KILLFOCUS(IDC_COPIES, OnCopiesKillFocus)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SORT, IDC_PUNCH, OnComboChange)
  ON_BN_CLICKED(IDC_REVERSE_ORDER, OnReverseOrder)
  ON_BN_CLICKED(IDC_OPTION49, OnOption49)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

FinishingPage::FinishingPage(UiContext* context, CWnd* parent) : CDocumentPageBase(IDD_FINISHING, context, parent) {}

void FinishingPage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_COPIES, m_copies);
  DDX_Control(exchange, IDC_COPIES_SPIN, m_copiesSpin);
  DDX_Control(exchange, IDC_SORT, m_sort);
  DDX_Control(exchange, IDC_OUTPUT_BIN, m_outputBin);
  DDX_Control(exchange, IDC_STAPLE, m_staple);
  DDX_Control(exchange, IDC_PUNCH, m_punch);
}

BOOL FinishingPage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  UiContext* ui = m_pContext;
  const WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CConstraintEngine* engine = ui->engine;

  m_sortOffered = SortOffered(ui, dm);
  m_outputBinsOffered = OptionCount(engine, feature::kOutputBin) >= 1;
  m_stapleOffered = OptionCount(engine, feature::kFinisher) > 1;
  m_punchOffered = OptionCount(engine, feature::kPunch) > 1;
  m_collateField = (dm->dm.dmFields & DM_COLLATE) != 0;
  m_option49Offered = (p.FeatureFlags1() & f1::kItem49Option) != 0;
  m_reverseOffered = (p.FeatureFlags1() & f1::kReverseOrder) != 0;

  m_copies.SetSignAllowed(FALSE);
  m_copies.LimitText(3);
  m_maxCopies = ModelMaxCopies(&ui->modelContext);
  m_copiesSpin.SetRange32(1, m_maxCopies);

  CString range;
  range.Format(SheetText(ui, kRangeFormat).c_str(), 1, m_maxCopies);
  SetDlgItemText(IDC_COPIES_RANGE, range);

  for (CIconComboBox* combo : {&m_sort, &m_outputBin, &m_staple, &m_punch}) combo->SetTextReader(ui->textReader);
  m_sort.SetIconFunction(&SortRowIcon, ui);
  m_staple.SetIconFunction(&StapleRowIcon, ui);
  m_punch.SetIconFunction(&PunchRowIcon, ui);

  const ControlRow rows[] = {
      {{IDC_COPIES, IDC_COPIES_SPIN, IDC_COPIES_RANGE, IDC_COLLATE, IDC_COPIES_LABEL}, true},
      {{IDC_SORT, IDC_SORT_LABEL}, m_sortOffered},
      {{IDC_OUTPUT_BIN, IDC_OUTPUT_BIN_LABEL}, m_outputBinsOffered},
      {{IDC_STAPLE, IDC_STAPLE_LABEL}, m_stapleOffered},
      {{IDC_PUNCH, IDC_PUNCH_LABEL}, m_punchOffered},
      {{IDC_OPTION49}, m_option49Offered},
      {{IDC_REVERSE_ORDER}, m_reverseOffered},
  };
  CompactRows(m_hWnd, rows);
  m_option49Value = 1;
  return TRUE;
}

void FinishingPage::FillSortRows() {
  CConstraintEngine* engine = m_pContext->engine;
  const OptionNode* list = engine != nullptr ? engine->GetOptionList(feature::kSortMode) : nullptr;
  std::vector<IconComboItem> items;
  for (const OptionNode* node = list; node != nullptr; node = node->next) {
    if (node->blocked) continue;
    const WORD group = SortGroup(node->value);
    bool listed = false;
    for (const IconComboItem& item : items) listed = listed || item.value == group;
    if (listed) continue;
    for (const SortRow& row : kSortRows) {
      if (row.value == group) items.push_back({row.text, row.icon, row.value, 0});
    }
  }
  if (items.empty()) return;
  m_sort.SetItems(items.data(), static_cast<unsigned>(items.size()));
}

void FinishingPage::FillOutputBins() {
  CConstraintEngine* engine = m_pContext->engine;
  CInstalledOptionStore* store = m_pContext->optionStore;
  const OptionNode* list = engine != nullptr ? engine->GetOptionList(feature::kOutputBin) : nullptr;
  std::vector<IconComboItem> items;
  for (const OptionNode* node = list; node != nullptr; node = node->next) {
    if (node->blocked) continue;
    const short optionId = OutputBinOptionId(node->value);
    if (optionId != 0 && store != nullptr) {
      const InstalledOptionEntry* entry = store->FindOption(kOutputBinGroup, optionId);
      if (entry != nullptr && entry->value == 0) continue;  // an optional bin that is not installed
    }
    items.push_back({node->nameId, node->extra, node->value, 0});
  }
  m_outputBin.SetItems(items.empty() ? nullptr : items.data(), static_cast<unsigned>(items.size()));
}

void FinishingPage::RefreshCopiesText() {
  const short copies = Working()->dm.dmCopies;
  if (CWnd::GetFocus() == &m_copies) {
    // What is being typed stays as long as it reads as the copies (an
    // emptied edit reads as 0).
    BOOL read = FALSE;
    const int shown = static_cast<int>(GetDlgItemInt(IDC_COPIES, &read, TRUE));
    if (shown != copies) SetDlgItemInt(IDC_COPIES, static_cast<UINT>(copies), TRUE);
    return;
  }
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%d", copies);
  const CString wanted(formatted);
  CString shown;
  m_copies.GetWindowText(shown);
  if (shown.CompareNoCase(wanted) != 0) m_copies.SetWindowText(wanted);
}

void FinishingPage::Refresh() {
  m_refreshing = true;
  UiContext* ui = m_pContext;
  WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CConstraintEngine* engine = ui->engine;
  auto blocked = [&](WORD id, int32_t value) { return engine != nullptr && engine->IsOptionBlocked(id, value) != 0; };
  m_preview.Refresh();

  RefreshCopiesText();

  CheckDlgButton(IDC_COLLATE, dm->dm.dmCollate == 1 ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_COLLATE, m_collateField && !blocked(feature::kCollate, dm->dm.dmCollate != 1 ? 1 : 0));

  if (m_sortOffered) {
    FillSortRows();
    m_sort.SelectValue(SortGroup(p.SortMode()));
    m_sort.EnableWindow(TRUE);
  } else {
    m_sort.EnableWindow(FALSE);
  }
  FillOutputBins();
  m_outputBin.SelectValue(p.OutputBin());
  m_staple.SetFromOptionList(engine != nullptr ? engine->GetOptionList(feature::kFinisher) : nullptr);
  m_staple.SelectValue(p.FinisherMode());
  m_punch.SetFromOptionList(engine != nullptr ? engine->GetOptionList(feature::kPunch) : nullptr);
  m_punch.SelectValue(p.PunchMode());

  CheckDlgButton(IDC_REVERSE_ORDER, p.ReverseOrder() == 1 ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_REVERSE_ORDER, m_reverseOffered && !blocked(feature::kReverseOrder, 1));
  CheckDlgButton(IDC_OPTION49, p.Item49Option() != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (m_option49Offered) EnableControl(m_hWnd, IDC_OPTION49, !blocked(feature::kItem49, m_option49Value));
  ApplyNoPermission();
  m_refreshing = false;
}

void FinishingPage::Commit() {
  SetModified(TRUE);
  RunConstraints(nullptr, 0);
  Refresh();
}

bool FinishingPage::ClampCopies() {
  int low = 1;
  int high = m_maxCopies;
  if (m_copiesSpin.m_hWnd != nullptr) m_copiesSpin.GetRange32(low, high);
  short& copies = Working()->dm.dmCopies;
  if (copies >= low && copies <= high) return false;
  copies = static_cast<short>(copies < low ? low : high);
  return true;
}

BOOL FinishingPage::OnSetActive() {
  RefreshQuietly([&] { Refresh(); });
  return ActivatePageBase();
}

BOOL FinishingPage::OnKillActive() {
  if (ClampCopies()) {
    SetModified(TRUE);
    Refresh();
  }
  return CDocumentPageBase::OnKillActive();
}

BOOL FinishingPage::OnApply() {
  // An OK from the keyboard or a script leaves the focus in the edit, so
  // its leaving never clamped what was typed or pasted.
  if (ClampCopies() && m_hWnd != nullptr) Refresh();
  return CDocumentPageBase::OnApply();
}

void FinishingPage::OnJobProcessing() {
  JobProcessingDialog dialog(m_pContext, this);
  if (dialog.DoModal() == IDOK) SetModified(TRUE);
  RunConstraints(nullptr, 1);
  Refresh();
  ApplyNoPermission();
}

void FinishingPage::OnCollate() {
  if (m_refreshing) return;
  Working()->dm.dmCollate = IsDlgButtonChecked(IDC_COLLATE) == BST_CHECKED ? 1 : 0;
  m_sort.Invalidate();
  Commit();
}

void FinishingPage::OnCopiesChange() {
  if (m_refreshing || m_copies.m_hWnd == nullptr) return;
  BOOL read = FALSE;
  Working()->dm.dmCopies = static_cast<short>(static_cast<int>(GetDlgItemInt(IDC_COPIES, &read, TRUE)));
  Commit();
}

void FinishingPage::OnCopiesKillFocus() {
  if (ClampCopies()) {
    SetModified(TRUE);
    Refresh();
    return;
  }
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%d", Working()->dm.dmCopies);
  CString shown;
  m_copies.GetWindowText(shown);
  if (shown != CString(formatted)) Refresh();
}

void FinishingPage::OnComboChange(UINT id) {
  if (m_refreshing) return;
  auto p = PrivateOf(Working());
  switch (id) {
    case IDC_SORT: p.SetSortMode(static_cast<WORD>(m_sort.GetSelectedValue())); break;
    case IDC_OUTPUT_BIN: p.SetOutputBin(static_cast<WORD>(m_outputBin.GetSelectedValue())); break;
    case IDC_STAPLE: p.SetFinisherMode(static_cast<WORD>(m_staple.GetSelectedValue())); break;
    case IDC_PUNCH: p.SetPunchMode(static_cast<WORD>(m_punch.GetSelectedValue())); break;
    default: return;
  }
  Commit();
}

void FinishingPage::OnReverseOrder() {
  if (m_refreshing) return;
  PrivateOf(Working()).SetReverseOrder(IsDlgButtonChecked(IDC_REVERSE_ORDER) == BST_CHECKED ? 1 : 0);
  Commit();
}

void FinishingPage::OnOption49() {
  if (m_refreshing) return;
  const bool checked = IsDlgButtonChecked(IDC_OPTION49) == BST_CHECKED;
  PrivateOf(Working()).SetItem49Option(checked ? static_cast<WORD>(m_option49Value) : 0);
  SetModified(TRUE);
  Refresh();
}

void FinishingPage::OnHelpButton() {
  ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, static_cast<DWORD_PTR>(::GetDlgCtrlID(m_hWnd)));
}

HBRUSH FinishingPage::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CDocumentPageBase::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
