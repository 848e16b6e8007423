#include "tray_paper_page.h"

#include "constraint_engine.h"
#include "custom_paper_list.h"
#include "effective_paper.h"
#include "form_tray_store.h"
#include "installed_option_store.h"
#include "installed_options_map.h"
#include "metric_country.h"
#include "model_names.h"
#include "printer_event.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <cstdio>

namespace uicore {

namespace {

constexpr WORD kPaperFeature = 1;
constexpr WORD kMediaFeature = 2;
constexpr WORD kSourceFeature = 3;
constexpr WORD kInstalledOptionsFeature = 204;
constexpr WORD kPaperPseudoFeature = 205;
constexpr WORD kMediaPseudoFeature = 208;
constexpr WORD kAutoSelect = 7;
constexpr UINT kNotSet = 6400;
constexpr UINT kOtherUsersPaper = 6401;
constexpr UINT kSaveFailedTitle = 6500;
constexpr UINT kTraysNotSaved = 6520;
constexpr WORD kNormalUserPaper = 456;
constexpr WORD kLongUserPaper = 457;

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

void Report(UiContext* ui, HWND owner, UINT text) {
  const std::u16string message = SheetText(ui, text);
  const std::u16string title = SheetText(ui, kSaveFailedTitle);
  MessageBoxW(owner, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace

bool SaveTrayAssignments(UiContext* ui, HWND owner, bool report) {
  if (ui == nullptr || ui->formTrayEx == nullptr || !MayEditSettings(ui)) return true;
  HANDLE printer = ui->hPrinter;
  // The system's unit, told to the printer data with the sheet's other
  // changes rather than when the sheet opened.
  const DWORD metric = static_cast<DWORD>(IsMetricCountry());
  DWORD stored = 0, type = 0, size = 0;
  const bool agrees = GetPrinterDataW(printer, kMetricCountryValue, &type, reinterpret_cast<BYTE*>(&stored),
                                      sizeof(stored), &size) == ERROR_SUCCESS &&
                      size == sizeof(stored) && stored == metric;
  bool ok = true;
  if (!agrees) {
    ok = SetPrinterDataW(printer, kMetricCountryValue, REG_DWORD, reinterpret_cast<const BYTE*>(&metric),
                         sizeof(metric)) == ERROR_SUCCESS;
  }
  ui->formTrayEx->RemoveUninstalledTrays(ui->optionStore);
  ok = ui->formTrayEx->Save() != 0 && ok;
  if (ok) {
    PublishPrinterUpdate(printer);
  } else if (report) {
    Report(ui, owner, kTraysNotSaved);
  }
  return ok;
}

BEGIN_MESSAGE_MAP(TrayPaperPage, CPropPage)
  ON_LBN_SELCHANGE(IDC_TP_LIST, OnTrayChange)
  ON_CBN_SELCHANGE(IDC_TP_PAPER, OnPaperChange)
  ON_CBN_SELCHANGE(IDC_TP_MEDIA, OnMediaChange)
END_MESSAGE_MAP()

TrayPaperPage::TrayPaperPage(UiContext* context, CWnd* parent) : CPropPage(IDD_TRAY_PAPER, context, parent) {}

void TrayPaperPage::DoDataExchange(CDataExchange* exchange) {
  CPropPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_TP_LIST, m_trays);
  DDX_Control(exchange, IDC_TP_PAPER, m_paper);
  DDX_Control(exchange, IDC_TP_MEDIA, m_media);
  DDX_Control(exchange, IDC_TP_MEDIA_LABEL, m_mediaLabel);
  DDX_Control(exchange, IDC_TP_MEDIA_HEADER, m_mediaHeader);
}

bool TrayPaperPage::TrayListed(WORD source) const {
  if (source == kAutoSelect) return false;
  const UiContext* ui = GetUiContext();
  const CConstraintFeature* feature = ui->engine != nullptr ? ui->engine->FindFeature(kSourceFeature) : nullptr;
  return feature == nullptr || feature->IsOptionBlockedBy(source, kInstalledOptionsFeature) == 0;
}

BOOL TrayPaperPage::OnInitDialog() {
  CPropPage::OnInitDialog();
  UiContext* ui = GetUiContext();

  // Tab stops at the left edges of the column headers.
  CRect unit(0, 0, 4, 0);
  MapDialogRect(&unit);
  const int pixels = unit.Width() > 0 ? unit.Width() : 4;
  int left[3] = {};
  const int headers[3] = {IDC_TP_TRAY_HEADER, IDC_TP_PAPER_HEADER, IDC_TP_MEDIA_HEADER};
  for (int i = 0; i < 3; ++i) {
    CRect r;
    if (CWnd* header = GetDlgItem(headers[i])) {
      header->GetWindowRect(&r);
      ScreenToClient(&r);
    }
    left[i] = r.left;
  }
  int stops[2] = {MulDiv(left[1] - left[0], 4, pixels), MulDiv(left[2] - left[0], 4, pixels)};
  m_trays.ModifyStyle(0, LBS_USETABSTOPS);
  m_trays.SetTabStops(2, stops);

  if (ui != nullptr && ui->engine != nullptr) {
    for (const OptionNode* node = ui->engine->GetOptionList(kSourceFeature); node != nullptr; node = node->next) {
      if (TrayListed(node->value)) {
        m_currentTray = static_cast<int16_t>(node->value);
        break;
      }
    }
  }
  m_mediaColumn = ui != nullptr && ui->optionsMap != nullptr && ui->optionsMap->IsMediaTypeSelectable();
  const int show = m_mediaColumn ? SW_SHOW : SW_HIDE;
  m_media.ShowWindow(show);
  m_mediaLabel.ShowWindow(show);
  m_mediaHeader.ShowWindow(show);
  return TRUE;
}

BOOL TrayPaperPage::OnSetActive() {
  UiContext* ui = GetUiContext();
  // Trays taken out on the device options page leave this page.
  if (ui != nullptr && ui->formTrayEx != nullptr) ui->formTrayEx->RemoveUninstalledTrays(ui->optionStore);
  Refresh();
  return CPropPage::OnSetActive();
}

std::u16string TrayPaperPage::PaperName(int16_t paperId) const {
  const UiContext* ui = GetUiContext();
  const WORD id = static_cast<WORD>(paperId);
  if (id >= kFirstCustomPaperId && (ui->paperList == nullptr || ui->paperList->FindById(id) == nullptr)) {
    // Another administrator's paper: kept as it is stored, shown by its id.
    char number[16] = {};
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(id));
    std::u16string text = SheetText(ui, kOtherUsersPaper);
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, Widen(number));
    return text;
  }
  return PaperDisplayName(ui, id);
}

void TrayPaperPage::Refresh() {
  UiContext* ui = GetUiContext();
  if (m_hWnd == nullptr || ui == nullptr || ui->engine == nullptr || ui->formTrayEx == nullptr) return;
  CFormTrayExStore* trays = ui->formTrayEx;
  m_trays.ResetContent();
  for (const OptionNode* node = ui->engine->GetOptionList(kSourceFeature); node != nullptr; node = node->next) {
    if (!TrayListed(node->value)) continue;
    const int16_t tray = static_cast<int16_t>(node->value);
    std::u16string paper = SheetText(ui, kNotSet);
    std::u16string media = paper;
    if (const TrayAssignmentEntry* entry = trays->FindEntry(tray)) {
      if (entry->paperId != 0) paper = PaperName(entry->paperId);
      if (entry->mediaType != 0) {
        media = SheetText(ui, GetMediaTypeNameStringId(&ui->modelContext, static_cast<WORD>(entry->mediaType)));
      }
    } else {
      // Every tray listed gets an entry, so OK stores one per tray.
      TrayAssignmentEntry fresh;
      fresh.trayId = tray;
      trays->SetEntry(&fresh);
    }
    std::u16string row = SheetText(ui, node->nameId) + u"\t" + paper;
    if (m_mediaColumn) row += u"\t" + media;
    const int index = static_cast<int>(::SendMessageW(m_trays.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str())));
    if (index >= 0) m_trays.SetItemData(index, static_cast<DWORD_PTR>(static_cast<WORD>(tray)));
  }
  for (int i = 0; i < m_trays.GetCount(); ++i) {
    if (static_cast<int16_t>(m_trays.GetItemData(i)) == m_currentTray) m_trays.SetCurSel(i);
  }

  const TrayAssignmentEntry* entry = trays->FindEntry(m_currentTray);
  const bool editable = entry != nullptr && MayEditSettings(ui);
  m_paper.EnableWindow(editable);
  m_media.EnableWindow(editable && m_mediaColumn);
  if (entry == nullptr) return;
  FillPaperCombo(m_currentTray, entry->paperId);
  FillMediaCombo(m_currentTray, entry->paperId, entry->mediaType);
}

void TrayPaperPage::FillPaperCombo(int16_t trayId, int16_t paperId) {
  UiContext* ui = GetUiContext();
  m_paper.ResetContent();
  const auto add = [&](const std::u16string& text, WORD data) {
    const int at = static_cast<int>(::SendMessageW(m_paper.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (at >= 0) m_paper.SetItemData(at, data);
  };
  add(SheetText(ui, kNotSet), 0);
  bool stored = paperId == 0;
  for (const OptionNode* node = ui->engine->GetOptionList(kPaperFeature); node != nullptr; node = node->next) {
    const WORD id = node->value;
    WORD asked = id;
    if (id >= kFirstCustomPaperId && ui->paperList != nullptr) {
      if (const CustomPaperItem* item = ui->paperList->FindById(id)) {
        asked = NeedsExtendedPaperRange(&ui->modelContext, item->width / 10.0, item->length / 10.0, 1)
                    ? kLongUserPaper
                    : kNormalUserPaper;
      }
    }
    if (ui->engine->IsOptionBlockedWith(kSourceFeature, trayId, kPaperPseudoFeature, asked) != 0) continue;
    WorkingDevmode probe = ui->workingDevmode;
    probe.dm.dmPaperSize = static_cast<short>(id);
    if (IsPaperTooLarge(ui, &probe)) continue;
    const std::u16string name = PaperDisplayName(ui, id);
    if (name.empty()) continue;
    add(name, id);
    stored = stored || id == static_cast<WORD>(paperId);
  }
  // A paper this user cannot see stays assigned until this tray is changed.
  if (!stored) add(PaperName(paperId), static_cast<WORD>(paperId));
  for (int i = 0; i < m_paper.GetCount(); ++i) {
    if (static_cast<WORD>(m_paper.GetItemData(i)) == static_cast<WORD>(paperId)) m_paper.SetCurSel(i);
  }
}

void TrayPaperPage::FillMediaCombo(int16_t trayId, int16_t paperId, int16_t mediaType) {
  UiContext* ui = GetUiContext();
  m_media.ResetContent();
  const auto add = [&](const std::u16string& text, WORD data) {
    const int at = static_cast<int>(::SendMessageW(m_media.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (at >= 0) m_media.SetItemData(at, data);
  };
  add(SheetText(ui, kNotSet), 0);
  for (const OptionNode* node = ui->engine->GetOptionList(kMediaFeature); node != nullptr; node = node->next) {
    const WORD media = node->value;
    if (ui->engine->IsOptionBlockedWith(kSourceFeature, trayId, kMediaPseudoFeature, media) != 0) continue;
    if (paperId != 0 && ui->engine->IsOptionBlockedWith(kMediaFeature, media, kPaperPseudoFeature, paperId) != 0) {
      continue;
    }
    add(SheetText(ui, node->nameId), media);
  }
  for (int i = 0; i < m_media.GetCount(); ++i) {
    if (static_cast<WORD>(m_media.GetItemData(i)) == static_cast<WORD>(mediaType)) m_media.SetCurSel(i);
  }
}

void TrayPaperPage::OnTrayChange() {
  const int index = m_trays.GetCurSel();
  if (index != LB_ERR) m_currentTray = static_cast<int16_t>(m_trays.GetItemData(index));
  Refresh();
}

void TrayPaperPage::OnPaperChange() {
  UiContext* ui = GetUiContext();
  TrayAssignmentEntry* entry = ui->formTrayEx != nullptr ? ui->formTrayEx->FindEntry(m_currentTray) : nullptr;
  const int index = m_paper.GetCurSel();
  if (entry == nullptr || index == CB_ERR) return;
  entry->paperId = static_cast<int16_t>(m_paper.GetItemData(index));
  if (entry->paperId != 0 && entry->mediaType != 0 &&
      ui->engine->IsOptionBlockedWith(kMediaFeature, entry->mediaType, kPaperPseudoFeature, entry->paperId) != 0) {
    entry->mediaType = 0;
  }
  SetModified(TRUE);
  Refresh();
}

void TrayPaperPage::OnMediaChange() {
  UiContext* ui = GetUiContext();
  TrayAssignmentEntry* entry = ui->formTrayEx != nullptr ? ui->formTrayEx->FindEntry(m_currentTray) : nullptr;
  const int index = m_media.GetCurSel();
  if (entry == nullptr || index == CB_ERR) return;
  entry->mediaType = static_cast<int16_t>(m_media.GetItemData(index));
  SetModified(TRUE);
  Refresh();
}

void TrayPaperPage::OnOK() { SaveTrayAssignments(GetUiContext(), m_hWnd, true); }

}  // namespace uicore
