// The device sheet's page of installed units (template 300): trays, the
// large-capacity tray, duplex unit, hard disk, memory, finisher with its
// punch unit and stapler, the optional output bin, department codes and
// what the printer does when a tray runs out. The values live in the
// sheet's installed-option store; OK saves them as printer data. The page
// can ask the printer itself, restore the model's defaults and open the
// support information for editing.
#pragma once

#include "device_picture.h"
#include "installed_units.h"
#include "prop_page.h"

#include "filtered_edits.h"

#include <afxcmn.h>

namespace uicore {

class DeviceOptionsPage : public CPropPage {
 public:
  explicit DeviceOptionsPage(UiContext* context, CWnd* parent = nullptr);
  ~DeviceOptionsPage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnRestoreDefaults();
  afx_msg void OnHardDisk();
  afx_msg void OnChangeTray();
  afx_msg void OnGroup5Tray();
  afx_msg void OnOutputBin();
  afx_msg void OnFinisher();
  afx_msg void OnPunch();
  afx_msg void OnStapler();
  afx_msg void OnDuplex();
  afx_msg void OnMemory();
  afx_msg void OnDeptCode();
  afx_msg void OnTrayCountChange();
  afx_msg void OnTrayCountKillFocus();
  afx_msg void OnHelpButton();
  afx_msg void OnAskDevice();
  afx_msg void OnSupportInfo();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  // The controls shown from the store; never counts as a user edit.
  void Refresh();
  void LayOutRows();
  void FillCombos();
  void FillMemoryCombo();
  void AddItem(CComboBox& combo, UINT text, DWORD_PTR data);
  int TypedTrayCount() const;  // -1 for an empty or unreadable edit
  void FillPictureRecord(DeviceImageInfo* info) const;
  // Settings of a device mode that follow a unit newly installed on this
  // page; true when a field changed.
  bool ResetForNewUnits(WorkingDevmode* devmode) const;
  InstalledOptionEntry* FirstGroup5Tray() const;
  InstalledOptionEntry* OptionalOutputBin() const;
  void Changed() { SetModified(TRUE); }

  CSignedNumberEdit m_trayCount;
  CSpinButtonCtrl m_traySpin;
  CStatic m_trayRange;
  CStatic m_trayLabel;
  CComboBox m_group5Combo;
  CComboBox m_duplex;
  CComboBox m_hardDisk;
  CComboBox m_memory;
  CComboBox m_finisher;
  CComboBox m_punch;
  CComboBox m_stapler;
  CComboBox m_deptCode;
  CButton m_askDevice;
  CStatic m_frame;
  DevicePicture m_picture;
  CComboBox m_outputBin;
  CComboBox m_changeTray;
  CStatic m_hardDiskLabel;
  CStatic m_finisherLabel;
  CStatic m_deptCodeLabel;

  HBRUSH m_frameBrush = nullptr;
  TrayLayout m_trays;
  bool m_traysConfigurable = false;
  bool m_trayRow = false;
  bool m_group5 = false;
  bool m_duplexConfigurable = false;
  bool m_hardDiskPresent = false;
  bool m_hardDiskConfigurable = false;
  bool m_memoryConfigurable = false;
  bool m_finisherConfigurable = false;
  bool m_punchOffered = false;
  bool m_staplerOffered = false;
  bool m_outputBinOffered = false;
  bool m_deptCodeOffered = false;
  bool m_changeTraySupported = false;
  uint32_t m_startTrays = 0;
  uint32_t m_startHardDisks = 0;
  uint32_t m_startDuplexUnits = 0;
  bool m_refreshing = false;
};

}  // namespace uicore
