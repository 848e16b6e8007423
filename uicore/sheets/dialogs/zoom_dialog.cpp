#include "zoom_dialog.h"

#include "auto_source_selector.h"
#include "layout_helpers.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <algorithm>

namespace uicore {

namespace {

constexpr UINT kRangeText = 4451;
constexpr UINT kFirstAnchorText = 4452;
constexpr UINT kFirstAnchorIcon = 2240;
constexpr short kDefaultMinimum = 25;
constexpr short kDefaultMaximum = 400;
constexpr int kZoomChars = 3;

}  // namespace

BEGIN_MESSAGE_MAP(ZoomDialog, CLayoutDialog)
  ON_EN_CHANGE(IDC_ZOOM, OnZoomChange)
  ON_EN_KILLFOCUS(IDC_ZOOM, OnZoomKillFocus)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ZOOM_ANCHOR0, IDC_ZOOM_ANCHOR8, OnAnchor)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER, OnOutputPaper)
END_MESSAGE_MAP()

ZoomDialog::ZoomDialog(UiContext* context, CWnd* parent) : CLayoutDialog(IDD_ZOOM, context, parent) {}

ZoomDialog::~ZoomDialog() {
  for (HICON icon : m_icons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void ZoomDialog::DoDataExchange(CDataExchange* exchange) {
  CLayoutDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_ZOOM_SPIN, m_spin);
}

BOOL ZoomDialog::OnInitDialog() {
  CLayoutDialog::OnInitDialog();
  PrivateOf(&m_copy).SetLayoutMode(layout::kZoom);
  if (m_pContext != nullptr && m_pContext->autoSource != nullptr) m_pContext->autoSource->Reselect(&m_copy);
  RunCopyConstraints();
  FillOutputPapers(true);
  SendDlgItemMessage(IDC_ZOOM, EM_LIMITTEXT, kZoomChars, 0);
  // The spin writes its position into the edit, which stores it; the text
  // it writes when it is joined to the edit is not the user's.
  m_refreshing = true;
  m_spin.SetBuddy(GetDlgItem(IDC_ZOOM));
  m_refreshing = false;

  int radios[kAnchorCount];
  for (WORD i = 0; i < kAnchorCount; ++i) {
    radios[i] = IDC_ZOOM_ANCHOR0 + i;
    m_icons[i] = LoadModuleIcon(kFirstAnchorIcon + i);
    if (m_icons[i] != nullptr) SendDlgItemMessage(radios[i], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
  }
  FitIconRadios(this, radios, kAnchorCount, 36, 39);
  for (WORD i = 0; i < kAnchorCount; ++i) {
    m_tips[i] = CString(std::u16string_view(SheetText(m_pContext, kFirstAnchorText + i)));
    SetDlgItemText(radios[i], m_tips[i]);
    AddToolTip(radios[i], m_tips[i]);
  }
  Refresh(0);
  LockWithoutPermission();
  return TRUE;
}

void ZoomDialog::UpdateRange() {
  m_minimum = kDefaultMinimum;
  m_maximum = kDefaultMaximum;
  if (m_pContext != nullptr) {
    short low = m_minimum;
    short high = m_maximum;
    if (GetZoomRange(&m_pContext->modelContext, m_pContext->paperList, &m_copy, m_copy.dm.dmPrintQuality, &low, &high) &&
        low > 0 && low <= high) {
      m_minimum = low;
      m_maximum = high;
    }
  }
}

void ZoomDialog::Refresh(int cause) {
  m_refreshing = true;
  const auto p = PrivateOf(&m_copy);
  UpdateRange();
  m_spin.SetRange32(m_minimum, m_maximum);
  SetDlgItemText(IDC_ZOOM_RANGE,
                 FormatRangeText(SheetText(m_pContext, kRangeText), true, m_minimum, m_maximum, m_separator.str()).c_str());
  SelectOutputPaper();
  // A stored anchor outside the nine checks none of them.
  const WORD anchor = p.ZoomAnchor();
  for (WORD i = 0; i < kAnchorCount; ++i) {
    CheckDlgButton(IDC_ZOOM_ANCHOR0 + i, i == anchor ? BST_CHECKED : BST_UNCHECKED);
  }
  const short percent = static_cast<short>(p.ZoomPercent());
  // The spin writes its position into the edit: while the user types it
  // is left alone (it reads the edit when it is clicked).
  if (cause != IDC_ZOOM) {
    m_spin.SetPos32(std::clamp<int>(percent, m_minimum, m_maximum));
    CString text;
    text.Format(u"%d", static_cast<int>(percent));
    SetDlgItemText(IDC_ZOOM, text);
  }
  m_preview.Refresh();
  m_refreshing = false;
}

void ZoomDialog::OnZoomChange() {
  if (m_refreshing) return;
  CString text;
  GetDlgItemText(IDC_ZOOM, text);
  const auto value = ReadClampedInteger(text.str(), m_minimum, m_maximum);
  if (!value) return;
  PrivateOf(&m_copy).SetZoomPercent(static_cast<WORD>(*value));
  Refresh(IDC_ZOOM);
}

void ZoomDialog::OnZoomKillFocus() {
  CString text;
  GetDlgItemText(IDC_ZOOM, text);
  const auto typed = ReadClampedInteger(text.str(), -0x8000, 0x7FFF);
  if (!typed || *typed != static_cast<short>(PrivateOf(&m_copy).ZoomPercent())) Refresh(0);
}

void ZoomDialog::OnAnchor(UINT id) {
  PrivateOf(&m_copy).SetZoomAnchor(static_cast<WORD>(id - IDC_ZOOM_ANCHOR0));
  Refresh(static_cast<int>(id));
}

void ZoomDialog::OnOutputPaper() {
  if (m_refreshing) return;
  TakeOutputPaper();
  short low = 0;
  short high = 0;
  if (m_pContext != nullptr &&
      GetZoomRange(&m_pContext->modelContext, m_pContext->paperList, &m_copy, m_copy.dm.dmPrintQuality, &low, &high)) {
    ClampZoomValue(&m_copy, low, high);
  }
  Refresh(IDC_OUTPUT_PAPER);
}

void ZoomDialog::BeforeWriteBack() {
  const auto p = PrivateOf(&m_copy);
  UpdateRange();
  p.SetZoomPercent(static_cast<WORD>(std::clamp<short>(static_cast<short>(p.ZoomPercent()), m_minimum, m_maximum)));
  if (p.ZoomAnchor() >= kAnchorCount) p.SetZoomAnchor(kCentreAnchor);
}

}  // namespace uicore
