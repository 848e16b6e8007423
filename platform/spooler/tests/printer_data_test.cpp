// Printer data: types and bytes kept as given, the ERROR_MORE_DATA size
// query, missing values, write access, the A conversion of strings and
// the print server's own values.
#include "spooler/tests/spooler_fixture.h"

using namespace winplat::spooler::testing;

namespace {

// Writes named values with the SetPrinterData calls and reads them back with the GetPrinterData
// calls, comparing error code, type, size and bytes. Writes that must succeed go through the
// fixture's printer() handle, while handles opened with null defaults show what is left without
// administration rights. Output variables often start as kSentinel and buffers as 0xCC, so a test
// can tell what a call wrote from what it left alone.
class PrinterDataTest : public OfficePrinterTest {};

// The view's length decides and no terminator is added: "K9PTUCNT.DLL" gives 12 * 2 = 24 bytes,
// and a NUL is stored just where the caller put one in the view.
std::vector<BYTE> wide_bytes(std::u16string_view text) {
  std::vector<BYTE> out(text.size() * 2);
  std::memcpy(out.data(), text.data(), out.size());
  return out;
}

TEST_F(PrinterDataTest, ValuesKeepTheirTypeAndBytes) {
  // The later rows are the awkward ones: the list needs its explicit length 5 or it would end at
  // the first NUL, "Odd" is a string of three bytes and so not whole characters, and the last row
  // mixes an unusual type number with '=', brackets, a trailing space, and NUL, line feed,
  // carriage return and backslash bytes, which a text state file could mangle.
  struct Row {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> bytes;
  } rows[] = {
      {u"MetricCountry", REG_DWORD, {1, 0, 0, 0}},
      {u"FormTrayEx", REG_BINARY, std::vector<BYTE>(48, 0xA5)},
      // Stored without a terminating NUL, counted as written.
      {u"SPLUserModePrinterDriver", REG_SZ, wide_bytes(u"K9PTUCNT.DLL")},
      {u"WithNul", REG_SZ, wide_bytes(std::u16string(u"abc") + u'\0')},
      {u"List", REG_MULTI_SZ, wide_bytes(std::u16string(u"a\0b\0\0", 5))},
      {u"Empty", REG_BINARY, {}},
      {u"Odd", REG_SZ, {0x41, 0x00, 0x42}},
      {u"Name = with [odd] chars ", 0x1234, {0, 10, 13, 92}},
  };
  // All rows are stored before the first is read, so a value that disturbs another one shows up in
  // the second loop.
  for (const auto& row : rows) {
    EXPECT_EQ(SetPrinterDataW(printer(), row.name, row.type, row.bytes.data(), static_cast<DWORD>(row.bytes.size())),
              ERROR_SUCCESS)
        << narrow(row.name);
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(narrow(row.name));
    DWORD type = kSentinel, needed = kSentinel;
    // Eight spare bytes separate the stored size from the buffer size: needed must report the
    // former, and the byte just behind the value must keep its fill. For the empty row that byte
    // is buffer[0].
    std::vector<BYTE> buffer(row.bytes.size() + 8, 0xCC);
    ASSERT_EQ(GetPrinterDataW(printer(), row.name, &type, buffer.data(), static_cast<DWORD>(buffer.size()), &needed),
              ERROR_SUCCESS);
    EXPECT_EQ(type, row.type);
    // Has to stop the test on a mismatch, as needed is used to index buffer right below.
    ASSERT_EQ(needed, row.bytes.size());
    EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + needed), row.bytes);
    EXPECT_EQ(buffer[needed], 0xCC);
  }
}

TEST_F(PrinterDataTest, SizeQueryAnswersMoreData) {
  std::vector<BYTE> value(32, 7);
  ASSERT_EQ(SetPrinterDataW(printer(), u"InstallOption", REG_BINARY, value.data(), 32), ERROR_SUCCESS);
  // Size 31 is one byte short of the value and 32 fits exactly. For a missing name the expected
  // needed is kSentinel, meaning the call leaves the size variable unwritten.
  struct Row {
    const char16_t* name;
    DWORD size;
    DWORD result;
    DWORD needed;
  } rows[] = {
      {u"InstallOption", 0, ERROR_MORE_DATA, 32},
      {u"InstallOption", 31, ERROR_MORE_DATA, 32},
      {u"installoption", 32, ERROR_SUCCESS, 32},  // names compare case-insensitively
      {u"Missing", 0, ERROR_FILE_NOT_FOUND, kSentinel},
      {u"Missing", 64, ERROR_FILE_NOT_FOUND, kSentinel},
  };
  for (const auto& row : rows) {
    DWORD type = kSentinel, needed = kSentinel;
    std::vector<BYTE> buffer(64, 0xCC);
    EXPECT_EQ(GetPrinterDataW(printer(), row.name, &type, row.size ? buffer.data() : nullptr, row.size, &needed),
              row.result)
        << narrow(row.name) << " size " << row.size;
    EXPECT_EQ(needed, row.needed) << narrow(row.name) << " size " << row.size;
    if (row.result == ERROR_MORE_DATA) {
      EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << "the type comes with the size";
      // Matters for size 31, where a partial copy would have changed the first byte; with size 0
      // the buffer is not even passed.
      EXPECT_EQ(buffer[0], 0xCC);
    }
  }
  // A one-byte read of a value that has one byte, as the option stores do.
  BYTE flag = 1;
  ASSERT_EQ(SetPrinterDataW(printer(), u"ChangePaperTray", REG_BINARY, &flag, 1), ERROR_SUCCESS);
  BYTE read = 0;
  DWORD needed = 0;
  EXPECT_EQ(GetPrinterDataW(printer(), u"ChangePaperTray", nullptr, &read, 1, &needed), ERROR_SUCCESS);
  EXPECT_EQ(read, 1);
}

TEST_F(PrinterDataTest, WritingNeedsAdministrationAndDeletingRemoves) {
  // Null defaults ask for no particular access; the handle can read, but its writes are refused.
  Printer user;
  ASSERT_TRUE(OpenPrinterW(u"Office", user.out(), nullptr));
  DWORD value = 5;
  EXPECT_EQ(SetPrinterDataW(user.get(), u"MetricCountry", REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(SetPrinterDataW(printer(), u"MetricCountry", REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_SUCCESS);
  DWORD read = 0, needed = 0;
  EXPECT_EQ(GetPrinterDataW(user.get(), u"MetricCountry", nullptr, reinterpret_cast<BYTE*>(&read), 4, &needed),
            ERROR_SUCCESS)
      << "reading needs only use";
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(DeletePrinterDataW(printer(), u"MetricCountry"), ERROR_SUCCESS);
  // A size of 0 is enough to prove removal: a value still present would answer ERROR_MORE_DATA
  // instead.
  EXPECT_EQ(GetPrinterDataW(user.get(), u"MetricCountry", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
  // Deleting is not idempotent: the second attempt reports the value as missing.
  EXPECT_EQ(DeletePrinterDataW(printer(), u"MetricCountry"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetPrinterDataW(reinterpret_cast<HANDLE>(0x99), u"x", nullptr, nullptr, 0, &needed),
            ERROR_INVALID_HANDLE);
}

// The calls without a key name work on the key "PrinterDriverData", so a value stored there by the
// Ex form is readable and deletable by the plain form.
TEST_F(PrinterDataTest, ExFormsShareTheDriverDataKey) {
  DWORD value = 9;
  ASSERT_EQ(SetPrinterDataExW(printer(), u"PrinterDriverData", u"Shared", REG_DWORD, reinterpret_cast<BYTE*>(&value),
                              4),
            ERROR_SUCCESS);
  ASSERT_EQ(SetPrinterDataExW(printer(), u"OtherKey", u"Shared", REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_SUCCESS);
  DWORD read = 0, needed = 0;
  EXPECT_EQ(GetPrinterDataW(printer(), u"Shared", nullptr, reinterpret_cast<BYTE*>(&read), 4, &needed), ERROR_SUCCESS);
  EXPECT_EQ(read, 9u);
  // The same value name also exists under OtherKey; this delete must not reach it.
  EXPECT_EQ(DeletePrinterDataW(printer(), u"Shared"), ERROR_SUCCESS);
  EXPECT_EQ(GetPrinterDataExW(printer(), u"OtherKey", u"Shared", nullptr, reinterpret_cast<BYTE*>(&read), 4, &needed),
            ERROR_SUCCESS)
      << "other keys are apart";
}

TEST_F(PrinterDataTest, AnsiFormsConvertStringValues) {
  const char text[] = "Caf\xE9";  // code page 1252
  // sizeof counts the terminator, so five ANSI bytes go in. The wide read then gives 5 * 2 = 10
  // bytes, with 0xE9 turned into U+00E9.
  ASSERT_EQ(SetPrinterDataA(printer(), "Label", REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);
  DWORD type = 0, needed = 0;
  WCHAR wide[16] = {};
  ASSERT_EQ(GetPrinterDataW(printer(), u"Label", &type, reinterpret_cast<BYTE*>(wide), sizeof wide, &needed),
            ERROR_SUCCESS);
  EXPECT_EQ(needed, 10u);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00E9");
  char ansi[16] = {};
  // Two bytes are too few on purpose: the size reported must be the 5 bytes this form would
  // return, not the 10 of the wide form.
  EXPECT_EQ(GetPrinterDataA(printer(), "Label", &type, reinterpret_cast<BYTE*>(ansi), 2, &needed), ERROR_MORE_DATA);
  EXPECT_EQ(needed, 5u) << "the size is the ANSI one";
  ASSERT_EQ(GetPrinterDataA(printer(), "Label", &type, reinterpret_cast<BYTE*>(ansi), sizeof ansi, &needed),
            ERROR_SUCCESS);
  EXPECT_STREQ(ansi, text);
  BYTE binary[3] = {1, 2, 3};
  ASSERT_EQ(SetPrinterDataA(printer(), "Raw", REG_BINARY, binary, 3), ERROR_SUCCESS);
  // The type decides about conversion: treated as text, these three bytes would have grown to six.
  EXPECT_EQ(GetPrinterDataW(printer(), u"Raw", &type, nullptr, 0, &needed), ERROR_MORE_DATA);
  EXPECT_EQ(needed, 3u) << "binary values are not converted";
}

TEST_F(PrinterDataTest, PrintServerAnswersItsSpoolDirectory) {
  Printer server;
  // A null printer name opens the print server itself, whose handle serves printer data but not
  // GetPrinter.
  ASSERT_TRUE(OpenPrinterW(nullptr, server.out(), nullptr));
  WCHAR directory[260] = {};
  DWORD type = 0, needed = 0;
  ASSERT_EQ(GetPrinterDataW(server.get(), u"DefaultSpoolDirectory", &type, reinterpret_cast<BYTE*>(directory),
                            sizeof directory, &needed),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::u16string(directory), u"C:\\WINDOWS\\system32\\spool\\PRINTERS");
  // The answer is a Windows path; it is mapped to the host to check that the directory really
  // exists there.
  EXPECT_TRUE(std::filesystem::is_directory(winplat::machine::to_host(directory)));
  DWORD value = 1;
  EXPECT_EQ(SetPrinterDataW(server.get(), u"DefaultSpoolDirectory", REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
            ERROR_ACCESS_DENIED);
  SetLastError(kSentinel);
  DWORD got = 0;
  EXPECT_FALSE(GetPrinterW(server.get(), 2, nullptr, 0, &got)) << "a server handle is not a printer";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
