// The saved settings shipped beside K9PTSP join the user's own when the
// printer is set up.
#include "devmode_forms.h"
#include "driver_set_fixture.h"
#include "profile_import.h"
#include "saved_settings_store.h"
#include "user_folder.h"

#include <uicore/event_exports.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace uicore::testing {
namespace {

constexpr char16_t kShippedPath[] = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\H51DPR.DAT";

SavedSettingEntry Row(const char* name, const char* comment) {
  SavedSettingEntry row{};
  std::strncpy(row.name, name, sizeof(row.name) - 1);
  std::strncpy(row.comment, comment, sizeof(row.comment) - 1);
  row.size = sizeof(modeldata::AnsiWorkingDevmode);
  return row;
}

class ProfileImportTest : public DriverSetTest {
 protected:
  void SetUp() override {
    DriverSetTest::SetUp();
    model_ = SampleModel("K9PT75C.DAT");
    ASSERT_FALSE(model_.empty());
    InstallDriverSet(model_);
    image_ = MakeImage(model_);
    context_ = ModelContext{ModelLibrary(), image_.get()};
    userPath_ = PerUserFolderOf(&context_) + u"H51DPR.DAT";
    auto revise = UiExport<UiReviseDevmodeExFn>(kUiReviseDevmodeEx);
    ASSERT_NE(revise, nullptr);
    defaults_ = EmptyWorkingDevmode();
    ASSERT_EQ(revise(printer(), image_.get(), nullptr, &defaults_->dm, kReviseModeDefaults), 0u);
  }
  // Adds entries of the default settings with these copies to a file.
  void Fill(const std::u16string& path, const std::vector<std::pair<const char*, short>>& entries) {
    CSavedSettingsStore store(&context_, path.c_str());
    for (const auto& [name, copies] : entries) {
      modeldata::WorkingDevmode dm = *defaults_;
      dm.dm.dmCopies = copies;
      modeldata::AnsiWorkingDevmode image{};
      DevmodeWToA(&dm.dm, &image.dm);
      const SavedSettingEntry row = Row(name, "shipped");
      ASSERT_TRUE(store.AddOrReplaceEntry(&image.dm, &row, FALSE)) << name << " " << store.GetErrorCode();
    }
  }
  // The names and copies of a file's entries, in order.
  std::vector<std::pair<std::string, short>> Entries(const std::u16string& path) {
    CSavedSettingsStore store(&context_, path.c_str());
    SavedSettingEntry* rows = nullptr;
    unsigned count = 0;
    store.GetEntries(&rows, &count);
    std::vector<std::pair<std::string, short>> out;
    for (unsigned i = 0; i < count; ++i) {
      modeldata::AnsiWorkingDevmode image{};
      EXPECT_TRUE(store.ReadEntryDevmode(rows[i].name, &image, nullptr));
      out.emplace_back(rows[i].name, image.dm.dmCopies);
    }
    return out;
  }
  std::vector<char> Bytes(const std::u16string& windowsPath) {
    std::string path(windowsPath.begin() + 3, windowsPath.end());
    for (char& c : path) c = c == '\\' ? '/' : c;
    std::ifstream file(machine().drive_c() / path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
  }

  std::vector<uint8_t> model_;
  Image image_;
  ModelContext context_{};
  std::u16string userPath_;
  std::unique_ptr<modeldata::WorkingDevmode> defaults_;
};

TEST_F(ProfileImportTest, TheShippedEntriesGoInFrontOfTheUsersInTheirOrder) {
  Fill(kShippedPath, {{"Draft", 2}, {"Report", 3}});
  Fill(userPath_, {{"Mine", 5}, {"Report", 9}});
  const std::vector<char> shipped = Bytes(kShippedPath);

  EXPECT_EQ(ImportProfiles(printer(), &context_), 2);
  const std::vector<std::pair<std::string, short>> expected = {{"Draft", 2}, {"Report", 3}, {"Mine", 5}};
  EXPECT_EQ(Entries(userPath_), expected) << "the shipped Report replaces the user's";
  EXPECT_EQ(Bytes(kShippedPath), shipped) << "the shipped file is only read";
}

TEST_F(ProfileImportTest, SettingUpThePrinterImportsIntoANewUserFile) {
  Fill(kShippedPath, {{"Draft", 2}});
  ASSERT_TRUE(Bytes(userPath_).empty());
  auto event = UiExport<UiDrvPrinterEventFn>(kUiDrvPrinterEvent);
  ASSERT_NE(event, nullptr);
  EXPECT_TRUE(event(kPrinterName, PRINTER_EVENT_INITIALIZE, 0, 0));
  const std::vector<std::pair<std::string, short>> expected = {{"Draft", 2}};
  EXPECT_EQ(Entries(userPath_), expected);
}

TEST_F(ProfileImportTest, NothingShippedOrAUserFileOfAnotherKindChangesNothing) {
  // Nothing shipped: no user file is made.
  EXPECT_EQ(ImportProfiles(printer(), &context_), 0);
  EXPECT_TRUE(Bytes(userPath_).empty());
  EXPECT_EQ(ImportProfiles(nullptr, nullptr), 0);

  // A user file that is not a saved-settings file of this model stays.
  Fill(kShippedPath, {{"Draft", 2}});
  std::string host(userPath_.begin() + 3, userPath_.end());
  for (char& c : host) c = c == '\\' ? '/' : c;
  std::filesystem::create_directories((machine().drive_c() / host).parent_path());
  std::ofstream(machine().drive_c() / host, std::ios::binary) << "not a settings file";
  EXPECT_EQ(ImportProfiles(printer(), &context_), 0);
  const std::vector<char> kept = Bytes(userPath_);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "not a settings file");
}

}  // namespace
}  // namespace uicore::testing
