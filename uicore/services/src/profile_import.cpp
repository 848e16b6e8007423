#include "profile_import.h"

#include "module_list.h"
#include "saved_settings_store.h"
#include "user_folder.h"

#include <string>
#include <vector>

namespace uicore {
namespace {

std::u16string moduleFileName(const ModelContext* context, WORD entry) {
  WCHAR name[MAX_PATH] = {};
  if (!GetModelFileName(name, MAX_PATH, context, entry) || name[0] == 0) return {};
  return name;
}

std::u16string folderOf(HMODULE module) {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::u16string folder(path, length);
  const size_t slash = folder.rfind(u'\\');
  return slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash + 1);
}

bool isFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

int ImportProfiles(HANDLE printer, const ModelContext* context) {
  if (context == nullptr || context->module == nullptr || context->image == nullptr) return 0;
  std::u16string userName = moduleFileName(context, kUserSavedSettingsEntry);
  if (userName.empty()) userName = kDefaultSavedSettingsName;
  std::u16string shippedName = moduleFileName(context, kShippedSavedSettingsEntry);
  if (shippedName.empty()) shippedName = userName;
  const std::u16string userFolder = PerUserFolderOf(context);
  const std::u16string driverFolder = folderOf(context->module);
  if (userFolder.empty() || driverFolder.empty()) return 0;
  const std::u16string userPath = userFolder + userName;
  const std::u16string shippedPath = driverFolder + shippedName;

  CSavedSettingsStore user(context, userPath.c_str());
  user.SetPrinter(printer);
  if (isFile(userPath)) user.UpgradeAllEntries();
  if (!isFile(shippedPath) || !CreateDirectoryRecursive(userFolder.c_str())) return 0;

  CSavedSettingsStore shipped(context, shippedPath.c_str());
  SavedSettingEntry* rows = nullptr;
  unsigned count = 0;
  if (!shipped.GetEntries(&rows, &count) || count == 0) return 0;
  // Copies of the rows: the shipped store may reload while it is read.
  const std::vector<SavedSettingEntry> entries(rows, rows + count);
  int copied = 0;
  // Each goes in front, so the last one goes first to keep their order.
  for (auto row = entries.rbegin(); row != entries.rend(); ++row) {
    if (!user.CopyEntryFrom(&shipped, &*row, nullptr, TRUE)) break;
    ++copied;
  }
  return copied;
}

}  // namespace uicore
