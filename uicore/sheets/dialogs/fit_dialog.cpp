#include "fit_dialog.h"

#include "auto_source_selector.h"
#include "layout_helpers.h"
#include "paper_helpers.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

namespace uicore {

namespace {

constexpr UINT kFillBitmap = 2620;
constexpr UINT kKeepBitmap = 2621;

}  // namespace

BEGIN_MESSAGE_MAP(FitToPaperDialog, CLayoutDialog)
  ON_BN_CLICKED(IDC_FIT_OPTION, OnFitOption)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER, OnOutputPaper)
END_MESSAGE_MAP()

FitToPaperDialog::FitToPaperDialog(UiContext* context, CWnd* parent) : CLayoutDialog(IDD_FIT_TO_PAPER, context, parent) {}

FitToPaperDialog::~FitToPaperDialog() {
  if (m_keepBitmap != nullptr) DeleteObject(m_keepBitmap);
  if (m_fillBitmap != nullptr) DeleteObject(m_fillBitmap);
}

BOOL FitToPaperDialog::OnInitDialog() {
  CLayoutDialog::OnInitDialog();
  const auto p = PrivateOf(&m_copy);
  p.SetLayoutMode(layout::kFitToPaper);
  if (m_pContext != nullptr) {
    // A document paper too large for the printer gets its own output paper
    // first; only without one does the document paper become it.
    SetOutputPaperForOversizePaper(m_pContext->hPrinter, &m_pContext->modelContext, m_pContext->paperList, &m_copy);
  }
  if (p.OutputPaperSize() == 0) {
    p.SetOutputPaperSize(static_cast<WORD>(m_copy.dm.dmPaperSize));
    p.SetOutputPaperLength(static_cast<WORD>(m_copy.dm.dmPaperLength));
    p.SetOutputPaperWidth(static_cast<WORD>(m_copy.dm.dmPaperWidth));
    const bool custom = (m_copy.dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0;
    const uint32_t flags = p.FeatureFlags1();
    p.SetFeatureFlags1(custom ? flags | modeldata::feature1::kCustomOutputPaper
                              : flags & ~modeldata::feature1::kCustomOutputPaper);
  }
  if (m_pContext != nullptr && m_pContext->autoSource != nullptr) m_pContext->autoSource->Reselect(&m_copy);
  RunCopyConstraints();
  FillOutputPapers(false);
  KeepListedOutputPaper();
  m_fillBitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kFillBitmap));
  m_keepBitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kKeepBitmap));
  Refresh();
  LockWithoutPermission();
  return TRUE;
}

void FitToPaperDialog::KeepListedOutputPaper() {
  const WORD stored = PrivateOf(&m_copy).OutputPaperSize();
  const int count = m_outputPaper.GetCount();
  for (int i = 0; i < count; ++i) {
    if (m_outputPaper.GetItemData(i) == stored) return;
  }
  // The replacement brings its own size (or none), not the one the stored
  // paper left behind.
  if (count > 0) SetDialogOutputPaper(m_pContext, static_cast<WORD>(m_outputPaper.GetItemData(0)), &m_copy);
}

void FitToPaperDialog::Refresh() {
  m_refreshing = true;
  SelectOutputPaper();
  const bool keep = PrivateOf(&m_copy).FitOption() == 0;
  CheckDlgButton(IDC_FIT_OPTION, keep ? BST_CHECKED : BST_UNCHECKED);
  HBITMAP picture = keep ? m_keepBitmap : m_fillBitmap;
  if (picture != nullptr) SendDlgItemMessage(IDC_FIT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  m_preview.Refresh();
  m_refreshing = false;
}

void FitToPaperDialog::OnFitOption() {
  PrivateOf(&m_copy).SetFitOption(IsDlgButtonChecked(IDC_FIT_OPTION) == BST_CHECKED ? 0 : 1);
  Refresh();
}

void FitToPaperDialog::OnOutputPaper() {
  if (m_refreshing) return;
  TakeOutputPaper();
  Refresh();
}

void FitToPaperDialog::BeforeWriteBack() {
  const auto p = PrivateOf(&m_copy);
  if (p.FitOption() > 1) p.SetFitOption(0);
  KeepListedOutputPaper();
}

}  // namespace uicore
