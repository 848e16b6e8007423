#include "paper_layout_page.h"

#include "booklet_dialog.h"
#include "constraint_engine.h"
#include "constraint_tables.h"
#include "custom_paper_dialogs.h"
#include "paper_helpers.h"
#include "user_paper_entries.h"
#include "context_help.h"
#include "cover_sheets_dialog.h"
#include "decimal_text.h"
#include "duplex_options_dialog.h"
#include "emf_processing.h"
#include "fit_dialog.h"
#include "installed_options_map.h"
#include "layout_helpers.h"
#include "model_query.h"
#include "nup_dialog.h"
#include "page_controls.h"
#include "paper_layout_edits.h"
#include "poster_dialog.h"
#include "revise_context.h"
#include "revise_devmode.h"
#include "sheet_app.h"
#include "sheet_texts.h"
#include "zoom_dialog.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_records.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstdio>

namespace uicore {

namespace {

namespace f1 = modeldata::feature1;

constexpr UINT kDuplexLabel = 4101;
constexpr UINT kDuplexLabelMethod1 = 4107;
constexpr UINT kDuplexLabelMethod2 = 4108;
constexpr UINT kMetricRange = 4551;
constexpr UINT kInchRange = 4552;
constexpr UINT kPagePicture = 2500;
constexpr UINT kKeySample = 2530;
constexpr int kSheetButtons[] = {IDOK, IDCANCEL, 12321, 9};

// The six layout radios in their row order, with their text and icon.
struct LayoutRadio {
  int control;
  UINT text;
  UINT icon;
};
constexpr LayoutRadio kLayoutRadios[] = {
    {IDC_LAYOUT_NORMAL, 4400, 2200}, {IDC_LAYOUT_NUP, 4600, 2201},  {IDC_LAYOUT_BOOKLET, 4550, 2202},
    {IDC_LAYOUT_FIT, 4500, 2203},    {IDC_LAYOUT_ZOOM, 4450, 2204}, {IDC_LAYOUT_POSTER, 4650, 2205},
};

// The orientation rows: portrait, landscape, and both turned by 180
// degrees.
struct OrientationRow {
  UINT text;
  DWORD data;
};
constexpr OrientationRow kOrientationRows[] = {
    {4050, 0x10000}, {4051, 0x20000}, {4052, 0x10001}, {4053, 0x20001}};

bool ArrowKeyDown() {
  for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
    if (GetKeyState(key) < 0) return true;
  }
  return false;
}

}  // namespace

UINT DuplexRowIcon(uint32_t value, UiContext* context) {
  const WorkingDevmode* dm = context != nullptr ? &context->workingDevmode : nullptr;
  return DuplexPictureIcon(dm, static_cast<short>(value & 0xFFFF), (value >> 16) != 0);
}

// ---- CenteredBitmapStatic ----

BEGIN_MESSAGE_MAP(CenteredBitmapStatic, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CenteredBitmapStatic::OnPaint() {
  CPaintDC paint(this);
  HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPagePicture));
  if (bitmap == nullptr) return;
  HDC memory = CreateCompatibleDC(paint.m_hDC);
  if (m_keyColour == 0) {
    if (HBITMAP sample = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kKeySample))) {
      HGDIOBJ old = SelectObject(memory, sample);
      m_keyColour = GetPixel(memory, 0, 0);
      SelectObject(memory, old);
      DeleteObject(sample);
    }
  }
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  CRect client;
  GetClientRect(&client);
  HGDIOBJ old = SelectObject(memory, bitmap);
  TransparentBlt(paint.m_hDC, client.left + (client.Width() - info.bmWidth) / 2,
                 client.top + (client.Height() - info.bmHeight) / 2, info.bmWidth, info.bmHeight, memory, 0, 0,
                 info.bmWidth, info.bmHeight, m_keyColour);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// ---- PaperLayoutPage ----

BEGIN_MESSAGE_MAP(PaperLayoutPage, CDocumentPageBase)
  ON_CBN_SELCHANGE(IDC_PAPER_SOURCE, OnSourceChange)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER_SIZE, OnOutputPaperChange)
  ON_CBN_SELCHANGE(IDC_PAPER_SIZE, OnPaperChange)
  ON_CBN_SELCHANGE(IDC_MEDIA_TYPE, OnMediaChange)
  ON_CBN_SELCHANGE(IDC_DUPLEX, OnDuplexChange)
  ON_CBN_SELCHANGE(IDC_ORIENTATION, OnOrientationChange)
  ON_BN_CLICKED(IDC_CUSTOM_PAPERS, OnCustomPapers)
  ON_BN_CLICKED(IDC_COVER_SHEETS, OnCoverSheets)
  ON_BN_CLICKED(IDC_LAYOUT_NORMAL, OnNormalLayout)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_LAYOUT_NUP, IDC_LAYOUT_POSTER, OnLayoutRadio)
  ON_BN_CLICKED(IDC_DUPLEX_OPTIONS, OnDuplexOptions)
  ON_BN_CLICKED(IDC_RESTORE_DEFAULTS, OnRestoreDefaults)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_EN_KILLFOCUS(IDC_MARGIN, OnMarginKillFocus)
  ON_EN_CHANGE(IDC_MARGIN, OnMarginChange)
  ON_WM_VSCROLL()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

PaperLayoutPage::PaperLayoutPage(UiContext* context, CWnd* parent)
    : CDocumentPageBase(IDD_PAPER_LAYOUT, context, parent) {}

PaperLayoutPage::~PaperLayoutPage() {
  for (HICON icon : m_icons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void PaperLayoutPage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_PAPER_SIZE, m_paper);
  DDX_Control(exchange, IDC_ORIENTATION, m_orientation);
  DDX_Control(exchange, IDC_OUTPUT_PAPER_SIZE, m_outputPaper);
  DDX_Control(exchange, IDC_MEDIA_TYPE, m_media);
  DDX_Control(exchange, IDC_PAPER_SOURCE, m_source);
  DDX_Control(exchange, IDC_DUPLEX, m_duplex);
  DDX_Control(exchange, IDC_MARGIN, m_margin);
  DDX_Control(exchange, IDC_MARGIN_SPIN, m_marginSpin);
  DDX_Control(exchange, IDC_PAGE_PICTURE, m_picture);
}

BOOL PaperLayoutPage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  UiContext* ui = m_pContext;
  const WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CInstalledOptionsMap* options = ui->optionsMap;
  const bool edit = MayEditSettings(ui);

  m_metric = ShowsMillimetres(dm);
  m_hasDuplex = options != nullptr && options->HasDuplex();
  m_fixedMargin = options != nullptr && options->HasDuplexMargin();
  m_hasCoverSheets = options != nullptr && options->HasCoverSheets();
  m_customPapers = options != nullptr && options->SupportsCustomPaperSize();
  m_mediaSelectable = options != nullptr && options->IsMediaTypeSelectable();
  const uint32_t features2 = p.FeatureFlags2();
  m_rotationOffered = edit && (p.FeatureFlags1() & 0x2) != 0;
  m_zoomOffered = edit && (features2 & 0x2) != 0;
  m_fitOffered = edit && (features2 & 0x1) != 0;
  m_nupOffered = edit && (features2 & 0x8) != 0;
  m_posterOffered = edit && (features2 & 0x10) != 0;
  m_bookletOffered = edit && (features2 & 0x4) != 0 && options != nullptr && options->IsBookletAvailable();
  m_duplexExtraOffered = (p.FeatureFlags3() & 0x10) != 0;
  m_duplexOptionOffered = (p.FeatureFlags1() & 0x200) != 0;

  // The margin's range: the model's limit gives the fixed margin; the
  // range shown comes from the duplex unit's limits.
  const int limit = options != nullptr ? options->GetDuplexMarginLimit(m_metric ? 0 : 1) : 0;
  const double modelMaximum = m_metric ? limit / 10.0 : limit / 100.0;
  CMeasureValue fixed;
  fixed.SetResolution(kDefaultDpi);
  fixed.SetValue(modelMaximum, m_metric ? 1 : 0, 1);
  m_fixedMarginDots = static_cast<short>(fixed.GetDots());
  m_marginMaximum = m_metric ? 50 : 2;
  modeldata::DuplexLimitsRecord limits{};
  if (ReadFirstRecord(&ui->modelContext, modeldata::kDuplexUnit, 0, 4, &limits)) {
    m_marginMaximum = m_metric ? limits.limits[3] / 10 : limits.limits[1] / 100;
  }
  m_marginMinimum = 0;
  m_spinScale = m_metric ? 1 : 10;

  // The defaults button stays clear of the preview.
  CRect preview;
  m_preview.GetWindowRect(&preview);
  ScreenToClient(&preview);
  if (CWnd* restore = GetDlgItem(IDC_RESTORE_DEFAULTS)) {
    CRect button;
    restore->GetWindowRect(&button);
    ScreenToClient(&button);
    if (button.top < preview.bottom) {
      restore->SetWindowPos(nullptr, button.left, button.top + (preview.bottom - button.top) + 3, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  FillPaperList();
  FillOptionCombo(m_media, ui->mediaOptions);
  FillOptionCombo(m_source, ui->sourceOptions);

  ShowControl(m_hWnd, IDC_COVER_SHEETS, m_hasCoverSheets);
  EnableControl(m_hWnd, IDC_COVER_SHEETS, m_hasCoverSheets && edit);

  m_duplex.SetTextReader(ui->textReader);
  m_duplex.SetIconFunction(&DuplexRowIcon, ui);

  m_marginSpin.SetBuddy(&m_margin);
  m_marginSpin.SetRange32(static_cast<int>(m_marginMinimum * m_spinScale), static_cast<int>(m_marginMaximum * m_spinScale));

  CString range;
  const std::u16string rangeFormat = SheetText(ui, m_metric ? kMetricRange : kInchRange);
  if (m_metric) {
    range.Format(rangeFormat.c_str(), static_cast<int>(m_marginMinimum), static_cast<int>(m_marginMaximum));
  } else {
    range.Format(rangeFormat.c_str(), m_marginMinimum, m_marginMaximum);
  }
  std::u16string rangeText = range.str();
  ConvertToLocaleDecimal(&rangeText, m_margin.GetSeparator().str());
  SetDlgItemText(IDC_MARGIN_RANGE, rangeText.c_str());

  m_marginValue.SetResolution(p.LayoutResolution());
  m_marginValue.SetDecimalSeparator(m_margin.GetSeparator().str());
  if (m_metric) {
    m_marginValue.SetMillimetreFormat("%d");
    m_margin.SetIntegerOnly(TRUE);
    m_margin.LimitText(2);
  } else {
    m_marginValue.SetInchFormat("%.1f");
    m_margin.LimitText(m_margin.GetSeparator().GetLength() + 2);
  }

  ShowControl(m_hWnd, IDC_CUSTOM_PAPERS, m_customPapers);
  EnableControl(m_hWnd, IDC_CUSTOM_PAPERS, m_customPapers);
  ShowControl(m_hWnd, IDC_MEDIA_TYPE, m_mediaSelectable);
  ShowControl(m_hWnd, IDC_MEDIA_LABEL, m_mediaSelectable);

  if (!m_hasDuplex) {
    for (int id : {IDC_DUPLEX_LABEL, IDC_DUPLEX, IDC_MARGIN_LABEL, IDC_MARGIN, IDC_MARGIN_SPIN, IDC_MARGIN_RANGE,
                   IDC_LAYOUT_BOOKLET}) {
      ShowControl(m_hWnd, id, false);
    }
  } else {
    for (int id : {IDC_MARGIN_LABEL, IDC_MARGIN, IDC_MARGIN_SPIN, IDC_MARGIN_RANGE}) ShowControl(m_hWnd, id, !m_fixedMargin);
  }

  for (size_t i = 0; i < std::size(kLayoutRadios); ++i) {
    const LayoutRadio& radio = kLayoutRadios[i];
    m_icons[i] = static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(radio.icon), IMAGE_ICON, 0, 0,
                                               LR_DEFAULTSIZE));
    if (m_icons[i] != nullptr) SendDlgItemMessage(radio.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
  }
  CompactRadioRow();
  for (size_t i = 0; i < std::size(kLayoutRadios); ++i) {
    const LayoutRadio& radio = kLayoutRadios[i];
    m_tipTexts[i] = CString(std::u16string_view(SheetText(ui, radio.text)));
    if (CWnd* control = GetDlgItem(radio.control)) {
      control->SetWindowText(m_tipTexts[i]);
      if (m_toolTip.m_hWnd != nullptr) m_toolTip.AddTool(control, m_tipTexts[i]);
    }
  }
  return TRUE;
}

void PaperLayoutPage::CompactRadioRow() {
  // Only the booklet radio can be missing (a model without duplex); the
  // radios after it close the gap.
  int shift = 0;
  for (size_t i = 0; i < std::size(kLayoutRadios); ++i) {
    CWnd* radio = GetDlgItem(kLayoutRadios[i].control);
    if (radio == nullptr) continue;
    CRect place;
    radio->GetWindowRect(&place);
    ScreenToClient(&place);
    const bool hidden = kLayoutRadios[i].control == IDC_LAYOUT_BOOKLET && !m_hasDuplex;
    if (hidden) {
      radio->ShowWindow(SW_HIDE);
      radio->EnableWindow(FALSE);
      if (i + 1 < std::size(kLayoutRadios)) {
        if (CWnd* next = GetDlgItem(kLayoutRadios[i + 1].control)) {
          CRect nextPlace;
          next->GetWindowRect(&nextPlace);
          ScreenToClient(&nextPlace);
          shift += nextPlace.left - place.left;
        }
      }
      continue;
    }
    if (shift != 0) radio->SetWindowPos(nullptr, place.left - shift, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void PaperLayoutPage::FillPaperList() {
  m_paper.ResetContent();
  for (const PaperChoice& choice : PaperChoices(m_pContext)) {
    std::u16string text = choice.text;
    ConvertToLocaleDecimal(&text, m_margin.GetSeparator().str());
    const int index = m_paper.AddString(text.c_str());
    if (index >= 0) m_paper.SetItemData(index, choice.paperId);
  }
}

void PaperLayoutPage::FillOptionCombo(CComboBox& combo, const OptionNode* list) {
  combo.ResetContent();
  for (const OptionNode* node = list; node != nullptr; node = node->next) {
    if (node->blocked != 0) continue;
    const int index = combo.AddString(SheetText(m_pContext, node->nameId).c_str());
    if (index >= 0) combo.SetItemData(index, node->value);
  }
}

void PaperLayoutPage::FillOrientationList() {
  CConstraintEngine* engine = m_pContext->engine;
  const bool turned = m_rotationOffered && !(engine != nullptr && engine->IsOptionBlocked(feature::kRotate, 1));
  const size_t rows = turned ? 4 : 2;
  m_orientation.ResetContent();
  for (size_t i = 0; i < rows; ++i) {
    const int index = m_orientation.AddString(SheetText(m_pContext, kOrientationRows[i].text).c_str());
    if (index >= 0) m_orientation.SetItemData(index, kOrientationRows[i].data);
  }
}

bool PaperLayoutPage::DuplexMarginVariantsOffered() const {
  if (!m_fixedMargin) return false;
  CConstraintEngine* engine = m_pContext->engine;
  if (engine == nullptr || !engine->IsOptionBlocked(feature::kDuplexMarginOn, 1)) return true;
  // Blocked only by the duplex value itself still offers the variants.
  int16_t blockers[16] = {};
  const int count = engine->GetBlockingFeatures(feature::kDuplexMarginOn, 1, blockers, 16);
  if (count <= 0) return false;
  return std::all_of(blockers, blockers + std::min(count, 16), [](int16_t id) { return id == feature::kDuplexValue; });
}

WORD PaperLayoutPage::DuplexVariantNameId(WORD duplex) const {
  CModelDataQuery query(&m_pContext->modelContext, modeldata::kDuplexUnit, 0, 5);
  DWORD count = 0;
  const auto* records = RecordsOf<modeldata::DuplexModeX5Record>(query, &count);
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].id == duplex) return records[i].x5;
  }
  return 0;
}

void PaperLayoutPage::FillDuplexList() {
  CConstraintEngine* engine = m_pContext->engine;
  std::vector<IconComboItem> items;
  const OptionNode* list = engine != nullptr ? engine->GetOptionList(feature::kDuplex) : nullptr;
  for (const OptionNode* node = list; node != nullptr; node = node->next) {
    if (node->blocked == 0) items.push_back({node->nameId, node->extra, node->value, 0});
  }
  if (DuplexMarginVariantsOffered()) {
    const size_t plain = items.size();
    for (size_t i = 0; i < plain; ++i) {
      const WORD value = static_cast<WORD>(items[i].value);
      if (value == DMDUP_SIMPLEX) continue;
      const UINT nameId = value == DMDUP_VERTICAL || value == DMDUP_HORIZONTAL ? DuplexVariantNameId(value) : items[i].stringId;
      items.push_back({nameId, items[i].iconId, value + 0x10000u, 0});
    }
  }
  m_duplex.SetItems(items.empty() ? nullptr : items.data(), static_cast<unsigned>(items.size()));
}

void PaperLayoutPage::UpdateButton130() {
  CConstraintEngine* engine = m_pContext->engine;
  const WorkingDevmode* dm = Working();
  bool enable = m_duplexExtraOffered && !(engine != nullptr && engine->IsOptionBlocked(feature::kEnable40, 1));
  if (!enable && m_duplexOptionOffered) {
    const bool optionFree = engine == nullptr || !engine->IsOptionBlocked(feature::kDuplexOption, 0) ||
                            !engine->IsOptionBlocked(feature::kDuplexOption, 1);
    bool methodHasOptions = false;
    CModelDataQuery query(&m_pContext->modelContext, modeldata::kDuplexUnit, 0, 3);
    DWORD count = 0;
    const auto* records = RecordsOf<modeldata::DuplexModeX4Record>(query, &count);
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].id == static_cast<WORD>(dm->dm.dmDuplex)) methodHasOptions = (records[i].x4 & 0x100) != 0;
    }
    enable = optionFree && methodHasOptions;
  }
  EnableControl(m_hWnd, IDC_DUPLEX_OPTIONS, enable);
}

void PaperLayoutPage::Refresh(int cause, bool forceMargin) {
  m_refreshing = true;
  UiContext* ui = m_pContext;
  WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CConstraintEngine* engine = ui->engine;
  auto blocked = [&](WORD featureId, int32_t value) {
    return engine != nullptr && engine->IsOptionBlocked(featureId, value) != 0;
  };
  m_preview.Refresh();

  if (engine != nullptr && engine->IsFeatureConstrained(feature::kPaper)) FillPaperList();
  SelectItemByData(m_paper, static_cast<WORD>(dm->dm.dmPaperSize), WhenAbsent::kSelectNone);

  m_outputPaper.ResetContent();
  for (const PaperChoice& choice : OutputPaperChoices(ui, dm)) {
    std::u16string text = choice.text;
    ConvertToLocaleDecimal(&text, m_margin.GetSeparator().str());
    const int index = m_outputPaper.AddString(text.c_str());
    if (index >= 0) m_outputPaper.SetItemData(index, choice.paperId);
  }
  SelectItemByData(m_outputPaper, p.OutputPaperSize(), WhenAbsent::kSelectNone);

  if (engine != nullptr && engine->IsFeatureConstrained(feature::kMedia)) FillOptionCombo(m_media, ui->mediaOptions);
  SelectItemByData(m_media, dm->dm.dmMediaType, WhenAbsent::kSelectNone);
  if (engine != nullptr && engine->IsFeatureConstrained(feature::kSource)) FillOptionCombo(m_source, ui->sourceOptions);
  SelectItemByData(m_source, static_cast<WORD>(dm->dm.dmDefaultSource), WhenAbsent::kSelectNone);

  FillOrientationList();
  SelectItemByData(m_orientation, OrientationItem(dm->dm.dmOrientation, p.Rotate180()), WhenAbsent::kSelectNone);

  UINT label = kDuplexLabel;
  if (ui->optionsMap != nullptr && ui->optionsMap->HasSecondaryDuplex()) {
    if (p.DuplexOption() == 0) label = kDuplexLabelMethod1;
    if (p.DuplexOption() == 1) label = kDuplexLabelMethod2;
  }
  SetDlgItemText(IDC_DUPLEX_LABEL, SheetText(ui, label).c_str());

  if (cause != IDC_DUPLEX) FillDuplexList();
  const bool variants = DuplexMarginVariantsOffered();
  DWORD duplexValue = static_cast<WORD>(dm->dm.dmDuplex);
  if (variants && dm->dm.dmDuplex != DMDUP_SIMPLEX && p.DuplexMargin() != 0) duplexValue += 0x10000;
  m_duplex.SelectValue(duplexValue);

  if (CWnd::GetFocus() != &m_margin || forceMargin) {
    m_marginValue.SetDots(p.DuplexMargin(), 1);
    CString shown;
    m_margin.GetWindowText(shown);
    std::u16string text = shown.str();
    if (m_marginValue.UpdateText(&text, m_metric ? 1 : 0)) m_margin.SetWindowText(text.c_str());
  }
  const bool marginFree = !blocked(feature::kDuplexMarginOn, 1);
  for (int id : {IDC_MARGIN_LABEL, IDC_MARGIN, IDC_MARGIN_SPIN, IDC_MARGIN_RANGE}) EnableControl(m_hWnd, id, marginFree);

  EnableControl(m_hWnd, IDC_LAYOUT_NORMAL, !IsPaperTooLarge(ui, dm));
  EnableControl(m_hWnd, IDC_LAYOUT_NUP, m_nupOffered && !blocked(feature::kNup, 1));
  EnableControl(m_hWnd, IDC_LAYOUT_BOOKLET, m_hasDuplex && m_bookletOffered && !blocked(feature::kBooklet, 2));
  EnableControl(m_hWnd, IDC_LAYOUT_FIT, m_fitOffered && !blocked(feature::kFitToPaper, 8));
  EnableControl(m_hWnd, IDC_LAYOUT_ZOOM, m_zoomOffered && !blocked(feature::kZoom, 16));
  EnableControl(m_hWnd, IDC_LAYOUT_POSTER, m_posterOffered && !blocked(feature::kPoster, 4));

  const WORD mode = p.LayoutMode();
  struct Check {
    int control;
    bool on;
  };
  const Check checks[] = {
      {IDC_LAYOUT_NORMAL, mode == 0},          {IDC_LAYOUT_NUP, (mode & 0x1) != 0},
      {IDC_LAYOUT_BOOKLET, (mode & 0x2) != 0}, {IDC_LAYOUT_ZOOM, (mode & 0x10) != 0},
      {IDC_LAYOUT_FIT, (mode & 0x8) != 0},     {IDC_LAYOUT_POSTER, (mode & 0x4) != 0},
  };
  UINT modeText = 0;
  for (const Check& check : checks) {
    CheckDlgButton(check.control, check.on ? BST_CHECKED : BST_UNCHECKED);
    if (check.on && modeText == 0) {
      for (const LayoutRadio& radio : kLayoutRadios) {
        if (radio.control == check.control) modeText = radio.text;
      }
    }
  }
  SetDlgItemText(IDC_LAYOUT_NAME, SheetText(ui, modeText).c_str());

  if (!MayEditSettings(ui)) m_outputPaper.EnableWindow(FALSE);
  UpdateButton130();
  if (CWnd::GetFocus() == nullptr) SendMessage(WM_NEXTDLGCTL, 0, 0);
  m_refreshing = false;
}

void PaperLayoutPage::Commit(int cause, bool force) {
  SetModified(TRUE);
  RunConstraints(nullptr, force ? 1 : 0);
  MarkPrintProcessorNeed();
  Refresh(cause, false);
}

void PaperLayoutPage::MarkPrintProcessorNeed() {
  WorkingDevmode* dm = Working();
  NeedsEmfProcessing(&dm->dm, PrivateOf(dm));
}

void PaperLayoutPage::ClampZoom() {
  WorkingDevmode* dm = Working();
  short low = 0;
  short high = 0;
  if (GetZoomRange(&m_pContext->modelContext, m_pContext->paperList, dm, dm->dm.dmPrintQuality, &low, &high)) {
    ClampZoomValue(dm, low, high);
  }
}

BOOL PaperLayoutPage::OnSetActive() {
  const WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CInstalledOptionsMap* options = m_pContext->optionsMap;
  m_bookletOffered = MayEditSettings(m_pContext) && (p.FeatureFlags2() & 0x4) != 0 && options != nullptr &&
                     options->IsBookletAvailable();
  ShowControl(m_hWnd, IDC_DUPLEX_OPTIONS, (p.FeatureFlags1() & 0x200) != 0 || (p.FeatureFlags3() & 0x10) != 0);
  RefreshQuietly([&] { Refresh(0, false); });
  GrowSheet();
  return ActivatePageBase();
}

void PaperLayoutPage::GrowSheet() {
  HWND sheet = ::GetParent(m_hWnd);
  if (sheet == nullptr) return;
  CRect preview;
  m_preview.GetWindowRect(&preview);
  ScreenToClient(&preview);
  CWnd* restore = GetDlgItem(IDC_RESTORE_DEFAULTS);
  if (!m_firstActivation) {
    CRect client;
    GetClientRect(&client);
    if (m_grownHeight > 0 && client.Height() < m_grownHeight) {
      SetWindowPos(nullptr, 0, 0, client.Width(), m_grownHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  m_firstActivation = false;
  HWND tabs = reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  bool foreign = false;
  if (tabs != nullptr) {
    const int tabId = ::GetDlgCtrlID(tabs);
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (::GetParent(child) != sheet || child == m_hWnd) continue;
      const int id = ::GetDlgCtrlID(child);
      if (id != 0 && id != 1 && id != 2 && id != 9 && id != 12321 && id != tabId) foreign = true;
    }
  }
  if (tabs != nullptr && !foreign && restore != nullptr) {
    CRect button;
    restore->GetWindowRect(&button);
    const int needed = preview.bottom + button.Height() + 12;
    CRect client;
    GetClientRect(&client);
    const int grow = needed - client.Height();
    if (grow > 0) {
      auto taller = [grow](HWND window) {
        RECT r{};
        ::GetWindowRect(window, &r);
        ::SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + grow,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      };
      taller(sheet);
      taller(tabs);
      taller(m_hWnd);
      m_grownHeight = client.Height() + grow;
      for (int id : kSheetButtons) {
        HWND button = ::GetDlgItem(sheet, id);
        if (button == nullptr) continue;
        RECT r{};
        ::GetWindowRect(button, &r);
        POINT corner = {r.left, r.top};
        ::ScreenToClient(sheet, &corner);
        ::SetWindowPos(button, nullptr, corner.x, corner.y + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  if (restore != nullptr) {
    CRect button;
    restore->GetWindowRect(&button);
    ScreenToClient(&button);
    restore->SetWindowPos(nullptr, button.left, preview.bottom + 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The sheet stays inside the work area.
  RECT desktop{};
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  int limit = desktop.bottom;
  if (HWND tray = ::FindWindowW(u"Shell_traywnd", u"")) {
    RECT bar{};
    ::GetWindowRect(tray, &bar);
    if (bar.left <= desktop.left && bar.right >= desktop.right && bar.top > desktop.top && bar.top < desktop.bottom) {
      limit = bar.top;
    }
  }
  RECT placed{};
  ::GetWindowRect(sheet, &placed);
  if (placed.top > desktop.top && placed.bottom > limit) {
    const int top = std::max(static_cast<int>(desktop.top), static_cast<int>(limit - 2 - (placed.bottom - placed.top)));
    ::SetWindowPos(sheet, nullptr, placed.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// ---- the handlers ----

void PaperLayoutPage::OnSourceChange() {
  if (m_refreshing) return;
  Working()->dm.dmDefaultSource = static_cast<short>(m_source.GetItemData(m_source.GetCurSel()));
  Commit(IDC_PAPER_SOURCE, false);
}

void PaperLayoutPage::OnMediaChange() {
  if (m_refreshing) return;
  Working()->dm.dmMediaType = static_cast<DWORD>(m_media.GetItemData(m_media.GetCurSel()));
  Commit(IDC_MEDIA_TYPE, false);
}

void PaperLayoutPage::OnPaperChange() {
  if (m_refreshing) return;
  const WORD paper = static_cast<WORD>(m_paper.GetItemData(m_paper.GetCurSel()));
  ChoosePaper(&m_pContext->modelContext, m_pContext->paperList, m_pContext->hPrinter, paper, Working());
  Commit(IDC_PAPER_SIZE, false);
}

void PaperLayoutPage::OnOutputPaperChange() {
  if (m_refreshing) return;
  const WORD paper = static_cast<WORD>(m_outputPaper.GetItemData(m_outputPaper.GetCurSel()));
  ChooseOutputPaper(&m_pContext->modelContext, m_pContext->paperList, paper, Working());
  Commit(IDC_OUTPUT_PAPER_SIZE, false);
}

void PaperLayoutPage::OnOrientationChange() {
  if (m_refreshing) return;
  ChooseOrientation(static_cast<DWORD>(m_orientation.GetItemData(m_orientation.GetCurSel())), Working());
  Commit(IDC_ORIENTATION, false);
}

void PaperLayoutPage::OnDuplexChange() {
  if (m_refreshing) return;
  ChooseDuplex(static_cast<DWORD>(m_duplex.GetSelectedValue()), m_fixedMargin, m_fixedMarginDots, Working());
  Commit(IDC_DUPLEX, false);
}

void PaperLayoutPage::OnNormalLayout() {
  ChooseNormalLayout(Working());
  Commit(IDC_LAYOUT_NORMAL, true);
}

void PaperLayoutPage::OnLayoutRadio(UINT id) {
  if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
  WorkingDevmode* dm = Working();
  if (ArrowKeyDown()) {
    ChooseLayoutByKey(&m_pContext->modelContext, m_pContext->paperList, m_pContext->hPrinter,
                      LayoutModeOfRadio(static_cast<int>(id)), dm);
    SetModified(TRUE);
  } else if (RunLayoutDialog(static_cast<int>(id)) == IDOK) {
    SetModified(TRUE);
  } else {
    if (CWnd* previous = GetDlgItem(RadioOfLayoutMode(PrivateOf(dm).LayoutMode()))) GotoDlgCtrl(previous);
  }
  RunConstraints(nullptr, 1);
  MarkPrintProcessorNeed();
  Refresh(static_cast<int>(id), false);
}

INT_PTR PaperLayoutPage::RunLayoutDialog(int radioId) {
  switch (radioId) {
    case IDC_LAYOUT_NUP: {
      NupDialog dialog(m_pContext, this);
      return dialog.DoModal();
    }
    case IDC_LAYOUT_BOOKLET: {
      BookletDialog dialog(m_pContext, this);
      return dialog.DoModal();
    }
    case IDC_LAYOUT_FIT: {
      FitToPaperDialog dialog(m_pContext, this);
      return dialog.DoModal();
    }
    case IDC_LAYOUT_ZOOM: {
      ZoomDialog dialog(m_pContext, this);
      return dialog.DoModal();
    }
    case IDC_LAYOUT_POSTER: {
      PosterDialog dialog(m_pContext, this);
      return dialog.DoModal();
    }
    default:
      // A layout whose dialog this version does not have: the user is
      // told, and the mode in the device mode stays.
      NotAvailable(radioId);
      return IDCANCEL;
  }
}

void PaperLayoutPage::NotAvailable(int buttonId) {
  ReportNotAvailable(m_hWnd, FunctionNameOf(::GetDlgItem(m_hWnd, buttonId)).c_str());
}

void PaperLayoutPage::OnCustomPapers() {
  UiContext* ui = m_pContext;
  WorkingDevmode* dm = Working();
  CustomPaperListDialog dialog(ui, this);
  dialog.SetCurrentPaper(static_cast<WORD>(dm->dm.dmPaperSize));
  const INT_PTR answer = dialog.DoModal();
  if (dialog.Changed()) {
    // The engine offers the user's papers as the list now holds them.
    if (ui->userPapers != nullptr && ui->paperList != nullptr) CopyUserPapers(*ui->paperList, ui->userPapers);
    RegisterCustomPapers(&ui->modelContext, ui->engine, ui->userPapers);
    RefreshCachedOptionLists(ui);
    FillPaperList();
  }
  WORD paper = static_cast<WORD>(dm->dm.dmPaperSize);
  if (answer == IDOK) {
    paper = dialog.CurrentPaper();
  } else if (paper < kFirstUserPaperId && !dialog.Changed()) {
    return;
  }
  short width = 0;
  short length = 0;
  // A user paper that is gone gives way to the model's default paper.
  if (paper >= kFirstUserPaperId && (ui->paperList == nullptr || !ui->paperList->GetSize(paper, &width, &length))) {
    paper = GetDefaultPaperId(&ui->modelContext, ShowsMillimetres(dm) ? 1 : 0);
  } else if (paper == 0) {
    paper = GetDefaultPaperId(&ui->modelContext, ShowsMillimetres(dm) ? 1 : 0);
  }
  ChoosePaper(&ui->modelContext, ui->paperList, ui->hPrinter, paper, dm);
  Commit(IDC_PAPER_SIZE, true);
}

void PaperLayoutPage::OnCoverSheets() {
  CoverSheetDialog dialog(m_pContext, this);
  if (dialog.DoModal() == IDOK && dialog.CopyTo(Working())) {
    if (m_pContext->autoSource != nullptr) m_pContext->autoSource->UpdateSourceAndMedia(Working());
    SetModified(TRUE);
    RunConstraints(nullptr, 1);
    MarkPrintProcessorNeed();
    Refresh(IDC_COVER_SHEETS, false);
  } else {
    RunConstraints(nullptr, 1);
  }
  ApplyNoPermission();
}

void PaperLayoutPage::OnDuplexOptions() {
  DuplexOptionsDialog dialog(m_pContext, this);
  if (dialog.DoModal() == IDOK && dialog.CopyTo(Working())) {
    SetModified(TRUE);
    RunConstraints(nullptr, 1);
  }
  Refresh(IDC_DUPLEX_OPTIONS, false);
  ApplyNoPermission();
}

void PaperLayoutPage::OnRestoreDefaults() {
  UiContext* ui = m_pContext;
  WorkingDevmode* dm = Working();
  const DWORD keptMask = PrivateOf(dm).SaveJobFieldsMask();
  ReviseContext revise = SheetReviseContext(ui);
  revise.optionFlags = kReviseKeepJobOwner;
  ReviseDevmode(&revise, &ui->defaultDevmode, dm, 2);
  PrivateOf(dm).SetSaveJobFieldsMask(keptMask);
  SetModified(TRUE);
  RunConstraints(nullptr, 1);
  ui->deptCodeTaken = 0;
  Refresh(IDC_RESTORE_DEFAULTS, true);
}

void PaperLayoutPage::OnHelpButton() { ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, IDD_PAPER_LAYOUT); }

void PaperLayoutPage::OnMarginChange() {
  if (m_refreshing || m_margin.m_hWnd == nullptr) return;
  CString text;
  m_margin.GetWindowText(text);
  m_marginValue.ReadText(text.str(), m_metric ? 1 : 0);
  const double value = m_marginValue.GetValue(m_metric ? 1 : 0);
  m_marginSpin.SetPos32(static_cast<int16_t>(value * m_spinScale + 0.000001));
  PrivateOf(Working()).SetDuplexMargin(static_cast<WORD>(m_marginValue.GetDots()));
  Commit(IDC_MARGIN, false);
}

void PaperLayoutPage::OnMarginKillFocus() {
  const double value = m_marginValue.GetValue(m_metric ? 1 : 0);
  const double clamped = std::clamp(value, m_marginMinimum, m_marginMaximum);
  if (clamped == value) return;
  m_marginValue.SetValue(clamped, m_metric ? 1 : 0, 1);
  std::u16string text;
  m_marginValue.FormatValue(&text, m_metric ? 1 : 0);
  m_refreshing = true;
  m_margin.SetWindowText(text.c_str());
  m_refreshing = false;
  PrivateOf(Working()).SetDuplexMargin(static_cast<WORD>(m_marginValue.GetDots()));
  Commit(IDC_MARGIN, false);
}

void PaperLayoutPage::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (bar == nullptr || bar->m_hWnd != m_marginSpin.m_hWnd) {
    CDocumentPageBase::OnVScroll(code, position, bar);
    return;
  }
  const double value = m_marginSpin.GetPos32() / static_cast<double>(m_spinScale);
  m_marginValue.SetValue(value, m_metric ? 1 : 0, 1);
  std::u16string text;
  m_marginValue.FormatValue(&text, m_metric ? 1 : 0);
  m_margin.SetWindowText(text.c_str());  // raises EN_CHANGE, which commits
}

HBRUSH PaperLayoutPage::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CDocumentPageBase::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
