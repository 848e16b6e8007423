#include "booklet_dialog.h"

#include "constraint_engine.h"
#include "layout_helpers.h"
#include "model_query.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>

namespace uicore {

namespace {

constexpr UINT kMetricRange = 4551;
constexpr UINT kInchRange = 4552;
constexpr DWORD kSecondBindingBit = 0x10;

constexpr TextValue kSignatureRows[] = {{4555, 0}, {4556, 1}, {4557, 2}, {4558, 4}, {4559, 8}};
constexpr TextValue kChoiceRows[] = {{4571, 0}, {4572, 1}, {4570, 2}};

struct BindingRadio {
  int control;
  UINT text;
  UINT icon;
};
constexpr BindingRadio kBindingRadios[] = {{IDC_BOOKLET_BINDING1, 4553, 2230}, {IDC_BOOKLET_BINDING2, 4554, 2231}};

}  // namespace

BEGIN_MESSAGE_MAP(BookletDialog, CLayoutDialog)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER, OnOutputPaper)
  ON_BN_CLICKED(IDC_BOOKLET_BINDING1, OnBinding1)
  ON_BN_CLICKED(IDC_BOOKLET_BINDING2, OnBinding2)
  ON_CBN_SELCHANGE(IDC_BOOKLET_SIGNATURE, OnSignature)
  ON_CBN_SELCHANGE(IDC_BOOKLET_CHOICE, OnChoice)
  ON_EN_CHANGE(IDC_BOOKLET_GUTTER, OnGutterChange)
  ON_EN_KILLFOCUS(IDC_BOOKLET_GUTTER, OnGutterKillFocus)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

BookletDialog::BookletDialog(UiContext* context, CWnd* parent) : CLayoutDialog(IDD_BOOKLET, context, parent) {}

BookletDialog::~BookletDialog() {
  for (HICON icon : m_icons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void BookletDialog::DoDataExchange(CDataExchange* exchange) {
  CLayoutDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_BOOKLET_SIGNATURE, m_signature);
  DDX_Control(exchange, IDC_BOOKLET_CHOICE, m_choice);
  DDX_Control(exchange, IDC_BOOKLET_GUTTER, m_gutter);
  DDX_Control(exchange, IDC_BOOKLET_GUTTER_SPIN, m_gutterSpin);
}

BOOL BookletDialog::OnInitDialog() {
  CLayoutDialog::OnInitDialog();
  const auto p = PrivateOf(&m_copy);
  p.SetLayoutMode(layout::kBooklet);
  // Dots and their resolution must agree for the print processor: a
  // resolution no printer has is replaced by the one the gutter is
  // measured at.
  p.SetLayoutResolution(UsableLayoutResolution(&m_copy));
  RunCopyConstraints();
  FillOutputPapers(true);

  DWORD bookletFlags = 0;
  m_secondBinding = m_pContext != nullptr && ReadFirstDword(&m_pContext->modelContext, modeldata::kBookletSupport, 1, &bookletFlags) &&
                    (bookletFlags & kSecondBindingBit) != 0;
  ShowControl(m_hWnd, IDC_BOOKLET_BINDING2, m_secondBinding);
  for (size_t i = 0; i < std::size(kBindingRadios); ++i) {
    if (i == 1 && !m_secondBinding) continue;
    m_icons[i] = LoadModuleIcon(kBindingRadios[i].icon);
    if (m_icons[i] != nullptr) {
      SendDlgItemMessage(kBindingRadios[i].control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
    }
  }
  const int radios[] = {IDC_BOOKLET_BINDING1, IDC_BOOKLET_BINDING2};
  FitIconRadios(this, radios, m_secondBinding ? 2 : 1, 36, 44);

  FillSignatures();
  FillTableCombo(m_choice, m_pContext, kChoiceRows, std::size(kChoiceRows));

  m_range = ModelLengthRange(m_pContext != nullptr ? &m_pContext->modelContext : nullptr, modeldata::kBookletSupport,
                             sizeof(modeldata::BookletSupportRecord3), 14, 10, m_metric);
  m_gutterSpin.SetBuddy(&m_gutter);
  m_gutterSpin.SetRange32(static_cast<int>(m_range.minimum * m_range.scale), static_cast<int>(m_range.maximum * m_range.scale));
  const std::u16string format = SheetText(m_pContext, m_metric ? kMetricRange : kInchRange);
  SetDlgItemText(IDC_BOOKLET_GUTTER_RANGE,
                 FormatRangeText(format, m_metric, m_range.minimum, m_range.maximum, m_gutter.GetSeparator().str()).c_str());

  m_gutterValue.SetResolution(p.LayoutResolution());
  m_gutterValue.SetDecimalSeparator(m_gutter.GetSeparator().str());
  m_gutterValue.SetDots(m_pContext != nullptr ? PrivateOf(&m_pContext->workingDevmode).BookletGutter() : 0, 1);
  if (m_metric) {
    m_gutterValue.SetMillimetreFormat("%d");
    m_gutter.SetIntegerOnly(TRUE);
    m_gutter.LimitText(2);
  } else {
    m_gutterValue.SetInchFormat("%.1f");
    m_gutter.LimitText(m_gutter.GetSeparator().GetLength() + 2);
  }

  for (size_t i = 0; i < std::size(kBindingRadios); ++i) {
    m_tips[i] = CString(std::u16string_view(SheetText(m_pContext, kBindingRadios[i].text)));
    SetDlgItemText(kBindingRadios[i].control, m_tips[i]);
    AddToolTip(kBindingRadios[i].control, m_tips[i]);
  }
  Refresh();
  LockWithoutPermission();
  return TRUE;
}

void BookletDialog::FillSignatures() {
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  const OptionNode* options = engine != nullptr ? engine->GetOptionList(feature::kSheetsPerSignature) : nullptr;
  if (options != nullptr) {
    FillOptionCombo(m_signature, m_pContext, options);
  } else {
    FillTableCombo(m_signature, m_pContext, kSignatureRows, std::size(kSignatureRows));
  }
}

void BookletDialog::Refresh() {
  m_refreshing = true;
  const auto p = PrivateOf(&m_copy);
  SelectOutputPaper();
  CheckDlgButton(IDC_BOOKLET_BINDING1, p.BookletBinding() == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BOOKLET_BINDING2, p.BookletBinding() == 2 ? BST_CHECKED : BST_UNCHECKED);
  SelectItemByData(m_signature, p.BookletSheetsPerSignature(), WhenAbsent::kSelectNone);
  CString shown;
  m_gutter.GetWindowText(shown);
  std::u16string text = shown.str();
  if (m_gutterValue.UpdateText(&text, m_metric ? 1 : 0)) m_gutter.SetWindowText(text.c_str());
  m_gutterSpin.SetPos32(SpinPosition(m_gutterValue.GetValue(m_metric ? 1 : 0), m_range.scale, m_range.minimum, m_range.maximum));
  SelectItemByData(m_choice, p.BookletItem29Choice(), WhenAbsent::kSelectNone);
  m_preview.Refresh();
  m_refreshing = false;
}

void BookletDialog::OnOutputPaper() {
  if (m_refreshing) return;
  TakeOutputPaper();
  Refresh();
}

void BookletDialog::OnBinding1() {
  PrivateOf(&m_copy).SetBookletBinding(1);
  Refresh();
}

void BookletDialog::OnBinding2() {
  if (m_secondBinding) PrivateOf(&m_copy).SetBookletBinding(2);
  Refresh();
}

void BookletDialog::OnSignature() {
  if (m_refreshing) return;
  if (const auto value = SelectedItemData(m_signature)) {
    PrivateOf(&m_copy).SetBookletSheetsPerSignature(static_cast<WORD>(*value));
  }
  Refresh();
}

void BookletDialog::OnChoice() {
  if (m_refreshing) return;
  if (const auto value = SelectedItemData(m_choice)) PrivateOf(&m_copy).SetBookletItem29Choice(static_cast<WORD>(*value));
  Refresh();
}

void BookletDialog::OnGutterChange() {
  // The dialog's own writes of the text are not the user's edits.
  if (m_refreshing || m_gutter.m_hWnd == nullptr) return;
  CString text;
  m_gutter.GetWindowText(text);
  m_gutterValue.ReadText(text.str(), m_metric ? 1 : 0);
  m_refreshing = true;
  m_gutterSpin.SetPos32(SpinPosition(m_gutterValue.GetValue(m_metric ? 1 : 0), m_range.scale, m_range.minimum, m_range.maximum));
  m_refreshing = false;
}

void BookletDialog::ClampGutter() {
  ClampLength(&m_gutterValue, m_range, m_metric);
}

void BookletDialog::OnGutterKillFocus() {
  ClampGutter();
  Refresh();
}

void BookletDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (bar == nullptr || bar->m_hWnd != m_gutterSpin.m_hWnd) {
    CLayoutDialog::OnVScroll(code, position, bar);
    return;
  }
  if (m_refreshing) return;
  m_gutterValue.SetValue(m_gutterSpin.GetPos32() / static_cast<double>(m_range.scale), m_metric ? 1 : 0, 1);
  Refresh();
}

void BookletDialog::BeforeWriteBack() {
  ClampGutter();
  const auto p = PrivateOf(&m_copy);
  if (p.BookletBinding() > 2 || (p.BookletBinding() == 2 && !m_secondBinding)) p.SetBookletBinding(1);
  if (p.BookletItem29Choice() > 2) p.SetBookletItem29Choice(0);
}

void BookletDialog::AfterWriteBack(WorkingDevmode* working) {
  PrivateOf(working).SetBookletGutter(DotsField(m_gutterValue.GetDots()));
}

}  // namespace uicore
