#include "graphics_page.h"

#include "color_adjust_call.h"
#include "constraint_engine.h"
#include "context_help.h"
#include "model_query.h"
#include "page_controls.h"
#include "quality_modes.h"
#include "sheet_texts.h"
#include "truetype_font_dialog.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <vector>

namespace uicore {

namespace {

namespace f1 = modeldata::feature1;

constexpr uint32_t kColorModeBit = 0x20;
constexpr uint32_t kColorQualityBit = 0x80;
constexpr uint32_t kItem77Bit = 0x10000;
constexpr uint32_t kHalftoneBit = 0x20000;
constexpr uint32_t kOption46Bit = 0x4000;
constexpr uint32_t kOption66Bit = 0x400;
constexpr uint32_t kSwitch8Bit = 0x20000000;
constexpr uint32_t kLevel78Bit = 0x10000000;
constexpr uint32_t kLevel45Bit = 0x200;
constexpr uint32_t kTrueTypeBit = 0x1000;
constexpr uint8_t kFirstQualityListBit = 0x40;
constexpr uint8_t kSecondQualityListBit = 0x80;

constexpr WORD kMonochrome = 1;
constexpr WORD kColour = 2;
constexpr WORD kAutoColour = 3;
constexpr WORD kPhotoQuality = 3;

constexpr IconComboItem kColorModeRows[] = {{5100, 2160, 2, 0}, {5101, 2161, 3, 0}, {5102, 2162, 1, 0}};
constexpr UINT kMonoQualityText = 5110;
constexpr UINT kPhotoQualityText = 5111;
constexpr UINT kStandardQualityText = 5112;

// Rows of icon combo boxes are this high whatever the template says.
constexpr int kIconRowHeight = 36;
constexpr int kRowGap = 4;

}  // namespace

void ApplyQualityMode(const ModelContext* context, WORD qualityMode, WorkingDevmode* devmode) {
  PrivateOf(devmode).SetQualityMode(qualityMode);
  modeldata::QualityModeRecord row{};
  if (!GetResolutionRow(context, GetResolutionRowId(context, qualityMode), &row)) return;
  devmode->dm.dmPrintQuality = static_cast<short>(row.xDpi & 0xFFFF);
  devmode->dm.dmYResolution = static_cast<short>(row.yDpi & 0xFFFF);
}

void ApplyColorMode(WORD mode, WORD lastMode, WorkingDevmode* devmode) {
  auto p = PrivateOf(devmode);
  p.SetColorMode(mode);
  if (mode == kMonochrome) {
    p.SetMonoQuality(1);
    devmode->dm.dmICMMethod = 1;
    return;
  }
  if (mode != kColour && mode != kAutoColour) return;
  p.SetMonoQuality(0);
  if (lastMode == kMonochrome || mode == kAutoColour) p.SetColorQuality(0);
  devmode->dm.dmICMMethod = p.ColorQuality() == kPhotoQuality ? 2 : 1;
}

BEGIN_MESSAGE_MAP(GraphicsPage, CDocumentPageBase)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_CBN_SELCHANGE(IDC_COLOR_MODE, OnColorModeChange)
  ON_CBN_SELCHANGE(IDC_QUALITY, OnQualityChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_QUALITY_MODE, IDC_QUALITY_MODE, OnQualityModeChange)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_QUALITY_MODE2, IDC_QUALITY_MODE2, OnQualityModeChange)
  ON_CBN_SELCHANGE(IDC_ITEM77, OnItem77Change)
  ON_CBN_SELCHANGE(IDC_HALFTONE, OnHalftoneChange)
  ON_BN_CLICKED(IDC_COLOR_ADJUST, OnColorAdjust)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION46, IDC_OPTION48, OnSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SWITCH8, IDC_SWITCH8, OnSwitch)
  ON_BN_CLICKED(IDC_TRUETYPE, OnTrueType)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

GraphicsPage::GraphicsPage(UiContext* context, CWnd* parent) : CDocumentPageBase(IDD_GRAPHICS, context, parent) {
  if (context != nullptr) m_lastColorMode = static_cast<int16_t>(PrivateOf(&context->workingDevmode).ColorMode());
}

void GraphicsPage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_COLOR_MODE, m_colorMode);
  DDX_Control(exchange, IDC_QUALITY, m_quality);
  DDX_Control(exchange, IDC_QUALITY_MODE, m_qualityMode);
  DDX_Control(exchange, IDC_QUALITY_MODE2, m_qualityMode2);
  DDX_Control(exchange, IDC_ITEM77, m_item77);
  DDX_Control(exchange, IDC_HALFTONE, m_halftone);
  DDX_Control(exchange, IDC_LEVEL78, m_level78);
  DDX_Control(exchange, IDC_LEVEL45, m_level45);
}

BOOL GraphicsPage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  UiContext* ui = m_pContext;
  const ModelContext* model = &ui->modelContext;
  const auto p = PrivateOf(Working());
  const uint32_t features2 = p.FeatureFlags2();

  m_colorModeOffered = (features2 & kColorModeBit) != 0;
  m_colorQualityOffered = (features2 & kColorQualityBit) != 0;
  DWORD banding = 0;
  m_item77Offered = (features2 & kItem77Bit) != 0 && ReadFirstDword(model, modeldata::kBandingMode, 1, &banding) &&
                    (banding & 0x3) == 0x3;
  m_halftoneOffered = (features2 & kHalftoneBit) != 0;
  DWORD driverFlags = 0;
  const bool hasQualityModes = HasRecords(model, modeldata::kQualityModes, 1);
  const bool hasDriverFlags = ReadFirstDword(model, modeldata::kDriverFlags, 1, &driverFlags);
  m_qualityModeOffered = hasQualityModes && hasDriverFlags && (driverFlags & kFirstQualityListBit) != 0;
  m_qualityMode2Offered =
      !m_qualityModeOffered && hasQualityModes && hasDriverFlags && (driverFlags & kSecondQualityListBit) != 0;
  m_option46Offered = (features2 & kOption46Bit) != 0;
  m_option66Offered = (features2 & kOption66Bit) != 0;
  m_option48Offered = (p.FeatureFlags1() & f1::kItem48Value) != 0;
  m_switch8Offered = (features2 & kSwitch8Bit) != 0;
  m_level78Offered = (features2 & kLevel78Bit) != 0;
  m_level45Offered = (features2 & kLevel45Bit) != 0;
  m_trueTypeOffered = (features2 & kTrueTypeBit) != 0;
  m_separatorShown = (m_colorModeOffered || m_colorQualityOffered) &&
                     (m_item77Offered || m_halftoneOffered || m_option46Offered || m_option66Offered ||
                      m_option48Offered || m_qualityModeOffered || m_level78Offered || m_level45Offered ||
                      m_switch8Offered);

  OfferControl(m_hWnd, IDC_TRUETYPE, m_trueTypeOffered);
  modeldata::LevelRange78Record range78{};
  if (m_level78Offered && ReadFirstRecord(model, modeldata::kLevelRange78, 0, 1, &range78)) {
    m_level78.SetRange(range78.minimum, range78.maximum);
    m_level78.SetPageSize(range78.words[1]);
    m_level78.SetPos(range78.defaultLevel);
    m_level78.SetTicFreq(std::max(1, (range78.maximum - range78.minimum) / 2));
  }
  modeldata::LevelRangeRecord range45{};
  if (m_level45Offered && ReadFirstRecord(model, modeldata::kLevelRange45, 0, 2, &range45)) {
    m_level45.SetRange(range45.minimum, range45.maximum);
    m_level45.SetPos(range45.defaultLevel);
    m_level45.SetTicFreq(std::max(1, (range45.maximum - range45.minimum) / 2));
  }
  for (CIconComboBox* combo : {&m_colorMode, &m_qualityMode, &m_qualityMode2, &m_item77, &m_halftone}) {
    combo->SetTextReader(ui->textReader);
  }
  if (m_colorModeOffered) m_colorMode.SetItems(kColorModeRows, static_cast<unsigned>(std::size(kColorModeRows)));
  LayOutRows();
  return TRUE;
}

void GraphicsPage::LayOutRows() {
  struct Row {
    std::vector<int> controls;
    bool offered;
    bool iconCombo;
  };
  const Row rows[] = {
      {{IDC_COLOR_MODE_LABEL, IDC_COLOR_MODE}, m_colorModeOffered, true},
      {{IDC_QUALITY_LABEL, IDC_QUALITY}, m_colorQualityOffered, false},
      {{IDC_COLOR_ADJUST}, m_colorQualityOffered, false},
      {{IDC_GRAPHICS_SEPARATOR}, m_separatorShown, false},
      {{IDC_QUALITY_MODE_LABEL, IDC_QUALITY_MODE}, m_qualityModeOffered, true},
      {{IDC_QUALITY_MODE2_LABEL, IDC_QUALITY_MODE2}, m_qualityMode2Offered, true},
      {{IDC_ITEM77_LABEL, IDC_ITEM77}, m_item77Offered, true},
      {{IDC_HALFTONE_LABEL, IDC_HALFTONE}, m_halftoneOffered, true},
      {{IDC_LEVEL78_GROUP, IDC_LEVEL78, IDC_LEVEL78_LOW, IDC_LEVEL78_HIGH}, m_level78Offered, false},
      {{IDC_LEVEL45_GROUP, IDC_LEVEL45, IDC_LEVEL45_LOW, IDC_LEVEL45_HIGH}, m_level45Offered, false},
      {{IDC_OPTION46}, m_option46Offered, false},
      {{IDC_OPTION66}, m_option66Offered, false},
      {{IDC_OPTION48}, m_option48Offered, false},
      {{IDC_SWITCH8}, m_switch8Offered, false},
  };
  int running = ControlRect(m_hWnd, IDC_COLOR_MODE).top;
  for (const Row& row : rows) {
    if (!row.offered) {
      for (int id : row.controls) OfferControl(m_hWnd, id, false);
      continue;
    }
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (int id : row.controls) {
      const CRect place = ControlRect(m_hWnd, id);
      top = std::min(top, static_cast<int>(place.top));
      bottom = std::max(bottom, static_cast<int>(place.bottom));
    }
    for (int id : row.controls) MoveControlBy(m_hWnd, id, 0, running - top);
    const int height = bottom - top;
    running += (row.iconCombo ? std::max(kIconRowHeight, height) : height) + kRowGap;
  }
  // The TrueType button keeps its place under the rows unless they reach
  // down to it.
  const CRect button = ControlRect(m_hWnd, IDC_TRUETYPE);
  if (running > button.top) MoveControlTo(m_hWnd, IDC_TRUETYPE, button.left, running);
}

CIconComboBox* GraphicsPage::OfferedQualityModeCombo() {
  if (m_qualityModeOffered) return &m_qualityMode;
  if (m_qualityMode2Offered) return &m_qualityMode2;
  return nullptr;
}

BOOL GraphicsPage::OnSetActive() {
  CConstraintEngine* engine = m_pContext->engine;
  if (engine != nullptr) {
    if (CIconComboBox* combo = OfferedQualityModeCombo()) combo->SetFromOptionList(engine->GetOptionList(feature::kQualityMode));
    if (m_item77Offered) m_item77.SetFromOptionList(engine->GetOptionList(feature::kItem77));
    if (m_halftoneOffered) m_halftone.SetFromOptionList(engine->GetOptionList(feature::kHalftoneMode));
  }
  RefreshQuietly([&] { Refresh(); });
  return ActivatePageBase();
}

void GraphicsPage::Refresh() {
  m_refreshing = true;
  const WorkingDevmode* dm = Working();
  const auto p = PrivateOf(dm);
  CConstraintEngine* engine = m_pContext->engine;
  auto blocked = [&](WORD id, int32_t value) { return engine != nullptr && engine->IsOptionBlocked(id, value) != 0; };
  m_preview.Refresh();

  if (m_item77Offered) m_item77.SelectValue(p.Item77Switch());
  if (m_halftoneOffered) m_halftone.SelectValue(p.HalftoneMode());
  m_colorMode.SelectValue(p.ColorMode());

  m_quality.ResetContent();
  auto addQuality = [&](UINT text, DWORD value) {
    const int index = m_quality.AddString(SheetText(m_pContext, text).c_str());
    if (index >= 0) m_quality.SetItemData(index, value);
  };
  if (p.ColorMode() == kMonochrome) {
    addQuality(kMonoQualityText, 1);
    SelectItemByData(m_quality, p.MonoQuality());
  } else {
    addQuality(kStandardQualityText, 0);
    if (p.ColorMode() != kAutoColour) addQuality(kPhotoQualityText, kPhotoQuality);
    SelectItemByData(m_quality, p.ColorQuality());
  }

  if (m_level45Offered) m_level45.SetPos(p.Item45Level());
  m_level78.SetPos(p.Item78Level());
  if (m_level78Offered) {
    const bool free = !blocked(feature::kEnable42, 1);
    for (int id : {IDC_LEVEL78_GROUP, IDC_LEVEL78, IDC_LEVEL78_LOW, IDC_LEVEL78_HIGH}) EnableControl(m_hWnd, id, free);
  }
  if (CIconComboBox* combo = OfferedQualityModeCombo()) combo->SelectValue(p.QualityMode());

  if (m_option46Offered) {
    CheckDlgButton(IDC_OPTION46, p.Item46Option() == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableControl(m_hWnd, IDC_OPTION46, !blocked(feature::kItem46, 1));
  }
  if (m_option66Offered) {
    CheckDlgButton(IDC_OPTION66, p.Item66Switch() == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableControl(m_hWnd, IDC_OPTION66, !blocked(feature::kItem66, 1) && !blocked(feature::kItem66, 0));
  }
  if (m_option48Offered) CheckDlgButton(IDC_OPTION48, p.Item48Value() == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SWITCH8, p.Item79Switch8() == 1 ? BST_CHECKED : BST_UNCHECKED);
  EnableControl(m_hWnd, IDC_TRUETYPE, m_trueTypeOffered && !blocked(feature::kItem77Enable, 1));
  ApplyNoPermission();
  m_refreshing = false;
}

void GraphicsPage::Commit() {
  SetModified(TRUE);
  RunConstraints(nullptr, 0);
  Refresh();
}

void GraphicsPage::OnHelpButton() { ShowHelp(m_hWnd, m_pContext->helpFile, HELP_CONTEXT, IDD_GRAPHICS); }

void GraphicsPage::OnColorModeChange() {
  if (m_refreshing) return;
  const WORD mode = static_cast<WORD>(m_colorMode.GetSelectedValue());
  ApplyColorMode(mode, static_cast<WORD>(m_lastColorMode), Working());
  m_lastColorMode = static_cast<int16_t>(mode);
  Commit();
}

void GraphicsPage::OnQualityChange() {
  if (m_refreshing) return;
  WorkingDevmode* dm = Working();
  auto p = PrivateOf(dm);
  const WORD value = static_cast<WORD>(m_quality.GetItemData(m_quality.GetCurSel()));
  if (p.ColorMode() == kMonochrome) {
    p.SetMonoQuality(value);
  } else {
    p.SetColorQuality(value);
  }
  dm->dm.dmICMMethod = p.ColorMode() != kMonochrome && p.ColorQuality() == kPhotoQuality ? 2 : 1;
  Commit();
}

void GraphicsPage::OnQualityModeChange(UINT id) {
  if (m_refreshing) return;
  CIconComboBox& combo = id == IDC_QUALITY_MODE ? m_qualityMode : m_qualityMode2;
  ApplyQualityMode(&m_pContext->modelContext, static_cast<WORD>(combo.GetSelectedValue()), Working());
  Commit();
}

void GraphicsPage::OnItem77Change() {
  if (m_refreshing) return;
  PrivateOf(Working()).SetItem77Switch(static_cast<WORD>(m_item77.GetSelectedValue()));
  Commit();
}

void GraphicsPage::OnHalftoneChange() {
  if (m_refreshing) return;
  PrivateOf(Working()).SetHalftoneMode(static_cast<WORD>(m_halftone.GetSelectedValue()));
  Commit();
}

void GraphicsPage::OnSwitch(UINT id) {
  if (m_refreshing) return;
  const WORD on = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
  auto p = PrivateOf(Working());
  switch (id) {
    case IDC_OPTION46: p.SetItem46Option(on); break;
    case IDC_OPTION66: p.SetItem66Switch(on); break;
    case IDC_OPTION48: p.SetItem48Value(on); break;
    case IDC_SWITCH8: p.SetItem79Switch8(on); break;
    default: return;
  }
  SetModified(TRUE);
  Refresh();
}

void GraphicsPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  CDocumentPageBase::OnHScroll(code, position, bar);
  if (bar == nullptr || m_refreshing) return;
  auto p = PrivateOf(Working());
  if (bar->m_hWnd == m_level78.m_hWnd) {
    p.SetItem78Level(static_cast<WORD>(m_level78.GetPos()));
  } else if (bar->m_hWnd == m_level45.m_hWnd) {
    p.SetItem45Level(static_cast<WORD>(m_level45.GetPos()));
  } else {
    return;
  }
  SetModified(TRUE);
  Refresh();
}

void GraphicsPage::AfterDialog() {
  ApplyNoPermission();
  Refresh();
}

void GraphicsPage::OnTrueType() {
  TrueTypeFontDialog dialog(m_pContext, this);
  if (dialog.DoModal() == IDOK) {
    PrivateOf(Working()).SetTrueTypeMode(dialog.Value());
    SetModified(TRUE);
  }
  AfterDialog();
}

void GraphicsPage::OnColorAdjust() {
  if (RunColorAdjust(m_hWnd, m_pContext)) SetModified(TRUE);
  AfterDialog();
}

}  // namespace uicore
