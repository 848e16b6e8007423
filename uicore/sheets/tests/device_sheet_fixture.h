// The device sheet of the sample model through the real K9PTUI2K.DLL, with
// the device picture, device query and support libraries beside it, and
// what the sheet stored in the printer's data.
#pragma once

#include "sheet_fixture.h"
#include "sheet_harness.h"

#include "installed_option_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace uicore::testing {

class DeviceSheetTest : public SheetTest {
 protected:
  void SetUp() override;
  // Installs the driver set on this port (the sample model unless given).
  void Install(const char16_t* port, const std::vector<uint8_t>& model = {});

  // Opens the device sheet and runs it; `user` gets the sheet window.
  void RunDeviceSheet(const std::function<void(HWND sheet)>& user, uint32_t modeFlags = 0);
  const std::vector<std::u16string>& Messages() const { return messages_; }

  // Shows the page of the template and answers its window.
  static HWND ShowPage(HWND sheet, WORD templateId);
  static void Choose(HWND page, int control, DWORD_PTR data);
  static void PressOk(HWND sheet);

  // The stored "InstallOption" values by (group, option id); empty when
  // nothing is stored.
  std::map<std::pair<short, short>, uint32_t> StoredOptions() const;
  std::vector<uint8_t> StoredValue(const char16_t* name) const;
  void StoreOptions(const std::vector<InstalledOptionEntry>& entries) const;
  void StoreValue(const char16_t* name, const std::vector<uint8_t>& bytes) const;

 private:
  std::vector<std::u16string> messages_;
};

}  // namespace uicore::testing
