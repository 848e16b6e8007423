#include "layout_dialog_support.h"

#include "constraint_feature.h"
#include "context_help.h"
#include "custom_paper_list.h"
#include "decimal_text.h"
#include "measure_units.h"
#include "model_query.h"
#include "paper_helpers.h"
#include "sheet_texts.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/le.h>
#include <modeldata/private_devmode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace uicore {

namespace {

constexpr int kMinimumGap = 2;
constexpr int kRadioPadding = 8;

// One conversion of a range format, as plain ASCII printf text.
struct FormatPiece {
  std::u16string literal;  // text before the conversion
  std::string conversion;  // "%5.1f"; empty for the tail
};

// Splits a format into literal text and conversions of the wanted kind.
// nullopt for anything but exactly two such conversions.
std::optional<std::vector<FormatPiece>> ParseRangeFormat(const std::u16string& format, bool integers) {
  std::vector<FormatPiece> pieces(1);
  size_t conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c != u'%') {
      pieces.back().literal.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      pieces.back().literal.push_back(u'%');
      ++i;
      continue;
    }
    std::string conversion = "%";
    size_t j = i + 1;
    while (j < format.size() && std::u16string_view(u"-+ #0").find(format[j]) != std::u16string_view::npos) {
      conversion.push_back(static_cast<char>(format[j++]));
    }
    // Widths and precisions of two digits at most keep every text short.
    auto digits = [&](std::string& out) {
      size_t n = 0;
      while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
        if (++n > 2) return false;
        out.push_back(static_cast<char>(format[j++]));
      }
      return true;
    };
    if (!digits(conversion)) return std::nullopt;
    if (j < format.size() && format[j] == u'.') {
      conversion.push_back('.');
      ++j;
      if (!digits(conversion)) return std::nullopt;
    }
    if (j >= format.size()) return std::nullopt;
    const char16_t kind = format[j];
    const bool integerKind = kind == u'd' || kind == u'i';
    const bool floatKind = kind == u'f' || kind == u'e' || kind == u'g' || kind == u'E' || kind == u'G';
    if (integers ? !integerKind : !floatKind) return std::nullopt;
    conversion.push_back(static_cast<char>(kind));
    pieces.back().conversion = conversion;
    pieces.emplace_back();
    ++conversions;
    i = j;
  }
  if (conversions != 2) return std::nullopt;
  return pieces;
}

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != 0; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

int ToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double limited = std::clamp(value, -1e9, 1e9);
  return static_cast<int>(limited);
}

std::u16string FormatPieces(const std::vector<FormatPiece>& pieces, bool integers, double minimum, double maximum) {
  std::u16string out;
  const double values[2] = {minimum, maximum};
  size_t next = 0;
  for (const FormatPiece& piece : pieces) {
    out += piece.literal;
    if (piece.conversion.empty() || next >= 2) continue;
    char buffer[64] = {};
    const double value = values[next++];
    if (integers) {
      std::snprintf(buffer, sizeof(buffer), piece.conversion.c_str(), ToInt(value));
    } else {
      std::snprintf(buffer, sizeof(buffer), piece.conversion.c_str(), std::isfinite(value) ? value : 0.0);
    }
    out += Widen(buffer);
  }
  return out;
}

CRect ChildRect(CWnd* dialog, CWnd* child) {
  CRect place;
  child->GetWindowRect(&place);
  dialog->ScreenToClient(&place);
  return place;
}

}  // namespace

// ---- values ----

void SetDialogOutputPaper(const UiContext* ui, WORD paperId, WorkingDevmode* dm) {
  if (dm == nullptr) return;
  const auto p = PrivateOf(dm);
  p.SetOutputPaperSize(paperId);
  short width = 0;
  short length = 0;
  const bool sized = paperId >= kFirstUserPaperId && ui != nullptr && ui->paperList != nullptr &&
                     ui->paperList->GetSize(paperId, &width, &length) != 0;
  if (sized) {
    p.SetOutputPaperWidth(static_cast<WORD>(width));
    p.SetOutputPaperLength(static_cast<WORD>(length));
    p.SetFeatureFlags1(p.FeatureFlags1() | modeldata::feature1::kCustomOutputPaper);
  } else {
    p.SetOutputPaperWidth(0);
    p.SetOutputPaperLength(0);
    p.SetFeatureFlags1(p.FeatureFlags1() & ~modeldata::feature1::kCustomOutputPaper);
  }
}

WORD UsableLayoutResolution(const WorkingDevmode* dm) {
  const WORD dpi = dm != nullptr ? PrivateOf(dm).LayoutResolution() : 0;
  return dpi >= kMinLayoutDpi && dpi <= kMaxLayoutDpi ? dpi : kDefaultDpi;
}

WORD DotsField(int dots) { return static_cast<WORD>(std::clamp(dots, 0, 0x7FFF)); }

std::optional<int> ReadClampedInteger(const std::u16string& text, int minimum, int maximum) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return std::nullopt;
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL << 40);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

int16_t SpinPosition(double value, WORD scale, double minimum, double maximum) {
  const double bounded = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
  const double position = bounded * scale + 0.000001;
  return static_cast<int16_t>(std::clamp(position, -32768.0, 32767.0));
}

std::u16string FormatRangeText(const std::u16string& format, bool integers, double minimum, double maximum,
                               const std::u16string& separator) {
  auto pieces = ParseRangeFormat(format, integers);
  if (!pieces) pieces = ParseRangeFormat(integers ? u"(%d - %d)" : u"(%.1f - %.1f)", integers);
  std::u16string text = FormatPieces(*pieces, integers, minimum, maximum);
  if (!integers) ConvertToLocaleDecimal(&text, separator);
  return text;
}

LengthRange ModelLengthRange(const ModelContext* context, WORD item, size_t recordSize, size_t mmOffset,
                             size_t inchOffset, bool metric) {
  LengthRange range;
  range.maximum = metric ? 50 : 2;
  range.scale = metric ? 1 : 10;
  CModelDataQuery query(context, item, 0, 3);
  const auto* data = static_cast<const uint8_t*>(query.GetData());
  const size_t offset = metric ? mmOffset : inchOffset;
  // A record whose first flag is clear gives no limits (the device-mode
  // defaults read it the same way); without this a record of zeros would
  // allow no length but 0.
  if (data != nullptr && query.GetCount() > 0 && query.GetSize() >= recordSize && offset + 2 <= recordSize &&
      (modeldata::load_u32(data) & 0x1) != 0) {
    // A maximum of 0 would leave no length to choose: the record gives
    // no limit then.
    const WORD word = modeldata::load_u16(data + offset);
    const int maximum = metric ? word / 10 : word / 100;
    if (maximum > 0) range.maximum = maximum;
  }
  return range;
}

void ClampLength(CMeasureValue* value, const LengthRange& range, bool metric) {
  if (value == nullptr) return;
  // The value reads a hair above what was stored; a length at the limit is
  // inside.
  constexpr double kTolerance = 0.0001;
  const double length = value->GetValue(metric ? 1 : 0);
  if (!std::isfinite(length) || length < range.minimum - kTolerance || length > range.maximum + kTolerance) {
    const double bounded = std::isfinite(length) ? std::clamp(length, range.minimum, range.maximum) : range.minimum;
    value->SetValue(bounded, metric ? 1 : 0, 1);
  }
  if (value->GetDots() < 0) value->SetDots(0, 1);
}

// ---- controls ----

HICON LoadModuleIcon(UINT id) {
  return static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

void FitIconRadios(CWnd* dialog, const int* radios, size_t count, int iconWidth, int iconHeight) {
  if (dialog == nullptr || dialog->m_hWnd == nullptr || count == 0) return;
  int rowTop = std::numeric_limits<int>::max();
  int oldBottom = std::numeric_limits<int>::min();
  int newBottom = std::numeric_limits<int>::min();
  for (size_t i = 0; i < count; ++i) {
    CWnd* radio = dialog->GetDlgItem(radios[i]);
    if (radio == nullptr) continue;
    const CRect place = ChildRect(dialog, radio);
    const int width = std::max(place.Width(), iconWidth + kRadioPadding);
    const int height = std::max(place.Height(), iconHeight + kRadioPadding);
    radio->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    rowTop = std::min(rowTop, static_cast<int>(place.top));
    oldBottom = std::max(oldBottom, static_cast<int>(place.bottom));
    newBottom = std::max(newBottom, static_cast<int>(place.top) + height);
  }
  if (rowTop == std::numeric_limits<int>::max()) return;
  // The controls below the row, except the dialog's buttons at its foot.
  std::vector<HWND> below;
  int firstTop = std::numeric_limits<int>::max();
  for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id == IDOK || id == IDCANCEL || id == IDC_DIALOG_HELP || id == IDC_LAYOUT_PREVIEW) continue;
    if (std::find(radios, radios + count, id) != radios + count) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT corner = {r.left, r.top};
    ::ScreenToClient(dialog->m_hWnd, &corner);
    if (corner.y < oldBottom) continue;
    below.push_back(child);
    firstTop = std::min(firstTop, static_cast<int>(corner.y));
  }
  const int shift = firstTop == std::numeric_limits<int>::max() ? 0 : newBottom + kMinimumGap - firstTop;
  if (shift <= 0) return;
  for (HWND child : below) {
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT corner = {r.left, r.top};
    ::ScreenToClient(dialog->m_hWnd, &corner);
    ::SetWindowPos(child, nullptr, corner.x, corner.y + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void FillOptionCombo(CComboBox& combo, const UiContext* ui, const OptionNode* options) {
  FillOptionCombo(combo.m_hWnd, ui, options);
}

void FillOptionCombo(HWND combo, const UiContext* ui, const OptionNode* options) {
  if (combo == nullptr) return;
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const OptionNode* node = options; node != nullptr; node = node->next) {
    if (node->blocked != 0) continue;
    const std::u16string text = SheetText(ui, node->nameId);
    const LRESULT index = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0) ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), node->value);
  }
}

void FillTableCombo(CComboBox& combo, const UiContext* ui, const TextValue* rows, size_t count) {
  combo.ResetContent();
  for (size_t i = 0; i < count; ++i) {
    const int index = combo.AddString(SheetText(ui, rows[i].textId).c_str());
    if (index >= 0) combo.SetItemData(index, rows[i].value);
  }
}

void SelectComboData(CComboBox& combo, DWORD_PTR value) { SelectComboData(combo.m_hWnd, value); }

void SelectComboData(HWND combo, DWORD_PTR value) {
  if (combo == nullptr) return;
  const auto count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  const auto current = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<DWORD_PTR>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) {
      if (current != i) ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

std::optional<DWORD_PTR> SelectedComboData(const CComboBox& combo) {
  const int index = combo.GetCurSel();
  if (index < 0) return std::nullopt;
  return combo.GetItemData(index);
}

// ---- CLayoutDialog ----

BEGIN_MESSAGE_MAP(CLayoutDialog, CSheetDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLayoutDialog::CLayoutDialog(UINT templateId, UiContext* context, CWnd* parent)
    : CSheetDialog(templateId, context, parent) {
  std::memset(&m_copy, 0, sizeof(m_copy));
  if (context != nullptr) std::memcpy(&m_copy, &context->workingDevmode, sizeof(m_copy));
  m_metric = ShowsMillimetres(&m_copy);
  std::u16string separator;
  GetDecimalSeparator(&separator);
  m_separator = CString(std::u16string_view(separator));
}

void CLayoutDialog::DoDataExchange(CDataExchange* exchange) {
  CSheetDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_LAYOUT_PREVIEW, m_preview);
  DDX_Control(exchange, IDC_OUTPUT_PAPER, m_outputPaper);
}

BOOL CLayoutDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  SetDlgItemText(IDC_DOCUMENT_PAPER, PaperDisplayName(m_pContext, static_cast<WORD>(m_copy.dm.dmPaperSize)).c_str());
  EnableControl(m_hWnd, IDC_DOCUMENT_PAPER, false);
  m_preview.Attach(m_pContext, CLayoutPreview::kDialogKind, &m_copy);
  return TRUE;
}

void CLayoutDialog::FillOutputPapers(bool withNone) {
  m_outputPaper.ResetContent();
  for (const PaperChoice& choice : OutputPaperChoices(m_pContext, &m_copy)) {
    if (!withNone && choice.paperId == 0) continue;
    std::u16string text = choice.text;
    ConvertToLocaleDecimal(&text, m_separator.str());
    const int index = m_outputPaper.AddString(text.c_str());
    if (index >= 0) m_outputPaper.SetItemData(index, choice.paperId);
  }
}

void CLayoutDialog::SelectOutputPaper() { SelectComboData(m_outputPaper, PrivateOf(&m_copy).OutputPaperSize()); }

void CLayoutDialog::TakeOutputPaper() {
  if (const auto paper = SelectedComboData(m_outputPaper)) SetDialogOutputPaper(m_pContext, static_cast<WORD>(*paper), &m_copy);
}

void CLayoutDialog::RunCopyConstraints() {
  if (m_pContext != nullptr) RunConstraints(m_pContext, &m_copy, 0);
}

void CLayoutDialog::OnOK() {
  if (!MayEdit() || m_pContext == nullptr) {
    EndDialog(IDCANCEL);
    return;
  }
  BeforeWriteBack();
  std::memcpy(&m_pContext->workingDevmode, &m_copy, sizeof(m_copy));
  AfterWriteBack(&m_pContext->workingDevmode);
  EndDialog(IDOK);
}

HBRUSH CLayoutDialog::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if ((kind == CTLCOLOR_EDIT || kind == CTLCOLOR_STATIC) && window != nullptr && window->IsWindowVisible()) {
    WCHAR className[16] = {};
    ::GetClassNameW(window->m_hWnd, className, 16);
    if (lstrcmpiW(className, u"Edit") == 0 &&
        (!window->IsWindowEnabled() || (window->GetStyle() & ES_READONLY) != 0)) {
      dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
      return GetSysColorBrush(COLOR_BTNFACE);
    }
  }
  return CSheetDialog::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
