/*
 * Lets the user pick, save, delete, import and export named print settings, working on a private
 * device mode until the page is left. OnSetActive copies the sheet's working device mode into
 * m_devmode, the list and buttons change that copy, and OnKillActive revises it and writes it
 * back. Three things steer the display: the name inside m_devmode, m_snapshot with the unsaved
 * settings, and m_hasCurrentItem, which tells whether the list offers that snapshot.
 * ClassifySettings turns a device mode into a kind (1 unsaved, 2 defaults, 3 saved), and Refresh
 * rebuilds list, comment, details and buttons from it. Handlers therefore change the state first
 * and call Refresh last.
 */
#include "saved_settings_page.h"

#include "auto_source_selector.h"
#include "devmode_forms.h"
#include "listed_watermark_facts.h"
#include "page_controls.h"
#include "replacement_file.h"
#include "resource_texts.h"
#include "revise_context.h"
#include "revise_devmode.h"
#include "saved_setting_name_dialog.h"
#include "settings_compare.h"
#include "sheet_messages.h"
#include "sheet_texts.h"
#include "sheet_utilities.h"
#include "text_convert.h"
#include "user_folder.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <cstring>
#include <new>
#include <vector>

namespace uicore {

namespace {

constexpr UINT kTitle = 3100;
constexpr UINT kDeleteQuestion = 3103;
constexpr UINT kChangedToFit = 3104;
constexpr UINT kImportTitle = 3111;
constexpr UINT kExportTitle = 3112;
constexpr UINT kFileFilter = 3113;
constexpr UINT kImportOwnFile = 3114;
constexpr UINT kReplaceQuestion = 3124;
constexpr UINT kFileFailure = 3125;
constexpr UINT kStoreFailure = 3126;
constexpr UINT kFileExtension = 3127;
constexpr UINT kExportOwnFile = 3129;
// More than a list text: SelectCurrentItem writes this label into default settings as their name,
// and ClassifySettings compares names with it. Both must use the same id, or defaults would be
// taken for a saved setting.
constexpr UINT kDefaultsLabel = 3150;
constexpr UINT kCurrentLabel = 3151;
constexpr UINT kDefaultsComment = 3152;
constexpr UINT kCurrentComment = 3153;
constexpr int kDetailsTabStop = 80;
constexpr DWORD kCustomOutputPaper = 0x40;

// GetFullPathNameW returns 0 on failure and the needed size when the buffer is too small, so both
// cases fall back to the path as given. Relative parts are resolved against the current directory.
std::u16string CanonicalPath(const std::u16string& path) {
  WCHAR full[kMaxPathChars] = {};
  const DWORD length = GetFullPathNameW(path.c_str(), kMaxPathChars, full, nullptr);
  if (length == 0 || length >= kMaxPathChars) return path;
  return full;
}

// Copies the whole structure and then states both sizes anew, so that the target describes the
// working layout whatever sizes the source carried.
void CopyWorking(const WorkingDevmode* from, WorkingDevmode* to) {
  std::memcpy(to, from, sizeof(WorkingDevmode));
  to->dm.dmSize = sizeof(DEVMODEW);
  to->dm.dmDriverExtra = modeldata::kPrivateSize1100;
}

std::u16string SavedName(const WorkingDevmode* devmode) {
  return FromAnsi(PrivateOf(devmode).SavedSettingName());
}

}  // namespace

BEGIN_MESSAGE_MAP(CSavedSettingsPage, CDocumentPageBase)
  ON_LBN_SELCHANGE(IDC_SAVED_LIST, OnSelectSetting)
  ON_BN_CLICKED(IDC_SAVED_SAVE, OnSave)
  ON_BN_CLICKED(IDC_SAVED_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_SAVED_EXPORT, OnExport)
  ON_BN_CLICKED(IDC_SAVED_IMPORT, OnImport)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSavedSettingsPage::CSavedSettingsPage(UiContext* context, CWnd* parent)
    : CDocumentPageBase(IDD_SAVED_SETTINGS, context, parent) {
  // The folder is made before the store is opened on the file in it. Without a context, or without
  // memory, m_store stays null, which is why the handlers test it before use.
  m_storePath = SavedSettingsFilePath(context);
  if (!m_storePath.empty()) CreateDirectoryRecursive(FolderOf(m_storePath).c_str());
  if (context != nullptr) {
    m_store.reset(new (std::nothrow) CSavedSettingsStore(&context->modelContext, m_storePath.c_str()));
    if (m_store) m_store->SetPrinter(context->hPrinter);
    CopyWorking(&context->workingDevmode, &m_devmode);
    CopyWorking(&context->workingDevmode, &m_snapshot);
  }
}

CSavedSettingsPage::~CSavedSettingsPage() = default;

void CSavedSettingsPage::DoDataExchange(CDataExchange* exchange) {
  CDocumentPageBase::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_SAVED_LABEL, m_label);
  DDX_Control(exchange, IDC_SAVED_LIST, m_list);
  DDX_Control(exchange, IDC_SAVED_SAVE, m_save);
  DDX_Control(exchange, IDC_SAVED_DELETE, m_delete);
  DDX_Control(exchange, IDC_SAVED_EXPORT, m_export);
  DDX_Control(exchange, IDC_SAVED_IMPORT, m_import);
  DDX_Control(exchange, IDC_SAVED_DETAILS, m_details);
  DDX_Control(exchange, IDC_SAVED_COMMENT, m_comment);
}

BOOL CSavedSettingsPage::OnInitDialog() {
  CDocumentPageBase::OnInitDialog();
  // The preview gets the address of m_devmode, not of the sheet's device mode, so it follows
  // selections that have not been written back yet. Each change of m_devmode needs a Refresh of
  // the preview to show.
  m_preview.Attach(m_pContext, CLayoutPreview::kPageKind, &m_devmode);
  const int stop = kDetailsTabStop;
  // With a count of 1 the list box repeats this distance, in dialog units, for all its tab stops.
  m_details.SetTabStops(1, &stop);
  // The file dialogs start in the store's folder; afterwards AskFile keeps the folder the user
  // chose last in m_folder.
  if (m_folder.empty()) SplitPath(m_storePath, &m_folder, nullptr);
  // A user without a file of their own starts from the one shipped beside
  // the model library; an existing file is never replaced.
  HANDLE file = CreateFileW(m_storePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
  } else {
    const DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) CreateDirectoryRecursive(FolderOf(m_storePath).c_str());
    // Other errors, such as a sharing violation, mean that the file may well exist, so nothing is
    // copied then.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      WCHAR module[kMaxPathChars] = {};
      const DWORD length = GetModuleFileNameW(m_pContext->modelContext.module, module, kMaxPathChars);
      std::u16string name;
      SplitPath(m_storePath, nullptr, &name);
      // A length equal to the buffer size means a truncated module path, whose folder could not be
      // relied on.
      if (length > 0 && length < kMaxPathChars) {
        std::u16string shipped;
        SplitPath(std::u16string(module, length), &shipped, nullptr);
        if (!shipped.empty() && shipped.back() != u'\\') shipped += u'\\';
        // The shipped file has the same file name as the user's store. TRUE makes the copy fail if
        // the target has appeared since the check above.
        CopyFileW((shipped + name).c_str(), m_storePath.c_str(), TRUE);
      }
    }
  }
  return TRUE;
}

// Compares by the store's rules rather than byte by byte. The comparison only points to the local
// facts and texts, so they have to live until the call returns.
bool CSavedSettingsPage::IsSame(const WorkingDevmode* a, const WorkingDevmode* b) const {
  const UiContext* ui = m_pContext;
  CListedWatermarkFacts facts(&ui->modelContext, ui->optionStore, ui->hPrinter, ui->engine);
  CModelResourceTexts texts(ui->resourceModule);
  SettingsComparison comparison;
  comparison.model = &ui->modelContext;
  comparison.facts = &facts;
  comparison.texts = &texts;
  comparison.papers = ui->paperList;
  return CSavedSettingsStore::IsSameSettings(&a->dm, &b->dm, comparison) != FALSE;
}

// Returns 0 for null, 3 for a name other than the defaults label, 2 for settings equal to the
// defaults and 1 for the rest. The name decides before the content: settings named "Draft" are
// kind 3 even if they equal the defaults. The name is not looked up in the store here; OnSetActive
// does that.
int CSavedSettingsPage::ClassifySettings(const WorkingDevmode* devmode) const {
  if (devmode == nullptr) return 0;
  const std::u16string name = SavedName(devmode);
  if (!name.empty() && lstrcmpiW(name.c_str(), SheetText(m_pContext, kDefaultsLabel).c_str()) != 0) return 3;
  return IsSame(devmode, &m_pContext->defaultDevmode) ? 2 : 1;
}

// The input is copied to the heap first because OnSetActive passes the same device mode as input
// and output, and the revision must read an unchanged source while it writes. If memory runs out,
// the output is left as it was.
void CSavedSettingsPage::ReviseCopy(const WorkingDevmode* in, WorkingDevmode* out) const {
  const ReviseContext revise = SheetReviseContext(m_pContext);
  std::unique_ptr<WorkingDevmode> copy(new (std::nothrow) WorkingDevmode{});
  if (!copy) return;
  CopyWorking(in, copy.get());
  // The revision writes into a device mode of the working shape.
  CopyWorking(in, out);
  ReviseDevmode(&revise, copy.get(), out, 2);
}

BOOL CSavedSettingsPage::OnSetActive() {
  CopyWorking(&m_pContext->workingDevmode, &m_devmode);
  ReviseCopy(&m_devmode, &m_devmode);
  m_preview.Refresh();
  switch (ClassifySettings(&m_devmode)) {
    // Another page may have changed the settings since they were loaded, so the name alone proves
    // nothing. The stored entry is loaded over a copy and compared; if the row is gone, cannot be
    // loaded or differs, the name is dropped and the settings are treated as unsaved.
    case 3: {
      std::unique_ptr<WorkingDevmode> saved(new (std::nothrow) WorkingDevmode{});
      SavedSettingEntry* row = m_store ? m_store->FindEntryW(SavedName(&m_devmode).c_str()) : nullptr;
      bool unchanged = false;
      // The load goes over a copy of m_devmode, so whatever the entry does not set compares as
      // equal.
      if (saved && row != nullptr) {
        CopyWorking(&m_devmode, saved.get());
        unchanged = m_store->LoadEntry(&saved->dm, row) && IsSame(saved.get(), &m_devmode);
      }
      if (unchanged) {
        m_hasCurrentItem = 0;
        break;
      }
      PrivateOf(&m_devmode).SetSavedSettingName("");
      [[fallthrough]];
    }
    case 1:
      // The snapshot is what OnSelectSetting brings back when the user returns to the current item
      // after trying other settings.
      CopyWorking(&m_devmode, &m_snapshot);
      m_hasCurrentItem = 1;
      break;
    default: m_hasCurrentItem = 0; break;
  }
  RefreshQuietly([&] { Refresh(); });
  ActivatePageBase();
  return TRUE;
}

std::u16string CSavedSettingsPage::ItemText(int item) const {
  CString text;
  if (item >= 0) m_list.GetText(item, text);
  return text.str();
}

// Turns a list index into a store row by counting the saved items before it. With the items
// defaults, A, B, current, index 2 (B) has one saved item before it and gives row 1; defaults,
// current and a negative index give -1. This holds as long as the list shows the saved entries in
// the store's order.
int CSavedSettingsPage::StoreRowOf(int item) const {
  if (item < 0 || m_list.GetItemData(item) != kSavedItem) return -1;
  int row = 0;
  for (int i = 0; i < item; ++i) {
    if (m_list.GetItemData(i) == kSavedItem) ++row;
  }
  return row;
}

// Adds the defaults, then the store's rows in their order, then the current item if there is one.
// The item data, not the text, tells the kinds apart, so a saved setting may bear the same text as
// a label. Without a store the count stays 0 and no saved items appear.
void CSavedSettingsPage::RefreshList() {
  m_list.ResetContent();
  const int defaults = m_list.AddString(SheetText(m_pContext, kDefaultsLabel).c_str());
  m_list.SetItemData(defaults, kDefaultItem);
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  if (m_store) m_store->GetEntries(&rows, &count);
  for (unsigned i = 0; i < count; ++i) {
    const int item = m_list.AddString(FromAnsi(std::string_view(rows[i].name, BoundedLength(rows[i].name, kSavedNameBytes))).c_str());
    m_list.SetItemData(item, kSavedItem);
  }
  if (m_hasCurrentItem) {
    const int item = m_list.AddString(SheetText(m_pContext, kCurrentLabel).c_str());
    m_list.SetItemData(item, kCurrentItem);
  }
}

// Selects the item that fits m_devmode and has side effects: default settings get the defaults
// label as their name, and a missing match turns m_hasCurrentItem on. It needs the list that
// RefreshList has just built.
void CSavedSettingsPage::SelectCurrentItem() {
  const int kind = ClassifySettings(&m_devmode);
  const int count = m_list.GetCount();
  int selected = -1;
  if (kind == 2) {
    PrivateOf(&m_devmode).SetSavedSettingName(ToAnsiField(SheetText(m_pContext, kDefaultsLabel), 63));
    for (int i = 0; i < count && selected < 0; ++i) {
      if (m_list.GetItemData(i) == kDefaultItem) selected = i;
    }
  } else if (kind == 3) {
    const std::u16string name = SavedName(&m_devmode);
    for (int i = 0; i < count && selected < 0; ++i) {
      if (m_list.GetItemData(i) == kSavedItem && lstrcmpiW(ItemText(i).c_str(), name.c_str()) == 0) selected = i;
    }
  } else {
    for (int i = 0; i < count && selected < 0; ++i) {
      if (m_list.GetItemData(i) == kCurrentItem) selected = i;
    }
  }
  // Reached for unsaved settings without a current item and for a saved name that is not in the
  // list. An existing current item is used before a new one is added, so that it does not appear
  // twice.
  if (selected < 0) {
    m_hasCurrentItem = 1;
    for (int i = 0; i < count && selected < 0; ++i) {
      if (m_list.GetItemData(i) == kCurrentItem) selected = i;
    }
    if (selected < 0) {
      selected = m_list.AddString(SheetText(m_pContext, kCurrentLabel).c_str());
      m_list.SetItemData(selected, kCurrentItem);
    }
  }
  // Setting the selection from code sends no LBN_SELCHANGE, so this does not run OnSelectSetting
  // again.
  m_list.SetCurSel(selected);
}

// The order matters: SelectCurrentItem searches the items RefreshList made and may rename
// m_devmode, and the kind used for the comment and the buttons is taken after that.
void CSavedSettingsPage::Refresh() {
  m_preview.Refresh();
  RefreshList();
  SelectCurrentItem();
  const int item = m_list.GetCurSel();
  // SelectCurrentItem adds an item when it finds none, so this is left for a list box that could
  // not take one.
  if (item < 0) {
    m_delete.EnableWindow(FALSE);
    m_save.EnableWindow(FALSE);
    m_comment.SetWindowText(u"");
    m_details.ResetContent();
    return;
  }
  const int kind = ClassifySettings(&m_devmode);
  std::u16string comment;
  if (kind == 1) comment = SheetText(m_pContext, kCurrentComment);
  if (kind == 2) comment = SheetText(m_pContext, kDefaultsComment);
  if (kind == 3 && m_store) {
    if (const SavedSettingEntry* row = m_store->FindEntryW(SavedName(&m_devmode).c_str())) {
      comment = FromAnsi(std::string_view(row->comment, BoundedLength(row->comment, kSavedCommentBytes)));
    }
  }
  m_comment.SetWindowText(comment.c_str());
  m_details.ResetContent();
  // Settings equal to the defaults have no differences to list, so the details stay empty.
  if (!IsSame(&m_devmode, &m_pContext->defaultDevmode)) {
    const UiContext* ui = m_pContext;
    CListedWatermarkFacts facts(&ui->modelContext, ui->optionStore, ui->hPrinter, ui->engine);
    CModelResourceTexts texts(ui->resourceModule);
    SettingsComparison comparison;
    comparison.model = &ui->modelContext;
    comparison.facts = &facts;
    comparison.texts = &texts;
    comparison.papers = ui->paperList;
    CSettingDifferenceLines lines;
    CSavedSettingsStore::ListSettingDifferences(&m_devmode.dm, &ui->defaultDevmode.dm, comparison, &lines);
    for (const auto& line : lines.Lines()) m_details.AddString(line.second.c_str());
  }
  // Delete and export need a saved entry. Save is also open for a saved setting, whose name and
  // comment OnSave then offers for editing, but not for the defaults.
  m_delete.EnableWindow(kind == 3 ? TRUE : FALSE);
  m_export.EnableWindow(kind == 3 ? TRUE : FALSE);
  m_save.EnableWindow(kind != 2 ? TRUE : FALSE);
  m_import.EnableWindow(TRUE);
}

// Loads the chosen item into m_devmode only; the sheet's working device mode changes when the page
// is left.
void CSavedSettingsPage::OnSelectSetting() {
  const int item = m_list.GetCurSel();
  if (item < 0) return;
  const DWORD_PTR data = m_list.GetItemData(item);
  if (data == kCurrentItem) {
    CopyWorking(&m_snapshot, &m_devmode);
  } else if (data == kDefaultItem) {
    CopyWorking(&m_pContext->defaultDevmode, &m_devmode);
  } else if (data == kSavedItem && m_store) {
    // The sheet's paper goes in first: a setting that keeps the paper
    // leaves it so.
    const WorkingDevmode& working = m_pContext->workingDevmode;
    m_devmode.dm.dmOrientation = working.dm.dmOrientation;
    m_devmode.dm.dmPaperSize = working.dm.dmPaperSize;
    m_devmode.dm.dmPaperLength = working.dm.dmPaperLength;
    m_devmode.dm.dmPaperWidth = working.dm.dmPaperWidth;
    std::memcpy(m_devmode.dm.dmFormName, working.dm.dmFormName, sizeof(m_devmode.dm.dmFormName));
    PrivateOf(&m_devmode).SetRotate180(PrivateOf(&working).Rotate180());
    m_store->LoadEntryAt(&m_devmode.dm, static_cast<unsigned>(StoreRowOf(item)));
  }
  // FALSE keeps the setting's name in place. Refresh needs it to recognise the choice as a saved
  // setting.
  CPropPage::SetModified(TRUE, FALSE);
  // The constraints run on the page's own device mode; a null argument would mean the sheet's
  // working one.
  RunConstraints(&m_devmode, 0);
  Refresh();
}

void CSavedSettingsPage::OnSave() {
  if (!m_store) return;
  CSavedSettingNameDialog dialog(m_pContext, this);
  const int item = m_list.GetCurSel();
  const bool wasCurrent = item >= 0 && m_list.GetItemData(item) == kCurrentItem;
  // A selected saved setting fills the dialog with its own name, comment and paper flag, so
  // confirming it unchanged replaces that entry. For the current item the row is -1 and the dialog
  // keeps its initial values.
  if (const int row = StoreRowOf(item); row >= 0) {
    SavedSettingEntry* rows = nullptr;
    unsigned count = 0;
    m_store->GetEntries(&rows, &count);
    if (static_cast<unsigned>(row) < count) {
      dialog.m_name = CString(FromAnsi(std::string_view(rows[row].name, BoundedLength(rows[row].name, kSavedNameBytes))).c_str());
      dialog.m_comment =
          CString(FromAnsi(std::string_view(rows[row].comment, BoundedLength(rows[row].comment, kSavedCommentBytes))).c_str());
      dialog.m_keepPaper = (rows[row].flags & kKeepPaperFlag) != 0 ? 1 : 0;
    }
  }
  const auto p = PrivateOf(&m_devmode);
  // With a paper length or width given, or the custom output paper bit set, keeping the paper is
  // ticked and locked, so the user cannot choose otherwise.
  if ((m_devmode.dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0 || (p.FeatureFlags1() & kCustomOutputPaper) != 0) {
    dialog.m_keepPaper = 1;
    dialog.m_keepPaperEnabled = 0;
  }
  if (dialog.DoModal() != IDOK) return;

  SavedSettingEntry entry{};
  // The limit is one byte below the field size, and the entry starts zeroed, so the copied text
  // always keeps a terminating null. The same goes for the comment.
  const std::string name = ToAnsiField(dialog.m_name.str(), kSavedNameBytes - 1);
  const std::string comment = ToAnsiField(dialog.m_comment.str(), kSavedCommentBytes - 1);
  std::memcpy(entry.name, name.data(), name.size());
  std::memcpy(entry.comment, comment.data(), comment.size());
  entry.flags = dialog.m_keepPaper ? kKeepPaperFlag : 0;
  entry.size = sizeof(modeldata::AnsiWorkingDevmode);
  // The new name has to be in m_devmode before the conversion, so that the stored image carries
  // it. The old name is kept as a copy because a failed store puts it back.
  const std::string oldName(p.SavedSettingName());
  p.SetSavedSettingName(name);
  modeldata::AnsiWorkingDevmode image{};
  DevmodeWToA(&m_devmode.dm, &image.dm);
  const BOOL stored = m_store->AddOrReplaceEntry(&image.dm, &entry, FALSE);
  if (!stored) {
    ShowSheetMessage(m_hWnd, m_pContext, kStoreFailure, kTitle, MB_OK | MB_ICONERROR);
    p.SetSavedSettingName(oldName);
  }
  // Once the current settings are stored under a name, their separate item goes away; after a
  // failure it stays. Saving from a saved item leaves the flag alone.
  if (wasCurrent) m_hasCurrentItem = stored ? 0 : 1;
  Refresh();
}

void CSavedSettingsPage::OnDelete() {
  const int item = m_list.GetCurSel();
  if (item < 0 || !m_store) return;
  const std::u16string name = ItemText(item);
  if (ShowSheetMessage(m_hWnd, m_pContext, kDeleteQuestion, kTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, name) ==
      IDYES) {
    if (m_store->DeleteEntry(ToAnsiField(name, kSavedNameBytes - 1).c_str())) {
      // Deleting removes the entry, not the settings in use: they lose their name, become the new
      // snapshot and stay available as the current item.
      PrivateOf(&m_devmode).SetSavedSettingName("");
      m_hasCurrentItem = 1;
      CopyWorking(&m_devmode, &m_snapshot);
    } else {
      ShowSheetMessage(m_hWnd, m_pContext, kStoreFailure, kTitle, MB_OK | MB_ICONERROR);
    }
  }
  GotoDlgCtrl(&m_list);
  Refresh();
}

// Shows the open or save dialog and returns the chosen path, or an empty string when the user
// cancels or the dialog fails. Success also updates m_folder and m_fileName.
std::u16string CSavedSettingsPage::AskFile(bool save, const std::u16string& suggested) {
  std::u16string filter = SheetText(m_pContext, kFileFilter);
  // The common dialog wants null-separated pairs with two nulls at the end. The text separates its
  // parts by line feeds: "Name\n*.x" becomes Name, null, *.x, and the pushed null together with
  // the string's own terminator closes the list.
  for (char16_t& c : filter) {
    if (c == u'\n') c = 0;
  }
  filter.push_back(0);
  const std::u16string title = SheetText(m_pContext, save ? kExportTitle : kImportTitle);
  std::vector<WCHAR> file(kMaxPathChars, 0);
  // The buffer carries the suggestion in and the result out. The loop stops one short of its end,
  // so a long suggestion is cut and still terminated.
  for (size_t i = 0; i < suggested.size() && i + 1 < file.size(); ++i) file[i] = suggested[i];
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = m_hWnd;
  box.lpstrFilter = filter.c_str();
  box.nFilterIndex = 1;
  box.lpstrFile = file.data();
  box.nMaxFile = static_cast<DWORD>(file.size());
  box.lpstrInitialDir = m_folder.c_str();
  box.lpstrTitle = title.c_str();
  box.lpstrDefExt = u"DAT";
  box.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (save ? OFN_NOREADONLYRETURN : OFN_FILEMUSTEXIST);
  box.FlagsEx = OFN_EX_NOPLACESBAR;
  const BOOL chosen = save ? GetSaveFileNameW(&box) : GetOpenFileNameW(&box);
  if (!chosen) return {};
  const std::u16string path(file.data());
  SplitPath(path, &m_folder, &m_fileName);
  return path;
}

// Both paths are made full first and compared without regard to case, so a relative or differently
// written form of the store's path is recognised as well.
bool CSavedSettingsPage::IsOwnStore(const std::u16string& path) const {
  return lstrcmpiW(CanonicalPath(path).c_str(), CanonicalPath(m_storePath).c_str()) == 0;
}

void CSavedSettingsPage::ReportStoreError(DWORD code, DWORD win32, UINT caption) {
  (void)win32;  // the system's own texts of errors are not available here
  // Codes outside 1 to 11, including 0 for no error, show nothing.
  if (code < 1 || code > 11) return;
  ShowSheetMessage(m_hWnd, m_pContext, kFileFailure, caption, MB_OK | MB_ICONERROR);
}

void CSavedSettingsPage::OnImport() {
  if (!m_store) return;
  const std::u16string path = AskFile(false, u"*" + SheetText(m_pContext, kFileExtension));
  if (path.empty()) return;
  // Import and export both refuse the page's own file, which would otherwise be source and target
  // at once.
  if (IsOwnStore(path)) {
    ShowSheetMessage(m_hWnd, m_pContext, kImportOwnFile, kImportTitle, MB_OK | MB_ICONERROR);
    return;
  }
  CSavedSettingsStore source(&m_pContext->modelContext, path.c_str());
  source.SetPrinter(m_pContext->hPrinter);
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  if (!source.GetEntries(&rows, &count) || count == 0) {
    // A file without entries can get here with no error code. Code 0 would be dropped by
    // ReportStoreError, so the read error stands in and the user gets a message.
    ReportStoreError(source.GetErrorCode() != 0 ? source.GetErrorCode() : saved_error::kRead,
                     source.GetWin32Error(), kImportTitle);
    Refresh();
    return;
  }
  // The rows are copied first: each import rewrites the page's own file,
  // not the source.
  const std::vector<SavedSettingEntry> entries(rows, rows + count);
  // The index must stay the row number in the source, as CopyEntryAt is called with it; skipped
  // entries therefore still count. A failed entry is reported and the loop goes on with the next.
  for (unsigned i = 0; i < entries.size(); ++i) {
    const SavedSettingEntry& entry = entries[i];
    const std::u16string name = FromAnsi(std::string_view(entry.name, BoundedLength(entry.name, kSavedNameBytes)));
    SavedSettingEntry renamed{};
    const SavedSettingEntry* replacement = nullptr;
    // On a name clash, yes replaces the existing entry and no opens the name dialog to import
    // under another name. Cancelling that dialog skips this one entry, not the whole import.
    if (m_store->FindEntry(entry.name) != nullptr &&
        ShowSheetMessage(m_hWnd, m_pContext, kReplaceQuestion, kImportTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                         name) != IDYES) {
      CSavedSettingNameDialog dialog(m_pContext, this);
      dialog.m_name = CString(name.c_str());
      dialog.m_comment =
          CString(FromAnsi(std::string_view(entry.comment, BoundedLength(entry.comment, kSavedCommentBytes))).c_str());
      dialog.m_keepPaper = (entry.flags & kKeepPaperFlag) != 0 ? 1 : 0;
      // The paper choice is shown but locked, because it belongs to the imported settings.
      dialog.m_keepPaperEnabled = 0;
      if (dialog.DoModal() != IDOK) continue;
      const std::string newName = ToAnsiField(dialog.m_name.str(), kSavedNameBytes - 1);
      const std::string comment = ToAnsiField(dialog.m_comment.str(), kSavedCommentBytes - 1);
      std::memcpy(renamed.name, newName.data(), newName.size());
      std::memcpy(renamed.comment, comment.data(), comment.size());
      renamed.flags = dialog.m_keepPaper ? kKeepPaperFlag : 0;
      renamed.size = sizeof(modeldata::AnsiWorkingDevmode);
      // The pointer refers to a local of this pass of the loop, which lives until CopyEntryAt
      // below has used it. Null means that the entry is copied under its own name.
      replacement = &renamed;
    }
    if (!m_store->CopyEntryAt(&source, i, replacement, FALSE)) {
      ReportStoreError(m_store->GetErrorCode(), m_store->GetWin32Error(), kImportTitle);
    }
  }
  Refresh();
}

void CSavedSettingsPage::OnExport() {
  const int item = m_list.GetCurSel();
  const int row = StoreRowOf(item);
  if (row < 0 || !m_store) return;
  const std::u16string text = ItemText(item);
  const std::u16string extension = SheetText(m_pContext, kFileExtension);
  // A setting's name may hold characters a file name cannot. Then a wildcard with the extension is
  // suggested; otherwise "Draft" gives "Draft" followed by the extension.
  const std::u16string suggested = HoldsForbiddenCharacter(m_pContext, text) ? u"*" + extension : text + extension;
  const std::u16string path = AskFile(true, suggested);
  if (path.empty()) return;
  if (IsOwnStore(path)) {
    ShowSheetMessage(m_hWnd, m_pContext, kExportOwnFile, kExportTitle, MB_OK | MB_ICONERROR);
    return;
  }
  modeldata::AnsiWorkingDevmode image{};
  DWORD layout = 0;
  SavedSettingEntry stored{};
  // Reading the entry before the target is opened ends the export early if it is unreadable, and
  // yields the stored ANSI name that is looked up in the target.
  if (!m_store->ReadEntryDevmodeAt(static_cast<unsigned>(row), &image, &layout, &stored)) {
    ReportStoreError(m_store->GetErrorCode(), m_store->GetWin32Error(), kExportTitle);
    return;
  }
  CSavedSettingsStore target(&m_pContext->modelContext, path.c_str());
  target.SetPrinter(m_pContext->hPrinter);
  if (target.FindEntry(stored.name) != nullptr &&
      ShowSheetMessage(m_hWnd, m_pContext, kReplaceQuestion, kExportTitle, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING,
                       text) != IDYES) {
    return;
  }
  // The exported file is written in one step with the one entry; a file
  // that is not this model's settings file is refused as it is.
  if (!target.ReplaceAllEntriesFrom(m_store.get(), static_cast<unsigned>(row))) {
    ReportStoreError(target.GetErrorCode(), target.GetWin32Error(), kExportTitle);
  }
}

// Writes the page's choice back to the sheet, after fitting it to the model. It returns TRUE in
// all cases, so leaving the page is not held up.
BOOL CSavedSettingsPage::OnKillActive() {
  CPropPage::OnKillActive();
  UiContext* ui = m_pContext;
  // Defaults on both sides leave nothing to write. If only one side is the defaults, the copy
  // below is still needed.
  if (ClassifySettings(&m_devmode) == 2 && ClassifySettings(&ui->workingDevmode) == 2) return TRUE;
  std::unique_ptr<WorkingDevmode> revised(new (std::nothrow) WorkingDevmode{});
  std::unique_ptr<WorkingDevmode> plain(new (std::nothrow) WorkingDevmode{});
  if (!revised || !plain) return TRUE;
  CopyWorking(&m_devmode, plain.get());
  ReviseCopy(&m_devmode, revised.get());
  const auto r = PrivateOf(revised.get());
  const auto u = PrivateOf(plain.get());
  // These four values are taken over from the revised copy before comparing, so a revision that
  // touched nothing else does not bring up the message.
  u.SetEmfProcessingFlags(r.EmfProcessingFlags());
  u.SetExtraGraphicsCaps(r.ExtraGraphicsCaps());
  u.SetCollateByDriver(r.CollateByDriver());
  u.SetDuplexOption(r.DuplexOption());
  if (!IsSame(plain.get(), revised.get())) {
    ShowSheetMessage(m_hWnd, ui, kChangedToFit, kTitle, MB_OK | MB_ICONWARNING);
    // The revised settings are no longer those saved under the name, so the name goes before they
    // are copied to the sheet.
    r.SetSavedSettingName("");
    CPropPage::SetModified(TRUE, FALSE);
  }
  // The mask belongs to the sheet's device mode, not to the chosen setting. It has to be read
  // before the copy overwrites it and is put back afterwards.
  const uint32_t keptMask = PrivateOf(&ui->workingDevmode).SaveJobFieldsMask();
  CopyWorking(revised.get(), &ui->workingDevmode);
  PrivateOf(&ui->workingDevmode).SetSaveJobFieldsMask(keptMask);
  // The source selector takes its snapshot after the copy, so that it starts from the settings
  // just chosen.
  if (ui->autoSource != nullptr) ui->autoSource->TakeSnapshot(&ui->workingDevmode);
  RunConstraints(&ui->workingDevmode, 0);
  return TRUE;
}

HBRUSH CSavedSettingsPage::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // The helper decides first; a null brush means that it does not handle this control, and the
  // base class colours it.
  if (HBRUSH brush = ReadOnlyEditBrush(dc, window, kind)) return brush;
  return CDocumentPageBase::OnCtlColor(dc, window, kind);
}

}  // namespace uicore
