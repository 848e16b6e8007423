// Registry values: the size protocol, types, names, errors.
#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <cstring>
#include <vector>

using winplat::testing::MachineTest;

namespace {

constexpr DWORD kSentinel = 0xDEADBEEF;

std::vector<BYTE> wide_bytes(std::u16string_view text, bool terminator) {
  std::vector<BYTE> out;
  for (char16_t c : text) {
    out.push_back(static_cast<BYTE>(c & 0xFF));
    out.push_back(static_cast<BYTE>(c >> 8));
  }
  if (terminator) out.insert(out.end(), {0, 0});
  return out;
}

class RegistryValueTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\WPTest", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key_);
    MachineTest::TearDown();
  }
  HKEY key_ = nullptr;
};

// Every row is stored, then read back with the two-call protocol: the size
// query, a buffer one byte short, and a buffer that fits.
TEST_F(RegistryValueTest, ValuesComeBackByteForByteWithTheSizeProtocol) {
  struct Row {
    const char* what;
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  } rows[] = {
      {"REG_SZ with terminator", u"Text", REG_SZ, wide_bytes(u"K9PTUCNT.DLL", true)},
      // Windows keeps what it is given: a count without the terminator
      // comes back without one.
      {"REG_SZ without terminator", u"SPLUserModePrinterDriver", REG_SZ, wide_bytes(u"K9PTUCNT.DLL", false)},
      {"REG_EXPAND_SZ", u"Path", REG_EXPAND_SZ, wide_bytes(u"%SystemRoot%\\x", true)},
      {"REG_MULTI_SZ", u"List", REG_MULTI_SZ, wide_bytes(std::u16string(u"a\0bc\0\0", 6), false)},
      {"REG_DWORD", u"MetricCountry", REG_DWORD, {1, 0, 0, 0}},
      {"REG_BINARY", u"FormTrayEx", REG_BINARY, {0x10, 0, 0xFF, 0x7F, 0, 0, 0, 0x80, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"REG_BINARY of one byte", u"ChangePaperTray", REG_BINARY, {1}},
      {"empty REG_BINARY", u"Empty", REG_BINARY, {}},
      {"the default value", nullptr, REG_SZ, wide_bytes(u"default", true)},
      {"odd-sized REG_SZ", u"Odd", REG_SZ, {0x41, 0, 0x42}},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(RegSetValueExW(key_, row.name, 0, row.type, row.data.data(), static_cast<DWORD>(row.data.size())),
              ERROR_SUCCESS)
        << row.what;
    DWORD type = kSentinel;
    DWORD size = kSentinel;
    EXPECT_EQ(RegQueryValueExW(key_, row.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << row.what;
    EXPECT_EQ(type, row.type) << row.what;
    EXPECT_EQ(size, row.data.size()) << row.what;

    std::vector<BYTE> buffer(row.data.size() + 8, 0xCC);
    if (!row.data.empty()) {
      size = static_cast<DWORD>(row.data.size() - 1);
      type = kSentinel;
      EXPECT_EQ(RegQueryValueExW(key_, row.name, nullptr, &type, buffer.data(), &size), ERROR_MORE_DATA)
          << row.what;
      EXPECT_EQ(size, row.data.size()) << row.what << ": the size needed";
      EXPECT_EQ(type, row.type) << row.what;
    }
    size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(RegQueryValueExW(key_, row.name, nullptr, &type, buffer.data(), &size), ERROR_SUCCESS) << row.what;
    EXPECT_EQ(size, row.data.size()) << row.what;
    EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), row.data) << row.what;
    EXPECT_EQ(buffer[size], 0xCC) << row.what << ": nothing written past the data";
  }
}

TEST_F(RegistryValueTest, NamesIgnoreCaseAndKeepTheFirstCase) {
  DWORD one = 1;
  DWORD two = 2;
  ASSERT_EQ(RegSetValueExW(key_, u"JobType", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key_, u"JOBTYPE", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4), ERROR_SUCCESS);
  DWORD got = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(key_, u"jobtype", nullptr, nullptr, reinterpret_cast<BYTE*>(&got), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(got, 2u);
  WCHAR name[32];
  DWORD chars = 32;
  ASSERT_EQ(RegEnumValueW(key_, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, chars), u"JobType");
  chars = 32;
  EXPECT_EQ(RegEnumValueW(key_, 1, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryValueTest, ValueCallsFailAsWindowsDoes) {
  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\WPTest", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  DWORD value = 5;
  const BYTE* data = reinterpret_cast<BYTE*>(&value);
  ASSERT_EQ(RegSetValueExW(key_, u"Present", 0, REG_DWORD, data, 4), ERROR_SUCCESS);
  DWORD out = kSentinel;
  DWORD size = 4;
  DWORD type = kSentinel;
  struct Row {
    const char* what;
    LONG result;
    LONG expected;
  } rows[] = {
      {"query of a missing value", RegQueryValueExW(key_, u"Missing", nullptr, &type, nullptr, &size),
       ERROR_FILE_NOT_FOUND},
      {"data without a size", RegQueryValueExW(key_, u"Present", nullptr, nullptr, reinterpret_cast<BYTE*>(&out), nullptr),
       ERROR_INVALID_PARAMETER},
      {"set through a read-only handle", RegSetValueExW(readOnly, u"Present", 0, REG_DWORD, data, 4),
       ERROR_ACCESS_DENIED},
      {"delete through a read-only handle", RegDeleteValueW(readOnly, u"Present"), ERROR_ACCESS_DENIED},
      {"set from a NULL buffer", RegSetValueExW(key_, u"X", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS},
      {"delete of a missing value", RegDeleteValueW(key_, u"Missing"), ERROR_FILE_NOT_FOUND},
      {"query through a closed handle",
       RegQueryValueExW(reinterpret_cast<HKEY>(0x40001000), u"Present", nullptr, nullptr, nullptr, &size),
       ERROR_INVALID_HANDLE},
  };
  for (const auto& row : rows) EXPECT_EQ(row.result, row.expected) << row.what;
  EXPECT_EQ(type, kSentinel) << "type written for a missing value";
  EXPECT_EQ(out, kSentinel);
  // The read-only handle still reads.
  size = 4;
  EXPECT_EQ(RegQueryValueExW(readOnly, u"Present", nullptr, nullptr, reinterpret_cast<BYTE*>(&out), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(out, 5u);
  EXPECT_EQ(RegDeleteValueW(key_, u"PRESENT"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(readOnly, u"Present", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(readOnly);
}

TEST_F(RegistryValueTest, ValuesEnumerateInCreationOrder) {
  for (const char16_t* name : {u"zeta", u"Alpha", u"mu"}) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
  }
  auto names = [&] {
    std::vector<std::u16string> out;
    for (DWORD i = 0;; ++i) {
      WCHAR name[16];
      DWORD chars = 16;
      BYTE data[8];
      DWORD size = sizeof data;
      DWORD type = 0;
      LONG rc = RegEnumValueW(key_, i, name, &chars, nullptr, &type, data, &size);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(rc, ERROR_SUCCESS);
      EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
      EXPECT_EQ(size, 3u);
      if (rc != ERROR_SUCCESS || i > 10) break;
      out.emplace_back(name, chars);
    }
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"zeta", u"Alpha", u"mu"}));
  ASSERT_EQ(RegDeleteValueW(key_, u"alpha"), ERROR_SUCCESS);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"zeta", u"mu"}));

  // A name buffer one character short (no room for the terminator), and a
  // data buffer too small.
  WCHAR name[4];
  DWORD chars = 4;
  EXPECT_EQ(RegEnumValueW(key_, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  chars = 5;
  BYTE data[2];
  DWORD size = sizeof data;
  WCHAR fits[5];
  EXPECT_EQ(RegEnumValueW(key_, 0, fits, &chars, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 3u);
}

}  // namespace
