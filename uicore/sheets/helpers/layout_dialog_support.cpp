#include "layout_dialog_support.h"

#include "constraint_feature.h"
#include "context_help.h"
#include "custom_paper_list.h"
#include "decimal_text.h"
#include "page_controls.h"
#include "paper_helpers.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace uicore {

namespace {

constexpr int kMinimumGap = 2;
constexpr int kRadioPadding = 8;

CRect ChildRect(CWnd* dialog, CWnd* child) {
  CRect place;
  child->GetWindowRect(&place);
  dialog->ScreenToClient(&place);
  return place;
}

}  // namespace

// ---- values ----

void SetDialogOutputPaper(const UiContext* ui, WORD paperId, WorkingDevmode* dm) {
  if (dm == nullptr) return;
  const auto p = PrivateOf(dm);
  p.SetOutputPaperSize(paperId);
  short width = 0;
  short length = 0;
  const bool sized = paperId >= kFirstUserPaperId && ui != nullptr && ui->paperList != nullptr &&
                     ui->paperList->GetSize(paperId, &width, &length) != 0;
  if (sized) {
    p.SetOutputPaperWidth(static_cast<WORD>(width));
    p.SetOutputPaperLength(static_cast<WORD>(length));
    p.SetFeatureFlags1(p.FeatureFlags1() | modeldata::feature1::kCustomOutputPaper);
  } else {
    p.SetOutputPaperWidth(0);
    p.SetOutputPaperLength(0);
    p.SetFeatureFlags1(p.FeatureFlags1() & ~modeldata::feature1::kCustomOutputPaper);
  }
}

// ---- controls ----

HICON LoadModuleIcon(UINT id) {
  return static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

void FitIconRadios(CWnd* dialog, const int* radios, size_t count, int iconWidth, int iconHeight) {
  if (dialog == nullptr || dialog->m_hWnd == nullptr || count == 0) return;
  int rowTop = std::numeric_limits<int>::max();
  int oldBottom = std::numeric_limits<int>::min();
  int newBottom = std::numeric_limits<int>::min();
  for (size_t i = 0; i < count; ++i) {
    CWnd* radio = dialog->GetDlgItem(radios[i]);
    if (radio == nullptr) continue;
    const CRect place = ChildRect(dialog, radio);
    const int width = std::max(place.Width(), iconWidth + kRadioPadding);
    const int height = std::max(place.Height(), iconHeight + kRadioPadding);
    radio->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    rowTop = std::min(rowTop, static_cast<int>(place.top));
    oldBottom = std::max(oldBottom, static_cast<int>(place.bottom));
    newBottom = std::max(newBottom, static_cast<int>(place.top) + height);
  }
  if (rowTop == std::numeric_limits<int>::max()) return;
  // The controls below the row, except the dialog's buttons at its foot.
  std::vector<HWND> below;
  int firstTop = std::numeric_limits<int>::max();
  for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id == IDOK || id == IDCANCEL || id == IDC_DIALOG_HELP || id == IDC_LAYOUT_PREVIEW) continue;
    if (std::find(radios, radios + count, id) != radios + count) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT corner = {r.left, r.top};
    ::ScreenToClient(dialog->m_hWnd, &corner);
    if (corner.y < oldBottom) continue;
    below.push_back(child);
    firstTop = std::min(firstTop, static_cast<int>(corner.y));
  }
  const int shift = firstTop == std::numeric_limits<int>::max() ? 0 : newBottom + kMinimumGap - firstTop;
  if (shift <= 0) return;
  for (HWND child : below) {
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT corner = {r.left, r.top};
    ::ScreenToClient(dialog->m_hWnd, &corner);
    ::SetWindowPos(child, nullptr, corner.x, corner.y + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void FillOptionCombo(CComboBox& combo, const UiContext* ui, const OptionNode* options) {
  FillOptionCombo(combo.m_hWnd, ui, options);
}

void FillOptionCombo(HWND combo, const UiContext* ui, const OptionNode* options) {
  if (combo == nullptr) return;
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const OptionNode* node = options; node != nullptr; node = node->next) {
    if (node->blocked != 0) continue;
    const std::u16string text = SheetText(ui, node->nameId);
    const LRESULT index = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0) ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), node->value);
  }
}

void FillTableCombo(CComboBox& combo, const UiContext* ui, const TextValue* rows, size_t count) {
  combo.ResetContent();
  for (size_t i = 0; i < count; ++i) {
    const int index = combo.AddString(SheetText(ui, rows[i].textId).c_str());
    if (index >= 0) combo.SetItemData(index, rows[i].value);
  }
}

// ---- CLayoutDialog ----

BEGIN_MESSAGE_MAP(CLayoutDialog, CSheetDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLayoutDialog::CLayoutDialog(UINT templateId, UiContext* context, CWnd* parent)
    : CSheetDialog(templateId, context, parent) {
  std::memset(&m_copy, 0, sizeof(m_copy));
  if (context != nullptr) std::memcpy(&m_copy, &context->workingDevmode, sizeof(m_copy));
  m_metric = ShowsMillimetres(&m_copy);
  std::u16string separator;
  GetDecimalSeparator(&separator);
  m_separator = CString(std::u16string_view(separator));
}

void CLayoutDialog::DoDataExchange(CDataExchange* exchange) {
  CSheetDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_LAYOUT_PREVIEW, m_preview);
  DDX_Control(exchange, IDC_OUTPUT_PAPER, m_outputPaper);
}

BOOL CLayoutDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  SetDlgItemText(IDC_DOCUMENT_PAPER, PaperDisplayName(m_pContext, static_cast<WORD>(m_copy.dm.dmPaperSize)).c_str());
  EnableControl(m_hWnd, IDC_DOCUMENT_PAPER, false);
  m_preview.Attach(m_pContext, CLayoutPreview::kDialogKind, &m_copy);
  return TRUE;
}

void CLayoutDialog::FillOutputPapers(bool withNone) {
  m_outputPaper.ResetContent();
  for (const PaperChoice& choice : OutputPaperChoices(m_pContext, &m_copy)) {
    if (!withNone && choice.paperId == 0) continue;
    std::u16string text = choice.text;
    ConvertToLocaleDecimal(&text, m_separator.str());
    const int index = m_outputPaper.AddString(text.c_str());
    if (index >= 0) m_outputPaper.SetItemData(index, choice.paperId);
  }
}

void CLayoutDialog::SelectOutputPaper() { SelectItemByData(m_outputPaper, PrivateOf(&m_copy).OutputPaperSize(), WhenAbsent::kSelectNone); }

void CLayoutDialog::TakeOutputPaper() {
  if (const auto paper = SelectedItemData(m_outputPaper)) SetDialogOutputPaper(m_pContext, static_cast<WORD>(*paper), &m_copy);
}

void CLayoutDialog::RunCopyConstraints() {
  if (m_pContext != nullptr) RunConstraints(m_pContext, &m_copy, 0);
}

void CLayoutDialog::OnOK() {
  if (!MayEdit() || m_pContext == nullptr) {
    EndDialog(IDCANCEL);
    return;
  }
  BeforeWriteBack();
  std::memcpy(&m_pContext->workingDevmode, &m_copy, sizeof(m_copy));
  AfterWriteBack(&m_pContext->workingDevmode);
  EndDialog(IDOK);
}

HBRUSH CLayoutDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CSheetDialog::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
