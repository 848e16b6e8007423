// PropertySheetW: the sheet dialog with its tab control, pages and
// buttons, the PSN_* notices to the pages and the PSM_* messages.
#include "comctl/sheet_page.h"
#include "comctl/tab_control.h"

#include "user/control_common.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/message_send.h"
#include "user/modal.h"

#include <win/comctl.h>
#include <win/windows.h>
#include <win/winplat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace winplat::comctl {
namespace {

using namespace winplat::user;

// Layout in dialog units of the sheet's font, as Windows spaces it.
constexpr int kMargin = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kTabControlId = ID_PROPSHEET_TABCONTROL;

struct Sheet {
  HWND window = nullptr;
  HWND tab = nullptr;
  HWND apply = nullptr;
  HWND help = nullptr;
  HWND owner = nullptr;
  DWORD flags = 0;
  HINSTANCE instance = nullptr;
  std::u16string caption;
  PFNPROPSHEETCALLBACK callback = nullptr;
  std::vector<HPROPSHEETPAGE> pages;
  int start = 0;
  int current = -1;
  std::set<HWND> changed;
  bool applied = false;
  INT_PTR restart = 0;
  bool ended = false;
  INT_PTR result = 0;
  SIZE pageSize{};
  RECT pageRect{};  // where pages sit, in the sheet's client coordinates
};

using SheetPtr = std::shared_ptr<Sheet>;

std::map<HWND, SheetPtr>& sheets() {
  static auto* instance = new std::map<HWND, SheetPtr>;
  return *instance;
}

SheetPtr sheet_of(HWND window) {
  auto found = sheets().find(window);
  return found == sheets().end() ? nullptr : found->second;
}

// ---- the sheet's own template ----

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void put_string(std::vector<uint8_t>& out, std::u16string_view text) {
  for (char16_t c : text) put16(out, c);
  put16(out, 0);
}

// An extended template without controls: the sheet makes its tab control
// and buttons itself once it knows the pages' size.
std::vector<uint8_t> sheet_template(const std::u16string& caption) {
  std::vector<uint8_t> out;
  put16(out, 1);
  put16(out, 0xFFFF);
  put32(out, 0);                                    // help id
  put32(out, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
  put32(out, DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  put16(out, 0);                                    // no items
  put16(out, 0);
  put16(out, 0);
  put16(out, 212);
  put16(out, 188);
  put16(out, 0);                                    // no menu
  put16(out, 0);                                    // the dialog class
  put_string(out, caption);
  put16(out, 8);
  put16(out, FW_NORMAL);
  out.push_back(0);
  out.push_back(DEFAULT_CHARSET);
  put_string(out, u"MS Shell Dlg");
  return out;
}

// ---- notices to pages ----

LRESULT notify_page(const Sheet& sheet, HWND page, UINT code, LPARAM lParam) {
  if (page == nullptr || !IsWindow(page)) return 0;
  PSHNOTIFY notice{};
  notice.hdr.hwndFrom = sheet.window;
  notice.hdr.idFrom = 0;
  notice.hdr.code = code;
  notice.lParam = lParam;
  return send(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

HWND page_window(const Sheet& sheet, int index) {
  if (index < 0 || index >= static_cast<int>(sheet.pages.size())) return nullptr;
  PagePtr page = page_of(sheet.pages[static_cast<size_t>(index)]);
  return page ? page->window : nullptr;
}

int index_of_window(const Sheet& sheet, HWND window) {
  for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
    if (page_window(sheet, i) == window && window != nullptr) return i;
  }
  return -1;
}

int index_of_id(const Sheet& sheet, WORD id) {
  for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
    HWND window = page_window(sheet, i);
    if (window != nullptr && winplat_dialog_template_id(window) == id) return i;
    PagePtr page = page_of(sheet.pages[static_cast<size_t>(i)]);
    WORD templateId = 0;
    if (page && page->window == nullptr && page_template(*page, templateId) && templateId == id) return i;
  }
  return -1;
}

// Makes a page's dialog the first time it is shown: PSPCB_CREATE, then
// the dialog from its template made into a control of the sheet.
bool create_page(Sheet& sheet, int index) {
  PagePtr page = page_of(sheet.pages[static_cast<size_t>(index)]);
  if (!page || page->refused) return false;
  if (page->window != nullptr) return true;
  PROPSHEETPAGEW* psp = page->psp();
  if ((psp->dwFlags & PSP_USECALLBACK) != 0 && psp->pfnCallback != nullptr &&
      psp->pfnCallback(nullptr, PSPCB_CREATE, psp) == 0) {
    page->refused = true;
    return false;
  }
  WORD id = 0;
  auto bytes = page_template(*page, id);
  auto styleAt = bytes ? dialog_style_offset(*bytes) : std::nullopt;
  if (!styleAt) {
    page->refused = true;
    return false;
  }
  // As the sheet does on Windows: a child control dialog, never a popup,
  // never disabled or shown before its turn.
  DWORD style = 0;
  std::memcpy(&style, bytes->data() + *styleAt, sizeof(style));
  style &= ~(WS_POPUP | WS_DISABLED | WS_VISIBLE | WS_THICKFRAME | DS_MODALFRAME);
  style |= WS_CHILD | WS_TABSTOP | DS_CONTROL | DS_3DLOOK;
  std::memcpy(bytes->data() + *styleAt, &style, sizeof(style));
  HWND window = create_dialog(psp->hInstance, *bytes, id, sheet.window, psp->pfnDlgProc, reinterpret_cast<LPARAM>(psp));
  if (window == nullptr) {
    page->refused = true;
    return false;
  }
  page->window = window;
  SetWindowPos(window, HWND_TOP, sheet.pageRect.left, sheet.pageRect.top, sheet.pageRect.right - sheet.pageRect.left,
               sheet.pageRect.bottom - sheet.pageRect.top, SWP_NOACTIVATE);
  return true;
}

bool page_has_help(const Sheet& sheet, int index) {
  PagePtr page = page_of(sheet.pages[static_cast<size_t>(index)]);
  return page && (page->psp()->dwFlags & PSP_HASHELP) != 0;
}

// PSN_KILLACTIVE to the current page; false when it keeps the sheet there.
bool leave_current(Sheet& sheet) {
  HWND current = page_window(sheet, sheet.current);
  if (current == nullptr) return true;
  return notify_page(sheet, current, PSN_KILLACTIVE, 0) == 0;
}

// Shows a page: made if needed, PSN_SETACTIVE (-1 passes on to the next
// page, another non-zero answer names the template of the page to show).
bool show_page(Sheet& sheet, int index, bool focusPage) {
  int count = static_cast<int>(sheet.pages.size());
  for (int tries = 0; tries < count && index >= 0 && index < count; ++tries) {
    if (!create_page(sheet, index)) {
      ++index;
      continue;
    }
    HWND window = page_window(sheet, index);
    LRESULT answer = notify_page(sheet, window, PSN_SETACTIVE, 0);
    if (answer == -1) {
      ++index;
      continue;
    }
    if (answer != 0) {
      int named = index_of_id(sheet, static_cast<WORD>(answer));
      if (named >= 0 && named != index) {
        index = named;
        continue;
      }
    }
    HWND old = page_window(sheet, sheet.current);
    if (old != nullptr && old != window) ShowWindow(old, SW_HIDE);
    sheet.current = index;
    send(sheet.tab, TCM_SETCURSEL, static_cast<WPARAM>(index));
    ShowWindow(window, SW_SHOW);
    if (sheet.help != nullptr) EnableWindow(sheet.help, page_has_help(sheet, index) ? TRUE : FALSE);
    if (focusPage) {
      HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
      if (first != nullptr && IsChild(window, first)) set_dialog_focus(first);
    }
    return true;
  }
  return false;
}

bool select_page(Sheet& sheet, int index) {
  if (index < 0 || index >= static_cast<int>(sheet.pages.size())) return false;
  if (index == sheet.current) return true;
  if (!leave_current(sheet)) return false;
  return show_page(sheet, index, false);
}

void end_sheet(Sheet& sheet, INT_PTR result) {
  sheet.ended = true;
  sheet.result = result;
  if (DialogState* state = dialog_state(sheet.window)) {
    state->ended = true;
    state->result = result;
  }
}

// OK (ok true) or Apply: PSN_KILLACTIVE, then PSN_APPLY to every page made
// so far; a page may refuse and keep the sheet open.
bool apply(Sheet& sheet, bool ok) {
  if (!leave_current(sheet)) return false;
  for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
    HWND window = page_window(sheet, i);
    if (window == nullptr) continue;
    LRESULT answer = notify_page(sheet, window, PSN_APPLY, ok ? TRUE : FALSE);
    if (answer == PSNRET_INVALID) {
      show_page(sheet, i, true);
      return false;
    }
    if (answer == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  sheet.changed.clear();
  sheet.applied = true;
  if (sheet.apply != nullptr) EnableWindow(sheet.apply, FALSE);
  return true;
}

bool cancel(Sheet& sheet, bool closeButton) {
  if (notify_page(sheet, page_window(sheet, sheet.current), PSN_QUERYCANCEL, 0) != 0) return false;
  for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
    HWND window = page_window(sheet, i);
    if (window != nullptr) notify_page(sheet, window, PSN_RESET, closeButton ? TRUE : FALSE);
  }
  end_sheet(sheet, sheet.restart != 0 ? sheet.restart : (sheet.applied ? 1 : 0));
  return true;
}

void press(Sheet& sheet, int button) {
  switch (button) {
    case IDOK:
      if (apply(sheet, true)) end_sheet(sheet, sheet.restart != 0 ? sheet.restart : 1);
      break;
    case ID_APPLY_NOW:
      if (sheet.apply == nullptr || IsWindowEnabled(sheet.apply)) apply(sheet, false);
      break;
    case IDCANCEL:
      cancel(sheet, false);
      break;
    case IDHELP:
      notify_page(sheet, page_window(sheet, sheet.current), PSN_HELP, 0);
      break;
    default:
      break;
  }
}

HWND make_button(HWND sheet, const char16_t* text, int id, DWORD extra, const RECT& rect, HFONT font) {
  HWND button = CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | extra, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, sheet,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  if (button != nullptr && font != nullptr) send(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return button;
}

RECT dialog_units(HWND sheet, int left, int top, int right, int bottom) {
  RECT rect{left, top, right, bottom};
  MapDialogRect(sheet, &rect);
  return rect;
}

// The tab control, one tab per page, the pages' place and the buttons;
// the sheet takes the size they need.
void lay_out(Sheet& sheet) {
  HWND window = sheet.window;
  auto font = reinterpret_cast<HFONT>(send(window, WM_GETFONT));
  RECT margin = dialog_units(window, 0, 0, kMargin, kMargin);
  RECT button = dialog_units(window, 0, 0, kButtonWidth, kButtonHeight);
  RECT gap = dialog_units(window, 0, 0, kButtonGap, kButtonGap);
  sheet.tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, margin.right,
                              margin.bottom, 100, 100, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(kTabControlId)),
                              nullptr, nullptr);
  if (font != nullptr) send(sheet.tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (size_t i = 0; i < sheet.pages.size(); ++i) {
    PagePtr page = page_of(sheet.pages[i]);
    std::u16string title = page ? page_title(*page) : std::u16string();
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    send(sheet.tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  RECT display{0, 0, sheet.pageSize.cx, sheet.pageSize.cy};
  RECT tabArea = adjust_tab_rect(display, font_height(font) + 7, true);
  OffsetRect(&tabArea, margin.right - tabArea.left, margin.bottom - tabArea.top);
  MoveWindow(sheet.tab, tabArea.left, tabArea.top, tabArea.right - tabArea.left, tabArea.bottom - tabArea.top, FALSE);
  RECT inTab{0, 0, tabArea.right - tabArea.left, tabArea.bottom - tabArea.top};
  send(sheet.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inTab));
  OffsetRect(&inTab, tabArea.left, tabArea.top);
  sheet.pageRect = inTab;

  bool hasHelp = (sheet.flags & PSH_HASHELP) != 0;
  for (HPROPSHEETPAGE handle : sheet.pages) {
    PagePtr page = page_of(handle);
    hasHelp = hasHelp || (page && (page->psp()->dwFlags & PSP_HASHELP) != 0);
  }
  int buttons = 2 + ((sheet.flags & PSH_NOAPPLYNOW) == 0 ? 1 : 0) + (hasHelp ? 1 : 0);
  int rowWidth = buttons * button.right + (buttons - 1) * gap.right;
  int width = std::max<int>(tabArea.right + margin.right, rowWidth + 2 * margin.right);
  int top = tabArea.bottom + margin.bottom + gap.bottom;
  int x = width - margin.right - rowWidth;
  auto next = [&]() {
    RECT rect{x, top, x + button.right, top + button.bottom};
    x += button.right + gap.right;
    return rect;
  };
  make_button(window, u"OK", IDOK, BS_DEFPUSHBUTTON, next(), font);
  make_button(window, u"Cancel", IDCANCEL, BS_PUSHBUTTON, next(), font);
  if ((sheet.flags & PSH_NOAPPLYNOW) == 0) {
    sheet.apply = make_button(window, u"&Apply", ID_APPLY_NOW, BS_PUSHBUTTON, next(), font);
    EnableWindow(sheet.apply, FALSE);
  }
  if (hasHelp) sheet.help = make_button(window, u"Help", IDHELP, BS_PUSHBUTTON, next(), font);
  int height = top + button.bottom + margin.bottom;
  WindowPtr w = window_of(window);
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, w->style, FALSE, w->exStyle);
  RECT placed{};
  GetWindowRect(window, &placed);
  int outerWidth = outer.right - outer.left;
  int outerHeight = outer.bottom - outer.top;
  // Centred where the template was centred.
  int cx = (placed.left + placed.right) / 2;
  int cy = (placed.top + placed.bottom) / 2;
  SetWindowPos(window, nullptr, cx - outerWidth / 2, cy - outerHeight / 2, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT sheet_message(Sheet& sheet, UINT message, WPARAM wParam, LPARAM lParam) {
  auto index = static_cast<int>(wParam);
  switch (message) {
    case PSM_SETCURSEL: {
      int target = index;
      if (lParam != 0) {
        auto handle = reinterpret_cast<HPROPSHEETPAGE>(lParam);
        auto found = std::find(sheet.pages.begin(), sheet.pages.end(), handle);
        target = found == sheet.pages.end() ? -1 : static_cast<int>(found - sheet.pages.begin());
      }
      return select_page(sheet, target) ? TRUE : FALSE;
    }
    case PSM_SETCURSELID:
      return select_page(sheet, index_of_id(sheet, static_cast<WORD>(lParam))) ? TRUE : FALSE;
    case PSM_CHANGED:
      sheet.changed.insert(reinterpret_cast<HWND>(wParam));
      if (sheet.apply != nullptr) EnableWindow(sheet.apply, TRUE);
      return TRUE;
    case PSM_UNCHANGED:
      sheet.changed.erase(reinterpret_cast<HWND>(wParam));
      if (sheet.changed.empty() && sheet.apply != nullptr) EnableWindow(sheet.apply, FALSE);
      return TRUE;
    case PSM_GETTABCONTROL:
      return reinterpret_cast<LRESULT>(sheet.tab);
    case PSM_GETCURRENTPAGEHWND:
      return sheet.ended ? 0 : reinterpret_cast<LRESULT>(page_window(sheet, sheet.current));
    case PSM_PRESSBUTTON: {
      static constexpr int kButtons[] = {0, 0, 0, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
      if (wParam >= sizeof(kButtons) / sizeof(kButtons[0]) || kButtons[wParam] == 0) return FALSE;
      HWND button = GetDlgItem(sheet.window, kButtons[wParam]);
      if (button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button)) {
        send(button, BM_CLICK);
      } else if (button == nullptr || IsWindowEnabled(button)) {
        press(sheet, kButtons[wParam]);
      }
      return TRUE;
    }
    case PSM_APPLY:
      return apply(sheet, false) ? TRUE : FALSE;
    case PSM_SETTITLEW: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      std::u16string title = text != nullptr && !IS_INTRESOURCE(text) ? std::u16string(text) : std::u16string();
      if ((wParam & PSH_PROPTITLE) != 0) title += u" Properties";
      SetWindowTextW(sheet.window, title.c_str());
      return TRUE;
    }
    case PSM_QUERYSIBLINGS:
      for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
        HWND window = page_window(sheet, i);
        if (window == nullptr) continue;
        LRESULT answer = send(window, PSM_QUERYSIBLINGS, wParam, lParam);
        if (answer != 0) return answer;
      }
      return 0;
    case PSM_CANCELTOCLOSE:
      SetDlgItemTextW(sheet.window, IDOK, u"Close");
      EnableWindow(GetDlgItem(sheet.window, IDCANCEL), FALSE);
      return TRUE;
    case PSM_RESTARTWINDOWS:
      sheet.restart |= ID_PSRESTARTWINDOWS;
      return TRUE;
    case PSM_REBOOTSYSTEM:
      sheet.restart |= ID_PSREBOOTSYSTEM;
      return TRUE;
    case PSM_ISDIALOGMESSAGE:
      return IsDialogMessageW(sheet.window, reinterpret_cast<LPMSG>(lParam));
    case PSM_HWNDTOINDEX:
      return index_of_window(sheet, reinterpret_cast<HWND>(wParam));
    case PSM_INDEXTOHWND:
      return reinterpret_cast<LRESULT>(page_window(sheet, index));
    case PSM_PAGETOINDEX: {
      auto found = std::find(sheet.pages.begin(), sheet.pages.end(), reinterpret_cast<HPROPSHEETPAGE>(lParam));
      return found == sheet.pages.end() ? -1 : static_cast<LRESULT>(found - sheet.pages.begin());
    }
    case PSM_INDEXTOPAGE:
      return index >= 0 && index < static_cast<int>(sheet.pages.size())
                 ? reinterpret_cast<LRESULT>(sheet.pages[static_cast<size_t>(index)])
                 : 0;
    case PSM_IDTOINDEX:
      return index_of_id(sheet, static_cast<WORD>(lParam));
    case PSM_INDEXTOID: {
      // A page not made yet answers from its template.
      HWND window = page_window(sheet, index);
      if (window != nullptr) return winplat_dialog_template_id(window);
      if (index < 0 || index >= static_cast<int>(sheet.pages.size())) return 0;
      PagePtr page = page_of(sheet.pages[static_cast<size_t>(index)]);
      WORD templateId = 0;
      return page && page_template(*page, templateId) ? templateId : 0;
    }
    case PSM_GETRESULT:
      return sheet.ended ? sheet.result : -1;
    case PSM_ADDPAGE: {
      auto handle = reinterpret_cast<HPROPSHEETPAGE>(lParam);
      PagePtr page = page_of(handle);
      if (!page) return FALSE;
      sheet.pages.push_back(handle);
      std::u16string title = page_title(*page);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = title.data();
      send(sheet.tab, TCM_INSERTITEMW, sheet.pages.size() - 1, reinterpret_cast<LPARAM>(&item));
      return TRUE;
    }
    case PSM_REMOVEPAGE: {
      int target = index;
      if (lParam != 0) {
        auto found = std::find(sheet.pages.begin(), sheet.pages.end(), reinterpret_cast<HPROPSHEETPAGE>(lParam));
        target = found == sheet.pages.end() ? -1 : static_cast<int>(found - sheet.pages.begin());
      }
      if (target < 0 || target >= static_cast<int>(sheet.pages.size())) return FALSE;
      HPROPSHEETPAGE handle = sheet.pages[static_cast<size_t>(target)];
      if (HWND window = page_window(sheet, target)) DestroyWindow(window);
      sheet.pages.erase(sheet.pages.begin() + target);
      send(sheet.tab, TCM_DELETEITEM, static_cast<WPARAM>(target));
      release_page(handle);
      if (sheet.current == target) {
        sheet.current = -1;
        show_page(sheet, std::min(target, static_cast<int>(sheet.pages.size()) - 1), false);
      } else if (sheet.current > target) {
        --sheet.current;
      }
      return TRUE;
    }
    default:
      return 0;
  }
}

INT_PTR CALLBACK sheet_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SheetPtr sheet = sheet_of(window);
  if (message == WM_INITDIALOG) {
    auto* made = reinterpret_cast<Sheet*>(lParam);
    made->window = window;
    return FALSE;
  }
  if (!sheet) return FALSE;
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) return FALSE;
      press(*sheet, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      cancel(*sheet, true);
      return TRUE;
    case WM_DESTROY:
      // A modeless sheet destroyed by its caller lets its pages go too.
      for (HPROPSHEETPAGE handle : sheet->pages) {
        PagePtr page = page_of(handle);
        if (page && page->window != nullptr && IsWindow(page->window)) DestroyWindow(page->window);
        if (page) page->window = nullptr;
      }
      for (HPROPSHEETPAGE handle : sheet->pages) release_page(handle);
      sheet->pages.clear();
      sheets().erase(window);
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header == nullptr || header->hwndFrom != sheet->tab) return FALSE;
      if (header->code == TCN_SELCHANGING) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, leave_current(*sheet) ? FALSE : TRUE);
        return TRUE;
      }
      if (header->code == TCN_SELCHANGE) {
        int wanted = static_cast<int>(send(sheet->tab, TCM_GETCURSEL));
        if (!show_page(*sheet, wanted, false)) send(sheet->tab, TCM_SETCURSEL, static_cast<WPARAM>(sheet->current));
        return TRUE;
      }
      return FALSE;
    }
    default:
      break;
  }
  if (message >= PSM_SETCURSEL && message <= WM_USER + 140) {
    SetWindowLongPtrW(window, DWLP_MSGRESULT, sheet_message(*sheet, message, wParam, lParam));
    return TRUE;
  }
  return FALSE;
}

// The pages a header names: its handles, or new ones made from the
// records that follow one another (each dwSize bytes long).
bool collect_pages(const PROPSHEETHEADERW& header, std::vector<HPROPSHEETPAGE>& pages) {
  if ((header.dwFlags & PSH_PROPSHEETPAGE) == 0) {
    if (header.phpage == nullptr) return false;
    for (UINT i = 0; i < header.nPages; ++i) {
      if (!page_of(header.phpage[i])) return false;
      pages.push_back(header.phpage[i]);
    }
    return true;
  }
  const auto* record = reinterpret_cast<const uint8_t*>(header.ppsp);
  for (UINT i = 0; i < header.nPages && record != nullptr; ++i) {
    auto* psp = reinterpret_cast<LPCPROPSHEETPAGEW>(record);
    HPROPSHEETPAGE page = CreatePropertySheetPageW(psp);
    if (page == nullptr) {
      for (HPROPSHEETPAGE made : pages) DestroyPropertySheetPage(made);
      pages.clear();
      return false;
    }
    pages.push_back(page);
    record += psp->dwSize;
  }
  return true;
}

std::u16string sheet_caption(const PROPSHEETHEADERW& header) {
  std::u16string caption;
  if (header.pszCaption != nullptr) {
    if (IS_INTRESOURCE(header.pszCaption)) {
      WCHAR text[256] = {};
      LoadStringW(header.hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(header.pszCaption)), text, 256);
      caption = text;
    } else {
      caption = header.pszCaption;
    }
  }
  if ((header.dwFlags & PSH_PROPTITLE) != 0) caption += u" Properties";
  return caption;
}

int start_index(const PROPSHEETHEADERW& header, const Sheet& sheet) {
  if ((header.dwFlags & PSH_USEPSTARTPAGE) == 0) {
    return header.nStartPage < sheet.pages.size() ? static_cast<int>(header.nStartPage) : 0;
  }
  for (int i = 0; i < static_cast<int>(sheet.pages.size()); ++i) {
    PagePtr page = page_of(sheet.pages[static_cast<size_t>(i)]);
    if (page && page_title(*page) == std::u16string(header.pStartPage != nullptr ? header.pStartPage : u"")) return i;
  }
  return 0;
}

void close_sheet(Sheet& sheet) {
  for (HPROPSHEETPAGE handle : sheet.pages) {
    PagePtr page = page_of(handle);
    if (page && page->window != nullptr && IsWindow(page->window)) DestroyWindow(page->window);
    if (page) page->window = nullptr;
  }
  for (HPROPSHEETPAGE handle : sheet.pages) release_page(handle);
  sheet.pages.clear();
  sheets().erase(sheet.window);
  if (IsWindow(sheet.window)) DestroyWindow(sheet.window);
}

INT_PTR run_modal(const SheetPtr& sheet) {
  HWND window = sheet->window;
  HWND owner = sheet->owner;
  bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  show_page(*sheet, sheet->start, true);
  auto done = [&] { return sheet->ended; };
  pump_messages(window, done);
  ModalRun run(WINPLAT_MODAL_PROPERTY_SHEET, window, owner, 0, sheet->caption, nullptr);
  bool cancelled = false;
  if (!sheet->ended) {
    BOOL answer = FALSE;
    run.ask(answer);
    pump_messages(window, done);
  }
  if (!sheet->ended) {
    cancelled = true;
    cancel(*sheet, false);
    pump_messages(window, done);
    // A page that will not let the sheet go cannot keep it open here.
    if (!sheet->ended) end_sheet(*sheet, sheet->applied ? 1 : 0);
  }
  INT_PTR result = sheet->result;
  close_sheet(*sheet);
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
  run.record(result, cancelled);
  return result;
}

}  // namespace
}  // namespace winplat::comctl

using namespace winplat::comctl;

WINPLAT_API INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
  if (header == nullptr || header->dwSize < offsetof(PROPSHEETHEADERW, pfnCallback) || header->nPages == 0 ||
      (header->hwndParent != nullptr && !IsWindow(header->hwndParent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto sheet = std::make_shared<Sheet>();
  sheet->flags = header->dwFlags;
  sheet->instance = header->hInstance;
  sheet->owner = header->hwndParent != nullptr ? GetAncestor(header->hwndParent, GA_ROOT) : nullptr;
  sheet->caption = sheet_caption(*header);
  if (header->dwSize >= sizeof(PROPSHEETHEADERW) && (header->dwFlags & PSH_USECALLBACK) != 0) {
    sheet->callback = header->pfnCallback;
  }
  if (!collect_pages(*header, sheet->pages)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Every page gets the size of the largest.
  for (HPROPSHEETPAGE handle : sheet->pages) {
    PagePtr page = page_of(handle);
    WORD id = 0;
    auto bytes = page ? page_template(*page, id) : std::nullopt;
    auto size = bytes ? dialog_template_size(*bytes) : std::nullopt;
    if (size) {
      sheet->pageSize.cx = std::max(sheet->pageSize.cx, size->cx);
      sheet->pageSize.cy = std::max(sheet->pageSize.cy, size->cy);
    }
  }
  std::vector<uint8_t> bytes = sheet_template(sheet->caption);
  if (sheet->callback != nullptr) sheet->callback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(bytes.data()));
  HWND window = create_dialog(header->hInstance, bytes, 0, sheet->owner, sheet_proc, reinterpret_cast<LPARAM>(sheet.get()));
  if (window == nullptr) {
    for (HPROPSHEETPAGE handle : sheet->pages) release_page(handle);
    return -1;
  }
  sheet->window = window;
  sheets()[window] = sheet;
  lay_out(*sheet);
  if (sheet->callback != nullptr) sheet->callback(window, PSCB_INITIALIZED, 0);
  sheet->start = start_index(*header, *sheet);
  if ((header->dwFlags & PSH_MODELESS) != 0) {
    ShowWindow(window, SW_SHOWNORMAL);
    show_page(*sheet, sheet->start, true);
    return reinterpret_cast<INT_PTR>(window);
  }
  return run_modal(sheet);
}
