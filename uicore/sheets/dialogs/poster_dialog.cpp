#include "poster_dialog.h"

#include "auto_source_selector.h"
#include "constraint_engine.h"
#include "layout_helpers.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

namespace uicore {

namespace {

constexpr UINT kMetricRange = 4551;
constexpr UINT kInchRange = 4552;
constexpr UINT kTwoTilesPortrait = 4651;
constexpr UINT kTwoTilesLandscape = 4652;

struct GridRadio {
  int control;
  short tiles;  // across and down; 0 for the two-tile radio
  UINT text;
  UINT icon;
};
constexpr GridRadio kGridRadios[] = {
    {IDC_POSTER_2, 0, kTwoTilesPortrait, 2261},
    {IDC_POSTER_2X2, 2, 4653, 2263},
    {IDC_POSTER_3X3, 3, 4654, 2264},
    {IDC_POSTER_4X4, 4, 4655, 2265},
};

}  // namespace

BEGIN_MESSAGE_MAP(PosterDialog, CLayoutDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_POSTER_2, IDC_POSTER_4X4, OnGridRadio)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER, OnOutputPaper)
  ON_EN_CHANGE(IDC_POSTER_OVERLAP, OnOverlapChange)
  ON_EN_KILLFOCUS(IDC_POSTER_OVERLAP, OnOverlapKillFocus)
  ON_WM_VSCROLL()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFFu, OnToolTipText)
END_MESSAGE_MAP()

PosterDialog::PosterDialog(UiContext* context, CWnd* parent) : CLayoutDialog(IDD_POSTER, context, parent) {}

PosterDialog::~PosterDialog() {
  for (HICON icon : m_icons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void PosterDialog::DoDataExchange(CDataExchange* exchange) {
  CLayoutDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_POSTER_OVERLAP, m_overlap);
  DDX_Control(exchange, IDC_POSTER_OVERLAP_SPIN, m_overlapSpin);
}

bool PosterDialog::Portrait() const { return m_copy.dm.dmOrientation == DMORIENT_PORTRAIT; }

PosterDialog::Grid PosterDialog::GridOf(int radio) const {
  for (const GridRadio& row : kGridRadios) {
    if (row.control != radio) continue;
    if (row.tiles == 0) return Portrait() ? Grid{1, 2} : Grid{2, 1};
    return Grid{row.tiles, row.tiles};
  }
  return Grid{0, 0};
}

bool PosterDialog::Fits(Grid grid, short across, short down) {
  return grid.across >= 1 && grid.down >= 1 && across >= grid.across && down >= grid.down;
}

bool PosterDialog::MaxTiles(short* across, short* down) const {
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  return engine != nullptr && engine->GetMaxPosterTiles(&m_copy, across, down) != 0;
}

bool PosterDialog::GridPrintable() const {
  const auto p = PrivateOf(&m_copy);
  const Grid stored{static_cast<short>(p.PosterColumns()), static_cast<short>(p.PosterRows())};
  bool offered = false;
  for (const GridRadio& row : kGridRadios) {
    const Grid grid = GridOf(row.control);
    if (grid.across == stored.across && grid.down == stored.down) offered = true;
  }
  if (!offered) return false;
  short across = 0;
  short down = 0;
  if (!MaxTiles(&across, &down)) return true;  // nothing says it does not fit
  return across > 1 && down > 1 && Fits(stored, across, down);
}

BOOL PosterDialog::OnInitDialog() {
  CLayoutDialog::OnInitDialog();
  const auto p = PrivateOf(&m_copy);
  p.SetLayoutMode(layout::kPoster);
  p.SetLayoutResolution(UsableLayoutResolution(&m_copy));
  NormalizePosterGrid(&m_copy);
  if (m_pContext != nullptr && m_pContext->autoSource != nullptr) m_pContext->autoSource->Reselect(&m_copy);
  RunCopyConstraints();
  FillOutputPapers(true);

  m_range = ModelLengthRange(m_pContext != nullptr ? &m_pContext->modelContext : nullptr, modeldata::kPosterSupport,
                             sizeof(modeldata::PosterSupportRecord3), 10, 6, m_metric);
  m_overlapSpin.SetBuddy(&m_overlap);
  m_overlapSpin.SetRange32(static_cast<int>(m_range.minimum * m_range.scale),
                           static_cast<int>(m_range.maximum * m_range.scale));
  SetDlgItemText(IDC_POSTER_OVERLAP_RANGE,
                 FormatRangeText(SheetText(m_pContext, m_metric ? kMetricRange : kInchRange), m_metric, m_range.minimum,
                                 m_range.maximum, m_overlap.GetSeparator().str())
                     .c_str());
  m_overlapValue.SetResolution(p.LayoutResolution());
  m_overlapValue.SetDecimalSeparator(m_overlap.GetSeparator().str());
  m_overlapValue.SetDots(m_pContext != nullptr ? PrivateOf(&m_pContext->workingDevmode).PosterOverlap() : 0, 1);
  if (m_metric) {
    m_overlapValue.SetMillimetreFormat("%d");
    m_overlap.SetIntegerOnly(TRUE);
    m_overlap.LimitText(2);
  } else {
    m_overlapValue.SetInchFormat("%.1f");
    m_overlap.LimitText(m_overlap.GetSeparator().GetLength() + 2);
  }

  int radios[std::size(kGridRadios)];
  for (size_t i = 0; i < std::size(kGridRadios); ++i) {
    const GridRadio& row = kGridRadios[i];
    radios[i] = row.control;
    const UINT icon = row.tiles == 0 && !Portrait() ? 2262 : row.icon;
    m_icons[i] = LoadModuleIcon(icon);
    if (m_icons[i] != nullptr) SendDlgItemMessage(row.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
    const UINT text = row.tiles == 0 && !Portrait() ? kTwoTilesLandscape : row.text;
    m_tips[i] = CString(std::u16string_view(SheetText(m_pContext, text)));
    SetDlgItemText(row.control, m_tips[i]);
    AddToolTip(row.control, row.tiles == 0 ? LPSTR_TEXTCALLBACKW : static_cast<LPCWSTR>(m_tips[i]));
  }
  FitIconRadios(this, radios, std::size(radios), 43, 45);
  Refresh();
  LockWithoutPermission();
  return TRUE;
}

void PosterDialog::Refresh() {
  m_refreshing = true;
  const auto p = PrivateOf(&m_copy);
  SelectOutputPaper();
  for (const GridRadio& row : kGridRadios) {
    const Grid grid = GridOf(row.control);
    const bool on = grid.across == static_cast<short>(p.PosterColumns()) && grid.down == static_cast<short>(p.PosterRows());
    CheckDlgButton(row.control, on ? BST_CHECKED : BST_UNCHECKED);
  }
  short across = 4;
  short down = 4;
  if (MaxTiles(&across, &down)) {
    // The two-tile grid lies along the sheet: tested by the orientation.
    for (const GridRadio& row : kGridRadios) EnableControl(m_hWnd, row.control, MayEdit() && Fits(GridOf(row.control), across, down));
  }
  CString shown;
  m_overlap.GetWindowText(shown);
  std::u16string text = shown.str();
  if (m_overlapValue.UpdateText(&text, m_metric ? 1 : 0)) m_overlap.SetWindowText(text.c_str());
  m_overlapSpin.SetPos32(
      SpinPosition(m_overlapValue.GetValue(m_metric ? 1 : 0), m_range.scale, m_range.minimum, m_range.maximum));
  across = 0;
  down = 0;
  const bool answered = MaxTiles(&across, &down);
  EnableControl(m_hWnd, IDOK, !(answered && (across <= 1 || down <= 1)));
  m_preview.Refresh();
  m_refreshing = false;
}

void PosterDialog::OnGridRadio(UINT id) {
  const Grid grid = GridOf(static_cast<int>(id));
  if (grid.across > 0) {
    const auto p = PrivateOf(&m_copy);
    p.SetPosterColumns(static_cast<WORD>(grid.across));
    p.SetPosterRows(static_cast<WORD>(grid.down));
  }
  Refresh();
}

void PosterDialog::OnOutputPaper() {
  if (m_refreshing) return;
  TakeOutputPaper();
  RunCopyConstraints();
  Refresh();
}

void PosterDialog::OnOverlapChange() {
  if (m_refreshing || m_overlap.m_hWnd == nullptr) return;
  CString text;
  m_overlap.GetWindowText(text);
  m_overlapValue.ReadText(text.str(), m_metric ? 1 : 0);
  m_refreshing = true;
  m_overlapSpin.SetPos32(
      SpinPosition(m_overlapValue.GetValue(m_metric ? 1 : 0), m_range.scale, m_range.minimum, m_range.maximum));
  m_refreshing = false;
}

void PosterDialog::OnOverlapKillFocus() {
  ClampLength(&m_overlapValue, m_range, m_metric);
  Refresh();
}

void PosterDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (bar == nullptr || bar->m_hWnd != m_overlapSpin.m_hWnd) {
    CLayoutDialog::OnVScroll(code, position, bar);
    return;
  }
  if (m_refreshing) return;
  m_overlapValue.SetValue(m_overlapSpin.GetPos32() / static_cast<double>(m_range.scale), m_metric ? 1 : 0, 1);
  Refresh();
}

BOOL PosterDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  if (info == nullptr || (info->uFlags & TTF_IDISHWND) == 0) return FALSE;
  if (reinterpret_cast<HWND>(info->hdr.idFrom) != ::GetDlgItem(m_hWnd, IDC_POSTER_2)) return FALSE;
  const UINT textId = Portrait() ? kTwoTilesPortrait : kTwoTilesLandscape;
  m_twoTileTip = CString(std::u16string_view(SheetText(m_pContext, textId)));
  if (m_twoTileTip.IsEmpty()) {
    info->lpszText = MAKEINTRESOURCEW(textId);
    info->hinst = AfxGetResourceHandle();
  } else {
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_twoTileTip));
  }
  if (result != nullptr) *result = 0;
  return TRUE;
}

void PosterDialog::OnOK() {
  // A disabled OK is not the only guard: a grid that does not fit the paper
  // is not taken.
  if (MayEdit() && !GridPrintable()) return;
  ClampLength(&m_overlapValue, m_range, m_metric);
  CLayoutDialog::OnOK();
}

void PosterDialog::AfterWriteBack(WorkingDevmode* working) {
  PrivateOf(working).SetPosterOverlap(DotsField(m_overlapValue.GetDots()));
}

}  // namespace uicore
