#include "device_options_page.h"
#include "installed_option_store.h"

#include "context_help.h"
#include "device_option_answers.h"
#include "form_tray_store.h"
#include "installed_options_map.h"
#include "model_query.h"
#include "model_record_list.h"
#include "page_controls.h"
#include "port_info.h"
#include "sheet_texts.h"
#include "tray_paper_page.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace uicore {

namespace {

constexpr UINT kInstalled = 6502;
constexpr UINT kNotInstalled = 6503;
constexpr UINT kTrayRange = 6501;
constexpr UINT kTitle = 6500;
constexpr UINT kNothingChanged = 6504;
constexpr UINT kTaken = 6505;
constexpr UINT kNoAnswer = 6506;
constexpr UINT kMemoryText = 6518;
constexpr UINT kOptionsNotSaved = 6519;
constexpr UINT kOtherModel = 6521;
constexpr UINT kNoFinisherText = 4601;
constexpr UINT kOn = 4001;
constexpr UINT kOff = 4002;
constexpr UINT kChangeTrayOn = 20027;
constexpr UINT kChangeTrayOff = 20028;
constexpr UINT kPictureSize = 2512;
constexpr DWORD kHelpContext = 300;
constexpr COLORREF kFrameColour = 0x808080;
constexpr WORD kHardDiskLabelKey = 6;
constexpr WORD kFinisherLabelKey = 7;
constexpr WORD kCustomBitmapKeys[5] = {14, 15, 16, 17, 18};
constexpr uint32_t kPrivateDuplexOption = 0x200;
constexpr size_t kWholeDevmode = 1320;

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

// Replaces the first "%d" of a text by each number in turn.
std::u16string FormatNumbers(std::u16string text, std::initializer_list<long> numbers) {
  for (long n : numbers) {
    const size_t at = text.find(u"%d");
    if (at == std::u16string::npos) break;
    char digits[24] = {};
    std::snprintf(digits, sizeof digits, "%ld", n);
    text.replace(at, 2, Widen(digits));
  }
  return text;
}

WORD ResourceIdOf(const ModelContext* context, WORD key) {
  for (const auto& r : FetchRecords<modeldata::ResourceIdRecord>(context, modeldata::kResourceIdTable, 0, 1)) {
    if (r.key == key) return r.resourceId;
  }
  return 0;
}

struct Row {
  std::vector<int> controls;
  bool shown;
};

}  // namespace

BEGIN_MESSAGE_MAP(DeviceOptionsPage, CPropPage)
  ON_BN_CLICKED(IDC_OPTION_DEFAULTS, OnRestoreDefaults)
  ON_CBN_SELCHANGE(IDC_HARD_DISK, OnHardDisk)
  ON_CBN_SELCHANGE(IDC_CHANGE_TRAY, OnChangeTray)
  ON_CBN_SELCHANGE(IDC_GROUP5_TRAY, OnGroup5Tray)
  ON_CBN_SELCHANGE(IDC_OUTPUT_BIN_UNIT, OnOutputBin)
  ON_CBN_SELCHANGE(IDC_FINISHER, OnFinisher)
  ON_CBN_SELCHANGE(IDC_PUNCH_UNIT, OnPunch)
  ON_CBN_SELCHANGE(IDC_STAPLER, OnStapler)
  ON_CBN_SELCHANGE(IDC_DUPLEX_UNIT, OnDuplex)
  ON_CBN_SELCHANGE(IDC_MEMORY, OnMemory)
  ON_CBN_SELCHANGE(IDC_DEPT_CODE_UNIT, OnDeptCode)
  ON_EN_CHANGE(IDC_TRAY_COUNT, OnTrayCountChange)
  ON_EN_KILLFOCUS(IDC_TRAY_COUNT, OnTrayCountKillFocus)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_BN_CLICKED(IDC_ASK_DEVICE, OnAskDevice)
  ON_BN_CLICKED(IDC_SUPPORT_EDIT, OnSupportInfo)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

DeviceOptionsPage::DeviceOptionsPage(UiContext* context, CWnd* parent)
    : CPropPage(IDD_DEVICE_OPTIONS, context, parent), m_frameBrush(CreateSolidBrush(kFrameColour)) {}

DeviceOptionsPage::~DeviceOptionsPage() {
  if (m_frameBrush != nullptr) DeleteObject(m_frameBrush);
}

void DeviceOptionsPage::DoDataExchange(CDataExchange* exchange) {
  CPropPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_TRAY_COUNT, m_trayCount);
  DDX_Control(exchange, IDC_TRAY_COUNT_SPIN, m_traySpin);
  DDX_Control(exchange, IDC_TRAY_COUNT_RANGE, m_trayRange);
  DDX_Control(exchange, IDC_TRAY_COUNT_LABEL, m_trayLabel);
  DDX_Control(exchange, IDC_GROUP5_TRAY, m_group5Combo);
  DDX_Control(exchange, IDC_DUPLEX_UNIT, m_duplex);
  DDX_Control(exchange, IDC_HARD_DISK, m_hardDisk);
  DDX_Control(exchange, IDC_MEMORY, m_memory);
  DDX_Control(exchange, IDC_FINISHER, m_finisher);
  DDX_Control(exchange, IDC_PUNCH_UNIT, m_punch);
  DDX_Control(exchange, IDC_STAPLER, m_stapler);
  DDX_Control(exchange, IDC_DEPT_CODE_UNIT, m_deptCode);
  DDX_Control(exchange, IDC_ASK_DEVICE, m_askDevice);
  DDX_Control(exchange, IDC_PICTURE_FRAME, m_frame);
  DDX_Control(exchange, IDC_DEVICE_PICTURE, m_picture);
  DDX_Control(exchange, IDC_OUTPUT_BIN_UNIT, m_outputBin);
  DDX_Control(exchange, IDC_CHANGE_TRAY, m_changeTray);
  DDX_Control(exchange, IDC_HARD_DISK_LABEL, m_hardDiskLabel);
  DDX_Control(exchange, IDC_FINISHER_LABEL, m_finisherLabel);
  DDX_Control(exchange, IDC_DEPT_CODE_UNIT_LABEL, m_deptCodeLabel);
}

BOOL DeviceOptionsPage::OnInitDialog() {
  m_refreshing = true;
  CPropPage::OnInitDialog();
  UiContext* ui = GetUiContext();
  const ModelContext* model = &ui->modelContext;
  ShowControl(m_hWnd, IDC_DEVICE_HIDDEN1, false);

  CInstalledOptionStore* store = ui->optionStore;
  const CInstalledOptionsMap* map = ui->optionsMap;
  m_trays = ReadTrayLayout(model);
  if (map != nullptr && store != nullptr) {
    m_traysConfigurable = map->IsOptionGroupConfigurable(option_group::kTrays);
    m_trayRow = m_traysConfigurable && !m_trays.countedTrays.empty();
    m_group5 = map->HasSourceGroup5();
    m_duplexConfigurable = map->IsOptionGroupConfigurable(option_group::kDuplexUnit);
    m_hardDiskPresent = map->IsOptionGroupPresent(option_group::kHardDisk);
    m_hardDiskConfigurable = map->IsOptionGroupConfigurable(option_group::kHardDisk);
    m_memoryConfigurable = map->IsOptionGroupConfigurable(option_group::kMemory);
    m_finisherConfigurable = map->IsOptionGroupConfigurable(option_group::kFinishers);
    m_punchOffered = map->HasOptionalPunchUnit();
    m_staplerOffered = map->HasOptionalStapler();
    m_outputBinOffered = map->HasOptionalOutputBin();
    m_deptCodeOffered = store->CountEntries(option_group::kDeptCode, -1) > 0;
    m_changeTraySupported = store->SupportsChangePaperTray();
    m_startTrays = store->CountInstalled(option_group::kTrays, -1);
    m_startHardDisks = store->CountInstalled(option_group::kHardDisk, -1);
    m_startDuplexUnits = store->CountInstalled(option_group::kDuplexUnit, -1);
  }
  m_trayRange.SetWindowText(
      CString(std::u16string_view(FormatNumbers(SheetText(ui, kTrayRange), {m_trays.standard, m_trays.MostTrays()}))));

  // The picture takes the place and size of the frame.
  CRect frame;
  m_frame.GetWindowRect(&frame);
  ScreenToClient(&frame);
  int width = frame.Width();
  int height = frame.Height();
  if (HBITMAP size = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPictureSize))) {
    BITMAP info{};
    if (GetObjectW(size, sizeof info, &info) != 0) {
      width = info.bmWidth;
      height = info.bmHeight;
    }
    DeleteObject(size);
  }
  m_frame.ShowWindow(SW_HIDE);
  ShowControl(m_hWnd, IDC_DEVICE_HIDDEN2, false);
  m_picture.SetWindowPos(nullptr, frame.left, frame.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  DeviceImageInfo fixed{};
  fixed.size = sizeof(DeviceImageInfo);
  fixed.standardTrays = m_trays.standard;
  fixed.mostTrays = m_trays.MostTrays();
  int32_t* custom[5] = {&fixed.customBaseBitmap, &fixed.customTraysBitmap, &fixed.customThreeTrays,
                        &fixed.customFourTrays, &fixed.customBitmap5};
  for (size_t i = 0; i < 5; ++i) *custom[i] = ResourceIdOf(model, kCustomBitmapKeys[i]);
  m_picture.Setup(model, fixed, [this](DeviceImageInfo* info) { FillPictureRecord(info); });

  LayOutRows();
  m_traySpin.SetRange32(m_trays.standard, m_trays.SpinUpper());
  m_trayCount.SetLimitText(1);
  FillCombos();
  FillMemoryCombo();
  Refresh();
  m_askDevice.ShowWindow(SW_SHOW);
  if (CWnd* support = GetDlgItem(IDC_SUPPORT_EDIT)) {
    support->ShowWindow(SW_SHOW);
    support->EnableWindow(TRUE);
  }
  const int show = m_trayRow ? SW_SHOW : SW_HIDE;
  m_trayCount.ShowWindow(show);
  m_trayRange.ShowWindow(show);
  m_trayLabel.ShowWindow(show);
  m_trayRange.EnableWindow(m_trayRow);
  m_trayLabel.EnableWindow(m_trayRow);
  m_refreshing = false;
  return TRUE;
}

void DeviceOptionsPage::LayOutRows() {
  const Row rows[] = {
      {{IDC_TRAY_COUNT, IDC_TRAY_COUNT_LABEL, IDC_TRAY_COUNT_SPIN, IDC_TRAY_COUNT_RANGE}, m_trayRow},
      {{IDC_GROUP5_TRAY, IDC_GROUP5_TRAY_LABEL}, m_group5},
      {{IDC_DUPLEX_UNIT, IDC_DUPLEX_UNIT_LABEL}, m_duplexConfigurable},
      {{IDC_HARD_DISK, IDC_HARD_DISK_LABEL}, m_hardDiskPresent},
      {{IDC_MEMORY, IDC_MEMORY_LABEL}, m_memoryConfigurable},
      {{IDC_FINISHER, IDC_FINISHER_LABEL}, m_finisherConfigurable},
      {{IDC_PUNCH_UNIT, IDC_PUNCH_UNIT_LABEL}, m_punchOffered},
      {{IDC_STAPLER, IDC_STAPLER_LABEL}, m_staplerOffered},
      {{IDC_OUTPUT_BIN_UNIT, IDC_OUTPUT_BIN_UNIT_LABEL}, m_outputBinOffered},
      {{IDC_DEPT_CODE_UNIT, IDC_DEPT_CODE_UNIT_LABEL}, m_deptCodeOffered},
      {{IDC_CHANGE_TRAY, IDC_CHANGE_TRAY_LABEL}, m_changeTraySupported},
  };
  const auto topOf = [this](int id) {
    CRect r;
    if (CWnd* w = GetDlgItem(id)) {
      w->GetWindowRect(&r);
      ScreenToClient(&r);
    }
    return r.top;
  };
  const int pitch = topOf(IDC_GROUP5_TRAY_LABEL) - topOf(IDC_TRAY_COUNT_LABEL);
  int shift = 0;
  for (const Row& row : rows) {
    for (int id : row.controls) {
      CWnd* w = GetDlgItem(id);
      if (w == nullptr) continue;
      if (!row.shown) {
        w->ShowWindow(SW_HIDE);
        w->EnableWindow(FALSE);
      } else if (shift != 0) {
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        w->SetWindowPos(nullptr, r.left, r.top - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    if (!row.shown) shift += pitch;
  }
}

void DeviceOptionsPage::AddItem(CComboBox& combo, UINT text, DWORD_PTR data) {
  const std::u16string label = SheetText(GetUiContext(), text);
  const int at = combo.AddString(label.c_str());
  if (at >= 0) combo.SetItemData(at, data);
}

void DeviceOptionsPage::FillCombos() {
  UiContext* ui = GetUiContext();
  const ModelContext* model = &ui->modelContext;
  AddItem(m_changeTray, kChangeTrayOn, 1);
  AddItem(m_changeTray, kChangeTrayOff, 0);
  for (CComboBox* combo : {&m_group5Combo, &m_outputBin}) {
    AddItem(*combo, kNotInstalled, 0);
    AddItem(*combo, kInstalled, 1);
  }
  if (const WORD id = ResourceIdOf(model, kHardDiskLabelKey)) {
    const std::u16string text = SheetText(ui, id);
    m_hardDiskLabel.SetWindowText(CString(std::u16string_view(text)));
    if (text.find(u'\n') != std::u16string::npos) {
      CRect r;
      m_hardDiskLabel.GetWindowRect(&r);
      ScreenToClient(&r);
      m_hardDiskLabel.SetWindowPos(nullptr, r.left, r.top - r.Height() / 2, r.Width(), r.Height() * 2,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  AddItem(m_hardDisk, kNotInstalled, 0);
  AddItem(m_hardDisk, kInstalled, 1);
  if (const WORD id = ResourceIdOf(model, kFinisherLabelKey)) {
    m_finisherLabel.SetWindowText(CString(std::u16string_view(SheetText(ui, id))));
  }
  CInstalledOptionStore* store = ui->optionStore;
  if (store != nullptr && store->FindOption(option_group::kFinishers, kNoFinisherId) == nullptr) {
    AddItem(m_finisher, kNoFinisherText, kNoFinisherId);
  }
  for (short n = 1; store != nullptr; ++n) {
    const InstalledOptionEntry* e = store->GetNth(option_group::kFinishers, n);
    if (e == nullptr) break;
    // The finisher's name is the string the model's defaults record names.
    AddItem(m_finisher, static_cast<UINT>(static_cast<uint16_t>(e->word6)), static_cast<DWORD_PTR>(e->optionId));
  }
  for (CComboBox* combo : {&m_punch, &m_stapler, &m_duplex}) {
    AddItem(*combo, kNotInstalled, 0);
    AddItem(*combo, kInstalled, 1);
  }
  AddItem(m_deptCode, kOn, 1);
  AddItem(m_deptCode, kOff, 0);
}

void DeviceOptionsPage::FillMemoryCombo() {
  UiContext* ui = GetUiContext();
  const std::u16string format = SheetText(ui, kMemoryText);
  for (const MemoryTotal& total : ReachableMemoryTotals(&ui->modelContext)) {
    const std::u16string text = FormatNumbers(format, {static_cast<long>(total.megabytes)});
    const int at = m_memory.AddString(text.c_str());
    if (at >= 0) m_memory.SetItemData(at, total.megabytes);
  }
}

InstalledOptionEntry* DeviceOptionsPage::FirstGroup5Tray() const {
  const UiContext* ui = GetUiContext();
  if (ui->optionStore == nullptr || m_trays.group5Trays.empty()) return nullptr;
  return ui->optionStore->FindEntry(option_group::kTrays, static_cast<short>(m_trays.group5Trays.front()));
}

InstalledOptionEntry* DeviceOptionsPage::OptionalOutputBin() const {
  const UiContext* ui = GetUiContext();
  if (ui->optionStore == nullptr) return nullptr;
  for (const auto& b : FetchRecords<modeldata::OutputBinDetailRecord>(&ui->modelContext, modeldata::kOutputBins, 0, 3)) {
    const uint8_t at8 = static_cast<uint8_t>(b.tail[0]);
    const uint8_t at20 = static_cast<uint8_t>(b.headWords[0]);
    if ((at8 & 0x1) && (at20 & 0x6)) {
      return ui->optionStore->FindEntry(option_group::kOutputBins, static_cast<short>(b.id));
    }
  }
  return nullptr;
}

void DeviceOptionsPage::Refresh() {
  UiContext* ui = GetUiContext();
  CInstalledOptionStore* store = ui->optionStore;
  if (m_hWnd == nullptr || store == nullptr || ui->optionsMap == nullptr) return;
  const bool wasRefreshing = m_refreshing;
  m_refreshing = true;
  const ModelContext* model = &ui->modelContext;

  SelectItemByData(m_duplex, store->CountInstalled(option_group::kDuplexUnit, -1) > 0 ? 1 : 0, WhenAbsent::kSelectNone);
  m_duplex.EnableWindow(m_duplexConfigurable);
  SelectItemByData(m_hardDisk, store->CountInstalled(option_group::kHardDisk, -1) > 0 ? 1 : 0, WhenAbsent::kSelectNone);
  m_hardDisk.EnableWindow(m_hardDiskConfigurable);
  m_hardDiskLabel.EnableWindow(m_hardDiskConfigurable);

  bool punchSelectable = false, staplerSelectable = false;
  DWORD_PTR punch = 0, stapler = 0;
  if (const InstalledOptionEntry* f = store->FindInstalled(option_group::kFinishers, 0)) {
    SelectItemByData(m_finisher, static_cast<DWORD_PTR>(f->optionId), WhenAbsent::kSelectNone);
    punch = (f->value & kFinisherHasPunch) ? 1 : 0;
    stapler = (f->value & kFinisherHasStapler) ? 1 : 0;
    modeldata::FinisherUnitRecord unit{};
    if (FetchRecordById(model, modeldata::kFinishers, static_cast<WORD>(f->optionId), 3, &unit)) {
      punchSelectable = unit.punchWord == 0;
      staplerSelectable = unit.staplerWord == 0;
    }
  } else {
    SelectItemByData(m_finisher, kNoFinisherId, WhenAbsent::kSelectNone);
  }
  m_finisher.EnableWindow(m_finisherConfigurable);
  SelectItemByData(m_punch, punchSelectable ? punch : 0, WhenAbsent::kSelectNone);
  SelectItemByData(m_stapler, staplerSelectable ? stapler : 0, WhenAbsent::kSelectNone);
  const bool punchOn = punchSelectable && m_punchOffered && m_finisherConfigurable;
  const bool staplerOn = staplerSelectable && m_staplerOffered && m_finisherConfigurable;
  m_punch.EnableWindow(punchOn);
  m_stapler.EnableWindow(staplerOn);
  EnableControl(m_hWnd, IDC_PUNCH_UNIT_LABEL, punchOn);
  EnableControl(m_hWnd, IDC_STAPLER_LABEL, staplerOn);

  SelectItemByData(m_memory, InstalledMemoryTotal(model, *store), WhenAbsent::kSelectNone);
  m_memory.EnableWindow(m_memoryConfigurable);

  const int trays = InstalledTrayCount(m_trays, *store);
  if (TypedTrayCount() != trays) {
    char digits[8] = {};
    std::snprintf(digits, sizeof digits, "%d", trays);
    m_trayCount.SetWindowText(CString(std::u16string_view(Widen(digits))));
  }
  m_traySpin.SetPos32(trays);
  m_trayCount.EnableWindow(m_traysConfigurable && m_trayRow);

  if (const InstalledOptionEntry* tray = FirstGroup5Tray()) SelectItemByData(m_group5Combo, tray->value != 0 ? 1 : 0, WhenAbsent::kSelectNone);
  m_group5Combo.EnableWindow(m_group5);
  if (const InstalledOptionEntry* bin = OptionalOutputBin()) SelectItemByData(m_outputBin, bin->value != 0 ? 1 : 0, WhenAbsent::kSelectNone);
  m_outputBin.EnableWindow(m_outputBinOffered);
  SelectItemByData(m_changeTray, store->GetChangePaperTray(), WhenAbsent::kSelectNone);
  SelectItemByData(m_deptCode, store->CountInstalled(option_group::kDeptCode, -1) > 0 ? 1 : 0, WhenAbsent::kSelectNone);
  ApplyNoPermission();
  m_refreshing = wasRefreshing;
}

int DeviceOptionsPage::TypedTrayCount() const {
  if (m_trayCount.m_hWnd == nullptr) return -1;
  WCHAR text[16] = {};
  ::GetWindowTextW(m_trayCount.m_hWnd, text, 16);
  if (text[0] == 0) return -1;
  int n = 0;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9') return -1;
    n = n * 10 + (*p - u'0');
    if (n > 1000) return -1;
  }
  return n;
}

void DeviceOptionsPage::FillPictureRecord(DeviceImageInfo* info) const {
  const int typed = TypedTrayCount();
  const int trays = typed < 0 ? InstalledTrayCount(m_trays, *GetUiContext()->optionStore) : typed;
  info->traysPresent = static_cast<uint32_t>(std::clamp(trays, 0, static_cast<int>(info->mostTrays)));
  info->group5Tray = static_cast<uint32_t>(SelectedItemData(m_group5Combo).value_or(0));
  info->duplexUnit = static_cast<uint32_t>(SelectedItemData(m_duplex).value_or(0));
  info->hardDisk = static_cast<uint32_t>(SelectedItemData(m_hardDisk).value_or(0));
  info->memory = static_cast<uint32_t>(SelectedItemData(m_memory).value_or(0));
  info->finisher = static_cast<uint32_t>(SelectedItemData(m_finisher).value_or(kNoFinisherId));
  info->punchUnit = static_cast<uint32_t>(SelectedItemData(m_punch).value_or(0));
  info->stapler = static_cast<uint32_t>(SelectedItemData(m_stapler).value_or(0));
  info->outputBin = static_cast<uint32_t>(SelectedItemData(m_outputBin).value_or(0));
  info->departmentCode = static_cast<uint32_t>(SelectedItemData(m_deptCode).value_or(0));
  info->changePaperTray = static_cast<uint32_t>(SelectedItemData(m_changeTray).value_or(0));
}

// ---- change handlers ----

void DeviceOptionsPage::OnHardDisk() {
  if (m_hardDisk.GetCurSel() == CB_ERR) return;
  if (InstalledOptionEntry* e = GetUiContext()->optionStore->GetNth(option_group::kHardDisk, 1)) {
    e->value = SelectedItemData(m_hardDisk).value_or(0) != 0 ? 1 : 0;
  }
  Changed();
}

void DeviceOptionsPage::OnDuplex() {
  UiContext* ui = GetUiContext();
  if (m_duplex.GetCurSel() == CB_ERR) return;
  const bool installed = SelectedItemData(m_duplex).value_or(0) != 0;
  if (InstalledOptionEntry* e = ui->optionStore->GetNth(option_group::kDuplexUnit, 1)) e->value = installed ? 1 : 0;
  auto defaults = PrivateOf(&ui->defaultDevmode);
  if (defaults.FeatureFlags1() & kPrivateDuplexOption) defaults.SetDuplexOption(installed ? 0 : 1);
  Changed();
}

void DeviceOptionsPage::OnDeptCode() {
  if (m_deptCode.GetCurSel() == CB_ERR) return;
  if (InstalledOptionEntry* e = GetUiContext()->optionStore->GetNth(option_group::kDeptCode, 1)) {
    e->value = SelectedItemData(m_deptCode).value_or(0) != 0 ? 1 : 0;
  }
  Changed();
}

void DeviceOptionsPage::OnMemory() {
  UiContext* ui = GetUiContext();
  if (m_memory.GetCurSel() == CB_ERR) return;
  InstallMemoryTotal(&ui->modelContext, ui->optionStore, static_cast<DWORD>(SelectedItemData(m_memory).value_or(0)));
  Changed();
}

void DeviceOptionsPage::OnFinisher() {
  UiContext* ui = GetUiContext();
  if (m_finisher.GetCurSel() == CB_ERR || ui->optionsMap == nullptr) return;
  ui->optionStore->ClearGroup(option_group::kFinishers);
  ui->optionsMap->InstallFinisher(static_cast<short>(SelectedItemData(m_finisher).value_or(kNoFinisherId)),
                                  SelectedItemData(m_punch).value_or(0) != 0, SelectedItemData(m_stapler).value_or(0) != 0);
  Refresh();
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnPunch() {
  UiContext* ui = GetUiContext();
  InstalledOptionEntry* e =
      ui->optionStore->FindEntry(option_group::kFinishers, static_cast<short>(SelectedItemData(m_finisher).value_or(kNoFinisherId)));
  if (e == nullptr || m_punch.GetCurSel() == CB_ERR) return;
  if (SelectedItemData(m_punch).value_or(0) != 0) {
    e->value |= kFinisherHasPunch;
  } else {
    e->value &= ~kFinisherHasPunch;
  }
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnStapler() {
  UiContext* ui = GetUiContext();
  InstalledOptionEntry* e =
      ui->optionStore->FindEntry(option_group::kFinishers, static_cast<short>(SelectedItemData(m_finisher).value_or(kNoFinisherId)));
  if (e == nullptr || m_stapler.GetCurSel() == CB_ERR) return;
  if (SelectedItemData(m_stapler).value_or(0) != 0) {
    e->value |= kFinisherHasStapler;
  } else {
    e->value &= ~kFinisherHasStapler;
  }
  Changed();
}

void DeviceOptionsPage::OnGroup5Tray() {
  InstalledOptionEntry* e = FirstGroup5Tray();
  if (e == nullptr || m_group5Combo.GetCurSel() == CB_ERR) return;
  e->value = SelectedItemData(m_group5Combo).value_or(0) != 0 ? 1 : 0;
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnOutputBin() {
  InstalledOptionEntry* e = OptionalOutputBin();
  if (e == nullptr || m_outputBin.GetCurSel() == CB_ERR) return;
  e->value = SelectedItemData(m_outputBin).value_or(0) != 0 ? 1 : 0;
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnChangeTray() {
  if (m_changeTray.GetCurSel() == CB_ERR) return;
  GetUiContext()->optionStore->SetChangePaperTray(static_cast<DWORD>(SelectedItemData(m_changeTray).value_or(1)));
  Refresh();
  Changed();
}

void DeviceOptionsPage::OnTrayCountChange() {
  // The page's own writes of the number are no edit of the user's.
  if (m_refreshing) return;
  const int typed = TypedTrayCount();
  if (typed < 0) return;
  InstallCountedTrays(m_trays, GetUiContext()->optionStore, typed - m_trays.standard);
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnTrayCountKillFocus() {
  const int typed = TypedTrayCount();
  const int clamped = std::clamp(typed, static_cast<int>(m_trays.standard), static_cast<int>(m_trays.MostTrays()));
  if (typed == clamped) return;
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%d", clamped);
  // A user's edit: the trays follow the number written back.
  m_trayCount.SetWindowText(CString(std::u16string_view(Widen(digits))));
}

void DeviceOptionsPage::OnRestoreDefaults() {
  UiContext* ui = GetUiContext();
  ui->optionStore->LoadDefaults();
  Refresh();
  m_picture.Redraw();
  Changed();
}

void DeviceOptionsPage::OnHelpButton() {
  ShowHelp(nullptr, GetUiContext()->helpFile, HELP_CONTEXT, kHelpContext);
}

void DeviceOptionsPage::OnSupportInfo() { LaunchUrlJumpDialog(1); }

HBRUSH DeviceOptionsPage::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (window != nullptr && window->GetDlgCtrlID() == IDC_PICTURE_FRAME && m_frameBrush != nullptr) {
    dc->SetBkColor(kFrameColour);
    return m_frameBrush;
  }
  return CPropPage::OnCtlColor(dc, window, kind);
}

// ---- asking the device ----

void DeviceOptionsPage::OnAskDevice() {
  UiContext* ui = GetUiContext();
  const std::u16string title = SheetText(ui, kTitle);
  HWND sheet = ::GetParent(m_hWnd);
  if (sheet != nullptr) ::EnableWindow(sheet, FALSE);
  HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  bool changed = false;
  const DeviceQueryResult result = QueryDeviceIntoStore(&ui->modelContext, ui->portInfo.record, ui->optionStore, &changed);
  UINT text = kNoAnswer;
  UINT icon = MB_ICONWARNING;
  if (result == DeviceQueryResult::kOtherModel) {
    text = kOtherModel;
  } else if (result == DeviceQueryResult::kTaken) {
    text = changed ? kTaken : kNothingChanged;
    icon = MB_ICONINFORMATION;
  }
  const std::u16string message = SheetText(ui, text);
  MessageBoxW(m_hWnd, message.c_str(), title.c_str(), MB_OK | icon);
  if (result == DeviceQueryResult::kTaken && changed) Changed();
  if (sheet != nullptr) ::EnableWindow(sheet, TRUE);
  ::SetFocus(m_hWnd);
  SetCursor(old);
  Refresh();
  m_picture.Redraw();
}

BOOL DeviceOptionsPage::OnSetActive() {
  UiContext* ui = GetUiContext();
  DWORD mask = 0;
  bool reachable = false;
  if (ReadFirstDword(&ui->modelContext, modeldata::kDeviceQueryInfo, 1, &mask)) {
    ApplyDefaultPortTypeMask(&ui->modelContext, &mask);
    reachable = IsPortTypeSupported(&ui->portInfo, mask) != FALSE;
  }
  m_askDevice.EnableWindow(reachable && MayEditSettings(ui));
  return CPropPage::OnSetActive();
}

bool DeviceOptionsPage::ResetForNewUnits(WorkingDevmode* devmode) const {
  const UiContext* ui = GetUiContext();
  if (devmode == nullptr || ui->optionStore == nullptr ||
      size_t{devmode->dm.dmSize} + devmode->dm.dmDriverExtra != kWholeDevmode) {
    return false;
  }
  auto priv = PrivateOf(devmode);
  bool changed = false;
  const uint32_t disks = ui->optionStore->CountInstalled(option_group::kHardDisk, -1);
  if (disks != m_startHardDisks && disks > 0 && priv.CollateByDriver() != 0) {
    priv.SetCollateByDriver(0);
    changed = true;
  }
  const uint32_t duplex = ui->optionStore->CountInstalled(option_group::kDuplexUnit, -1);
  if (duplex != m_startDuplexUnits && duplex > 0 && priv.DuplexOption() != 0) {
    priv.SetDuplexOption(0);
    changed = true;
  }
  return changed;
}

BOOL DeviceOptionsPage::OnKillActive() {
  UiContext* ui = GetUiContext();
  ResetForNewUnits(&ui->workingDevmode);
  if (ui->optionsMap != nullptr) {
    if (ui->engine != nullptr) ui->optionsMap->ApplyInstalledOptions(ui->engine);
    ui->optionsMap->ReviseDevmodeOptions(ui->hPrinter, &ui->workingDevmode);
    ui->optionsMap->ApplyDefaultsToDevmode(&ui->defaultDevmode);
  }
  RunConstraints(nullptr, 1);
  return CPropPage::OnKillActive();
}

void DeviceOptionsPage::OnOK() {
  UiContext* ui = GetUiContext();
  if (ui == nullptr || ui->optionStore == nullptr || !MayEditSettings(ui)) return;
  if (!ui->optionStore->Save()) {
    const std::u16string message = SheetText(ui, kOptionsNotSaved);
    const std::u16string title = SheetText(ui, kTitle);
    MessageBoxW(m_hWnd, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
  }
  // The per-user default device mode drops what the new units replace.
  DWORD needed = 0;
  GetPrinterW(ui->hPrinter, 9, nullptr, 0, &needed);
  if (needed >= sizeof(PRINTER_INFO_9W)) {
    if (HGLOBAL block = GlobalAlloc(GPTR, needed)) {
      auto* info = static_cast<PRINTER_INFO_9W*>(static_cast<void*>(block));
      if (GetPrinterW(ui->hPrinter, 9, reinterpret_cast<BYTE*>(info), needed, &needed) && info->pDevMode != nullptr &&
          size_t{info->pDevMode->dmSize} + info->pDevMode->dmDriverExtra == kWholeDevmode) {
        if (ResetForNewUnits(reinterpret_cast<WorkingDevmode*>(info->pDevMode))) {
          SetPrinterW(ui->hPrinter, 9, reinterpret_cast<BYTE*>(info), 0);
        }
      }
      GlobalFree(block);
    }
  }
  // The tray paper page, always made first, tells of a failure.
  SaveTrayAssignments(ui, m_hWnd, false);
}

}  // namespace uicore
