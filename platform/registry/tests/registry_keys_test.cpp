// Registry keys: open, create, delete, enumeration, key information.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <fstream>
#include <vector>

using winplat::testing::MachineTest;

namespace {

class RegistryKeyTest : public MachineTest {
 protected:
  HKEY create(HKEY parent, const char16_t* path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition),
              ERROR_SUCCESS);
    return key;
  }
  std::vector<std::u16string> subkeys(HKEY key) {
    std::vector<std::u16string> out;
    for (DWORD i = 0; i < 100; ++i) {
      WCHAR name[256];
      DWORD chars = 256;
      FILETIME written{};
      LONG rc = RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, &written);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(rc, ERROR_SUCCESS);
      if (rc != ERROR_SUCCESS) break;
      EXPECT_NE(written.dwHighDateTime, 0u);
      out.emplace_back(name, chars);
    }
    return out;
  }
};

TEST_F(RegistryKeyTest, CreateReportsNewOrExistingAndMakesTheWay) {
  DWORD disposition = 0;
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\Maker\\PrinterDriver\\Model\\PCL XL\\Printer\\Secure",
                    &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(key);
  key = create(HKEY_CURRENT_USER, u"software\\MAKER\\printerdriver\\model\\pcl xl\\printer\\secure\\",
               &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);

  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Maker\\PrinterDriver", 0, KEY_READ, &opened),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys(opened), std::vector<std::u16string>{u"Model"}) << "the case it was created with";
  // Creating below a handle without KEY_CREATE_SUB_KEY is refused; opening
  // what exists is not.
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExW(opened, u"New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExW(opened, u"Model", 0, nullptr, 0, KEY_READ, nullptr, &child, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(child);
  RegCloseKey(opened);
}

TEST_F(RegistryKeyTest, OpenFailsAsWindowsDoes) {
  HKEY key = reinterpret_cast<HKEY>(0x1);
  const std::u16string tooLong(256, u'a');
  struct Row {
    const char* what;
    HKEY parent;
    const char16_t* path;
    LONG expected;
  } rows[] = {
      {"missing key", HKEY_LOCAL_MACHINE, u"SOFTWARE\\Corvane\\USBQW\\", ERROR_FILE_NOT_FOUND},
      {"leading backslash", HKEY_LOCAL_MACHINE, u"\\SOFTWARE", ERROR_BAD_PATHNAME},
      {"handle that is not open", reinterpret_cast<HKEY>(0x40001000), u"x", ERROR_INVALID_HANDLE},
      {"name longer than 255", HKEY_LOCAL_MACHINE, tooLong.c_str(), ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RegOpenKeyExW(row.parent, row.path, 0, KEY_READ, &key), row.expected) << row.what;
    EXPECT_EQ(key, reinterpret_cast<HKEY>(0x1)) << row.what << ": result written";
  }
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  // A trailing backslash, and the key itself for an empty or NULL path.
  for (const char16_t* path : {u"SOFTWARE\\Microsoft\\Internet Explorer\\", u"", static_cast<const char16_t*>(nullptr)}) {
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE) << "closed twice";
  }
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryKeyTest, SubkeysEnumerateInWindowsOrder) {
  HKEY root = create(HKEY_CURRENT_USER, u"Software\\Order");
  // Windows sorts by the upper-cased name: '_' (0x5F) comes after the
  // letters, which it would not among lower-case names.
  for (const char16_t* name : {u"beta", u"_under", u"Alpha", u"GAMMA"}) RegCloseKey(create(root, name));
  EXPECT_EQ(subkeys(root), (std::vector<std::u16string>{u"Alpha", u"beta", u"GAMMA", u"_under"}));

  WCHAR small[5];
  DWORD chars = 5;  // "Alpha" needs 6 with its terminator
  EXPECT_EQ(RegEnumKeyExW(root, 0, small, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(chars, 5u);
  WCHAR fits[6];
  chars = 6;
  EXPECT_EQ(RegEnumKeyExW(root, 0, fits, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(chars, 5u);
  chars = 6;
  EXPECT_EQ(RegEnumKeyExW(root, 4, fits, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExW(root, nullptr, 0, KEY_QUERY_VALUE, &readOnly), ERROR_SUCCESS);
  chars = 6;
  EXPECT_EQ(RegEnumKeyExW(readOnly, 0, fits, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  RegCloseKey(root);
}

TEST_F(RegistryKeyTest, DeleteTakesOnlyKeysWithoutSubkeys) {
  HKEY port = create(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\M\\Ports\\IP_1");
  HKEY ports = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\M", 0,
                          KEY_ALL_ACCESS, &ports),
            ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(ports, u"Ports"), ERROR_ACCESS_DENIED) << "a key with a subkey";
  EXPECT_EQ(RegDeleteKeyW(ports, u"Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(ports, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u""), ERROR_ACCESS_DENIED) << "a predefined key";
  EXPECT_EQ(RegDeleteKeyW(ports, u"PORTS\\ip_1"), ERROR_SUCCESS);
  EXPECT_EQ(subkeys(ports), std::vector<std::u16string>{u"Ports"});
  // The handle of the deleted key sees it gone.
  DWORD value = 1;
  EXPECT_EQ(RegSetValueExW(port, u"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(port), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(ports, u"Ports"), ERROR_SUCCESS);
  RegCloseKey(ports);
}

TEST_F(RegistryKeyTest, QueryInfoCountsAndMeasures) {
  HKEY key = create(HKEY_CURRENT_USER, u"Software\\Info");
  RegCloseKey(create(key, u"Four"));
  RegCloseKey(create(key, u"Seven77"));
  BYTE data[40] = {};
  RegSetValueExW(key, u"ab", 0, REG_BINARY, data, 40);
  RegSetValueExW(key, u"abcdef", 0, REG_BINARY, data, 3);
  DWORD subkeyCount = 0, maxSubkey = 0, maxClass = 9, valueCount = 0, maxName = 0, maxData = 0, security = 9;
  FILETIME written{};
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeyCount, &maxSubkey, &maxClass, &valueCount,
                             &maxName, &maxData, &security, &written),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeyCount, 2u);
  EXPECT_EQ(maxSubkey, 7u);
  EXPECT_EQ(maxClass, 0u);
  EXPECT_EQ(valueCount, 2u);
  EXPECT_EQ(maxName, 6u);
  EXPECT_EQ(maxData, 40u);
  EXPECT_EQ(security, 0u);
  EXPECT_NE(written.dwHighDateTime, 0u);
  RegCloseKey(key);
}

TEST_F(RegistryKeyTest, FreshMachineHasItsVersionKeys) {
  struct Row {
    const char* ini;
    const char16_t* browser;
    const char16_t* version;
  } rows[] = {
      {"Version=5.1.2600\n", u"6.0.2900.5512", u"5.1"},
      {"Version=6.0.6002\n", u"7.0.6002.18005", u"6.0"},
  };
  for (const auto& row : rows) {
    std::filesystem::remove(machine().root() / "registry" / "machine.reg");
    { std::ofstream(machine().root() / "machine.ini") << "[Machine]\n" << row.ini; }
    WCHAR text[32];
    DWORD size = sizeof text;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Internet Explorer\\", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key, u"Version", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), row.browser);
    RegCloseKey(key);
    size = sizeof text;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ,
                            &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key, u"CurrentVersion", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), row.version);
    RegCloseKey(key);
    // It becomes a file only once something is written.
    HKEY created = create(HKEY_CLASSES_ROOT, u".wpt");
    RegCloseKey(created);
    EXPECT_TRUE(std::filesystem::exists(machine().root() / "registry" / "machine.reg"));
  }
  HKEY classes = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\.WPT", 0, KEY_READ, &classes), ERROR_SUCCESS)
      << "HKEY_CLASSES_ROOT is SOFTWARE\\Classes of the machine";
  RegCloseKey(classes);
}

}  // namespace
