#include "overlay_dialog.h"

#include "context_help.h"
#include "page_controls.h"
#include "paper_helpers.h"
#include "sheet_messages.h"
#include "sheet_texts.h"
#include "text_convert.h"
#include "user_folder.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace uicore {

namespace {

constexpr size_t kHeaderBytes = 288;
constexpr uint32_t kOverlayVersion = 2;
constexpr size_t kNameBytes = 64;
constexpr int kNameChars = 63;
// An overlay is one page; anything larger is not one this driver made.
constexpr DWORD kMaxOverlayEmfBytes = 64u << 20;
constexpr UINT kForbiddenSet = 4000;
constexpr UINT kDeleteTitle = 5411;
constexpr UINT kDeleteQuestion = 5412;
constexpr UINT kForbiddenName = 5413;
constexpr UINT kNameMissing = 5414;
constexpr UINT kOkTitle = 5415;
constexpr UINT kCannotShow = 5416;
constexpr UINT kNoPreview = 2680;
constexpr UINT kMakeHelp = 401;
constexpr UINT kPrintHelp = 400;
constexpr COLORREF kOutline = 0xA00000;

struct Choice {
  UINT text;
  WORD value;
};
constexpr Choice kRules[] = {{5400, 0}, {5401, 2}, {5402, 1}, {5403, 3}, {5404, 4}};
constexpr Choice kVariants[] = {{5405, 0}, {5406, 1}};

bool EndsWithPol(const std::u16string& name) {
  return name.size() >= 4 && lstrcmpiW(name.substr(name.size() - 4).c_str(), u".POL") == 0;
}

HANDLE OpenForReading(const std::u16string& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool ReadExactly(HANDLE file, void* bytes, DWORD size) {
  DWORD read = 0;
  return ReadFile(file, bytes, size, &read, nullptr) && read == size;
}

}  // namespace

bool IsSafeOverlayName(const std::u16string& name) {
  return !name.empty() && name.size() <= static_cast<size_t>(kNameChars) && IsSafePathPart(name);
}

bool ReadOverlayFileHeader(const std::u16string& path, OverlayFileHeader* header) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  uint8_t bytes[kHeaderBytes] = {};
  const DWORD size = GetFileSize(file, nullptr);
  const bool read = ReadExactly(file, bytes, kHeaderBytes);
  CloseHandle(file);
  if (!read || std::memcmp(bytes, "VRTD", 4) != 0 || modeldata::load_u32(bytes + 8) != kOverlayVersion) return false;
  if (header != nullptr) {
    header->paper = modeldata::load_u16(bytes + 20);
    header->width = modeldata::load_u16(bytes + 22);
    header->length = modeldata::load_u16(bytes + 24);
    header->orientation = modeldata::load_u16(bytes + 26);
    // The size the file claims, never more than it holds.
    const DWORD claimed = modeldata::load_u32(bytes + 284);
    const DWORD held = size != INVALID_FILE_SIZE && size > kHeaderBytes ? size - kHeaderBytes : 0;
    header->emfBytes = std::min({claimed, held, kMaxOverlayEmfBytes});
  }
  return true;
}

std::vector<std::u16string> ListOverlayNames(const std::u16string& folder) {
  std::vector<std::u16string> names;
  if (folder.empty()) return names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + u"*.POL").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::u16string file(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !EndsWithPol(file)) continue;
    const std::u16string name = file.substr(0, file.size() - 4);
    if (name.size() < kNameBytes && IsSafeOverlayName(name) && ReadOverlayFileHeader(folder + file, nullptr)) {
      names.push_back(name);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

BEGIN_MESSAGE_MAP(COverlayDialog, CLocalDialog)
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_BN_CLICKED(IDC_OVERLAY_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_OVERLAY_MAKE, OnMakeMode)
  ON_BN_CLICKED(IDC_OVERLAY_PRINT, OnPrintMode)
  ON_LBN_SELCHANGE(IDC_OVERLAY_LIST, OnSelectOverlay)
  ON_EN_CHANGE(IDC_OVERLAY_NAME, OnNameChange)
  ON_EN_KILLFOCUS(IDC_OVERLAY_NAME, OnNameKillFocus)
  ON_CBN_SELCHANGE(IDC_OVERLAY_RULE, OnRuleChange)
  ON_CBN_SELCHANGE(IDC_OVERLAY_VARIANT, OnVariantChange)
  ON_WM_DRAWITEM()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COverlayDialog::COverlayDialog(UiContext* context, CWnd* parent)
    : CLocalDialog(IDD_OVERLAY, parent), m_context(context) {
  if (context == nullptr) return;
  const auto p = PrivateOf(&context->workingDevmode);
  m_flags = p.OverlayFlags();
  m_pageRule = p.OverlayPageRule();
  m_pageVariant = p.OverlayPageVariant();
  m_makeName = std::string(p.OverlayMakeName());
  m_useName = std::string(p.OverlayUseName());
}

void COverlayDialog::SetDefaultMode(DWORD bits) {
  if ((m_flags & (kOverlayMake | kOverlayPrint)) == 0) m_flags |= bits & (kOverlayMake | kOverlayPrint);
}

int COverlayDialog::ApplyOverlayToDevmode(DEVMODEW* devmode) const {
  if (devmode == nullptr || devmode->dmDriverExtra != modeldata::kPrivateSize1100) return 0;
  const auto p = PrivateOf(AsWorking(devmode));
  p.SetOverlayFlags(m_flags);
  p.SetOverlayPageRule(m_pageRule);
  p.SetOverlayPageVariant(m_pageVariant);
  p.SetOverlayUseName(m_useName);
  p.SetOverlayMakeName(m_makeName);
  return 1;
}

std::u16string COverlayDialog::Folder() const {
  return m_context != nullptr ? PerUserFolderOf(&m_context->modelContext) : std::u16string();
}

void COverlayDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_OVERLAY_DELETE, m_delete);
  DDX_Control(exchange, IDC_OVERLAY_MAKE, m_make);
  DDX_Control(exchange, IDC_OVERLAY_PRINT, m_print);
  DDX_Control(exchange, IDC_OVERLAY_NAME, m_name);
  DDX_Control(exchange, IDC_OVERLAY_LIST, m_list);
  DDX_Control(exchange, IDC_OVERLAY_RULE, m_rule);
  DDX_Control(exchange, IDC_OVERLAY_VARIANT, m_variant);
  DDX_Control(exchange, IDC_OVERLAY_PREVIEW, m_preview);
}

BOOL COverlayDialog::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN) m_keyDown = true;
  if (message->message == WM_KEYUP) m_keyDown = false;
  return CLocalDialog::PreTranslateMessage(message);
}

BOOL COverlayDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  m_preview.ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
  m_name.SetLimitText(kNameChars);
  ListOverlayFiles();
  for (const Choice& c : kRules) m_rule.SetItemData(m_rule.AddString(SheetText(m_context, c.text).c_str()), c.value);
  for (const Choice& c : kVariants) {
    m_variant.SetItemData(m_variant.AddString(SheetText(m_context, c.text).c_str()), c.value);
  }
  UpdateControls();
  DisableWithoutPermission(m_hWnd, m_context);
  return TRUE;
}

void COverlayDialog::ListOverlayFiles() {
  m_list.ResetContent();
  for (const std::u16string& name : ListOverlayNames(Folder())) m_list.SetItemData(m_list.AddString(name.c_str()), 1);
}

void COverlayDialog::ShowAndEnable(int id, bool show, bool enable) {
  ShowControl(m_hWnd, id, show);
  EnableControl(m_hWnd, id, enable);
}

void COverlayDialog::UpdateControls() {
  if (m_list.GetCount() == 0) m_useName.clear();
  m_print.SetCheck((m_flags & kOverlayPrint) != 0 && (m_flags & kOverlayMake) == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_make.SetCheck((m_flags & kOverlayMake) != 0 ? BST_CHECKED : BST_UNCHECKED);
  m_print.EnableWindow(TRUE);
  m_make.EnableWindow(TRUE);
  const bool make = (m_flags & kOverlayMake) != 0;
  const bool print = !make && (m_flags & kOverlayPrint) != 0;
  SelectUseName();
  const bool selected = m_list.GetCurSel() >= 0;
  if (make) {
    ShowAndEnable(IDC_OVERLAY_NAME_LABEL, true, true);
    ShowAndEnable(IDC_OVERLAY_NAME, true, true);
    m_name.SetWindowText(FromAnsi(m_makeName).c_str());
    for (int id : {IDC_OVERLAY_PAGES_LABEL, IDC_OVERLAY_GROUP, IDC_OVERLAY_VARIANT_LABEL, IDC_OVERLAY_RULE,
                   IDC_OVERLAY_VARIANT}) {
      ShowAndEnable(id, false, false);
    }
    m_delete.EnableWindow(selected ? TRUE : FALSE);
  } else {
    ShowAndEnable(IDC_OVERLAY_NAME_LABEL, false, false);
    ShowAndEnable(IDC_OVERLAY_NAME, false, false);
    for (int id : {IDC_OVERLAY_PAGES_LABEL, IDC_OVERLAY_GROUP, IDC_OVERLAY_VARIANT_LABEL, IDC_OVERLAY_RULE,
                   IDC_OVERLAY_VARIANT}) {
      ShowAndEnable(id, true, print && selected);
    }
    SelectItemByData(m_rule, m_pageRule, WhenAbsent::kSelectFirst);
    SelectItemByData(m_variant, m_pageVariant, WhenAbsent::kSelectFirst);
    m_delete.EnableWindow(print && selected ? TRUE : FALSE);
  }
  DisableWithoutPermission(m_hWnd, m_context);
}

void COverlayDialog::SelectUseName() {
  const bool print = (m_flags & kOverlayMake) == 0 && (m_flags & kOverlayPrint) != 0;
  const int count = m_list.GetCount();
  if (!m_useName.empty()) {
    const std::u16string wanted = FromAnsi(m_useName);
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      CString text;
      m_list.GetText(i, text);
      if (lstrcmpiW(text.str().c_str(), wanted.c_str()) == 0) found = i;
    }
    if (found >= 0) {
      m_list.SetCurSel(found);
    } else if (count > 0) {
      const int item = std::max(m_list.GetCurSel(), 0);
      CString text;
      m_list.GetText(item, text);
      m_useName = ToAnsiField(text.str(), kNameBytes - 1);
    }
  } else if (!print) {
    m_list.SetCurSel(-1);
  }
  if (print && m_list.GetCurSel() < 0 && count > 0) {
    m_list.SetCurSel(0);
    CString text;
    m_list.GetText(0, text);
    m_reportPreviewFailure = true;
    m_useName = ToAnsiField(text.str(), kNameBytes - 1);
  }
}

void COverlayDialog::OnSelectOverlay() {
  const int item = m_list.GetCurSel();
  if (item < 0) {
    m_useName.clear();
  } else if (m_list.GetItemData(item) == 1) {
    m_reportPreviewFailure = true;
    CString text;
    m_list.GetText(item, text);
    m_useName = ToAnsiField(text.str(), kNameBytes - 1);
    // A click also names the overlay to make; the arrow keys do not.
    if (!m_keyDown) m_makeName = m_useName;
  }
  UpdateControls();
  m_preview.Invalidate(FALSE);
}

void COverlayDialog::OnMakeMode() {
  if ((m_flags & kOverlayMake) == 0) {
    m_makeName.clear();
    m_useName.clear();
  }
  m_flags = (m_flags & ~(kOverlayMake | kOverlayPrint)) | kOverlayMake;
  UpdateControls();
  m_preview.Invalidate(FALSE);
}

void COverlayDialog::OnPrintMode() {
  m_flags = (m_flags & ~kOverlayMake) | kOverlayPrint;
  UpdateControls();
  m_preview.Invalidate(FALSE);
}

void COverlayDialog::OnNameChange() {
  CString text;
  m_name.GetWindowText(text);
  m_makeName = ToAnsiField(text.str(), kNameBytes - 1);
}

void COverlayDialog::OnNameKillFocus() {
  CString text;
  m_name.GetWindowText(text);
  const std::u16string shown = FromAnsi(m_makeName);
  if (text.str() != shown) m_name.SetWindowText(shown.c_str());
}

void COverlayDialog::OnRuleChange() {
  if (m_rule.GetCurSel() >= 0) m_pageRule = static_cast<WORD>(m_rule.GetItemData(m_rule.GetCurSel()));
}

void COverlayDialog::OnVariantChange() {
  if (m_variant.GetCurSel() >= 0) m_pageVariant = static_cast<WORD>(m_variant.GetItemData(m_variant.GetCurSel()));
}

void COverlayDialog::OnHelpButton() {
  if (m_context == nullptr) return;
  ShowHelp(m_hWnd, m_context->helpFile, HELP_CONTEXT, HelpIdForControl(m_flags < 2 ? kMakeHelp : kPrintHelp));
}

void COverlayDialog::OnDelete() {
  const int item = m_list.GetCurSel();
  if (item < 0 || m_list.GetItemData(item) != 1) return;
  const std::u16string name = FromAnsi(m_useName);
  if (ShowSheetMessage(m_hWnd, m_context, kDeleteQuestion, kDeleteTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                       name) != IDYES) {
    return;
  }
  if (!IsSafeOverlayName(name) || !DeleteFileW((Folder() + name + u".POL").c_str())) return;
  ListOverlayFiles();
  m_useName.clear();
  if (m_list.GetCount() > 0) {
    CString text;
    m_list.GetText(0, text);
    m_useName = ToAnsiField(text.str(), kNameBytes - 1);
  }
  UpdateControls();
  m_preview.Invalidate(FALSE);
}

bool COverlayDialog::DrawOverlay(HDC dc, const RECT& square) {
  const std::u16string name = FromAnsi(m_useName);
  if (!IsSafeOverlayName(name)) return false;
  const std::u16string path = Folder() + name + u".POL";
  OverlayFileHeader header;
  if (!ReadOverlayFileHeader(path, &header) || header.emfBytes == 0) return false;

  short width = static_cast<short>(header.width);
  short length = static_cast<short>(header.length);
  if (header.paper != 0 && (header.paper < 456 || header.width == 0 || header.length == 0)) {
    GetStandardPaperSize(&m_context->modelContext, header.paper, &width, &length);
  }
  short maxWidth = 2970;
  short maxLength = 4318;
  GetMaxCustomPaperSize(&m_context->modelContext, &maxWidth, &maxLength, 0);
  if (width > maxWidth || length > maxLength) GetMaxCustomPaperSize(&m_context->modelContext, &maxWidth, &maxLength, 1);
  width = std::clamp<short>(width, 0, maxWidth);
  length = std::clamp<short>(length, 0, maxLength);
  if (header.orientation != DMORIENT_PORTRAIT) std::swap(width, length);
  if (width <= 0 || length <= 0 || maxWidth <= 0 || maxLength <= 0) return false;

  const int itemWidth = square.right - square.left;
  const int itemHeight = square.bottom - square.top;
  const long long scale = std::min<long long>(itemWidth * 800LL / maxWidth, itemHeight * 800LL / maxLength);
  const int halfWidth = static_cast<int>(width * scale / 2000);
  const int halfLength = static_cast<int>(length * scale / 2000);
  const int cx = (square.left + square.right) / 2;
  const int cy = (square.top + square.bottom) / 2;
  const RECT box{cx - halfWidth, cy - halfLength, cx + halfWidth, cy + halfLength};
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  if (boxWidth <= 0 || boxHeight <= 0) return false;

  std::vector<BYTE> emf(header.emfBytes, 0);
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool read = SetFilePointer(file, static_cast<LONG>(kHeaderBytes), nullptr, FILE_BEGIN) == kHeaderBytes &&
                    ReadExactly(file, emf.data(), header.emfBytes);
  CloseHandle(file);
  if (!read) return false;
  // The metafile is checked by the platform as it is made and played.
  HENHMETAFILE metafile = SetEnhMetaFileBits(header.emfBytes, emf.data());
  if (metafile == nullptr) return false;

  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, boxWidth, boxHeight);
  bool played = false;
  if (memory != nullptr && bitmap != nullptr) {
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    const RECT local{0, 0, boxWidth, boxHeight};
    FillRect(memory, &local, GetSysColorBrush(COLOR_WINDOW));
    HPEN pen = CreatePen(PS_SOLID, 2, kOutline);
    HGDIOBJ oldPen = SelectObject(memory, pen);
    HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(NULL_BRUSH));
    Rectangle(memory, 0, 0, boxWidth, boxHeight);
    SelectObject(memory, oldBrush);
    SelectObject(memory, oldPen);
    DeleteObject(pen);
    played = PlayEnhMetaFile(memory, metafile, &local) != FALSE;
    if (played) BitBlt(dc, box.left, box.top, boxWidth, boxHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
  DeleteEnhMetaFile(metafile);
  return played;
}

void COverlayDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT draw) {
  if (id != IDC_OVERLAY_PREVIEW || draw == nullptr) {
    CLocalDialog::OnDrawItem(id, draw);
    return;
  }
  RECT square = draw->rcItem;
  const int side = std::min(square.right - square.left, square.bottom - square.top);
  square.left += (square.right - square.left - side) / 2;
  square.top += (square.bottom - square.top - side) / 2;
  square.right = square.left + side;
  square.bottom = square.top + side;
  FillRect(draw->hDC, &square, GetSysColorBrush(COLOR_BTNFACE));
  if (m_useName.empty()) return;
  if (DrawOverlay(draw->hDC, square)) return;
  if (HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kNoPreview))) {
    BITMAP info{};
    GetObjectW(picture, sizeof(info), &info);
    HDC memory = CreateCompatibleDC(draw->hDC);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(draw->hDC, (square.left + square.right - info.bmWidth) / 2, (square.top + square.bottom - info.bmHeight) / 2,
           info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
  }
  if (m_reportPreviewFailure) {
    m_reportPreviewFailure = false;
    ShowSheetMessage(m_hWnd, m_context, kCannotShow, kDeleteTitle, MB_OK | MB_ICONERROR);
  }
}

void COverlayDialog::OnOK() {
  if ((m_flags & kOverlayMake) == 0 && (m_flags & kOverlayPrint) != 0 && m_useName.empty()) m_flags &= ~kOverlayPrint;
  if ((m_flags & kOverlayMake) == 0) {
    EndDialog(IDOK);
    return;
  }
  const std::u16string name = FromAnsi(m_makeName);
  if (name.empty()) {
    ShowSheetMessage(m_hWnd, m_context, kNameMissing, kOkTitle, MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(&m_name);
    return;
  }
  // Besides the listed characters, nothing that could leave the user's
  // folder becomes a file name.
  if (HoldsForbiddenCharacter(m_context, name) || !IsSafeOverlayName(name)) {
    ShowSheetMessage(m_hWnd, m_context, kForbiddenName, kOkTitle, MB_OK | MB_ICONWARNING,
                     SheetText(m_context, kForbiddenSet));
    GotoDlgCtrl(&m_name);
    m_name.SetSel(0, -1);
    return;
  }
  EndDialog(IDOK);
}

HBRUSH COverlayDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CLocalDialog::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
