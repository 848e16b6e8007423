/*
 * Runs two dialogs: a list of the user's own papers, and an editor for the name and size of one
 * paper. The list dialog builds its rows from the context's paper list; Add loads an item into the
 * editor's members, runs it modally and converts the accepted members back into an item that is
 * stored and saved. The editor holds sizes as numbers in the shown unit: typing only sets change
 * flags, and ReadEdits, Clamp and ShowSizes, in that order, turn the text into a size within
 * limits and redraw it. Deleting a paper also removes it from the trays that hold it.
 */
#include "custom_paper_dialogs.h"

#include "constraint_tables.h"
#include "effective_paper.h"
#include "form_tray_store.h"
#include "measure_units.h"
#include "model_query.h"
#include "model_record_list.h"
#include "page_controls.h"
#include "paper_helpers.h"
#include "sheet_texts.h"
#include "user_paper_entries.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace uicore {

namespace {

// This text is data as well as something to show: CheckPaperName refuses each character in it, and
// OnOK puts it into the warning.
constexpr UINT kNameCharacterSet = 4000;
constexpr UINT kInchUnit = 4003;
constexpr UINT kMillimetreUnit = 4004;
constexpr UINT kTitle = 6300;
constexpr UINT kDeleteQuestion = 6301;
constexpr UINT kNameMissing = 6302;
constexpr UINT kWidthMissing = 6303;
constexpr UINT kLengthMissing = 6304;
constexpr UINT kForbiddenName = 6305;
constexpr UINT kReplaceQuestion = 6306;
constexpr UINT kMillimetreRange = 6307;
constexpr UINT kInchRange = 6308;
constexpr UINT kInchCheck = 6309;
constexpr UINT kMillimetreCheck = 6310;
constexpr UINT kStandardName = 6311;
constexpr UINT kRowFormat = 6312;
constexpr UINT kInchNumber = 6313;
constexpr UINT kMillimetreNumber = 6314;
constexpr UINT kListNotSaved = 6315;
// Used when the model has no size range record to read the limit from.
constexpr WORD kDefaultMostPapers = 10;
// Shared by the name edit's text limit and by CheckPaperName.
constexpr int kNameChars = 31;

std::u16string Widen(const char* text) {
  std::u16string out;
  // The cast keeps a byte such as 0xE9 at 0x00E9; a signed char would be widened to 0xFFE9.
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

// printf of a format of the resource module (only %s, %.1f, %.2f, %d).
std::u16string FormatText(const std::u16string& format, const std::vector<std::u16string>& args) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign at the very end has no specifier after it and is copied as it is.
    if (format[i] != u'%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    size_t end = i + 1;
    while (end < format.size() && (format[end] == u'.' || (format[end] >= u'0' && format[end] <= u'9'))) ++end;
    if (end < format.size() && (format[end] == u's' || format[end] == u'f' || format[end] == u'd')) {
      // A placeholder without an argument left for it vanishes from the text.
      if (next < args.size()) out += args[next++];
      i = end;
    } else if (format[i + 1] == u'%') {
      out.push_back(u'%');
      ++i;
    } else {
      // An unknown specifier stays visible: only the percent sign is copied here, and the
      // characters after it follow in the next rounds.
      out.push_back(format[i]);
    }
  }
  return out;
}

// Prints one decimal or, for any other count, two, then swaps the point for the given separator:
// 8.5 with two decimals and a comma becomes "8,50".
std::u16string Number(double value, int decimals, const std::u16string& separator) {
  char text[48] = {};
  std::snprintf(text, sizeof text, decimals == 1 ? "%.1f" : "%.2f", value);
  std::u16string out = Widen(text);
  const size_t dot = out.find(u'.');
  if (dot != std::u16string::npos) out.replace(dot, 1, separator);
  return out;
}

std::u16string LocaleSeparator() {
  WCHAR text[8] = {};
  // The result is never empty: a failed query or an empty setting falls back to a point.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 0 && text[0] != 0) return text;
  return u".";
}

// Returns at most 255 characters, and an empty text for a null window.
std::u16string WindowText(HWND window) {
  WCHAR text[256] = {};
  if (window != nullptr) ::GetWindowTextW(window, text, 256);
  return text;
}

// The name in the ANSI code page; false when a character has no form
// there.
bool ToAnsi(const std::u16string& name, char (&out)[kCustomPaperNameBytes]) {
  std::memset(out, 0, sizeof out);
  BOOL defaulted = FALSE;
  // WC_NO_BEST_FIT_CHARS stops Windows from putting in a similar-looking character; such a
  // character sets defaulted instead. One byte of the buffer is held back so that the zero from
  // the memset ends the name.
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), static_cast<int>(name.size()), out,
                                    static_cast<int>(sizeof out) - 1, nullptr, &defaulted);
  // The count must match as well, so each character has to take exactly one byte; a name with
  // double-byte characters is refused.
  return n == static_cast<int>(name.size()) && !defaulted;
}

// A stored name may fill its field without a closing zero, hence the copies with one byte more.
// Both pointers must reach a full field of kCustomPaperNameBytes bytes, even for a short name.
// Case is ignored.
bool SameAnsiName(const char* a, const char* b) {
  char x[kCustomPaperNameBytes + 1] = {};
  char y[kCustomPaperNameBytes + 1] = {};
  std::memcpy(x, a, kCustomPaperNameBytes);
  std::memcpy(y, b, kCustomPaperNameBytes);
  return lstrcmpiA(x, y) == 0;
}

}  // namespace

// Index 1 of each limit is in millimetres, index 0 in inches. When the record is missing, the
// function returns false and leaves *out as it was.
bool ReadPaperSizeLimits(const ModelContext* context, bool extended, PaperSizeLimits* out) {
  modeldata::CustomSizeRangeRecord r{};
  const WORD item = extended ? modeldata::kCustomSizeRange2 : modeldata::kCustomSizeRange;
  if (out == nullptr || !ReadFirstRecord(context, item, 0, 1, &r)) return false;
  // The metric limits are stored in tenths of a millimetre: 2970 gives 297.0.
  const auto mm = [](uint16_t v) { return v * 0.1; };
  // The inch limits are stored in 600ths of an inch. The integer division cuts to whole
  // hundredths, the precision shown in the dialog: 5100 / 6 = 850, so 8.50.
  const auto in = [](uint16_t v) { return (v / 6) * 0.01; };
  out->widthMax[1] = mm(r.limits[0]);
  out->lengthMax[1] = mm(r.limits[1]);
  out->widthMax[0] = in(r.limits[2]);
  out->lengthMax[0] = in(r.limits[3]);
  out->widthMin[1] = mm(r.limits[4]);
  out->lengthMin[1] = mm(r.limits[5]);
  out->widthMin[0] = in(r.limits[6]);
  out->lengthMin[0] = in(r.limits[7]);
  return true;
}

// Reads an unsigned decimal number with a point or the given separator; signs, blanks and other
// characters fail. For "8,5" with a comma, whole becomes 8, the comma sets scale to 0.1, and the 5
// adds 0.5. *value is written only on success.
bool ParsePaperSize(std::u16string_view text, std::u16string_view separator, double* value) {
  if (value == nullptr || text.empty()) return false;
  double whole = 0.0;
  double scale = 0.0;  // 0 until the separator
  size_t digits = 0;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      // Counts the digits on both sides of the separator.
      if (++digits > 9) return false;
      if (scale == 0.0) {
        whole = whole * 10 + (c - u'0');
      } else {
        whole += (c - u'0') * scale;
        scale /= 10;
      }
      ++i;
      continue;
    }
    const bool dot = c == u'.';
    const bool own = !separator.empty() && text.substr(i, separator.size()) == separator;
    // A scale other than 0 means that a separator was already read, so a second one is refused.
    if ((!dot && !own) || scale != 0.0) return false;
    scale = 0.1;
    // The locale's separator can be longer than one character.
    i += own ? separator.size() : 1;
  }
  // A lone separator is no number, while ".5" and "5." are accepted.
  if (digits == 0) return false;
  *value = whole;
  return true;
}

// Returns 0 for a usable name, otherwise the id of the text that says why it is refused. ui must
// not be null.
UINT CheckPaperName(const UiContext* ui, std::u16string_view name) {
  const bool blank = std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
  if (name.empty() || blank) return kNameMissing;
  for (char16_t c : name) {
    if (c < 32 || c == 127) return kForbiddenName;
  }
  const std::u16string forbidden = SheetText(ui, kNameCharacterSet);
  if (name.find_first_of(forbidden) != std::u16string_view::npos) return kForbiddenName;
  char ansi[kCustomPaperNameBytes] = {};
  // A name that is too long or does not fit the ANSI code page gets the same refusal as one with a
  // forbidden character.
  if (name.size() > static_cast<size_t>(kNameChars) || !ToAnsi(std::u16string(name), ansi)) return kForbiddenName;
  const std::u16string own(name);
  for (const auto& paper : FetchRecords<modeldata::IdAndNameId>(&ui->modelContext, modeldata::kPaperSizes, 0, 3)) {
    const std::u16string standard = SheetText(ui, paper.nameId);
    // Standard names are compared without regard to case, and a standard paper without a name text
    // is passed over.
    if (!standard.empty() && lstrcmpiW(standard.c_str(), own.c_str()) == 0) return kStandardName;
  }
  return 0;
}

// ---- CustomPaperDialog ----

BEGIN_MESSAGE_MAP(CustomPaperDialog, CLocalDialog)
  ON_BN_CLICKED(IDC_CP_INCH, OnInch)
  ON_BN_CLICKED(IDC_CP_MM, OnMillimetres)
  ON_BN_CLICKED(IDC_CP_EXTENDED, OnExtended)
  ON_EN_KILLFOCUS(IDC_CP_LENGTH, OnSizeTyped)
  ON_EN_KILLFOCUS(IDC_CP_WIDTH, OnSizeTyped)
  ON_EN_CHANGE(IDC_CP_WIDTH, OnWidthChange)
  ON_EN_CHANGE(IDC_CP_LENGTH, OnLengthChange)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CustomPaperDialog::CustomPaperDialog(UiContext* context, CWnd* parent)
    : CLocalDialog(IDD_CUSTOM_PAPER, parent), m_context(context) {}

void CustomPaperDialog::DoDataExchange(CDataExchange* exchange) {
  CLocalDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CP_NAME, m_nameEdit);
  DDX_Control(exchange, IDC_CP_WIDTH, m_widthEdit);
  DDX_Control(exchange, IDC_CP_LENGTH, m_lengthEdit);
}

std::u16string CustomPaperDialog::Format(double value) const {
  return Number(value, m_metric ? 1 : 2, m_separator);
}

BOOL CustomPaperDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  m_separator = LocaleSeparator();
  m_nameEdit.SetLimitText(kNameChars);
  // Room for four digits and the separator, as in 297.0 or 11.69.
  m_widthEdit.SetLimitText(static_cast<UINT>(m_separator.size() + 4));
  m_lengthEdit.SetLimitText(static_cast<UINT>(m_separator.size() + 4));
  ReadPaperSizeLimits(&m_context->modelContext, false, &m_normal);
  m_hasExtended = ReadPaperSizeLimits(&m_context->modelContext, true, &m_extendedLimits);
  if (!m_hasExtended) {
    if (CWnd* check = GetDlgItem(IDC_CP_EXTENDED)) {
      check->ShowWindow(SW_HIDE);
      check->EnableWindow(FALSE);
    }
    m_extended = false;
  } else {
    // Settled before Clamp runs, so a paper that needs the extended range opens with it instead of
    // being cut to the normal limits.
    m_extended = NeedsExtendedPaperRange(&m_context->modelContext, m_width, m_length, m_metric) != 0;
  }
  CheckDlgButton(IDC_CP_EXTENDED, m_extended ? BST_CHECKED : BST_UNCHECKED);
  ShowCheckText();
  Clamp();
  CheckRadioButton(IDC_CP_INCH, IDC_CP_MM, m_metric ? IDC_CP_MM : IDC_CP_INCH);
  m_nameEdit.SetWindowText(CString(std::u16string_view(m_name)));
  ShowSizes();
  // An empty name means a new paper. An existing one keeps its name, which Add later uses to find
  // the paper again, so the name edit becomes read-only.
  m_new = m_name.empty();
  if (!m_new) {
    m_nameEdit.SetReadOnly(TRUE);
    m_widthEdit.SetFocus();
    // FALSE tells the dialog manager that the focus has already been set.
    return FALSE;
  }
  return TRUE;
}

// Reads only the edits that were typed in. An untouched size keeps its full value: 11.69 inches
// shown as 296.9 millimetres is still 296.926 inside and converts back to 11.69. Text that cannot
// be read becomes 0, the mark of a missing size.
void CustomPaperDialog::ReadEdits() {
  double value = 0.0;
  if (m_widthChanged) m_width = ParsePaperSize(WindowText(m_widthEdit.m_hWnd), m_separator, &value) ? value : 0.0;
  if (m_lengthChanged) m_length = ParsePaperSize(WindowText(m_lengthEdit.m_hWnd), m_separator, &value) ? value : 0.0;
  m_widthChanged = m_lengthChanged = false;
}

// Works in the shown unit, so the unit and the choice of range must be up to date before the call.
void CustomPaperDialog::Clamp() {
  const PaperSizeLimits& l = Active();
  const int u = m_metric ? 1 : 0;
  // A size that is not there (an empty or unreadable edit) stays 0, for
  // OK to refuse; it is not made the smallest size.
  const auto clamp = [](double v, double lo, double hi) { return v <= 0 ? 0 : v < lo ? lo : (v > hi ? hi : v); };
  m_width = clamp(m_width, l.widthMin[u], l.widthMax[u]);
  m_length = clamp(m_length, l.lengthMin[u], l.lengthMax[u]);
}

void CustomPaperDialog::ShowCheckText() {
  const int u = m_metric ? 1 : 0;
  char text[32] = {};
  // The label names the longest normal length, also while the extended range is in use.
  std::snprintf(text, sizeof text, u ? "%.1f" : "%.2f", m_normal.lengthMax[u]);
  std::string number = text;
  // Trailing zeros are removed only behind a point: "420.0" becomes "420", but a plain "420" would
  // keep its zero. This happens before the locale's separator replaces the point that is searched
  // for here.
  if (number.find('.') != std::string::npos) {
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
  }
  std::u16string shown = Widen(number.c_str());
  const size_t dot = shown.find(u'.');
  if (dot != std::u16string::npos) shown.replace(dot, 1, m_separator);
  const std::u16string label = FormatText(SheetText(m_context, u ? kMillimetreCheck : kInchCheck), {shown});
  SetDlgItemText(IDC_CP_EXTENDED, CString(std::u16string_view(label)));
}

void CustomPaperDialog::ShowSizes() {
  const PaperSizeLimits& l = Active();
  const int u = m_metric ? 1 : 0;
  const UINT range = u ? kMillimetreRange : kInchRange;
  const std::u16string width = FormatText(SheetText(m_context, range), {Format(l.widthMin[u]), Format(l.widthMax[u])});
  const std::u16string length =
      FormatText(SheetText(m_context, range), {Format(l.lengthMin[u]), Format(l.lengthMax[u])});
  SetDlgItemText(IDC_CP_WIDTH_RANGE, CString(std::u16string_view(width)));
  SetDlgItemText(IDC_CP_LENGTH_RANGE, CString(std::u16string_view(length)));
  // SetWindowText raises EN_CHANGE at once; m_writing keeps the change handlers from taking the
  // program's own text for typing.
  m_writing = true;
  m_widthEdit.SetWindowText(CString(std::u16string_view(Format(m_width))));
  m_lengthEdit.SetWindowText(CString(std::u16string_view(Format(m_length))));
  m_writing = false;
  // The edits now show the members, so nothing is left to read from them.
  m_widthChanged = m_lengthChanged = false;
}

void CustomPaperDialog::SetUnit(int metric) {
  // The typed text is still in the old unit, so it is read before m_metric changes.
  ReadEdits();
  if (metric == m_metric) return;
  // The sizes follow into the other unit.
  if (metric) {
    // 8.5 inches become 215.9 millimetres.
    m_width *= kMillimetresPerInch;
    m_length *= kMillimetresPerInch;
  } else {
    m_width /= kMillimetresPerInch;
    m_length /= kMillimetresPerInch;
  }
  m_metric = metric;
  ShowCheckText();
  // The limits of the two units are separate numbers, so a size that fitted in one unit is checked
  // again in the other.
  Clamp();
  ShowSizes();
}

void CustomPaperDialog::OnInch() { SetUnit(0); }
void CustomPaperDialog::OnMillimetres() { SetUnit(1); }

void CustomPaperDialog::OnExtended() {
  // Typed text is taken in first, because ShowSizes overwrites the edits.
  ReadEdits();
  m_extended = IsDlgButtonChecked(IDC_CP_EXTENDED) == BST_CHECKED;
  // Taking the check away cuts a longer size to the normal maximum at once.
  Clamp();
  ShowSizes();
}

void CustomPaperDialog::OnSizeTyped() {
  // Moving through the edits without typing changes and redraws nothing.
  if (!m_widthChanged && !m_lengthChanged) return;
  ReadEdits();
  Clamp();
  ShowSizes();
}

void CustomPaperDialog::OnWidthChange() {
  if (!m_writing) m_widthChanged = true;
}

void CustomPaperDialog::OnLengthChange() {
  if (!m_writing) m_lengthChanged = true;
}

HBRUSH CustomPaperDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (kind == CTLCOLOR_EDIT && window != nullptr) {
    const DWORD style = window->GetStyle();
    if ((style & WS_VISIBLE) && (style & (WS_DISABLED | ES_READONLY))) {
      dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
      return GetSysColorBrush(COLOR_BTNFACE);
    }
  }
  return CLocalDialog::OnCtlColor(dc, window, kind);
}

// The message is run through FormatText only when there is an argument; without one it is shown
// exactly as stored. The control at fault then gets the focus.
void CustomPaperDialog::Warn(UINT text, int focus, const std::u16string& argument) {
  std::u16string message = SheetText(m_context, text);
  if (!argument.empty()) message = FormatText(message, {argument});
  const std::u16string title = SheetText(m_context, kTitle);
  MessageBoxW(m_hWnd, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
  if (CWnd* control = GetDlgItem(focus)) {
    control->SetFocus();
    // Selects the whole name so that typing replaces it.
    if (focus == IDC_CP_NAME) m_nameEdit.SetSel(0, -1);
  }
}

void CustomPaperDialog::OnOK() {
  // Enter ends the dialog without leaving the edits: their text is read
  // and clamped here as a kill focus would.
  const bool typedWidth = m_widthChanged;
  // Both flags are saved because ReadEdits clears them, and the redraw below depends on them.
  const bool typedLength = m_lengthChanged;
  ReadEdits();
  const bool widthGiven = m_width > 0;
  const bool lengthGiven = m_length > 0;
  Clamp();
  if (typedWidth || typedLength) ShowSizes();
  const std::u16string name = WindowText(m_nameEdit.m_hWnd);
  // The name is checked before the sizes, and the first refusal ends the attempt with the dialog
  // still open.
  if (const UINT refusal = CheckPaperName(m_context, name)) {
    Warn(refusal, IDC_CP_NAME, refusal == kForbiddenName ? SheetText(m_context, kNameCharacterSet) : u"");
    return;
  }
  if (!widthGiven) {
    Warn(kWidthMissing, IDC_CP_WIDTH);
    return;
  }
  if (!lengthGiven) {
    Warn(kLengthMissing, IDC_CP_LENGTH);
    return;
  }
  // Asked only for a new paper: an edited one would find itself under its own name.
  if (m_new && m_list != nullptr && m_list->FindByName(name.c_str()) != nullptr) {
    std::u16string question = FormatText(SheetText(m_context, kReplaceQuestion), {name});
    const std::u16string title = SheetText(m_context, kTitle);
    // No is the default button, so pressing Enter again does not replace a paper.
    if (MessageBoxW(m_hWnd, question.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      m_nameEdit.SetFocus();
      m_nameEdit.SetSel(0, -1);
      return;
    }
  }
  // The name is handed over only here, after the checks have passed; Add reads it once DoModal
  // returns IDOK.
  m_name = name;
  EndDialog(IDOK);
}

// ---- CustomPaperListDialog ----

BEGIN_MESSAGE_MAP(CustomPaperListDialog, CLocalDialog)
  ON_BN_CLICKED(IDC_CPL_NEW, OnNew)
  ON_BN_CLICKED(IDC_CPL_EDIT, OnEdit)
  ON_BN_CLICKED(IDC_CPL_DELETE, OnDelete)
  ON_LBN_SELCHANGE(IDC_CPL_LIST, OnSelection)
END_MESSAGE_MAP()

CustomPaperListDialog::CustomPaperListDialog(UiContext* context, CWnd* parent)
    : CLocalDialog(IDD_CUSTOM_PAPER_LIST, parent), m_context(context) {}

std::u16string CustomPaperListDialog::RowText(const CustomPaperItem& item) const {
  char name[kCustomPaperNameBytes + 1] = {};
  std::memcpy(name, item.name, kCustomPaperNameBytes);
  WCHAR wide[kCustomPaperNameBytes + 1] = {};
  MultiByteToWideChar(CP_ACP, 0, name, -1, wide, kCustomPaperNameBytes + 1);
  // word34 tells which pair of sizes the row shows: width and length in tenths of a millimetre, or
  // word40 and word44 in hundredths of an inch.
  const bool metric = item.word34 != 0;
  const std::u16string unit = SheetText(m_context, metric ? kMillimetreUnit : kInchUnit);
  // A width of 2100 is shown as 210.0, a word40 of 850 as 8.50.
  const std::u16string w = metric ? Number(item.width / 10.0, 1, m_separator) : Number(item.word40 / 100.0, 2, m_separator);
  const std::u16string l =
      metric ? Number(item.length / 10.0, 1, m_separator) : Number(item.word44 / 100.0, 2, m_separator);
  // Nothing is put between the name and the sizes; any gap has to come from the row format.
  return std::u16string(wide) + FormatText(SheetText(m_context, kRowFormat), {w, l, unit});
}

BOOL CustomPaperListDialog::OnInitDialog() {
  CLocalDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_CPL_LIST, this);
  m_changed = false;
  m_separator = LocaleSeparator();
  modeldata::CustomSizeUserPapersRecord most{};
  // Only the low 16 bits of the record's value are the limit on the number of papers.
  m_most = ReadFirstRecord(&m_context->modelContext, modeldata::kCustomSizeRange, 0, 5, &most)
               ? static_cast<WORD>(most.mostUserPapers & 0xFFFF)
               : kDefaultMostPapers;
  Fill();
  SelectPaperId(m_current);
  m_list.SetFocus();
  // Brings m_current and the buttons in line with the row really selected, which is the first one
  // when the wanted paper is not in the list.
  Selection();
  UpdateNewButton();
  return FALSE;
}

// Emptying the list box loses the selection, so callers select a row and call Selection
// afterwards.
void CustomPaperListDialog::Fill() {
  m_list.ResetContent();
  const CCustomPaperList* papers = m_context->paperList;
  for (int i = 0; papers != nullptr && i < papers->GetCount(); ++i) {
    const std::u16string row = RowText(*papers->GetItem(i));
    const int at = m_list.AddString(row.c_str());
    // Each row carries its index in the paper list, since a sorted list box can order its rows
    // differently. Rows are turned into papers through this value, never through the row number.
    if (at >= 0) m_list.SetItemData(at, static_cast<DWORD_PTR>(i));
  }
}

// Falls back to the first row when no paper has the id.
void CustomPaperListDialog::SelectPaperId(WORD id) {
  const CCustomPaperList* papers = m_context->paperList;
  int row = 0;
  for (int i = 0; papers != nullptr && i < m_list.GetCount(); ++i) {
    const CustomPaperItem* item = papers->GetItem(static_cast<int>(m_list.GetItemData(i)));
    if (item != nullptr && static_cast<WORD>(item->paperId) == id) row = i;
  }
  if (m_list.GetCount() > 0) m_list.SetCurSel(row);
}

// Leaves the selection alone when no name matches. The name must be a full field, as SameAnsiName
// needs.
void CustomPaperListDialog::SelectPaperNamed(const char* ansiName) {
  const CCustomPaperList* papers = m_context->paperList;
  for (int i = 0; papers != nullptr && i < m_list.GetCount(); ++i) {
    const CustomPaperItem* item = papers->GetItem(static_cast<int>(m_list.GetItemData(i)));
    if (item != nullptr && SameAnsiName(item->name, ansiName)) m_list.SetCurSel(i);
  }
}

// Edit and Delete need a selected paper; without one m_current becomes 0.
void CustomPaperListDialog::Selection() {
  const int row = m_list.GetCurSel();
  const CustomPaperItem* item =
      row == LB_ERR || m_context->paperList == nullptr
          ? nullptr
          : m_context->paperList->GetItem(static_cast<int>(m_list.GetItemData(row)));
  EnableControl(m_hWnd, IDC_CPL_EDIT, item != nullptr);
  EnableControl(m_hWnd, IDC_CPL_DELETE, item != nullptr);
  m_current = item != nullptr ? static_cast<WORD>(item->paperId) : 0;
}

void CustomPaperListDialog::OnSelection() { Selection(); }

void CustomPaperListDialog::UpdateNewButton() {
  const WORD count = m_context->paperList != nullptr ? m_context->paperList->GetCount() : 0;
  EnableControl(m_hWnd, IDC_CPL_NEW, m_context->paperList != nullptr && count < m_most);
}

// A failed save is reported, but the list in memory keeps the change and both callers carry on.
bool CustomPaperListDialog::SaveList() {
  if (m_context->paperList->Save()) return true;
  const std::u16string message = SheetText(m_context, kListNotSaved);
  const std::u16string title = SheetText(m_context, kTitle);
  MessageBoxW(m_hWnd, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
  return false;
}

void CustomPaperListDialog::OnNew() { Add(false); }
void CustomPaperListDialog::OnEdit() { Add(true); }

void CustomPaperListDialog::Add(bool edit) {
  CCustomPaperList* papers = m_context->paperList;
  if (papers == nullptr) return;
  const ModelContext* model = &m_context->modelContext;
  CustomPaperItem item{};
  if (edit) {
    const int row = m_list.GetCurSel();
    const CustomPaperItem* chosen = row == LB_ERR ? nullptr : papers->GetItem(static_cast<int>(m_list.GetItemData(row)));
    if (chosen == nullptr) return;
    // Works on a copy, so cancelling the editor leaves the stored paper as it was.
    item = *chosen;
  } else {
    const bool metric = ShowsMillimetres(&m_context->workingDevmode);
    modeldata::PaperSizeRecord standard{};
    const WORD id = GetDefaultPaperId(model, metric ? 1 : 0);
    // The id is compared too, so that a different record is not taken for the default paper.
    // Without a match the sizes stay 0, and the editor asks for them on OK.
    if (ReadFirstRecord(model, modeldata::kPaperSizes, id, 4, &standard) && standard.paperId == id) {
      item.width = static_cast<int16_t>(standard.width);
      item.length = static_cast<int16_t>(standard.length);
      // From 600ths of an inch to hundredths: 5100 becomes 850.
      item.word40 = static_cast<uint16_t>(standard.widthDots / 6);
      item.word44 = static_cast<uint16_t>(standard.lengthDots / 6);
    }
    item.word34 = metric ? 1 : 0;
  }
  CustomPaperDialog dialog(m_context, this);
  char name[kCustomPaperNameBytes + 1] = {};
  std::memcpy(name, item.name, kCustomPaperNameBytes);
  dialog.m_name = edit ? Widen(name) : u"";
  // The unit is set before the sizes, because it decides which pair of fields they come from.
  dialog.m_metric = item.word34 != 0 ? 1 : 0;
  dialog.m_width = dialog.m_metric ? item.width * 0.1 : item.word40 * 0.01;
  dialog.m_length = dialog.m_metric ? item.length * 0.1 : item.word44 * 0.01;
  dialog.m_list = papers;
  if (dialog.DoModal() != IDOK) return;

  CustomPaperItem result = item;
  // Also clears the rest of the name field, so no bytes of an earlier name remain.
  if (!ToAnsi(dialog.m_name, result.name)) return;
  result.word34 = static_cast<uint16_t>(dialog.m_metric);
  result.word36 = 0;
  // Both pairs of sizes are stored whichever unit was used; the pair in the other unit is
  // converted and rounded.
  if (dialog.m_metric) {
    result.width = static_cast<int16_t>(dialog.m_width * 10);
    result.length = static_cast<int16_t>(dialog.m_length * 10);
    // 210 mm gives 826.77 hundredths of an inch, which is stored as 827.
    result.word40 = static_cast<uint16_t>(dialog.m_width / kMillimetresPerInch * 100 + 0.5);
    result.word44 = static_cast<uint16_t>(dialog.m_length / kMillimetresPerInch * 100 + 0.5);
  } else {
    // The small addition keeps a product such as 4.35 * 100, which comes out just below 435, from
    // being cut to 434.
    result.word40 = static_cast<uint16_t>(dialog.m_width * 100 + 1e-6);
    result.word44 = static_cast<uint16_t>(dialog.m_length * 100 + 1e-6);
    // 8.5 inches give 2159 tenths of a millimetre.
    result.width = static_cast<int16_t>(dialog.m_width * kMillimetresPerInch * 10 + 0.5);
    result.length = static_cast<int16_t>(dialog.m_length * kMillimetresPerInch * 10 + 0.5);
  }
  // A paper of the same name (an edit, or a new paper the user agreed to
  // replace) keeps its place and its id, so trays and documents that use
  // it still do.
  const CustomPaperItem* same = papers->FindByName(dialog.m_name.c_str());
  // Replace works by position, so the paper that was found is located by comparing pointers.
  int at = -1;
  for (int i = 0; same != nullptr && i < papers->GetCount(); ++i) {
    if (papers->GetItem(i) == same) at = i;
  }
  if (at >= 0) {
    // When the list refuses the paper, nothing is saved and the rows stay as they are.
    if (!papers->Replace(at, result)) return;
  } else if (!papers->Add(result)) {
    return;
  }
  SaveList();
  Fill();
  // The row is found by name, because result still has paperId 0 for a new paper.
  SelectPaperNamed(result.name);
  Selection();
  UpdateNewButton();
  m_changed = true;
}

void CustomPaperListDialog::OnDelete() {
  CCustomPaperList* papers = m_context->paperList;
  const int row = m_list.GetCurSel();
  if (papers == nullptr || row == LB_ERR) return;
  const int index = static_cast<int>(m_list.GetItemData(row));
  const CustomPaperItem* item = papers->GetItem(index);
  if (item == nullptr) return;
  WCHAR text[256] = {};
  ::SendMessageW(m_list.m_hWnd, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
  const std::u16string question = FormatText(SheetText(m_context, kDeleteQuestion), {text});
  const std::u16string title = SheetText(m_context, kTitle);
  if (MessageBoxW(m_hWnd, question.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return;
  }
  // Read before Remove, after which item must not be used any more.
  const WORD deleted = static_cast<WORD>(item->paperId);
  // Deleting the first row selects the one after it; deleting any other goes back to the first.
  const int keepRow = row == 0 ? 1 : 0;
  WORD keep = 0;
  if (keepRow < m_list.GetCount()) {
    if (const CustomPaperItem* k = papers->GetItem(static_cast<int>(m_list.GetItemData(keepRow)))) {
      // Kept as an id, since positions in the paper list shift once the paper is removed. It stays
      // 0 when no other paper is left.
      keep = static_cast<WORD>(k->paperId);
    }
  }
  papers->Remove(index);
  SaveList();
  // A tray that held the deleted paper holds none now. Only this paper
  // is cleared: other users' papers in the trays are theirs.
  CFormTrayExStore trays(m_context->hPrinter);
  trays.Load(true);
  bool cleared = false;
  for (uint32_t i = 0; i < trays.GetCount(); ++i) {
    TrayAssignmentEntry& e = trays.GetEntries()[i];
    if (static_cast<WORD>(e.paperId) == deleted) {
      e.paperId = 0;
      cleared = true;
    }
  }
  // The update is announced only when a tray really changed and the change was saved.
  if (cleared && trays.Save()) PublishPrinterUpdate(m_context->hPrinter);
  // The sheet has a tray store of its own in memory, so the deleted id is cleared there too; that
  // store is not saved here.
  if (CFormTrayExStore* sheetTrays = m_context->formTrayEx) {
    for (uint32_t i = 0; i < sheetTrays->GetCount(); ++i) {
      if (static_cast<WORD>(sheetTrays->GetEntries()[i].paperId) == deleted) sheetTrays->GetEntries()[i].paperId = 0;
    }
  }
  Fill();
  SelectPaperId(keep);
  Selection();
  m_changed = true;
  UpdateNewButton();
  // With the last paper gone, Selection has disabled the button that was just pressed. A disabled
  // control cannot take keys, so the focus moves to OK.
  if (CWnd* remove = GetDlgItem(IDC_CPL_DELETE); remove != nullptr && !remove->IsWindowEnabled()) {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
  }
}

}  // namespace uicore
