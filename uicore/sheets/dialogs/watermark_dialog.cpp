/*
 * Edits one watermark record, m_current, beside a list of named records kept in a file. Most
 * control handlers store the new value in m_current and call Edited(), which marks it modified and
 * lets Refresh() bring the controls back in line with the record. While m_updating is set, the
 * change handlers return at once, so text written by code is not taken for typing. The result
 * leaves through ApplyWatermarkToDevmode, which the preview also uses, on a copy of the working
 * device mode.
 */
#include "watermark_dialog.h"

#include "context_help.h"
#include "page_controls.h"
#include "sheet_messages.h"
#include "sheet_texts.h"
#include "text_convert.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace uicore {

namespace {

constexpr UINT kDefaultText = 3330;
constexpr UINT kOkTitle = 5500;
constexpr UINT kCentreTip = 5501;
constexpr UINT kDeleteTitle = 5510;
constexpr UINT kDeleteQuestion = 5511;
constexpr UINT kListTitle = 5512;
constexpr UINT kReplaceQuestion = 5515;
constexpr UINT kTextMissing = 5516;
constexpr UINT kListNotWritten = 5518;
constexpr UINT kDefaultFace = 5519;
constexpr UINT kForbiddenName = 6305;
constexpr UINT kForbiddenSet = 4000;
constexpr UINT kCentreIcon = 2180;
constexpr DWORD kPrintWatermark = 0x2;
constexpr int kPageStep = 10;

struct Choice {
  UINT text;
  WORD value;
};
// The stored value is not the row number: string 5522 comes second but stands for 2, and 5523
// comes third but stands for 1. The handlers therefore read the item data instead of the selected
// row.
constexpr Choice kPageRules[] = {{5521, 0}, {5522, 2}, {5523, 1}, {5524, 3}, {5525, 4}};
constexpr Choice kPasses[] = {{5526, 0}, {5527, 1}};

// An empty text counts as blank too, because the search finds nothing in it.
bool OnlyBlanks(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

std::u16string EditText(const CWnd& edit) {
  CString text;
  if (edit.m_hWnd != nullptr) edit.GetWindowText(text);
  return text.str();
}

// The decimal value at the start of a text (0 when there is none).
int NumberOf(const std::u16string& text) {
  long long value = 0;
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // The cap is applied at each digit, so a long run of digits can't overflow: "12a" gives 12 and
    // "99999999" gives 1000000. The result times ten, as OnAngleChange needs it, still fits an
    // int.
    value = std::min<long long>(value * 10 + (text[at] - u'0'), 1000000);
  }
  return static_cast<int>(negative ? -value : value);
}

std::u16string Decimal(int value) {
  // The longest int, -2147483648, takes 11 characters and the end mark, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return std::u16string(text, text + std::strlen(text));
}

// Setting an edit's text moves its caret to the start and sends EN_CHANGE, so an edit that already
// shows the text is left alone.
void SetTextIfDifferent(CWnd& edit, const std::u16string& text) {
  if (edit.m_hWnd != nullptr && EditText(edit) != text) edit.SetWindowText(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CWatermarkDialog, CLocalDialog)
  ON_LBN_SELCHANGE(IDC_WM_LIST, OnSelectEntry)
  ON_EN_CHANGE(IDC_WM_NAME, OnNameChange)
  ON_EN_CHANGE(IDC_WM_TEXT, OnTextChange)
  ON_BN_CLICKED(IDC_WM_SAVE, OnSaveEntry)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_BN_CLICKED(ID_HELP, OnHelpButton)
  ON_BN_CLICKED(IDC_WM_FONT, OnFont)
  ON_EN_CHANGE(IDC_WM_ANGLE, OnAngleChange)
  ON_EN_KILLFOCUS(IDC_WM_ANGLE, OnAngleKillFocus)
  ON_BN_CLICKED(IDC_WM_DELETE, OnDeleteEntry)
  ON_BN_CLICKED(IDC_WM_COLOR, OnColour)
  ON_CBN_SELCHANGE(IDC_WM_PAGES, OnPageRule)
  ON_CBN_SELCHANGE(IDC_WM_PASS, OnPass)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_WM_FRAME_NONE, IDC_WM_FRAME_BOX, OnFrame)
  ON_BN_CLICKED(IDC_WM_OUTLINE, OnOutline)
  ON_EN_CHANGE(IDC_WM_SIZE, OnSizeChange)
  ON_EN_KILLFOCUS(IDC_WM_SIZE, OnSizeKillFocus)
  ON_BN_CLICKED(IDC_WM_TRANSPARENT, OnTransparent)
  ON_BN_CLICKED(IDC_WM_CENTRE, OnCentre)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWatermarkDialog::CWatermarkDialog(UiContext* context, CWnd* parent)
    : CLocalDialog(IDD_WATERMARK, parent), m_context(context) {
  if (context == nullptr) return;
  const auto p = PrivateOf(&context->workingDevmode);
  // The print bit is set once here, so the flags ApplyWatermarkToDevmode writes later have it on
  // even if the device mode came with it off.
  m_watermarkFlags = p.WatermarkFlags() | kPrintWatermark;
  m_current = WatermarkRecord::FromBytes(p.Watermark());
  m_current.Sanitize();
  m_restrictions = ReadWatermarkRestrictions(&context->modelContext, context->workingDevmode.privatePart);
  m_options = ReadWatermarkOptions(&context->modelContext);
}

CWatermarkDialog::~CWatermarkDialog() {
  // The icon was loaded without LR_SHARED, so the dialog owns it and has to destroy it.
  if (m_centreIcon != nullptr) DestroyIcon(m_centreIcon);
}

void CWatermarkDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_WM_LIST, m_listBox);
  DDX_Control(exchange, IDC_WM_DELETE, m_delete);
  DDX_Control(exchange, IDC_WM_NAME, m_name);
  DDX_Control(exchange, IDC_WM_SAVE, m_save);
  DDX_Control(exchange, IDC_WM_TEXT, m_text);
  DDX_Control(exchange, IDC_WM_FACE, m_face);
  DDX_Control(exchange, IDC_WM_FONT, m_font);
  DDX_Control(exchange, IDC_WM_SIZE, m_size);
  DDX_Control(exchange, IDC_WM_SIZE_SPIN, m_sizeSpin);
  DDX_Control(exchange, IDC_WM_ANGLE, m_angle);
  DDX_Control(exchange, IDC_WM_ANGLE_SPIN, m_angleSpin);
  DDX_Control(exchange, IDC_WM_COLOR, m_colour);
  DDX_Control(exchange, IDC_WM_COLOR_SAMPLE, m_colourSample);
  DDX_Control(exchange, IDC_WM_TRANSPARENT, m_transparent);
  DDX_Control(exchange, IDC_WM_OUTLINE, m_outline);
  DDX_Control(exchange, IDC_WM_FRAME_NONE, m_frameNone);
  DDX_Control(exchange, IDC_WM_FRAME_CIRCLE, m_frameCircle);
  DDX_Control(exchange, IDC_WM_FRAME_BOX, m_frameBox);
  DDX_Control(exchange, IDC_WM_PAGES, m_pageRule);
  DDX_Control(exchange, IDC_WM_PASS, m_pass);
  DDX_Control(exchange, IDC_WM_CENTRE, m_centre);
  DDX_Control(exchange, IDC_WM_VERTICAL, m_vertical);
  DDX_Control(exchange, IDC_WM_HORIZONTAL, m_horizontal);
  DDX_Control(exchange, IDC_WM_PREVIEW, m_preview);
}

void CWatermarkDialog::LoadWatermarkList() {
  if (m_context == nullptr) return;
  // The whole list in memory is replaced, including changes that were not written. SaveList relies
  // on this after a failed write.
  m_list = LoadWatermarkListFile(WatermarkListPath(&m_context->modelContext),
                                 ShippedWatermarkListPath(&m_context->modelContext));
}

int CWatermarkDialog::FindWatermarkByName(const WatermarkRecord& record) const {
  return FindListedWatermark(m_list, record, m_restrictions);
}

int CWatermarkDialog::ApplyWatermarkToDevmode(DEVMODEW* devmode) const {
  // The record is written only into a private part of exactly this size. For another size the
  // device mode stays untouched and the result is 0, as for null.
  if (devmode == nullptr || devmode->dmDriverExtra != modeldata::kPrivateSize1100) return 0;
  const auto p = PrivateOf(AsWorking(devmode));
  p.SetWatermarkFlags(m_watermarkFlags);
  // A copy is cleaned up, so m_current keeps a half-typed size or angle while the preview draws.
  WatermarkRecord record = m_current;
  record.Sanitize();
  record.SetVersionAndSize();
  std::memcpy(p.Watermark(), record.data(), kWatermarkRecordBytes);
  return 1;
}

bool CWatermarkDialog::PreviewDevmode(WorkingDevmode* out) {
  if (m_context == nullptr || out == nullptr) return false;
  // The preview gets a full copy, so drawing does not change the working device mode. `out` is
  // already overwritten when a private part of another size makes this return false.
  std::memcpy(out, &m_context->workingDevmode, sizeof(WorkingDevmode));
  return ApplyWatermarkToDevmode(&out->dm) != 0;
}

void CWatermarkDialog::SetPosition(int offsetX, int offsetY) {
  m_current.SetOffsetX(std::clamp(offsetX, -kMaxOffset, kMaxOffset));
  m_current.SetOffsetY(std::clamp(offsetY, -kMaxOffset, kMaxOffset));
  m_horizontal.SetScrollPos(m_current.offsetX());
  m_vertical.SetScrollPos(m_current.offsetY());
  Edited();
}

BOOL CWatermarkDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  for (const Choice& c : kPageRules) {
    // The value is attached to the index AddString returns, which ties text and value together
    // wherever the box puts the item.
    const int item = m_pageRule.AddString(SheetText(m_context, c.text).c_str());
    m_pageRule.SetItemData(item, c.value);
  }
  for (const Choice& c : kPasses) {
    const int item = m_pass.AddString(SheetText(m_context, c.text).c_str());
    m_pass.SetItemData(item, c.value);
  }
  m_centreIcon = static_cast<HICON>(
      LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kCentreIcon), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  if (m_centreIcon != nullptr) m_centre.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_centreIcon));
  m_sizeSpin.SetRange32(kMinPointSize, kMaxPointSize);
  // The record holds tenths of a degree, the spin control and the edit whole degrees: 45 in the
  // edit is 450 in the record.
  m_angleSpin.SetRange32(0, kMaxAngleTenths / 10);
  m_name.SetLimitText(kWatermarkNameChars);
  m_text.SetLimitText(kWatermarkTextChars);
  m_size.SetLimitText(3);
  m_angle.SetLimitText(3);
  m_face.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  m_colourSample.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  // Without SS_NOTIFY a static control lets mouse messages pass through to the dialog, and the
  // preview would not receive them.
  m_preview.ModifyStyle(0, SS_NOTIFY);
  m_preview.SetSource(this);
  m_preview.SetPaper(&m_context->modelContext, &m_context->workingDevmode);
  m_vertical.SetScrollRange(-kMaxOffset, kMaxOffset, FALSE);
  m_horizontal.SetScrollRange(-kMaxOffset, kMaxOffset, FALSE);

  LoadWatermarkList();
  // A record without text counts as no watermark yet, so editing starts from a default built from
  // the model's options and the string resources.
  if (m_current.text().empty()) {
    m_current = DefaultWatermarkRecord(m_options, ToAnsiField(SheetText(m_context, kDefaultText), kWatermarkTextChars),
                                       ToAnsiField(SheetText(m_context, kDefaultFace), kWatermarkFaceBytes - 1));
  }
  // The list box must be filled before an entry is selected, because FillList empties it and the
  // selection with it.
  FillList();
  SelectCurrentEntry();
  m_toolTipText = CString(SheetText(m_context, kCentreTip).c_str());
  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(&m_centre, m_toolTipText);
    m_toolTip.Activate(TRUE);
  }
  Refresh();
  DisableWithoutPermission(m_hWnd, m_context);
  return TRUE;
}

void CWatermarkDialog::FillList() {
  m_listBox.ResetContent();
  for (size_t i = 0; i < m_list.size(); ++i) {
    const int item = m_listBox.AddString(FromAnsi(m_list[i].name()).c_str());
    // The item data is the entry's index in m_list, which OnSelectEntry and OnDeleteEntry read
    // back. Any change to m_list therefore needs a new FillList.
    m_listBox.SetItemData(item, i);
  }
}

void CWatermarkDialog::SelectCurrentEntry() {
  // The first entry that IsSameWatermark accepts wins. Without a match the index stays -1, which
  // clears the selection, and Refresh then disables Delete.
  m_selectedIndex = -1;
  for (size_t i = 0; i < m_list.size(); ++i) {
    if (IsSameWatermark(m_list[i], m_current)) {
      m_selectedIndex = static_cast<int>(i);
      break;
    }
  }
  m_listBox.SetCurSel(m_selectedIndex);
}

void CWatermarkDialog::Refresh() {
  // Setting an edit's text sends EN_CHANGE before the call returns. Without this flag,
  // OnNameChange and the other change handlers would run from here and mark an untouched watermark
  // as modified.
  m_updating = true;
  // An edited record no longer stands for a list entry, so the selection goes. This has to happen
  // before the Save and Delete states below are worked out from it.
  if (m_modified) {
    m_listBox.SetCurSel(-1);
    m_selectedIndex = -1;
  }
  SetTextIfDifferent(m_name, FromAnsi(m_current.name()));
  SetTextIfDifferent(m_text, FromAnsi(m_current.text()));
  m_face.SetWindowText(FromAnsi(m_current.faceName()).c_str());
  // The size is compared as a number, so "012" is left as typed when the record holds 12. An empty
  // edit also reads as 0 and is tested separately, or it would stay blank beside a stored 0.
  if (NumberOf(EditText(m_size)) != m_current.pointSize() || EditText(m_size).empty()) {
    m_size.SetWindowText(Decimal(m_current.pointSize()).c_str());
  }
  // The angle is not rewritten while its edit has the focus, so typing is not disturbed. The
  // division drops a part of a degree: 455 tenths show as 45.
  if (::GetFocus() != m_angle.m_hWnd) {
    const std::u16string angle = Decimal(m_current.angleTenths() / 10);
    SetTextIfDifferent(m_angle, angle);
  }
  m_vertical.SetScrollPos(m_current.offsetY());
  m_horizontal.SetScrollPos(m_current.offsetX());

  const WORD flags = m_current.flags();
  // A restricted option is shown cleared and disabled, but its flag in m_current is left as it is.
  // The same holds for the transparent flag and the frame below.
  m_outline.SetCheck((flags & kWatermarkOutline) != 0 && !m_restrictions.outline ? BST_CHECKED : BST_UNCHECKED);
  m_outline.EnableWindow(m_options.outlineOffered && !m_restrictions.outline ? TRUE : FALSE);
  m_transparent.SetCheck((flags & kWatermarkTransparent) != 0 && !m_restrictions.transparent ? BST_CHECKED
                                                                                              : BST_UNCHECKED);
  m_transparent.EnableWindow(m_restrictions.transparent ? FALSE : TRUE);
  SelectItemByData(m_pass, m_current.pass(), WhenAbsent::kSelectFirst);
  m_pass.EnableWindow(m_options.passOffered ? TRUE : FALSE);
  SelectItemByData(m_pageRule, m_current.pageRule(), WhenAbsent::kSelectFirst);
  m_pageRule.EnableWindow(m_options.pageRuleOffered ? TRUE : FALSE);
  const WORD frame = m_current.frame();
  m_frameNone.SetCheck(frame == 0 || m_restrictions.frame ? BST_CHECKED : BST_UNCHECKED);
  m_frameCircle.SetCheck(frame == 1 && !m_restrictions.frame ? BST_CHECKED : BST_UNCHECKED);
  m_frameBox.SetCheck(frame == 2 && !m_restrictions.frame ? BST_CHECKED : BST_UNCHECKED);
  for (CButton* radio : {&m_frameNone, &m_frameCircle, &m_frameBox}) {
    radio->EnableWindow(m_restrictions.frame ? FALSE : TRUE);
  }
  const std::string name = m_current.name();
  const std::string text = m_current.text();
  // Save needs a name and a text that hold more than blanks, and also something to save: an edited
  // record, or one for which no list row is selected.
  const bool named = !name.empty() && !OnlyBlanks(name) && !text.empty() && !OnlyBlanks(text);
  m_save.EnableWindow(named && (m_modified || m_listBox.GetCurSel() < 0) ? TRUE : FALSE);
  m_delete.EnableWindow(m_listBox.GetCurSel() >= 0 ? TRUE : FALSE);
  m_preview.Invalidate(FALSE);
  m_colourSample.SetBackgroundColor(m_current.color());
  m_updating = false;
  // This has to come after the EnableWindow calls above, which would otherwise enable controls
  // again for a user without permission.
  DisableWithoutPermission(m_hWnd, m_context);
}

void CWatermarkDialog::Edited() {
  m_modified = true;
  Refresh();
}

void CWatermarkDialog::OnSelectEntry() {
  if (m_updating) return;
  const int item = m_listBox.GetCurSel();
  if (item < 0) return;
  const size_t index = m_listBox.GetItemData(item);
  if (index >= m_list.size()) return;
  // Selecting a row can scroll the list, so the top row is remembered and put back to keep the
  // list still under the mouse.
  const int top = m_listBox.GetTopIndex();
  m_current = m_list[index];
  // The flag must be cleared before Refresh, which would otherwise drop the selection just made.
  m_modified = false;
  m_selectedIndex = item;
  Refresh();
  m_listBox.SetCurSel(item);
  m_listBox.SetTopIndex(top);
  m_delete.EnableWindow(TRUE);
}

void CWatermarkDialog::OnNameChange() {
  if (m_updating) return;
  int start = 0;
  int end = 0;
  // Refresh rewrites the edit when the stored ANSI name differs from what was typed, for example
  // after a character the code page lacks. That moves the caret, so the selection is saved and
  // restored. OnTextChange does the same.
  m_name.GetSel(start, end);
  m_current.SetName(ToAnsiField(EditText(m_name), kWatermarkTextBytes - 1));
  Edited();
  m_name.SetSel(start, end);
}

void CWatermarkDialog::OnTextChange() {
  if (m_updating) return;
  int start = 0;
  int end = 0;
  m_text.GetSel(start, end);
  m_current.SetText(ToAnsiField(EditText(m_text), kWatermarkTextBytes - 1));
  Edited();
  m_text.SetSel(start, end);
}

void CWatermarkDialog::OnSizeChange() {
  if (m_updating) return;
  // Refresh is not called here, since it would put a number into an edit just emptied for typing.
  // The range check waits for OnSizeKillFocus, because a number may be out of range until its last
  // digit is typed.
  m_current.SetPointSize(NumberOf(EditText(m_size)));
  m_modified = true;
  // The edit keeps what is being typed; the rest of the dialog follows.
  m_updating = true;
  m_save.EnableWindow(TRUE);
  m_listBox.SetCurSel(-1);
  m_preview.Invalidate(FALSE);
  m_updating = false;
}

void CWatermarkDialog::OnSizeKillFocus() {
  if (m_updating) return;
  const int size = m_current.pointSize();
  if (size < kMinPointSize || size > kMaxPointSize) {
    m_current.SetPointSize(std::clamp(size, kMinPointSize, kMaxPointSize));
    Edited();
  } else {
    // Refresh runs for a valid size as well, to bring the edit and the other controls up to date,
    // but without marking the watermark as modified.
    Refresh();
  }
}

void CWatermarkDialog::OnAngleChange() {
  if (m_updating) return;
  // An emptied edit gives 0 degrees. Like the size, the angle is checked against its range only
  // when the edit loses the focus.
  const int degrees = NumberOf(EditText(m_angle));
  m_current.SetAngleTenths(degrees * 10);
  m_modified = true;
  m_updating = true;
  m_listBox.SetCurSel(-1);
  m_preview.Invalidate(FALSE);
  m_updating = false;
}

void CWatermarkDialog::OnAngleKillFocus() {
  if (m_updating) return;
  const int tenths = m_current.angleTenths();
  if (tenths < 0 || tenths > kMaxAngleTenths) {
    m_current.SetAngleTenths(std::clamp(tenths, 0, kMaxAngleTenths));
    Edited();
  } else {
    Refresh();  // the edit shows the angle in its plain form again
  }
}

void CWatermarkDialog::ClampSizeAndAngle() {
  m_current.SetPointSize(std::clamp(m_current.pointSize(), kMinPointSize, kMaxPointSize));
  m_current.SetAngleTenths(std::clamp(m_current.angleTenths(), 0, kMaxAngleTenths));
  Refresh();
  // Refresh skips the angle edit while it has the focus, as it can when Enter is pressed, so the
  // clamped angle is written here directly.
  SetTextIfDifferent(m_angle, Decimal(m_current.angleTenths() / 10));
}

int CWatermarkDialog::ScrollTo(UINT code, UINT position, int current) const {
  int next = current;
  switch (code) {
    case SB_LINEUP: next = current - 1; break;
    case SB_LINEDOWN: next = current + 1; break;
    case SB_PAGEUP: next = current - kPageStep; break;
    case SB_PAGEDOWN: next = current + kPageStep; break;
    case SB_THUMBPOSITION:
    // The scroll message carries the position in 16 bits, so a negative one arrives as a large
    // number: 65531 becomes -5 again through the cast to short.
    case SB_THUMBTRACK: next = static_cast<short>(position); break;
    case SB_TOP: next = -kMaxOffset; break;
    case SB_BOTTOM: next = kMaxOffset; break;
    default: break;
  }
  // Steps past an end stop there, so a page up from -kMaxOffset stays at -kMaxOffset. An unknown
  // code keeps the current position.
  return std::clamp(next, -kMaxOffset, kMaxOffset);
}

void CWatermarkDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // Messages from other scroll sources are ignored. SB_ENDSCROLL only reports that scrolling
  // ended, and handling it would mark the watermark as modified without a move.
  if (bar == nullptr || bar->m_hWnd != m_horizontal.m_hWnd || code == SB_ENDSCROLL) return;
  m_current.SetOffsetX(ScrollTo(code, position, m_current.offsetX()));
  Edited();
}

void CWatermarkDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // The up-down controls for size and angle can send WM_VSCROLL to the dialog as well, so the
  // sender is compared with the position bar.
  if (bar == nullptr || bar->m_hWnd != m_vertical.m_hWnd || code == SB_ENDSCROLL) return;
  m_current.SetOffsetY(ScrollTo(code, position, m_current.offsetY()));
  Edited();
}

void CWatermarkDialog::OnHelpButton() {
  if (m_context != nullptr) ShowHelp(m_hWnd, m_context->helpFile, HELP_CONTEXT, HelpIdForControl(IDD_WATERMARK));
}

void CWatermarkDialog::OnFont() {
  HDC printer = nullptr;
  DWORD needed = 0;
  // The first call passes no buffer and only asks for the size needed. If that call, the
  // allocation or the second call fails, the device context is created from the stored printer
  // name further down.
  GetPrinterW(m_context->hPrinter, 2, nullptr, 0, &needed);
  if (needed > 0) {
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[needed]);
    if (buffer && GetPrinterW(m_context->hPrinter, 2, buffer.get(), needed, &needed)) {
      const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.get());
      // The driver and printer names point into the buffer, so the device context is created
      // before the buffer is freed.
      printer = CreateDCW(info->pDriverName, info->pPrinterName, nullptr, nullptr);
    }
  }
  if (printer == nullptr) printer = CreateDCW(u"WINSPOOL", m_context->printerName, nullptr, nullptr);

  LOGFONTA font = m_current.font();
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  // A negative height asks for the character height without internal leading. At 96 dpi, 36 points
  // give -(36 * 96 / 72) = -48.
  font.lfHeight = -(m_current.pointSize() * dpi / 72);
  CHOOSEFONTA box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = m_hWnd;
  box.hDC = printer;
  box.lpLogFont = &font;
  box.rgbColors = m_current.color();
  box.Flags = CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVECTORFONTS | CF_TTONLY | CF_NOVERTFONTS;
  // The angle is kept aside and written back into both angle fields, so that choosing a font does
  // not turn the watermark.
  const int angle = m_current.angleTenths();
  if (ChooseFontA(&box)) {
    font.lfFaceName[sizeof(font.lfFaceName) - 1] = 0;
    font.lfEscapement = angle;
    font.lfOrientation = angle;
    // The size is set from the box afterwards, which reports it in tenths of a point: 365 becomes
    // 36 before it is clamped.
    m_current.SetFont(font);
    // The size the box gives is brought into the watermark's range too.
    m_current.SetPointSize(std::clamp(box.iPointSize / 10, kMinPointSize, kMaxPointSize));
    Edited();
  }
  if (printer != nullptr) DeleteDC(printer);
}

void CWatermarkDialog::OnColour() {
  // Being static, the custom colours last from one opening of the box to the next and are shared
  // by all instances of this dialog, but they are not saved.
  static COLORREF custom[16] = {};
  CHOOSECOLORW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = m_hWnd;
  box.rgbResult = m_current.color();
  box.lpCustColors = custom;
  box.Flags = CC_FULLOPEN | CC_RGBINIT;
  if (ChooseColorW(&box)) {
    m_current.SetColor(box.rgbResult);
    Edited();
  }
}

void CWatermarkDialog::OnPageRule() {
  if (m_updating || m_pageRule.GetCurSel() < 0) return;
  m_current.SetPageRule(static_cast<WORD>(m_pageRule.GetItemData(m_pageRule.GetCurSel())));
  Edited();
}

void CWatermarkDialog::OnPass() {
  if (m_updating || m_pass.GetCurSel() < 0) return;
  m_current.SetPass(static_cast<WORD>(m_pass.GetItemData(m_pass.GetCurSel())));
  Edited();
}

void CWatermarkDialog::OnFrame(UINT id) {
  if (m_updating) return;
  // This relies on consecutive control ids in the order none, circle, box, giving 0, 1 and 2, the
  // values Refresh compares with.
  m_current.SetFrame(static_cast<WORD>(id - IDC_WM_FRAME_NONE));
  Edited();
}

void CWatermarkDialog::OnOutline() {
  if (m_updating) return;
  const bool on = m_outline.GetCheck() == BST_CHECKED;
  m_current.SetFlags(on ? m_current.flags() | kWatermarkOutline : m_current.flags() & ~kWatermarkOutline);
  Edited();
}

void CWatermarkDialog::OnTransparent() {
  if (m_updating) return;
  const bool on = m_transparent.GetCheck() == BST_CHECKED;
  m_current.SetFlags(on ? m_current.flags() | kWatermarkTransparent : m_current.flags() & ~kWatermarkTransparent);
  Edited();
}

void CWatermarkDialog::OnCentre() {
  m_current.SetOffsetX(0);
  m_current.SetOffsetY(0);
  Edited();
}

bool CWatermarkDialog::SaveList() {
  // A result of 0 means the file was written. Only then is m_modified cleared, so after a failure
  // an edited record still counts as edited.
  if (SaveWatermarkListFile(WatermarkListPath(&m_context->modelContext), m_list) == 0) {
    m_modified = false;
    return true;
  }
  ShowSheetMessage(m_hWnd, m_context, kListNotWritten, kListTitle, MB_OK | MB_ICONERROR);
  // What is shown is what the file holds.
  LoadWatermarkList();
  return false;
}

void CWatermarkDialog::OnSaveEntry() {
  // Clicking through the controls is not the only way to get here, so the ranges are enforced
  // before the record enters the list.
  ClampSizeAndAngle();
  const std::u16string name = FromAnsi(m_current.name());
  if (HoldsForbiddenCharacter(m_context, name)) {
    ShowSheetMessage(m_hWnd, m_context, kForbiddenName, kListTitle, MB_OK | MB_ICONWARNING,
                     SheetText(m_context, kForbiddenSet));
    GotoDlgCtrl(&m_name);
    return;
  }
  // Names identify entries: a known name replaces its entry after a question whose default answer
  // is No, and a new name is appended.
  const int existing = FindWatermarkEntryByName(m_list, m_current.name());
  if (existing >= 0) {
    if (ShowSheetMessage(m_hWnd, m_context, kReplaceQuestion, kListTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                         name) != IDYES) {
      return;
    }
    m_list[static_cast<size_t>(existing)] = m_current;
  } else {
    m_list.push_back(m_current);
  }
  // The result is not needed here. After a failure m_list holds what the file holds, and the steps
  // below show the list in either case.
  SaveList();
  FillList();
  SelectCurrentEntry();
  Refresh();
  GotoDlgCtrl(&m_listBox);
}

void CWatermarkDialog::OnDeleteEntry() {
  const int item = m_listBox.GetCurSel();
  if (item < 0) return;
  const size_t index = m_listBox.GetItemData(item);
  if (index >= m_list.size()) return;
  if (ShowSheetMessage(m_hWnd, m_context, kDeleteQuestion, kDeleteTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                       FromAnsi(m_list[index].name())) == IDYES) {
    m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(index));
    // `index` must not be used after this call, because a failed write reloads the list and may
    // bring the deleted entry back.
    SaveList();
    // The first remaining entry becomes the current one. An empty list falls back to the default
    // record, built as in OnInitDialog.
    m_current = !m_list.empty() ? m_list.front()
                                : DefaultWatermarkRecord(
                                      m_options, ToAnsiField(SheetText(m_context, kDefaultText), kWatermarkTextChars),
                                      ToAnsiField(SheetText(m_context, kDefaultFace), kWatermarkFaceBytes - 1));
    m_modified = false;
    FillList();
    SelectCurrentEntry();
    Refresh();
  }
  GotoDlgCtrl(&m_listBox);
}

void CWatermarkDialog::OnOK() {
  // A size or angle typed and confirmed with Enter never passed its
  // edit's own check.
  ClampSizeAndAngle();
  if (m_current.name().empty()) {
    const std::string text = m_current.text();
    // An unnamed watermark is named after the start of its text, cut so that no double-byte
    // character is split.
    m_current.SetName(text.substr(0, AnsiCutLength(text, kWatermarkNameChars)));
    // The flag keeps OnNameChange from treating the generated name as typing and marking the
    // watermark as modified.
    m_updating = true;
    m_name.SetWindowText(FromAnsi(m_current.name()).c_str());
    m_updating = false;
  }
  // This check follows the naming step because the text itself may hold forbidden characters,
  // which a name taken from it would inherit.
  if (HoldsForbiddenCharacter(m_context, FromAnsi(m_current.name()))) {
    ShowSheetMessage(m_hWnd, m_context, kForbiddenName, kOkTitle, MB_OK | MB_ICONWARNING,
                     SheetText(m_context, kForbiddenSet));
    GotoDlgCtrl(&m_name);
    m_name.SetSel(0, -1);
    return;
  }
  const std::string text = m_current.text();
  if (text.empty() || OnlyBlanks(text)) {
    ShowSheetMessage(m_hWnd, m_context, kTextMissing, kOkTitle, MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(&m_text);
    return;
  }
  // No device mode is written here. The opener takes the result after IDOK, through Current() or
  // ApplyWatermarkToDevmode.
  EndDialog(IDOK);
}

HBRUSH CWatermarkDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // A null brush means the helper has no colour for this control, and the base class then chooses
  // one.
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CLocalDialog::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
