#include "nup_dialog.h"

#include "auto_source_selector.h"
#include "layout_helpers.h"
#include "model_names.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <algorithm>

namespace uicore {

namespace {

constexpr UINT kFirstOrderIcon = 2273;
constexpr UINT kLastOrderIcon = 2296;

// The page-count radios: count, caption and tool tip, portrait and
// landscape icon.
struct PagesRadio {
  int control;
  WORD pages;
  UINT text;
  UINT portraitIcon;
  UINT landscapeIcon;
};
constexpr PagesRadio kPagesRadios[] = {
    {IDC_NUP_2, 2, 4602, 2210, 2211}, {IDC_NUP_4, 4, 4603, 2212, 2212},  {IDC_NUP_6, 6, 4604, 2213, 2214},
    {IDC_NUP_8, 8, 4605, 2216, 2217}, {IDC_NUP_9, 9, 4606, 2215, 2215}, {IDC_NUP_16, 16, 4607, 2218, 2218},
};

// The order radios and the order each stands for.
struct OrderRadio {
  int control;
  WORD order;
};
constexpr OrderRadio kOrderRadios[] = {
    {IDC_NUP_ORDER0, 0}, {IDC_NUP_ORDER1, 1}, {IDC_NUP_ORDER3, 3}, {IDC_NUP_ORDER2, 2}};

constexpr TextValue kBorderRows[] = {{4616, 0}, {4617, 1}};
constexpr TextValue kChoiceRows[] = {{4571, 0}, {4572, 1}, {4570, 2}};

const PagesRadio* PagesRadioOf(WORD pages) {
  for (const PagesRadio& radio : kPagesRadios) {
    if (radio.pages == pages) return &radio;
  }
  return nullptr;
}

// The first of the four order icons of a count (0 for two pages, which
// has its own pairs, and for a count the dialog does not offer).
UINT OrderIconBlock(WORD pages) {
  switch (pages) {
    case 4: return 2277;
    case 6: return 2281;
    case 8: return 2285;
    case 9: return 2289;
    case 16: return 2293;
    default: return 0;
  }
}

// The icon of an order radio for a count and orientation; 0: none.
UINT OrderIcon(WORD pages, bool landscape, WORD order) {
  if (pages == 2) {
    if (order == 0) return landscape ? 2275 : 2273;
    if (order == 3) return landscape ? 2276 : 2274;
    return 0;
  }
  const UINT block = OrderIconBlock(pages);
  if (block == 0) return 0;
  switch (order) {
    case 0: return block + 1;
    case 1: return block + 3;
    case 2: return block + 2;
    default: return block;
  }
}

bool IsOfferedCount(WORD pages) { return PagesRadioOf(pages) != nullptr; }

}  // namespace

BEGIN_MESSAGE_MAP(NupDialog, CLayoutDialog)
  ON_CBN_SELCHANGE(IDC_OUTPUT_PAPER, OnOutputPaper)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_NUP_2, IDC_NUP_16, OnPagesRadio)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_NUP_ORDER0, IDC_NUP_ORDER2, OnOrderRadio)
  ON_CBN_SELCHANGE(IDC_NUP_BORDER, OnBorder)
  ON_CBN_SELCHANGE(IDC_NUP_CHOICE, OnChoice)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFFu, OnToolTipText)
END_MESSAGE_MAP()

NupDialog::NupDialog(UiContext* context, CWnd* parent) : CLayoutDialog(IDD_NUP, context, parent) {}

NupDialog::~NupDialog() {
  for (HICON icon : m_pageIcons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
  for (HICON icon : m_orderIcons) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void NupDialog::DoDataExchange(CDataExchange* exchange) {
  CLayoutDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_NUP_BORDER, m_border);
  DDX_Control(exchange, IDC_NUP_CHOICE, m_choice);
}

BOOL NupDialog::OnInitDialog() {
  CLayoutDialog::OnInitDialog();
  PrivateOf(&m_copy).SetLayoutMode(layout::kNup);
  if (m_pContext != nullptr && m_pContext->autoSource != nullptr) m_pContext->autoSource->Reselect(&m_copy);
  RunCopyConstraints();
  FillOutputPapers(true);

  const bool landscape = m_copy.dm.dmOrientation == DMORIENT_LANDSCAPE;
  for (size_t i = 0; i < std::size(kPagesRadios); ++i) {
    const PagesRadio& radio = kPagesRadios[i];
    m_pageIcons[i] = LoadModuleIcon(landscape ? radio.landscapeIcon : radio.portraitIcon);
    if (m_pageIcons[i] != nullptr) {
      SendDlgItemMessage(radio.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_pageIcons[i]));
    }
  }
  for (UINT id = kFirstOrderIcon; id <= kLastOrderIcon; ++id) m_orderIcons[id - kFirstOrderIcon] = LoadModuleIcon(id);

  int pageRadios[std::size(kPagesRadios)];
  for (size_t i = 0; i < std::size(kPagesRadios); ++i) pageRadios[i] = kPagesRadios[i].control;
  FitIconRadios(this, pageRadios, std::size(pageRadios), 32, 32);
  const int orderRadios[] = {IDC_NUP_ORDER0, IDC_NUP_ORDER1, IDC_NUP_ORDER3, IDC_NUP_ORDER2};
  FitIconRadios(this, orderRadios, std::size(orderRadios), 32, 32);

  auto placeOf = [this](int id) {
    CRect place;
    if (CWnd* control = GetDlgItem(id)) {
      control->GetWindowRect(&place);
      ScreenToClient(&place);
    }
    return place;
  };
  const CRect order0 = placeOf(IDC_NUP_ORDER0);
  const CRect order1 = placeOf(IDC_NUP_ORDER1);
  const CRect order3 = placeOf(IDC_NUP_ORDER3);
  m_orderSpacing = order1.left - order0.left;
  m_order1Place = CPoint(order1.left, order1.top);
  m_order3Place = CPoint(order3.left, order3.top);

  FillTableCombo(m_border, m_pContext, kBorderRows, std::size(kBorderRows));
  FillTableCombo(m_choice, m_pContext, kChoiceRows, std::size(kChoiceRows));

  for (size_t i = 0; i < std::size(kPagesRadios); ++i) {
    m_pageTips[i] = CString(std::u16string_view(SheetText(m_pContext, kPagesRadios[i].text)));
    SetDlgItemText(kPagesRadios[i].control, m_pageTips[i]);
    AddToolTip(kPagesRadios[i].control, m_pageTips[i]);
  }
  for (const OrderRadio& radio : kOrderRadios) AddToolTip(radio.control, LPSTR_TEXTCALLBACKW);
  Refresh();
  LockWithoutPermission();
  return TRUE;
}

void NupDialog::PlaceOrderRadios(bool twoPages) {
  ShowControl(m_hWnd, IDC_NUP_ORDER1, !twoPages);
  ShowControl(m_hWnd, IDC_NUP_ORDER2, !twoPages);
  if (CWnd* order3 = GetDlgItem(IDC_NUP_ORDER3)) {
    const CPoint place = twoPages ? m_order1Place : m_order3Place;
    order3->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void NupDialog::SetOrderIcons(WORD pages) {
  const bool landscape = m_copy.dm.dmOrientation == DMORIENT_LANDSCAPE;
  for (const OrderRadio& radio : kOrderRadios) {
    const UINT icon = OrderIcon(pages, landscape, radio.order);
    if (icon < kFirstOrderIcon || icon > kLastOrderIcon) continue;
    if (HICON handle = m_orderIcons[icon - kFirstOrderIcon]) {
      SendDlgItemMessage(radio.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(handle));
    }
  }
}

void NupDialog::Refresh() {
  m_refreshing = true;
  const auto p = PrivateOf(&m_copy);
  const WORD pages = p.NupPages();
  SelectOutputPaper();
  for (const PagesRadio& radio : kPagesRadios) {
    CheckDlgButton(radio.control, radio.pages == pages ? BST_CHECKED : BST_UNCHECKED);
  }
  PlaceOrderRadios(pages == 2);
  SetOrderIcons(pages);
  for (const OrderRadio& radio : kOrderRadios) {
    CheckDlgButton(radio.control, radio.order == p.NupOrder() ? BST_CHECKED : BST_UNCHECKED);
    const std::u16string caption = SheetText(m_pContext, GetPageOrderStringId(m_copy.dm.dmOrientation, pages, radio.order));
    CString shown;
    GetDlgItemText(radio.control, shown);
    if (lstrcmpiW(shown, caption.c_str()) != 0) SetDlgItemText(radio.control, caption.c_str());
  }
  SelectItemByData(m_border, p.NupBorder(), WhenAbsent::kSelectNone);
  SelectItemByData(m_choice, p.NupItem28Choice(), WhenAbsent::kSelectNone);
  m_preview.Refresh();
  m_refreshing = false;
}

void NupDialog::OnOutputPaper() {
  if (m_refreshing) return;
  TakeOutputPaper();
  Refresh();
}

void NupDialog::OnPagesRadio(UINT id) {
  const auto p = PrivateOf(&m_copy);
  for (const PagesRadio& radio : kPagesRadios) {
    if (static_cast<UINT>(radio.control) != id) continue;
    if (radio.pages == 2) {
      if (p.NupPages() != 2) p.SetNupOrder(0);
      p.SetNupOrder(p.NupOrder() <= 1 ? 0 : 3);
    } else if (p.NupPages() == 2) {
      p.SetNupOrder(0);
    }
    p.SetNupPages(radio.pages);
  }
  Refresh();
}

void NupDialog::OnOrderRadio(UINT id) {
  for (const OrderRadio& radio : kOrderRadios) {
    if (static_cast<UINT>(radio.control) == id) PrivateOf(&m_copy).SetNupOrder(radio.order);
  }
  Refresh();
}

void NupDialog::OnBorder() {
  if (m_refreshing) return;
  if (const auto value = SelectedItemData(m_border)) PrivateOf(&m_copy).SetNupBorder(static_cast<WORD>(*value));
  Refresh();
}

void NupDialog::OnChoice() {
  if (m_refreshing) return;
  if (const auto value = SelectedItemData(m_choice)) PrivateOf(&m_copy).SetNupItem28Choice(static_cast<WORD>(*value));
  Refresh();
}

int NupDialog::OrderOfWindow(HWND window) const {
  for (const OrderRadio& radio : kOrderRadios) {
    if (::GetDlgItem(m_hWnd, radio.control) == window) return radio.order;
  }
  return -1;
}

BOOL NupDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  if (info == nullptr || (info->uFlags & TTF_IDISHWND) == 0) return FALSE;
  const int order = OrderOfWindow(reinterpret_cast<HWND>(info->hdr.idFrom));
  if (order < 0) return FALSE;
  const UINT textId = GetPageOrderStringId(m_copy.dm.dmOrientation, PrivateOf(&m_copy).NupPages(), static_cast<WORD>(order));
  m_orderTip = CString(std::u16string_view(SheetText(m_pContext, textId)));
  if (m_orderTip.IsEmpty()) {
    info->lpszText = MAKEINTRESOURCEW(textId);
    info->hinst = AfxGetResourceHandle();
  } else {
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_orderTip));
  }
  if (result != nullptr) *result = 0;
  return TRUE;
}

void NupDialog::BeforeWriteBack() {
  // A device mode from elsewhere may hold values no control offers; what
  // OK writes is what the dialog shows.
  const auto p = PrivateOf(&m_copy);
  if (!IsOfferedCount(p.NupPages())) p.SetNupPages(2);
  if (p.NupPages() == 2) {
    p.SetNupOrder(p.NupOrder() == 2 || p.NupOrder() == 3 ? 3 : 0);
  } else if (p.NupOrder() > 3) {
    p.SetNupOrder(0);
  }
  if (p.NupBorder() > 1) p.SetNupBorder(0);
  if (p.NupItem28Choice() > 2) p.SetNupItem28Choice(0);
}

}  // namespace uicore
