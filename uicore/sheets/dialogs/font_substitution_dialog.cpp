#include "font_substitution_dialog.h"

#include "model_query.h"
#include "page_controls.h"
#include "sheet_texts.h"
#include "text_convert.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <algorithm>
#include <cstring>

namespace uicore {

namespace {

constexpr UINT kNoSubstitutionText = 5200;
constexpr UINT kCaption = 5201;
constexpr UINT kSaveFailed = 5202;
constexpr UINT kTableInUse = 5203;
constexpr uint32_t kMaySubstitute = 0x1;

bool SameFaceIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Ansi(const std::u16string& text, size_t bytes) {
  std::vector<char> buffer(bytes + 1, 0);
  WideToAnsi(buffer.data(), text.c_str(), static_cast<int>(bytes));
  return std::string(buffer.data(), BoundedLength(buffer.data(), bytes));
}

std::u16string Wide(std::string_view text) {
  const std::string bounded(text);
  std::vector<WCHAR> wide(bounded.size() + 1, 0);
  AnsiToWide(wide.data(), bounded.c_str(), static_cast<int>(wide.size()));
  return std::u16string(wide.data());
}

int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM list) {
  if ((type & TRUETYPE_FONTTYPE) == 0 || font == nullptr) return 1;
  FontSubstitutionRecord record;
  const std::string face = Ansi(std::u16string(font->lfFaceName, BoundedLength(font->lfFaceName, LF_FACESIZE)), 63);
  std::memcpy(record.face, face.data(), face.size());
  record.weight = font->lfWeight;
  record.italic = font->lfItalic;
  record.underline = font->lfUnderline;
  record.strikeOut = font->lfStrikeOut;
  record.charSet = font->lfCharSet;
  if (font->lfCharSet == ANSI_CHARSET || font->lfCharSet == SYMBOL_CHARSET) record.flags = kMaySubstitute;
  reinterpret_cast<std::vector<FontSubstitutionRecord>*>(list)->push_back(record);
  return 1;
}

}  // namespace

std::vector<FontSubstitutionRecord> UniqueFaces(const std::vector<FontSubstitutionRecord>& listed) {
  std::vector<FontSubstitutionRecord> faces;
  for (const FontSubstitutionRecord& font : listed) {
    auto same = std::find_if(faces.begin(), faces.end(),
                             [&](const FontSubstitutionRecord& kept) { return kept.Face() == font.Face(); });
    if (same == faces.end()) {
      faces.push_back(font);
    } else if ((font.flags & kMaySubstitute) != 0 && (same->flags & kMaySubstitute) == 0) {
      *same = font;  // the listing in a set the printer fonts can stand in for
    }
  }
  return faces;
}

BEGIN_MESSAGE_MAP(FontSubstitutionDialog, CSheetDialog)
  ON_LBN_SELCHANGE(IDC_FONT_LIST, OnSelectionChange)
  ON_CBN_SELCHANGE(IDC_DEVICE_FONT, OnDeviceFontChange)
  ON_BN_CLICKED(IDC_FONT_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

FontSubstitutionDialog::FontSubstitutionDialog(UiContext* context, CWnd* parent)
    : CSheetDialog(IDD_FONT_SUBSTITUTION, context, parent) {}

void FontSubstitutionDialog::DoDataExchange(CDataExchange* exchange) {
  CSheetDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_FONT_LIST, m_list);
  DDX_Control(exchange, IDC_DEVICE_FONT, m_deviceFont);
}

void FontSubstitutionDialog::BuildDeviceFonts() {
  m_deviceFonts.clear();
  CModelDataQuery query(&m_pContext->modelContext, modeldata::kDeviceFonts, 0, 2);
  DWORD count = 0;
  const auto* records = RecordsOf<modeldata::DeviceFontRecord>(query, &count);
  for (DWORD i = 0; i < count; ++i) {
    const std::string name(records[i].name, BoundedLength(records[i].name, sizeof(records[i].name)));
    if (!name.empty()) m_deviceFonts.push_back(name);
  }
  std::stable_sort(m_deviceFonts.begin(), m_deviceFonts.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
  });
}

void FontSubstitutionDialog::EnumerateTrueTypeFonts() {
  std::vector<FontSubstitutionRecord> listed;
  CClientDC dc(this);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc.m_hDC, &all, &CollectFace, reinterpret_cast<LPARAM>(&listed), 0);
  m_trueTypeFonts = UniqueFaces(listed);
}

void FontSubstitutionDialog::BuildTable(bool withFile) {
  m_table = m_trueTypeFonts;
  for (FontSubstitutionRecord& entry : m_table) {
    for (const std::string& name : m_deviceFonts) {
      if (SameFaceIgnoringCase(entry.Face(), name)) entry.SetDeviceFont(name);
    }
  }
  if (withFile) MergeFontSubstitutions(m_table, m_fromFile);
  for (size_t i = 0; i < m_table.size(); ++i) {
    m_table[i].position = static_cast<uint32_t>(i);
    if ((m_table[i].flags & kMaySubstitute) == 0) m_table[i].SetDeviceFont({});
  }
}

BOOL FontSubstitutionDialog::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  if (m_pContext == nullptr) return TRUE;
  // One tab stop under the second column's heading, in dialog units.
  CRect hundred(0, 0, 100, 0);
  ::MapDialogRect(m_hWnd, &hundred);
  const int distance = ControlRect(m_hWnd, IDC_FONT_COLUMN2).left - ControlRect(m_hWnd, IDC_FONT_LIST).left;
  const int stop = hundred.Width() > 0 ? distance * 100 / hundred.Width() : 0;
  m_list.ModifyStyle(0, LBS_USETABSTOPS);
  m_list.SetTabStops(1, const_cast<int*>(&stop));

  const std::u16string none = SheetText(m_pContext, kNoSubstitutionText);
  m_noSubstitution = Ansi(none, 63);
  BuildDeviceFonts();
  m_deviceFont.ResetContent();
  m_deviceFont.SetItemData(m_deviceFont.AddString(none.c_str()), 0);
  for (size_t i = 0; i < m_deviceFonts.size(); ++i) {
    const int index = m_deviceFont.AddString(Wide(m_deviceFonts[i]).c_str());
    if (index >= 0) m_deviceFont.SetItemData(index, i + 1);
  }
  EnumerateTrueTypeFonts();
  m_path = FontSubstitutionFilePath(&m_pContext->modelContext);
  m_read = m_path.empty() ? FontFileRead::kMissing : ReadFontSubstitutionTable(m_path, &m_fromFile);
  BuildTable(true);
  FillList();
  ShowSelection();
  LockWithoutPermission();
  return TRUE;
}

void FontSubstitutionDialog::FillList() {
  const int top = m_list.GetTopIndex();
  m_list.SetRedraw(FALSE);
  m_list.ResetContent();
  for (const FontSubstitutionRecord& entry : m_table) {
    if (entry.Face().empty()) continue;
    const std::u16string device = entry.DeviceFont().empty() ? Wide(m_noSubstitution) : Wide(entry.DeviceFont());
    const std::u16string line = Wide(entry.Face()) + u"\t" + device;
    const int index = m_list.AddString(line.c_str());
    if (index >= 0) m_list.SetItemData(index, entry.position);
  }
  m_list.SetTopIndex(top);
  if (m_list.GetCount() > 0) m_list.SetCurSel(std::clamp(m_selected, 0, m_list.GetCount() - 1));
  m_list.SetRedraw(TRUE);
}

void FontSubstitutionDialog::ShowSelection() {
  const int index = m_list.GetCurSel();
  if (index < 0) {
    m_deviceFont.EnableWindow(FALSE);
    return;
  }
  m_selected = index;
  const size_t position = m_list.GetItemData(index);
  if (position >= m_table.size()) return;
  const FontSubstitutionRecord& entry = m_table[position];
  const bool may = (entry.flags & kMaySubstitute) != 0 && MayEditSettings(m_pContext);
  m_deviceFont.EnableWindow(may ? TRUE : FALSE);
  EnableControl(m_hWnd, IDC_DEVICE_FONT_LABEL, may);
  int chosen = 0;
  const std::u16string device = Wide(entry.DeviceFont());
  for (int i = 1; i < m_deviceFont.GetCount() && !device.empty(); ++i) {
    CString text;
    m_deviceFont.GetLBText(i, text);
    if (text.str() == device) chosen = i;
  }
  m_deviceFont.SetCurSel(chosen);
}

void FontSubstitutionDialog::OnSelectionChange() { ShowSelection(); }

void FontSubstitutionDialog::OnDeviceFontChange() {
  const int index = m_list.GetCurSel();
  const int choice = m_deviceFont.GetCurSel();
  if (index < 0 || choice < 0) return;
  const size_t position = m_list.GetItemData(index);
  if (position >= m_table.size()) return;
  CString text;
  m_deviceFont.GetLBText(choice, text);
  const std::string chosen = Ansi(text.str(), 63);
  m_table[position].SetDeviceFont(SameFaceIgnoringCase(chosen, m_noSubstitution) ? std::string_view() : chosen);
  FillList();
  ShowSelection();
}

void FontSubstitutionDialog::OnDefaults() {
  BuildTable(false);
  // The faces no longer installed lose their choices too.
  for (FontSubstitutionRecord& record : m_fromFile) record.SetDeviceFont({});
  FillList();
  ShowSelection();
}

void FontSubstitutionDialog::Message(UINT text) {
  MessageBoxW(m_hWnd, SheetText(m_pContext, text).c_str(), SheetText(m_pContext, kCaption).c_str(),
              MB_OK | MB_ICONWARNING);
}

void FontSubstitutionDialog::OnOK() {
  if (m_pContext != nullptr && MayEditSettings(m_pContext) && !m_path.empty() && !m_table.empty()) {
    if (m_read == FontFileRead::kUnreadable) {
      // What the dialog shows is not the user's table: saving it would
      // put the defaults over the user's choices.
      Message(kTableInUse);
    } else {
      // A face the printer fonts cannot stand in for has nothing to store.
      std::vector<FontSubstitutionRecord> choices;
      for (const FontSubstitutionRecord& entry : m_table) {
        if ((entry.flags & kMaySubstitute) != 0) choices.push_back(entry);
      }
      const std::vector<FontSubstitutionRecord> stored =
          SelectFontSubstitutionsToStore(choices, m_deviceFonts, m_fromFile, m_noSubstitution);
      if (!WriteFontSubstitutionFile(m_path, stored)) Message(kSaveFailed);
    }
  }
  EndDialog(IDOK);
}

}  // namespace uicore
