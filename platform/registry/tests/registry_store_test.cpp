// The registry on disk: persistence, the file format, other processes.
#include "kernel/tests/child_helpers.h"
#include "registry/hive_format.h"

#include <win/windows.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
using winplat::testing::ChildProcessTest;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<BYTE> query(HKEY key, const char16_t* name, DWORD* type = nullptr) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return {0xEE};
  std::vector<BYTE> data(size);
  if (RegQueryValueExW(key, name, nullptr, type, data.data(), &size) != ERROR_SUCCESS) return {0xEE};
  return data;
}

class RegistryStoreTest : public ChildProcessTest {
 protected:
  fs::path user_hive() { return machine().root() / "registry" / "users" / "user.reg"; }
  HKEY create_user_key(const char16_t* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
};

// Names and data that the text form must escape or write as hex come back
// unchanged from a fresh parse of the file.
TEST_F(RegistryStoreTest, EveryValueSurvivesAReloadFromDisk) {
  struct Row {
    std::u16string name;
    DWORD type;
    std::vector<BYTE> data;
  } rows[] = {
      {u"plain", REG_SZ, {'h', 0, 'i', 0, 0, 0}},
      {u"quote\" back\\slash\nnew line", REG_SZ, {'"', 0, '\\', 0, '\n', 0, 0, 0}},
      {u"caf\u00e9 \u65e5\u672c", REG_EXPAND_SZ, {0xE9, 0, 0xE5, 0x65, 0, 0}},
      {std::u16string(u"lone \xD800 surrogate"), REG_SZ, {0x00, 0xD8, 0x41, 0, 0, 0}},
      {u"", REG_SZ, {'d', 0, 0, 0}},
      {u"unterminated", REG_SZ, {'a', 0, 'b', 0}},
      {u"embedded nul", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0}},
      {u"list", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
      {u"list with an empty string", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
      {u"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {u"short dword", REG_DWORD, {1, 2, 3}},
      {u"binary", REG_BINARY, {0, 1, 0xFF, 0x80}},
      {u"empty", REG_BINARY, {}},
      {u"odd type", 0x12345678, {9}},
  };
  HKEY key = create_user_key(u"Software\\Odd%Name]\\[x]\u00e9");
  for (const auto& row : rows) {
    ASSERT_EQ(RegSetValueExW(key, row.name.c_str(), 0, row.type, row.data.data(), static_cast<DWORD>(row.data.size())),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);

  winplat::registry::Key root;
  size_t badLine = 0;
  ASSERT_TRUE(winplat::registry::read_hive(read_file(user_hive()), root, &badLine)) << "line " << badLine;
  winplat::registry::Key* reread =
      winplat::registry::find_path(root, {u"Software", u"Odd%Name]", u"[x]\u00e9"});
  ASSERT_NE(reread, nullptr);
  ASSERT_EQ(reread->values().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& v = reread->values()[i];
    EXPECT_EQ(v.name, rows[i].name) << "row " << i;
    EXPECT_EQ(v.type, rows[i].type) << "row " << i;
    EXPECT_EQ(v.data, rows[i].data) << "row " << i;
  }
}

TEST_F(RegistryStoreTest, HiveFileIsReadableText) {
  HKEY key = create_user_key(u"Software\\WPTest");
  DWORD count = 42;
  RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&count), 4);
  RegSetValueExW(key, u"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"K9 \"x\""), 14);
  RegCloseKey(key);
  std::string text = read_file(user_hive());
  EXPECT_EQ(text.rfind("WINPLAT-REGISTRY 1\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n[Software\\WPTest]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"Count\"=dword:0x0000002A\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"Name\"=sz:\"K9 \\\"x\\\"\"\n"), std::string::npos) << text;
}

TEST_F(RegistryStoreTest, ChangesByAnotherProcessAreSeen) {
  HKEY key = create_user_key(u"Software\\WPTest");
  DWORD count = 42;
  ASSERT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&count), 4), ERROR_SUCCESS);
  EXPECT_EQ(run(u"WPCHILD.EXE regget Software\\WPTest Count"), 42u);

  EXPECT_EQ(run(u"WPCHILD.EXE regset Software\\WPTest Count 77"), 0u);
  EXPECT_EQ(run(u"WPCHILD.EXE regset Software\\WPTest\\Deeper Other 5"), 0u);
  DWORD type = 0;
  EXPECT_EQ(query(key, u"Count", &type), (std::vector<BYTE>{77, 0, 0, 0})) << "re-read after the child wrote";
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  HKEY deeper = nullptr;
  EXPECT_EQ(RegOpenKeyExW(key, u"deeper", 0, KEY_READ, &deeper), ERROR_SUCCESS);
  RegCloseKey(deeper);
  RegCloseKey(key);

  // An edit of the file by hand counts as well.
  std::string text = read_file(user_hive());
  size_t at = text.find("dword:0x0000004D");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 16, "dword:0x00000063");
  { std::ofstream(user_hive(), std::ios::binary | std::ios::trunc) << text; }
  EXPECT_EQ(run(u"WPCHILD.EXE regget Software\\WPTest Count"), 99u);
}

TEST_F(RegistryStoreTest, CurrentUserIsTheHiveOfMachineUser) {
  HKEY key = create_user_key(u"Software\\Mine");
  RegCloseKey(key);
  { std::ofstream(machine().root() / "machine.ini") << "[Machine]\nUserName=other.user\n"; }
  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Mine", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  RegCloseKey(create_user_key(u"Software\\Theirs"));
  EXPECT_TRUE(fs::exists(machine().root() / "registry" / "users" / "other.user.reg"));
  EXPECT_TRUE(fs::exists(user_hive()));
}

TEST_F(RegistryStoreTest, CorruptHiveFailsAndIsLeftAlone) {
  fs::create_directories(user_hive().parent_path());
  const std::string bad = "WINPLAT-REGISTRY 1\n[Software]\n\"x\"=dword:0x12\n";
  { std::ofstream(user_hive(), std::ios::binary) << bad; }
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(read_file(user_hive()), bad);
}

// The parser stops at the first malformed line and reads nothing beyond
// what it was given.
TEST(HiveFormat, RejectsMalformedLines) {
  const char* const bad[] = {
      "no header\n",
      "WINPLAT-REGISTRY 1\n\"value before a key\"=dword:0x00000001\n",
      "WINPLAT-REGISTRY 1\n[a\\\\b]\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=sz:\"unterminated\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=sz:\"bad escape \\q\"\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=hex(3):0\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=hex(3):00,\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=hex(99999999999):00\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=multi_sz:\"\"\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=dword:0x1234567\n",
      "WINPLAT-REGISTRY 1\n[a]\n\"x\"=sz:\"\xC3\"\n",
      "WINPLAT-REGISTRY 1\n[a]\n.written=x\n",
      "WINPLAT-REGISTRY 1\n[a%12]\n",
  };
  for (const char* text : bad) {
    winplat::registry::Key root;
    EXPECT_FALSE(winplat::registry::read_hive(text, root)) << text;
  }
  // A name longer than Windows allows, also on the way to another key.
  for (const std::string& path : {std::string(256, 'k'), std::string(256, 'k') + "\\short"}) {
    winplat::registry::Key root;
    EXPECT_FALSE(winplat::registry::read_hive("WINPLAT-REGISTRY 1\n[" + path + "]\n", root)) << path;
  }
  winplat::registry::Key empty;
  EXPECT_TRUE(winplat::registry::read_hive("", empty));
}

}  // namespace
