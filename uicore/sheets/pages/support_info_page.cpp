#include "support_info_page.h"

#include "installed_options_map.h"
#include "model_query.h"
#include "model_record_list.h"
#include "module_list.h"
#include "port_info.h"
#include "sheet_texts.h"
#include "sheet_utilities.h"

#include "binding/driver_files.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/model_data.h>
#include <modeldata/model_records.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace uicore {

namespace {

constexpr UINT kFolderLine = 3053;
constexpr UINT kIdentity = 3055;
constexpr UINT kBuiltInVersion = 3056;
constexpr WORD kPictureKey = 2;
constexpr WORD kDefaultPicture = 2521;
constexpr WORD kVersionFileEntry = 7;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kDark = 0x404040;
constexpr int kPictureGap = 10;
constexpr size_t kLinkChars = 300;
constexpr UINT kSetTabStops = 0x00CB;  // the edit control's EM_SETTABSTOPS

std::u16string Widen(const char* text, size_t bytes) {
  std::u16string out;
  for (size_t i = 0; i < bytes && text[i] != 0; ++i) out.push_back(static_cast<unsigned char>(text[i]));
  return out;
}

std::u16string Widen(const char* text) { return Widen(text, std::strlen(text)); }

// %s, %d of the page's own strings, in order.
std::u16string FormatOwn(const std::u16string& format, const std::vector<std::u16string>& args) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && (format[i + 1] == u's' || format[i + 1] == u'd')) {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(std::u16string_view link) {
  for (char16_t c : link) {
    if (c < 32 || c == 127) return false;
  }
  for (std::u16string_view scheme : {u"http://", u"https://", u"mailto:"}) {
    if (StartsWithNoCase(link, scheme) && link.size() > scheme.size()) return true;
  }
  return false;
}

std::u16string SupportIdentityText(const std::u16string& format, const std::u16string& maker,
                                   const std::u16string& model, const std::u16string& pdl,
                                   const std::u16string& version, const std::u16string& notice,
                                   const std::u16string& holder) {
  std::u16string shownNotice = notice;
  std::u16string shownHolder = holder;
  const size_t at = shownNotice.find(u"%s");
  if (at != std::u16string::npos) {
    shownNotice.replace(at, 2, holder);
    shownHolder = u" ";
  }
  return FormatOwn(format, {maker, model, pdl, version, shownNotice, shownHolder});
}

BEGIN_MESSAGE_MAP(SupportInfoPage, CPropPage)
  ON_BN_CLICKED(IDC_SUPPORT_PICTURE, OnPicture)
  ON_BN_CLICKED(IDC_SUPPORT_WEB_PAGE, OnWebPage)
  ON_BN_CLICKED(IDC_SUPPORT_LINK2, OnSecondLink)
  ON_BN_CLICKED(IDC_SUPPORT_VIEW, OnSupportInfo)
  ON_WM_DRAWITEM()
  ON_WM_SETCURSOR()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

SupportInfoPage::SupportInfoPage(UiContext* context, CWnd* parent) : CPropPage(IDD_SUPPORT_INFO, context, parent) {}

SupportInfoPage::~SupportInfoPage() {
  if (m_bitmap != nullptr) DeleteObject(m_bitmap);
  if (m_hand != nullptr) DestroyCursor(m_hand);
  for (HBRUSH brush : {m_grey, m_dark, m_white}) {
    if (brush != nullptr) DeleteObject(brush);
  }
}

void SupportInfoPage::DoDataExchange(CDataExchange* exchange) {
  CPropPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_SUPPORT_FILES_LABEL, m_filesLabel);
  DDX_Control(exchange, IDC_SUPPORT_IDENTITY, m_identity);
  DDX_Control(exchange, IDC_SUPPORT_FILES, m_files);
  DDX_Control(exchange, IDC_SUPPORT_PICTURE, m_picture);
  DDX_Control(exchange, IDC_SUPPORT_WEB_PAGE, m_webPage);
  DDX_Control(exchange, IDC_SUPPORT_WEB_LABEL, m_webLabel);
  DDX_Control(exchange, IDC_SUPPORT_LINK2, m_secondLink);
  DDX_Control(exchange, IDC_SUPPORT_VIEW, m_supportInfo);
}

std::u16string SupportInfoPage::ModelText(WORD item) const {
  CModelDataQuery query(&GetUiContext()->modelContext, item, 0, 1);
  const auto* text = static_cast<const char*>(query.GetData());
  return text != nullptr ? Widen(text, query.GetSize()) : std::u16string();
}

BOOL SupportInfoPage::OnInitDialog() {
  CPropPage::OnInitDialog();
  UiContext* ui = GetUiContext();
  const ModelContext* model = &ui->modelContext;
  OSVERSIONINFOW os{};
  os.dwOSVersionInfoSize = sizeof os;
  m_listVersions = GetVersionExW(&os) && os.dwPlatformId == VER_PLATFORM_WIN32_NT && os.dwMajorVersion > 4;
  m_webPageOffered = ui->optionsMap != nullptr && ui->optionsMap->HasDeviceWebPage();
  m_hand = LoadCursorW(ui->resourceModule, MAKEINTRESOURCEW(IDC_HAND_CURSOR));
  m_grey = CreateSolidBrush(kGrey);
  m_dark = CreateSolidBrush(kDark);
  m_white = CreateSolidBrush(kWhite);
  m_webPage.ShowWindow(m_webPageOffered ? SW_SHOW : SW_HIDE);
  m_webLabel.ShowWindow(m_webPageOffered ? SW_SHOW : SW_HIDE);

  for (WORD id : {WORD{1}, WORD{2}}) {
    modeldata::LinkTextRecord link{};
    std::u16string text;
    if (FetchRecordById(model, modeldata::kLinkTexts, id, 1, &link)) text = Widen(link.text, sizeof link.text);
    if (text.size() > kLinkChars) text.resize(kLinkChars);
    (id == 1 ? m_link1 : m_link2) = text;
  }
  LayOutPicture();
  FillIdentity();
  int stop = 80;
  ::SendMessageW(m_files.m_hWnd, kSetTabStops, 1, reinterpret_cast<LPARAM>(&stop));
  FillFileList();
  m_picture.SetWindowText(CString(std::u16string_view(m_link1)));
  if (m_toolTip.m_hWnd != nullptr && !m_link1.empty()) m_toolTip.AddTool(&m_picture, m_link1.c_str());
  return TRUE;
}

void SupportInfoPage::LayOutPicture() {
  const ModelContext* model = &GetUiContext()->modelContext;
  WORD id = kDefaultPicture;
  for (const auto& r : FetchRecords<modeldata::ResourceIdRecord>(model, modeldata::kResourceIdTable, 0, 1)) {
    if (r.key == kPictureKey) id = r.resourceId;
  }
  m_bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
  BITMAP info{};
  if (m_bitmap == nullptr || GetObjectW(m_bitmap, sizeof info, &info) == 0) return;
  const auto place = [this](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  const CRect picture = place(m_picture);
  const CRect web = place(m_webPage);
  const int width = info.bmWidth;
  const int height = std::min<int>(info.bmHeight, web.top - kPictureGap - picture.top);
  m_picture.SetWindowPos(nullptr, 0, 0, width, std::max(height, 0), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int shift = picture.Width() - width;
  for (CWnd* w : {static_cast<CWnd*>(&m_filesLabel), static_cast<CWnd*>(&m_identity), static_cast<CWnd*>(&m_files)}) {
    CRect r = place(*w);
    int bottom = r.bottom;
    if (w == &m_files) bottom = picture.top + std::max(height, 0);
    if (w == &m_files && bottom <= r.top) bottom = r.bottom;
    w->SetWindowPos(nullptr, r.left - shift, r.top, r.Width() + shift, bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void SupportInfoPage::FillIdentity() {
  UiContext* ui = GetUiContext();
  std::u16string display = ModelText(modeldata::kModelDisplayName);
  if (display.empty()) display = ModelText(modeldata::kModelName);
  std::u16string version;
  BYTE* driver = pclscript::GetPrinterDriverInfo(ui->hPrinter, 3);
  WCHAR file[MAX_PATH] = {};
  if (driver != nullptr && GetModelFileName(file, MAX_PATH, &ui->modelContext, kVersionFileEntry)) {
    std::u16string folder;
    SplitPath(reinterpret_cast<const DRIVER_INFO_3W*>(driver)->pDriverPath, &folder, nullptr);
    const std::u16string inf = folder + file;
    WCHAR text[256] = {};
    GetPrivateProfileStringW(u"Version", u"DriverVersion", u"", text, 256, inf.c_str());
    version = text;
  }
  if (driver != nullptr) GlobalFree(driver);
  if (version.empty()) {
    version = FormatOwn(SheetText(ui, kBuiltInVersion), {u"5", u"1", u"5", u"1", u".113"});
  }
  const std::u16string identity =
      SupportIdentityText(SheetText(ui, kIdentity), ModelText(modeldata::kMakerName), display,
                          ModelText(modeldata::kPdlName), version, ModelText(modeldata::kNoticeFormat),
                          ModelText(modeldata::kNoticeHolder));
  m_identity.SetWindowText(CString(std::u16string_view(identity)));
}

std::u16string SupportInfoPage::FileLine(const std::u16string& path) const {
  std::u16string folder, name;
  SplitPath(path, &folder, &name);
  std::u16string version;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size > 0) {
    std::vector<uint8_t> block(size);
    void* value = nullptr;
    UINT length = 0;
    if (GetFileVersionInfoW(path.c_str(), 0, size, block.data()) &&
        VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
      WORD language = 0, codePage = 0;
      std::memcpy(&language, value, 2);
      std::memcpy(&codePage, static_cast<uint8_t*>(value) + 2, 2);
      char key[64] = {};
      std::snprintf(key, sizeof key, "\\StringFileInfo\\%04X%04X\\FileVersion", language, codePage);
      if (VerQueryValueW(block.data(), Widen(key).c_str(), &value, &length) && length > 0) {
        version = static_cast<const WCHAR*>(value);
      }
    }
  }
  if (version.empty() && name.size() >= 4 && lstrcmpiW(name.c_str() + name.size() - 4, u".SPC") == 0) {
    const auto* image = reinterpret_cast<const uint8_t*>(GetUiContext()->modelContext.image);
    if (image != nullptr) {
      char text[32] = {};
      std::snprintf(text, sizeof text, "%d.%02d.%03d.%03d", image[19], image[18], image[17], image[16]);
      version = Widen(text);
    }
  }
  if (version.empty()) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    SYSTEMTIME time{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &time)) {
      char text[32] = {};
      std::snprintf(text, sizeof text, "%04d.%02d.%02d", time.wYear, time.wMonth, time.wDay);
      version = Widen(text);
    }
  }
  return version.empty() ? name : name + u"\t" + version;
}

void SupportInfoPage::FillFileList() {
  UiContext* ui = GetUiContext();
  BYTE* block = pclscript::GetPrinterDriverInfo(ui->hPrinter, 3);
  if (block == nullptr) return;
  const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(block);
  std::u16string folder;
  if (driver->pDriverPath != nullptr) SplitPath(driver->pDriverPath, &folder, nullptr);
  std::u16string text = FormatOwn(SheetText(ui, kFolderLine), {folder});
  const auto add = [&](LPCWSTR file) {
    if (file == nullptr || file[0] == 0) return;
    std::u16string path = file;
    if (path.find(u'\\') == std::u16string::npos) path = folder + path;
    text += u"\r\n" + FileLine(path);
  };
  if (m_listVersions) {
    add(driver->pDriverPath);
    add(driver->pConfigFile);
    add(driver->pDataFile);
    add(driver->pHelpFile);
  }
  for (LPCWSTR name = driver->pDependentFiles; name != nullptr && name[0] != 0; name += lstrlenW(name) + 1) add(name);
  GlobalFree(block);
  m_files.SetWindowText(CString(std::u16string_view(text)));
}

BOOL SupportInfoPage::OnSetActive() {
  UiContext* ui = GetUiContext();
  const SelectedPortInfo& port = ui->portInfo;
  m_webAddress.clear();
  const std::u16string address = Widen(port.address, sizeof port.address);
  if (!address.empty() && port.addressForm == address_form::kDotted) {
    m_webAddress = u"http://" + address;
  } else if (!address.empty() && port.addressForm == address_form::kForm2) {
    m_webAddress = u"http://[" + address + u"]";
  }
  if (m_webAddress.size() > kLinkChars) m_webAddress.resize(kLinkChars);
  m_webPage.EnableWindow(!m_webAddress.empty());
  return CPropPage::OnSetActive();
}

void SupportInfoPage::Open(const std::u16string& link) {
  // Outside text: only a web or mail address, never hidden.
  if (!IsOpenableLink(link)) return;
  ShellExecuteW(nullptr, u"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void SupportInfoPage::OnPicture() { Open(m_link1); }
void SupportInfoPage::OnWebPage() { Open(m_webAddress); }
void SupportInfoPage::OnSecondLink() { Open(m_link2); }
void SupportInfoPage::OnSupportInfo() { LaunchUrlJumpDialog(2); }

void SupportInfoPage::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_SUPPORT_PICTURE || item == nullptr) {
    CPropPage::OnDrawItem(id, item);
    return;
  }
  if (m_bitmap == nullptr) LayOutPicture();
  if (m_bitmap == nullptr) return;
  BITMAP info{};
  GetObjectW(m_bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, m_bitmap);
  HRGN clip = CreateRectRgnIndirect(&item->rcItem);
  SelectClipRgn(item->hDC, clip);
  BitBlt(item->hDC, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectClipRgn(item->hDC, nullptr);
  DeleteObject(clip);
  SelectObject(memory, old);
  DeleteDC(memory);
}

BOOL SupportInfoPage::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (window != nullptr && window->m_hWnd == m_picture.m_hWnd && m_hand != nullptr && !m_link1.empty()) {
    SetCursor(m_hand);
    return TRUE;
  }
  return CPropPage::OnSetCursor(window, hitTest, message);
}

HBRUSH SupportInfoPage::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  const int id = window != nullptr ? window->GetDlgCtrlID() : 0;
  if (id == IDC_SUPPORT_IDENTITY || id == IDC_SUPPORT_FILES_LABEL) {
    dc->SetTextColor(kWhite);
    dc->SetBkColor(kGrey);
    return m_grey;
  }
  if (id == IDC_SUPPORT_FILES) {
    dc->SetTextColor(kWhite);
    dc->SetBkColor(kDark);
    return m_dark;
  }
  return CPropPage::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
