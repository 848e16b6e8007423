// Installing drivers and printers: files copied into the printer-driver
// directory, DRIVER_INFO paths as Windows gives them, AddPrinter's checks
// and the interface driver's part in it.
#include "spooler/tests/spooler_fixture.h"

namespace fs = std::filesystem;
using namespace winplat::spooler::testing;

namespace {

class InstallTest : public SpoolerTest {};

std::vector<std::u16string> split_list(LPCWSTR list) {
  std::vector<std::u16string> out;
  while (list && *list) {
    out.emplace_back(list);
    list += out.back().size() + 1;
  }
  return out;
}

TEST_F(InstallTest, DriverFilesAreCopiedIntoTheDriverDirectory) {
  ASSERT_TRUE(install_driver(false)) << GetLastError();
  for (const char* name : {"TSTGC.DLL", "TSTDATA.DAT", "TSTUI.DLL", "TSTHELP.HLP", "TSTRES.DLL"}) {
    EXPECT_TRUE(fs::is_regular_file(machine().driver_dir() / name)) << name;
  }
  EXPECT_EQ(read_host(machine().driver_dir() / "TSTDATA.DAT"), "model data");
}

TEST_F(InstallTest, GetPrinterDriverLevel3GivesWindowsPathsInTheDriverDirectory) {
  ASSERT_TRUE(install_driver(false));
  Printer printer(add_printer(u"Office"));
  ASSERT_TRUE(printer);
  DWORD needed = kSentinel;
  SetLastError(kSentinel);
  EXPECT_FALSE(GetPrinterDriverW(printer.get(), nullptr, 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(needed, sizeof(DRIVER_INFO_3W));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetPrinterDriverW(printer.get(), nullptr, 3, buffer.data(), needed, &needed));
  auto* info = reinterpret_cast<DRIVER_INFO_3W*>(buffer.data());
  std::u16string dir = kVersionDir;
  EXPECT_EQ(info->cVersion, 3u);
  EXPECT_EQ(wstr(info->pName), kDriver);
  EXPECT_EQ(wstr(info->pEnvironment), u"Windows NT x86");
  EXPECT_EQ(wstr(info->pDriverPath), dir + u"TSTGC.DLL");
  EXPECT_EQ(wstr(info->pDataFile), dir + u"TSTDATA.DAT");
  EXPECT_EQ(wstr(info->pConfigFile), dir + u"TSTUI.DLL");
  EXPECT_EQ(wstr(info->pHelpFile), dir + u"TSTHELP.HLP");
  EXPECT_EQ(split_list(info->pDependentFiles),
            (std::vector<std::u16string>{dir + u"TSTRES.DLL", dir + u"TSTHELP.HLP"}));
  EXPECT_EQ(info->pMonitorName, nullptr);
  EXPECT_EQ(wstr(info->pDefaultDataType), u"RAW");

  // Level 2 is the prefix of level 3, with its own smaller size.
  DWORD needed2 = 0;
  EXPECT_FALSE(GetPrinterDriverW(printer.get(), nullptr, 2, nullptr, 0, &needed2));
  EXPECT_LT(needed2, needed);
  std::vector<BYTE> buffer2(needed2);
  ASSERT_TRUE(GetPrinterDriverW(printer.get(), u"Windows NT x86", 2, buffer2.data(), needed2, &needed2));
  EXPECT_EQ(wstr(reinterpret_cast<DRIVER_INFO_2W*>(buffer2.data())->pDataFile), dir + u"TSTDATA.DAT");

  // The paths name files LoadLibrary and CreateFile can reach.
  EXPECT_TRUE(fs::is_regular_file(winplat::machine::to_host(wstr(info->pDriverPath))));
}

TEST_F(InstallTest, GetPrinterDriverRejectsOtherEnvironmentsAndLevels) {
  ASSERT_TRUE(install_driver(false));
  Printer printer(add_printer(u"Office"));
  struct Row {
    const char16_t* environment;
    DWORD level;
    DWORD error;
  } rows[] = {
      {u"Windows 4.0", 2, ERROR_UNKNOWN_PRINTER_DRIVER},
      {u"Windows NT x86", 4, ERROR_INVALID_LEVEL},
      {nullptr, 0, ERROR_INVALID_LEVEL},
  };
  for (const auto& row : rows) {
    DWORD needed = kSentinel;
    SetLastError(kSentinel);
    EXPECT_FALSE(GetPrinterDriverW(printer.get(), row.environment, row.level, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), row.error) << narrow(wstr(row.environment)) << " level " << row.level;
  }
}

TEST_F(InstallTest, GetPrinterDriverDirectoryFollowsTheTwoCallProtocol) {
  const std::u16string expected = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86";
  const DWORD bytes = static_cast<DWORD>((expected.size() + 1) * 2);
  DWORD needed = kSentinel;
  SetLastError(kSentinel);
  EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(needed, bytes);
  std::vector<BYTE> buffer(bytes, 0xCC);
  EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, buffer.data(), bytes - 1, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(buffer[0], 0xCC) << "nothing is written when the buffer is too small";
  ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, u"Windows NT x86", 1, buffer.data(), bytes, &needed));
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(buffer.data())), expected);

  char ansi[MAX_PATH];
  ASSERT_TRUE(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(ansi), sizeof ansi, &needed));
  EXPECT_STREQ(ansi, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86");
  EXPECT_EQ(needed, expected.size() + 1);

  SetLastError(kSentinel);
  EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, u"Windows IA64", 1, buffer.data(), bytes, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ENVIRONMENT);
}

TEST_F(InstallTest, AddPrinterDriverRejectsIncompleteInfo) {
  std::u16string file = winplat::text::from_utf8(host_file("A.DLL", "a").string());
  std::u16string missing = u"C:\\nowhere\\B.DLL";
  struct Row {
    const char* what;
    DWORD version;
    const char16_t* environment;
    const char16_t* dataFile;
    DWORD level;
    DWORD error;
  } rows[] = {
      {"version 2", 2, nullptr, file.c_str(), 2, ERROR_INVALID_PARAMETER},
      {"other environment", 3, u"Windows 4.0", file.c_str(), 2, ERROR_INVALID_ENVIRONMENT},
      {"no data file", 3, nullptr, nullptr, 2, ERROR_INVALID_PARAMETER},
      {"missing file", 3, nullptr, missing.c_str(), 2, ERROR_FILE_NOT_FOUND},
      {"bare name not in the driver folders", 3, nullptr, u"NOPE.DAT", 2, ERROR_FILE_NOT_FOUND},
      {"level 1", 3, nullptr, file.c_str(), 1, ERROR_INVALID_LEVEL},
  };
  for (const auto& row : rows) {
    DRIVER_INFO_2W info{row.version, const_cast<LPWSTR>(u"Bad"), const_cast<LPWSTR>(row.environment),
                        file.data(), const_cast<LPWSTR>(row.dataFile), file.data()};
    SetLastError(kSentinel);
    EXPECT_FALSE(AddPrinterDriverW(nullptr, row.level, reinterpret_cast<BYTE*>(&info))) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
}

TEST_F(InstallTest, AddPrinterChecksNameDriverAndPort) {
  ASSERT_TRUE(install_driver(false));
  Printer first(add_printer(u"Office"));
  ASSERT_TRUE(first);
  struct Row {
    const char16_t* name;
    const char16_t* port;
    DWORD error;
  } rows[] = {
      {u"office", u"LPT1:", ERROR_PRINTER_ALREADY_EXISTS},  // names compare case-insensitively
      {u"Back\\slash", u"LPT1:", ERROR_INVALID_PRINTER_NAME},
      {u"Com,ma", u"LPT1:", ERROR_INVALID_PRINTER_NAME},
      {u"", u"LPT1:", ERROR_INVALID_PRINTER_NAME},
      {u"Lab", u"LPT9:", ERROR_UNKNOWN_PORT},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(add_printer(row.name, row.port), nullptr) << narrow(row.name);
    EXPECT_EQ(GetLastError(), row.error) << narrow(row.name);
  }
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"Lab");
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"No Such Driver");
  SetLastError(kSentinel);
  EXPECT_EQ(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
}

TEST_F(InstallTest, AddPrinterRunsTheInterfaceDriverInitialization) {
  ASSERT_TRUE(install_driver(true));
  Printer printer(add_printer(u"Office"));
  ASSERT_TRUE(printer) << GetLastError();
  DWORD type = 0, value = 0, needed = 0;
  EXPECT_EQ(GetPrinterDataW(printer.get(), u"TstInitialized", &type, reinterpret_cast<BYTE*>(&value), 4, &needed),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);

  // A printer the driver refuses to set up is not kept.
  SetLastError(kSentinel);
  EXPECT_EQ(add_printer(u"Refused One"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(u"Refused One", &h, nullptr));
}

TEST_F(InstallTest, DeletingPrintersAndDrivers) {
  ASSERT_TRUE(install_driver(false));
  HANDLE added = add_printer(u"Office");
  ASSERT_NE(added, nullptr);
  SetLastError(kSentinel);
  EXPECT_FALSE(DeletePrinterDriverW(nullptr, nullptr, kDriver));
  EXPECT_EQ(GetLastError(), ERROR_PRINTER_DRIVER_IN_USE);

  Printer user;
  ASSERT_TRUE(OpenPrinterW(u"Office", user.out(), nullptr));
  SetLastError(kSentinel);
  EXPECT_FALSE(DeletePrinter(user.get()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "a handle for printing may not delete";

  EXPECT_TRUE(DeletePrinter(added));
  EXPECT_TRUE(ClosePrinter(added));
  HANDLE h = nullptr;
  SetLastError(kSentinel);
  EXPECT_FALSE(OpenPrinterW(u"Office", &h, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);

  EXPECT_TRUE(DeletePrinterDriverW(nullptr, nullptr, kDriver));
  SetLastError(kSentinel);
  EXPECT_FALSE(DeletePrinterDriverW(nullptr, nullptr, kDriver));
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
}

TEST_F(InstallTest, EnumPrintersListsLocalPrinters) {
  ASSERT_TRUE(install_driver(false));
  Printer a(add_printer(u"Alpha"));
  Printer b(add_printer(u"Beta", u"FILE:"));
  DWORD needed = 0, returned = kSentinel;
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 5, nullptr, 0, &needed, &returned));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(returned, 0u);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 5, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 2u);
  auto* info = reinterpret_cast<PRINTER_INFO_5W*>(buffer.data());
  EXPECT_EQ(wstr(info[0].pPrinterName), u"Alpha");
  EXPECT_EQ(wstr(info[1].pPrinterName), u"Beta");
  EXPECT_EQ(wstr(info[1].pPortName), u"FILE:");
  EXPECT_EQ(info[0].Attributes & PRINTER_ATTRIBUTE_LOCAL, PRINTER_ATTRIBUTE_LOCAL);
}

}  // namespace
