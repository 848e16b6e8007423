// The A forms of the registry calls: names and string data through the
// machine's ANSI code page, sizes in converted bytes.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <cstring>
#include <string>

using winplat::testing::MachineTest;

namespace {

// Gives each test an open key under HKEY_CURRENT_USER, made through the A form, so SetUp already
// exercises name conversion.
class RegistryAnsiTest : public MachineTest {
 protected:
  void SetUp() override {
    // The machine must exist first: without one the predefined keys have no hive.
    MachineTest::SetUp();
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\WPTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // If the create in SetUp failed, key_ is still null and this only returns
    // ERROR_INVALID_HANDLE.
    RegCloseKey(key_);
    MachineTest::TearDown();
  }
  HKEY key_ = nullptr;
};

// Code page 932 has double-byte characters, so character and byte counts differ, which the
// single-byte page 1252 cannot show.
class RegistryAnsi932Test : public RegistryAnsiTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(RegistryAnsiTest, StringDataIsStoredWideAndReadBackNarrow) {
  const char text[] = "caf\xE9";  // "café" in code page 1252, with its terminator
  // sizeof counts the terminator: 5 bytes go in and 5 UTF-16 units, 10 bytes, are stored.
  ASSERT_EQ(RegSetValueExA(key_, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);
  WCHAR wide[8] = {};
  DWORD size = sizeof wide;
  // Spelled in another case than at the write: value names match without regard to case.
  ASSERT_EQ(RegQueryValueExW(key_, u"NAME", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(std::u16string(wide), u"caf\u00e9");

  DWORD type = 0;
  size = 0;
  EXPECT_EQ(RegQueryValueExA(key_, "name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u) << "bytes of the ANSI form";
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  char small[4];
  // One byte short of the 5 needed, so nothing is copied and the needed size comes back.
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key_, "name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);
  char narrow[8];
  size = sizeof narrow;
  ASSERT_EQ(RegQueryValueExA(key_, "name", nullptr, nullptr, reinterpret_cast<BYTE*>(narrow), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(narrow, size), std::string(text, sizeof text));

  // Binary data pass unchanged.
  const BYTE blob[3] = {0xE9, 0, 0x80};
  // REG_BINARY skips conversion both ways, so 3 bytes are stored where a string would take 6.
  ASSERT_EQ(RegSetValueExA(key_, "Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
  BYTE back[3] = {};
  size = 3;
  ASSERT_EQ(RegQueryValueExA(key_, "Blob", nullptr, nullptr, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::memcmp(back, blob, 3), 0);
}

TEST_F(RegistryAnsiTest, KeysOpenEnumerateAndDeleteByAnsiName) {
  HKEY sub = nullptr;
  // Creates two levels in one call; "Ports" is added on the way.
  ASSERT_EQ(RegCreateKeyExA(key_, "Ports\\IP_10.0.0.1", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(sub);
  ASSERT_EQ(RegOpenKeyExA(key_, "PORTS", 0, KEY_READ, &sub), ERROR_SUCCESS);
  char name[256];
  DWORD chars = sizeof name;
  // Capacity goes in and length comes out: 256 becomes 11, without the terminator.
  ASSERT_EQ(RegEnumKeyExA(sub, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, chars), "IP_10.0.0.1");
  // Reset because the last call left 11 here.
  chars = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(sub, 1, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(sub);
  // The key still has a subkey, so it is refused until the leaf below is gone.
  EXPECT_EQ(RegDeleteKeyA(key_, "Ports"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key_, "Ports\\IP_10.0.0.1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key_, "Ports"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(key_, "Ports", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);

  const char host[] = "printer.example";
  ASSERT_EQ(RegSetValueExA(key_, "HostName", 0, REG_SZ, reinterpret_cast<const BYTE*>(host), sizeof host),
            ERROR_SUCCESS);
  char valueName[16];
  DWORD valueChars = sizeof valueName;
  char data[32];
  DWORD size = sizeof data;
  DWORD type = 0;
  // Index 0 is the one value this test sets on the key. The name needs 9 of its 16 characters, the
  // data 16 of 32 bytes.
  ASSERT_EQ(RegEnumValueA(key_, 0, valueName, &valueChars, nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(valueName, valueChars), "HostName");
  EXPECT_EQ(std::string(data), host);
  EXPECT_EQ(size, sizeof host);
  EXPECT_EQ(RegDeleteValueA(key_, "hostname"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key_, "hostname"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryAnsi932Test, DoubleByteNamesAreCountedInBytes) {
  // The array has a fifth byte for the terminator, which sizeof includes in the data written
  // below.
  const char name[] = "\x93\xfa\x96\x7b";  // two characters, four bytes
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key_, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(sub, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), sizeof name), ERROR_SUCCESS);
  WCHAR wide[8] = {};
  DWORD size = sizeof wide;
  ASSERT_EQ(RegQueryValueExW(sub, u"\u65e5\u672c", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &size),
            ERROR_SUCCESS);
  // Two characters and the terminator make 3 units of 2 bytes.
  EXPECT_EQ(size, 6u);
  size = 0;
  EXPECT_EQ(RegQueryValueExA(sub, name, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // Four bytes of text and one for the terminator.
  EXPECT_EQ(size, 5u);
  RegCloseKey(sub);

  DWORD maxName = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, nullptr, &maxName, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(maxName, 4u) << "the ANSI length, not the two characters";
  char small[4];
  DWORD chars = sizeof small;
  // The name takes 4 bytes and copy_name wants room for a terminator too, so 4 fails and 5 is the
  // smallest capacity that fits.
  EXPECT_EQ(RegEnumKeyExA(key_, 0, small, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  char fits[5];
  chars = sizeof fits;
  ASSERT_EQ(RegEnumKeyExA(key_, 0, fits, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(fits, chars), name);
}

}  // namespace
