#include "watermark_overlay_page.h"

#include "constraint_engine.h"
#include "overlay_dialog.h"
#include "sheet_messages.h"
#include "sheet_texts.h"
#include "watermark_dialog.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

namespace uicore {

namespace {

constexpr UINT kUnnamedWatermark = 5502;
constexpr UINT kChangedSuffix = 5503;
constexpr DWORD kPrintWatermark = 0x2;
constexpr WORD kWatermarkFeature = 37;
constexpr WORD kOverlayFeature = 38;

}  // namespace

BEGIN_MESSAGE_MAP(CWatermarkOverlayPage, CDocumentPageBase)
  ON_BN_CLICKED(IDC_WO_WATERMARK_ON, OnWatermarkCheck)
  ON_BN_CLICKED(IDC_WO_WATERMARK_EDIT, OnWatermarkButton)
  ON_BN_CLICKED(IDC_WO_OVERLAY_ON, OnOverlayCheck)
  ON_BN_CLICKED(IDC_WO_OVERLAY_EDIT, OnOverlayButton)
END_MESSAGE_MAP()

CWatermarkOverlayPage::CWatermarkOverlayPage(UiContext* context, CWnd* parent)
    : CDocumentPageBase(IDD_WATERMARK_OVERLAY, context, parent) {}

void CWatermarkOverlayPage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_WO_WATERMARK_GROUP, m_watermarkGroup);
  DDX_Control(exchange, IDC_WO_OVERLAY_GROUP, m_overlayGroup);
  DDX_Control(exchange, IDC_WO_WATERMARK_EDIT, m_watermarkEdit);
  DDX_Control(exchange, IDC_WO_WATERMARK_ON, m_watermarkOn);
  DDX_Control(exchange, IDC_WO_OVERLAY_EDIT, m_overlayEdit);
  DDX_Control(exchange, IDC_WO_OVERLAY_ON, m_overlayOn);
  DDX_Control(exchange, IDC_WO_WATERMARK_NAME, m_watermarkName);
  DDX_Control(exchange, IDC_WO_OVERLAY_NAME, m_overlayName);
}

void CWatermarkOverlayPage::CheckWatermarkInList() {
  CWatermarkDialog dialog(m_pContext, this);
  dialog.LoadWatermarkList();
  const WatermarkRecord record = WatermarkRecord::FromBytes(PrivateOf(Working()).Watermark());
  m_watermarkNotInList = dialog.FindWatermarkByName(record) < 0;
}

BOOL CWatermarkOverlayPage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  CheckWatermarkInList();
  return TRUE;
}

BOOL CWatermarkOverlayPage::OnSetActive() {
  CheckWatermarkInList();
  RefreshQuietly([&] { Refresh(); });
  ActivatePageBase();
  return TRUE;
}

bool CWatermarkOverlayPage::GroupOffered(uint32_t featureBit, WORD feature) const {
  const auto p = PrivateOf(Working());
  // Without permission the page base leaves only the dialog buttons usable.
  if ((p.FeatureFlags2() & featureBit) == 0) return false;
  return m_pContext->engine == nullptr || !m_pContext->engine->IsOptionBlocked(feature, 1);
}

void CWatermarkOverlayPage::Refresh() {
  m_preview.Refresh();
  const auto p = PrivateOf(Working());
  const bool watermarkOn = (p.WatermarkFlags() & kPrintWatermark) != 0;
  const DWORD overlay = p.OverlayFlags() & (kOverlayMake | kOverlayPrint);
  m_watermarkOn.SetCheck(watermarkOn ? BST_CHECKED : BST_UNCHECKED);
  m_overlayOn.SetCheck(overlay != 0 ? BST_CHECKED : BST_UNCHECKED);

  WatermarkRecord record = WatermarkRecord::FromBytes(p.Watermark());
  record.Sanitize();
  std::u16string watermark;
  if (!record.name().empty()) {
    watermark = FromAnsi(record.name());
    if (m_watermarkNotInList) watermark += SheetText(m_pContext, kChangedSuffix);
  } else if (!record.text().empty()) {
    watermark = FilledSheetText(m_pContext, kUnnamedWatermark, FromAnsi(record.text()));
  }
  m_watermarkName.SetWindowText(watermark.c_str());

  const DWORD shown = overlay != 0 ? overlay : m_savedOverlayFlags;
  std::u16string name;
  if (shown & kOverlayMake) {
    name = FromAnsi(p.OverlayMakeName());
  } else if (shown & kOverlayPrint) {
    name = FromAnsi(p.OverlayUseName());
  }
  m_overlayName.SetWindowText(name.c_str());

  const bool watermarks = GroupOffered(modeldata::feature2::kWatermarks, kWatermarkFeature);
  m_watermarkGroup.EnableWindow(watermarks ? TRUE : FALSE);
  m_watermarkOn.EnableWindow(watermarks ? TRUE : FALSE);
  m_watermarkEdit.EnableWindow(watermarks && watermarkOn ? TRUE : FALSE);
  m_watermarkName.EnableWindow(watermarks && watermarkOn ? TRUE : FALSE);
  const bool overlays = GroupOffered(modeldata::feature2::kOverlays, kOverlayFeature);
  m_overlayGroup.EnableWindow(overlays ? TRUE : FALSE);
  m_overlayOn.EnableWindow(overlays ? TRUE : FALSE);
  m_overlayEdit.EnableWindow(overlays && overlay != 0 ? TRUE : FALSE);
  m_overlayName.EnableWindow(overlays && overlay != 0 ? TRUE : FALSE);
}

void CWatermarkOverlayPage::OnWatermarkCheck() {
  if (m_watermarkOn.GetCheck() == BST_CHECKED) {
    OnWatermarkButton();
    return;
  }
  const auto p = PrivateOf(Working());
  p.SetWatermarkFlags(p.WatermarkFlags() & ~kPrintWatermark);
  SetModified(TRUE);
  Refresh();
}

void CWatermarkOverlayPage::OnWatermarkButton() {
  CWatermarkDialog dialog(m_pContext, this);
  if (dialog.DoModal() == IDOK) {
    dialog.ApplyWatermarkToDevmode(&Working()->dm);
    SetModified(TRUE);
  }
  const WatermarkRecord record = WatermarkRecord::FromBytes(PrivateOf(Working()).Watermark());
  m_watermarkNotInList = dialog.FindWatermarkByName(record) < 0;
  Refresh();
  ApplyNoPermission();
}

void CWatermarkOverlayPage::OnOverlayCheck() {
  if (m_overlayOn.GetCheck() == BST_CHECKED) {
    OnOverlayButton();
    return;
  }
  const auto p = PrivateOf(Working());
  m_savedOverlayFlags = p.OverlayFlags() & (kOverlayMake | kOverlayPrint);
  p.SetOverlayFlags(p.OverlayFlags() & ~(kOverlayMake | kOverlayPrint));
  SetModified(TRUE);
  Refresh();
}

void CWatermarkOverlayPage::OnOverlayButton() {
  COverlayDialog dialog(m_pContext, this);
  dialog.SetDefaultMode(m_savedOverlayFlags);
  if (dialog.DoModal() == IDOK) {
    dialog.ApplyOverlayToDevmode(&Working()->dm);
    SetModified(TRUE);
  }
  Refresh();
  ApplyNoPermission();
}

}  // namespace uicore
