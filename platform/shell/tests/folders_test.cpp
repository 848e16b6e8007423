// SHGetFolderPath and SHGetKnownFolderPath by OS version: paths, the
// create and verify flags, and the failure codes of the W and A forms.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string utf8(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

struct FolderRow {
  int csidl;
  const char16_t* xp;     // version 5
  const char16_t* vista;  // version 6
};

const FolderRow kFolders[] = {
    {CSIDL_APPDATA, u"C:\\Documents and Settings\\user\\Application Data", u"C:\\Users\\user\\AppData\\Roaming"},
    {CSIDL_LOCAL_APPDATA, u"C:\\Documents and Settings\\user\\Local Settings\\Application Data",
     u"C:\\Users\\user\\AppData\\Local"},
    {CSIDL_PERSONAL, u"C:\\Documents and Settings\\user\\My Documents", u"C:\\Users\\user\\Documents"},
    {CSIDL_COMMON_APPDATA, u"C:\\Documents and Settings\\All Users\\Application Data", u"C:\\ProgramData"},
    {CSIDL_WINDOWS, u"C:\\WINDOWS", u"C:\\Windows"},
    {CSIDL_SYSTEM, u"C:\\WINDOWS\\system32", u"C:\\Windows\\system32"},
    {CSIDL_FONTS, u"C:\\WINDOWS\\Fonts", u"C:\\Windows\\Fonts"},
    {CSIDL_PROGRAM_FILES, u"C:\\Program Files", u"C:\\Program Files"},
};

class XpFolders : public winplat::testing::MachineTest {};

class VistaFolders : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override {
    options.majorVersion = 6;
    options.minorVersion = 0;
    options.buildNumber = 6002;
  }
};

void expect_folders(bool vista) {
  for (const FolderRow& row : kFolders) {
    WCHAR path[MAX_PATH];
    std::fill(std::begin(path), std::end(path), u'#');
    const char16_t* expected = vista ? row.vista : row.xp;
    EXPECT_EQ(SHGetFolderPathW(nullptr, row.csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK) << utf8(expected);
    EXPECT_EQ(std::u16string(path), expected);
    EXPECT_EQ(GetFileAttributesW(path), FILE_ATTRIBUTE_DIRECTORY) << utf8(expected) << " is not on the disk";
  }
}

TEST_F(XpFolders, PathsOfVersion5) { expect_folders(false); }
TEST_F(VistaFolders, PathsOfVersion6) { expect_folders(true); }

TEST_F(XpFolders, CreateAndVerifyFlags) {
  fs::remove_all(machine().drive_c() / "Documents and Settings/user/My Documents");
  WCHAR path[MAX_PATH];
  std::fill(std::begin(path), std::end(path), u'#');
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(path[0], 0) << "a failure leaves an empty path";
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_DONT_VERIFY, nullptr, 0, path), S_OK);
  EXPECT_EQ(std::u16string(path), u"C:\\Documents and Settings\\user\\My Documents");
  EXPECT_FALSE(fs::exists(machine().drive_c() / "Documents and Settings/user/My Documents"));

  char narrow[MAX_PATH];
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, narrow), S_FALSE);
  EXPECT_STREQ(narrow, "");

  SetLastError(0xDEADBEEF);
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_TRUE(fs::is_directory(machine().drive_c() / "Documents and Settings/user/My Documents"));
  EXPECT_EQ(GetLastError(), 0xDEADBEEFu) << "the shell reports by HRESULT only";

  // Missing parents are made too.
  fs::remove_all(machine().drive_c() / "Documents and Settings/user/Local Settings");
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, narrow), S_OK);
  EXPECT_STREQ(narrow, "C:\\Documents and Settings\\user\\Local Settings\\Application Data");
  EXPECT_TRUE(fs::is_directory(machine().drive_c() / "Documents and Settings/user/Local Settings/Application Data"));
}

TEST_F(XpFolders, BadArgumentsAsEachFormReportsThem) {
  WCHAR path[MAX_PATH];
  char narrow[MAX_PATH];
  HANDLE token = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x104));
  struct Row {
    int csidl;
    HANDLE token;
    HRESULT wide, ansi;
  } rows[] = {
      {0x7F, nullptr, E_INVALIDARG, E_FAIL},  // not a folder we know
      {CSIDL_APPDATA, token, E_INVALIDARG, E_INVALIDARG},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SHGetFolderPathW(nullptr, row.csidl, row.token, 0, path), row.wide);
    EXPECT_EQ(SHGetFolderPathA(nullptr, row.csidl, row.token, 0, narrow), row.ansi);
  }
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, nullptr), E_INVALIDARG);
}

TEST_F(VistaFolders, KnownFolderLocalAppDataLow) {
  PWSTR path = reinterpret_cast<PWSTR>(1);
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, 0, nullptr, &path), S_OK);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(std::u16string(path), u"C:\\Users\\user\\AppData\\LocalLow");
  CoTaskMemFree(path);

  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path), S_OK);
  EXPECT_EQ(std::u16string(path), u"C:\\Users\\user\\AppData\\Roaming");
  CoTaskMemFree(path);

  fs::remove_all(machine().drive_c() / "Users/user/AppData/LocalLow");
  path = reinterpret_cast<PWSTR>(1);
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, 0, nullptr, &path), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(path, nullptr);
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, KF_FLAG_CREATE, nullptr, &path), S_OK);
  EXPECT_TRUE(fs::is_directory(machine().drive_c() / "Users/user/AppData/LocalLow"));
  CoTaskMemFree(path);

  const KNOWNFOLDERID unknown = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  path = reinterpret_cast<PWSTR>(1);
  EXPECT_EQ(SHGetKnownFolderPath(unknown, 0, nullptr, &path), E_INVALIDARG);
  EXPECT_EQ(path, nullptr);
}

TEST_F(XpFolders, KnownFoldersDoNotExistOnVersion5) {
  PWSTR path = reinterpret_cast<PWSTR>(1);
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppDataLow, 0, nullptr, &path), E_NOTIMPL);
  EXPECT_EQ(path, nullptr);
}

TEST_F(VistaFolders, ReachedThroughTheSystemLibrariesByName) {
  HMODULE shfolder = LoadLibraryW(u"shfolder.dll");
  HMODULE shell32 = LoadLibraryW(u"shell32.dll");
  HMODULE ole32 = LoadLibraryW(u"ole32.dll");
  ASSERT_NE(shfolder, nullptr);
  ASSERT_NE(shell32, nullptr);
  ASSERT_NE(ole32, nullptr);
  auto getFolderPath = GetProcAddressAs<HRESULT (*)(HWND, int, HANDLE, DWORD, LPWSTR)>(shfolder, "SHGetFolderPathW");
  auto getKnown = GetProcAddressAs<HRESULT (*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*)>(shell32, "SHGetKnownFolderPath");
  auto taskFree = GetProcAddressAs<void (*)(LPVOID)>(ole32, "CoTaskMemFree");
  ASSERT_TRUE(getFolderPath && getKnown && taskFree);
  WCHAR path[MAX_PATH];
  EXPECT_EQ(getFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
  EXPECT_EQ(std::u16string(path), u"C:\\Users\\user\\AppData\\Local");
  PWSTR known = nullptr;
  EXPECT_EQ(getKnown(FOLDERID_LocalAppDataLow, 0, nullptr, &known), S_OK);
  taskFree(known);
  FreeLibrary(ole32);
  FreeLibrary(shell32);
  FreeLibrary(shfolder);
}

class JapaneseUserFolders : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override {
    options.ansiCodePage = 932;
    options.userName = "\xE8\xA1\xA8";  // U+8868, 95 5C in code page 932
  }
};

TEST_F(JapaneseUserFolders, AnsiPathsUseTheCodePage) {
  char path[MAX_PATH];
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), S_OK);
  EXPECT_STREQ(path, "C:\\Documents and Settings\\\x95\x5C\\Application Data");
}

}  // namespace
