/*
 * Gives each test an installed driver set, the image of the sample model, the context and user
 * file path a store is opened with, and default settings from the driver's own export. SetUp
 * depends on its order: the driver set and InstallMore come first, then the image, which the
 * context, path and export call use.
 */
#include "saved_settings_fixture.h"

#include "user_folder.h"

#include <uicore/exports.h>

#include <cstring>

namespace uicore::testing {

SavedSettingEntry Row(const char* name, const char* comment, DWORD flags) {
  SavedSettingEntry row{};
  std::strncpy(row.name, name, sizeof(row.name) - 1);
  std::strncpy(row.comment, comment, sizeof(row.comment) - 1);
  row.flags = flags;
  row.size = sizeof(modeldata::AnsiWorkingDevmode);
  return row;
}

void SavedSettingsFixture::SetUp() {
  DriverSetTest::SetUp();
  model_ = SampleModel("K9PT75C.DAT");
  ASSERT_FALSE(model_.empty());
  InstallDriverSet(model_);
  InstallMore();
  image_ = MakeImage(model_);
  // The context keeps a bare pointer to the image, so image_ must not be replaced while context_
  // is in use.
  context_ = ModelContext{ModelLibrary(), image_.get()};
  userPath_ = PerUserFolderOf(&context_) + u"H51DPR.DAT";
  auto revise = UiExport<UiReviseDevmodeExFn>(kUiReviseDevmodeEx);
  ASSERT_NE(revise, nullptr);
  defaults_ = EmptyWorkingDevmode();
  ASSERT_EQ(revise(printer(), image_.get(), nullptr, &defaults_->dm, kReviseModeDefaults), 0u);
}

std::filesystem::path SavedSettingsFixture::HostOf(const std::u16string& windowsPath) {
  // Skips the three characters of "C:\", so C:\TEMP\import.dat becomes TEMP/import.dat; each
  // UTF-16 unit is narrowed to a char, which suits ASCII paths.
  std::string path(windowsPath.begin() + 3, windowsPath.end());
  for (char& c : path) c = c == '\\' ? '/' : c;
  return machine().drive_c() / path;
}

}  // namespace uicore::testing
