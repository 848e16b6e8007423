// The saved settings page of the document sheet (template 550): the
// user's named sets of settings, the printer's defaults and the settings
// not saved yet; saving, deleting, importing and exporting them, and the
// list of what differs from the defaults.
//
// The page edits its own copy of the device mode; the sheet's working
// device mode takes the choice when the page is left.
#pragma once

#include "document_page_base.h"

#include "saved_settings_store.h"
#include "tab_list_box.h"

#include <memory>
#include <string>

namespace uicore {

class CSavedSettingsPage : public CDocumentPageBase {
 public:
  // Item data of the settings list.
  static constexpr DWORD_PTR kCurrentItem = 1;
  static constexpr DWORD_PTR kDefaultItem = 2;
  static constexpr DWORD_PTR kSavedItem = 3;

  explicit CSavedSettingsPage(UiContext* context, CWnd* parent = nullptr);
  ~CSavedSettingsPage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // 0 none, 1 current, 2 printer default, 3 a saved setting.
  int ClassifySettings(const WorkingDevmode* devmode) const;
  const WorkingDevmode& PageDevmode() const { return m_devmode; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelectSetting();
  afx_msg void OnSave();
  afx_msg void OnDelete();
  afx_msg void OnExport();
  afx_msg void OnImport();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void Refresh();
  void RefreshList();
  void SelectCurrentItem();
  // The row of the store a list item stands for (-1: not a saved entry).
  int StoreRowOf(int item) const;
  bool IsSame(const WorkingDevmode* a, const WorkingDevmode* b) const;
  void ReviseCopy(const WorkingDevmode* in, WorkingDevmode* out) const;
  void ReportStoreError(DWORD code, DWORD win32, UINT caption);
  // A file box of the import (open) or the export (save); the path chosen
  // or empty.
  std::u16string AskFile(bool save, const std::u16string& suggested);
  bool IsOwnStore(const std::u16string& path) const;
  std::u16string ItemText(int item) const;

  CStatic m_label;
  CListBox m_list;
  CButton m_save;
  CButton m_delete;
  CButton m_export;
  CButton m_import;
  CTabListBox m_details;
  CEdit m_comment;
  std::unique_ptr<CSavedSettingsStore> m_store;
  std::u16string m_storePath;
  WorkingDevmode m_devmode{};
  WorkingDevmode m_snapshot{};
  int m_hasCurrentItem = 0;
  std::u16string m_folder;
  std::u16string m_fileName;
};

}  // namespace uicore
