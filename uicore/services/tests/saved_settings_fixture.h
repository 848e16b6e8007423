// A printer of the colour sample with the real K9PTSP and K9PTUI2K, the
// model context the saved-settings store works in, the user's
// saved-settings file of the model and the model's default settings.
#pragma once

#include "driver_set_fixture.h"
#include "saved_settings_store.h"

#include <uicore/model_context.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uicore::testing {

// An entry's description for the store: name and comment (cut to their
// fields), flags, and the size of an ANSI working device mode.
SavedSettingEntry Row(const char* name, const char* comment = "", DWORD flags = 0);

class SavedSettingsFixture : public DriverSetTest {
 protected:
  void SetUp() override;
  // Called after the driver set is installed and before the model is read.
  virtual void InstallMore() {}
  // Where a path on drive C: lies in the machine folder.
  std::filesystem::path HostOf(const std::u16string& windowsPath);

  std::vector<uint8_t> model_;
  Image image_;
  ModelContext context_{};
  std::u16string userPath_;  // the user's file of the model
  std::unique_ptr<modeldata::WorkingDevmode> defaults_;
};

}  // namespace uicore::testing
