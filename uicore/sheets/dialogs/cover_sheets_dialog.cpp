/*
 * Edits the front and back cover settings of a job on a private copy of the working device mode.
 * The constructor takes the copy and sets up the source selector; OnInitDialog reads what the
 * model offers, fills the body lists and calls Refresh. Each control handler writes its value into
 * the copy, then Changed runs the constraints on it and Refresh redraws the controls from it. The
 * context's own device mode is not written by the handlers: the result leaves through CopyTo.
 */
#include "cover_sheets_dialog.h"

#include "constraint_engine.h"
#include "installed_options_map.h"
#include "model_query.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/private_devmode.h>

#include <cstring>

namespace uicore {

namespace {

constexpr WORD kFrontBit = 0x1;
constexpr WORD kBackBit = 0x2;
constexpr DWORD kCoverMediaShown = 0x2;

// The controls and fields of one cover.
struct CoverGroup {
  // The cover's bit in CoverFlags.
  WORD bit;
  int check;
  // The feature and option that stand for "this cover is used"; ShowCover asks the engine whether
  // that pair is blocked.
  WORD onFeature;
  int32_t onOption;
  int modeLabel, mode, mediaLabel, media, trayLabel, tray, text;
  WORD modeFeature, mediaFeature, trayFeature;
};
constexpr CoverGroup kFront = {kFrontBit, IDC_CS_FRONT_ON, feature::kFrontCover, 1,
                               IDC_CS_FRONT_MODE_LABEL, IDC_CS_FRONT_MODE, IDC_CS_FRONT_MEDIA_LABEL, IDC_CS_FRONT_MEDIA,
                               IDC_CS_FRONT_TRAY_LABEL, IDC_CS_FRONT_TRAY, IDC_CS_FRONT_TEXT,
                               feature::kFrontCoverMode, feature::kFrontCoverMedia, feature::kFrontCoverSource};
constexpr CoverGroup kBack = {kBackBit, IDC_CS_BACK_ON, feature::kBackCover, 2,
                              IDC_CS_BACK_MODE_LABEL, IDC_CS_BACK_MODE, IDC_CS_BACK_MEDIA_LABEL, IDC_CS_BACK_MEDIA,
                              IDC_CS_BACK_TRAY_LABEL, IDC_CS_BACK_TRAY, IDC_CS_BACK_TEXT,
                              feature::kBackCoverMode, feature::kBackCoverMedia, feature::kBackCoverSource};

}  // namespace

// Combos with ids from IDC_CS_FRONT_MODE to IDC_CS_BACK_TRAY share OnCombo, so one numbered
// outside that range would get no selection handling.
BEGIN_MESSAGE_MAP(CoverSheetDialog, CSheetDialog)
  ON_BN_CLICKED(IDC_CS_FRONT_ON, OnFrontOn)
  ON_BN_CLICKED(IDC_CS_BACK_ON, OnBackOn)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CS_FRONT_MODE, IDC_CS_BACK_TRAY, OnCombo)
END_MESSAGE_MAP()

CoverSheetDialog::CoverSheetDialog(UiContext* context, CWnd* parent) : CSheetDialog(IDD_COVER_SHEETS, context, parent) {
  // Without a context the copy stays all zero instead of undefined.
  std::memset(&m_copy, 0, sizeof(m_copy));
  if (context == nullptr) return;
  std::memcpy(&m_copy, &context->workingDevmode, sizeof(m_copy));
  m_selector.SetModel(&context->modelContext);
  m_selector.SetEngine(context->engine);
  m_selector.SetOptionsMap(context->optionsMap);
  // Refresh takes a new snapshot at its end, so at the next edit the selector holds the state from
  // before that edit.
  m_selector.TakeSnapshot(&m_copy);
}

void CoverSheetDialog::DoDataExchange(CDataExchange* exchange) {
  CSheetDialog::DoDataExchange(exchange);
  // Just the body combos are bound to members; the cover controls are reached by id through kFront
  // and kBack, so ShowCover can serve both covers.
  DDX_Control(exchange, IDC_CS_BODY_MEDIA, m_bodyMedia);
  DDX_Control(exchange, IDC_CS_BODY_SOURCE, m_bodySource);
}

BOOL CoverSheetDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  const auto p = PrivateOf(&m_copy);
  m_frontOffered = (p.FeatureFlags1() & modeldata::feature1::kFrontCover) != 0;
  m_backOffered = (p.FeatureFlags1() & modeldata::feature1::kBackCover) != 0;
  m_mediaSelectable = m_pContext != nullptr && m_pContext->optionsMap != nullptr && m_pContext->optionsMap->IsMediaTypeSelectable();
  if (m_mediaSelectable && HasRecords(&m_pContext->modelContext, modeldata::kMediaTypes, 1)) {
    // Element 2 holds the front's flags and element 4 the back's. Without selectable media or
    // without the record both shown flags stay false and ShowCover hides the media rows.
    uint32_t covers[5] = {};
    if (ReadFirstRecord(&m_pContext->modelContext, modeldata::kCoverSheets, 0, 2, &covers)) {
      m_frontMediaShown = (covers[2] & kCoverMediaShown) != 0;
      m_backMediaShown = (covers[4] & kCoverMediaShown) != 0;
    }
  }
  // Both body lists are filled here because Refresh refills them only while their feature is
  // constrained.
  FillFeature(IDC_CS_BODY_MEDIA, feature::kMedia, m_copy.dm.dmMediaType);
  // dmDefaultSource is a signed short: without the cast 0x8001 would be sign-extended and match no
  // item data.
  FillFeature(IDC_CS_BODY_SOURCE, feature::kSource, static_cast<WORD>(m_copy.dm.dmDefaultSource));
  Refresh();
  return TRUE;
}

void CoverSheetDialog::FillFeature(int comboId, WORD featureId, DWORD_PTR selected) {
  HWND combo = ::GetDlgItem(m_hWnd, comboId);
  if (combo == nullptr) return;
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  FillOptionCombo(combo, m_pContext, engine != nullptr ? engine->GetOptionList(featureId) : nullptr);
  SelectItemByData(combo, selected, WhenAbsent::kSelectNone);
}

void CoverSheetDialog::ShowCover(bool front) {
  const CoverGroup& g = front ? kFront : kBack;
  const auto p = PrivateOf(&m_copy);
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  const bool offered = front ? m_frontOffered : m_backOffered;
  const bool on = (p.CoverFlags() & g.bit) != 0;
  const WORD mode = front ? p.FrontCoverMode() : p.BackCoverMode();
  CheckDlgButton(g.check, on ? BST_CHECKED : BST_UNCHECKED);
  // A cover that is on but blocked keeps its check mark; only the box is disabled.
  EnableControl(m_hWnd, g.check, offered && !(engine != nullptr && engine->IsOptionBlocked(g.onFeature, g.onOption)));
  const bool used = offered && on;
  for (int id : {g.modeLabel, g.mode, g.trayLabel, g.tray, g.text}) EnableControl(m_hWnd, id, used);
  const bool mediaShown = front ? m_frontMediaShown : m_backMediaShown;
  for (int id : {g.mediaLabel, g.media}) {
    // Media also needs a mode other than 0: with the cover on and mode 0, mode and tray stay
    // enabled and media is greyed.
    EnableControl(m_hWnd, id, used && mode != 0);
    ShowControl(m_hWnd, id, mediaShown);
  }
  FillFeature(g.mode, g.modeFeature, mode);
  FillFeature(g.media, g.mediaFeature, front ? p.FrontCoverMediaType() : p.BackCoverMediaType());
  FillFeature(g.tray, g.trayFeature, front ? p.FrontCoverSource() : p.BackCoverSource());
}

void CoverSheetDialog::Refresh() {
  CConstraintEngine* engine = m_pContext != nullptr ? m_pContext->engine : nullptr;
  // Without permission the copy stays as it came: OK must not change it.
  if (MayEdit() && engine != nullptr) {
    // The selector works on the copy itself, so it runs before the controls below are drawn from
    // that copy.
    m_selector.Reselect(&m_copy);
    m_selector.ReselectCoverSource(&m_copy, engine->GetOptionList(feature::kFrontCoverSource), 1);
    m_selector.ReselectCoverSource(&m_copy, engine->GetOptionList(feature::kBackCoverSource), 0);
  }
  ShowControl(m_hWnd, IDC_CS_BODY_MEDIA, m_mediaSelectable);
  ShowControl(m_hWnd, IDC_CS_BODY_MEDIA_LABEL, m_mediaSelectable);
  // A constrained feature can have a different list after each run, so it is rebuilt before the
  // value is selected.
  if (engine != nullptr && engine->IsFeatureConstrained(feature::kMedia)) {
    FillFeature(IDC_CS_BODY_MEDIA, feature::kMedia, m_copy.dm.dmMediaType);
  }
  SelectItemByData(m_bodyMedia, m_copy.dm.dmMediaType, WhenAbsent::kSelectNone);
  if (engine != nullptr && engine->IsFeatureConstrained(feature::kSource)) {
    FillFeature(IDC_CS_BODY_SOURCE, feature::kSource, static_cast<WORD>(m_copy.dm.dmDefaultSource));
  }
  SelectItemByData(m_bodySource, static_cast<WORD>(m_copy.dm.dmDefaultSource), WhenAbsent::kSelectNone);
  ShowCover(true);
  ShowCover(false);
  m_selector.TakeSnapshot(&m_copy);
  // Comes last, because ShowCover enables controls without asking for permission.
  LockWithoutPermission();
}

void CoverSheetDialog::Changed() {
  // The constraints run first: Refresh reads the lists that this run rebuilds and the copy it
  // works on.
  if (m_pContext != nullptr) RunConstraints(m_pContext, &m_copy, 0);
  Refresh();
}

void CoverSheetDialog::OnFrontOn() {
  if (!MayEdit()) return;
  const auto p = PrivateOf(&m_copy);
  const bool on = IsDlgButtonChecked(IDC_CS_FRONT_ON) == BST_CHECKED;
  // Only this cover's bit changes; the other cover's bit and any further flags are kept.
  p.SetCoverFlags(on ? (p.CoverFlags() | kFrontBit) : (p.CoverFlags() & ~kFrontBit));
  Changed();
}

void CoverSheetDialog::OnBackOn() {
  if (!MayEdit()) return;
  const auto p = PrivateOf(&m_copy);
  const bool on = IsDlgButtonChecked(IDC_CS_BACK_ON) == BST_CHECKED;
  p.SetCoverFlags(on ? (p.CoverFlags() | kBackBit) : (p.CoverFlags() & ~kBackBit));
  Changed();
}

void CoverSheetDialog::OnCombo(UINT id) {
  if (!MayEdit()) return;
  HWND combo = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (combo == nullptr) return;
  const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, and then there is no item data to
  // read.
  if (index < 0) return;
  const auto value = static_cast<DWORD>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  const auto p = PrivateOf(&m_copy);
  switch (id) {
    case IDC_CS_FRONT_MODE: p.SetFrontCoverMode(static_cast<WORD>(value)); break;
    case IDC_CS_FRONT_MEDIA: p.SetFrontCoverMediaType(value); break;
    case IDC_CS_FRONT_TRAY: p.SetFrontCoverSource(static_cast<WORD>(value)); break;
    case IDC_CS_BODY_MEDIA: m_copy.dm.dmMediaType = value; break;
    case IDC_CS_BODY_SOURCE: m_copy.dm.dmDefaultSource = static_cast<short>(value); break;
    case IDC_CS_BACK_MODE: p.SetBackCoverMode(static_cast<WORD>(value)); break;
    case IDC_CS_BACK_MEDIA: p.SetBackCoverMediaType(value); break;
    case IDC_CS_BACK_TRAY: p.SetBackCoverSource(static_cast<WORD>(value)); break;
    default: return;
  }
  Changed();
}

void CoverSheetDialog::OnOK() {
  if (!MayEdit()) {
    // Ends as a cancel, so the caller does not see an accepted edit.
    EndDialog(IDCANCEL);
    return;
  }
  // The controls were guarded; the flags are checked again: a cover the
  // model does not offer is not used.
  const auto p = PrivateOf(&m_copy);
  WORD flags = p.CoverFlags();
  // With both bits set (0x3) and no back cover offered, 0x1 remains.
  if (!m_frontOffered) flags &= ~kFrontBit;
  if (!m_backOffered) flags &= ~kBackBit;
  if (flags != p.CoverFlags()) {
    p.SetCoverFlags(flags);
    // Dropping a cover changes the settings, so the constraints run once more before the copy is
    // handed over.
    if (m_pContext != nullptr) RunConstraints(m_pContext, &m_copy, 0);
  }
  EndDialog(IDOK);
}

bool CoverSheetDialog::CopyTo(WorkingDevmode* devmode) const {
  if (devmode == nullptr || m_pContext == nullptr || !MayEdit()) return false;
  // Compares the whole structure byte by byte, so a difference in the private settings counts as
  // much as one in the public fields.
  if (std::memcmp(devmode, &m_copy, sizeof(m_copy)) == 0) return false;
  std::memcpy(devmode, &m_copy, sizeof(m_copy));
  return true;
}

}  // namespace uicore
