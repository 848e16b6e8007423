// GetPrinter / SetPrinter: the two-call protocol at every level, strings
// and device modes packed inside the answer, default device modes (stored
// or the interface driver's), access rights, and the A forms.
#include "spooler/tests/spooler_fixture.h"

using namespace winplat::spooler::testing;

namespace {

// Checks the records GetPrinter returns and what SetPrinter accepts. The usual path is to read a
// record with get_printer, change fields in that same buffer, hand it to SetPrinterW and read
// again. Pointers in an answer lead into its own buffer, so a buffer must outlive them, and info
// has to be taken anew after each reassignment. Where the error code matters, the last error is
// first set to kSentinel so that a stale code can't pass for a new one.
class PrinterInfoTest : public OfficePrinterTest {};

TEST_F(PrinterInfoTest, EveryLevelFollowsTheTwoCallProtocol) {
  for (DWORD level : {1u, 2u, 4u, 5u, 7u, 8u, 9u}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    DWORD needed = kSentinel;
    SetLastError(kSentinel);
    EXPECT_FALSE(GetPrinterW(printer(), level, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Both checks must stop the test: needed becomes an allocation size, and a needed of 0 would
    // wrap needed - 1 to the largest DWORD.
    ASSERT_NE(needed, kSentinel);
    ASSERT_GT(needed, 0u);

    std::vector<BYTE> buffer(needed, 0xCC);
    DWORD again = kSentinel;
    SetLastError(kSentinel);
    // The size reported by the first call is the exact minimum: needed - 1 fails and repeats the
    // same size, while needed itself succeeds below.
    EXPECT_FALSE(GetPrinterW(printer(), level, buffer.data(), needed - 1, &again)) << "one byte less fails";
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(again, needed);
    EXPECT_EQ(buffer[0], 0xCC) << "a failed call writes nothing";

    SetLastError(kSentinel);
    // A null buffer with a sufficient size is a different failure from a short size and has its
    // own error code.
    EXPECT_FALSE(GetPrinterW(printer(), level, nullptr, needed, &again));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);

    EXPECT_TRUE(GetPrinterW(printer(), level, buffer.data(), needed, &again));
    EXPECT_EQ(again, needed);
  }
  DWORD needed = 0;
  SetLastError(kSentinel);
  // An unsupported level is refused at the size query already, so the caller does not mistake it
  // for a short buffer.
  EXPECT_FALSE(GetPrinterW(printer(), 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
  SetLastError(kSentinel);
  EXPECT_FALSE(GetPrinterW(reinterpret_cast<HANDLE>(0x1234), 2, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(PrinterInfoTest, Level2PacksItsStringsInsideTheAnswer) {
  auto buffer = get_printer(printer(), 2);
  ASSERT_FALSE(buffer.empty());
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  EXPECT_EQ(info->pServerName, nullptr) << "a local printer has no server name";
  EXPECT_EQ(wstr(info->pPrinterName), u"Office");
  EXPECT_EQ(wstr(info->pPortName), u"LPT1:");
  EXPECT_EQ(wstr(info->pDriverName), kDriver);
  EXPECT_EQ(wstr(info->pComment), u"second floor");
  EXPECT_EQ(wstr(info->pPrintProcessor), u"WinPrint");
  EXPECT_EQ(wstr(info->pDatatype), u"RAW");
  EXPECT_EQ(info->pDevMode, nullptr) << "no device mode stored and the driver gives none";
  // The share name is not compared above, but it too must point into the answer. Each string has
  // to start behind the fixed record, or it would overlay the record's own fields.
  for (const void* p : {static_cast<const void*>(info->pPrinterName), static_cast<const void*>(info->pPortName),
                        static_cast<const void*>(info->pDriverName), static_cast<const void*>(info->pShareName)}) {
    EXPECT_TRUE(inside(buffer, p));
    EXPECT_GE(static_cast<const BYTE*>(p), buffer.data() + sizeof(PRINTER_INFO_2W));
  }
  // Masking both bits checks two things at once: LOCAL is set and NETWORK is clear.
  EXPECT_EQ(info->Attributes & (PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_NETWORK), PRINTER_ATTRIBUTE_LOCAL);
  EXPECT_EQ(info->Priority, 1u);
  EXPECT_EQ(info->cJobs, 0u);
}

TEST_F(PrinterInfoTest, DefaultDeviceModeRoundTripsThroughLevel2And8) {
  // The last two arguments are the number of private driver bytes and their fill, so this device
  // mode is 220 + 24 = 244 bytes long.
  auto devmode = make_devmode(u"Office", DMPAPER_A4, 24, 0x5A);
  auto buffer = get_printer(printer(), 2);
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  // The pointer leads out of buffer into devmode, so devmode has to stay alive until SetPrinterW
  // returns.
  info->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
  ASSERT_TRUE(SetPrinterW(printer(), 2, buffer.data(), 0)) << GetLastError();

  auto level2 = get_printer(printer(), 2);
  auto* dm = reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->pDevMode;
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(inside(level2, dm));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(dm) % 4, 0u) << "device modes are DWORD-aligned";
  // Guards the comparison below, which reads devmode.size() bytes from dm; the public and private
  // parts must add up to that length.
  ASSERT_EQ(dm->dmSize + dm->dmDriverExtra, devmode.size());
  EXPECT_EQ(std::memcmp(dm, devmode.data(), devmode.size()), 0);

  auto level8 = get_printer(printer(), 8);
  auto* global = reinterpret_cast<PRINTER_INFO_8W*>(level8.data())->pDevMode;
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(std::memcmp(global, devmode.data(), devmode.size()), 0);

  // Level 8 stores the global device mode: the block holds the record and
  // the device mode behind it, as callers build it.
  auto letter = make_devmode(u"Office", DMPAPER_LETTER, 24, 0x11);
  // For 24 private bytes the block is the one-pointer record plus 244 bytes, and the pointer
  // inside it is aimed at the second part.
  std::vector<BYTE> block(sizeof(PRINTER_INFO_8W) + letter.size());
  std::memcpy(block.data() + sizeof(PRINTER_INFO_8W), letter.data(), letter.size());
  reinterpret_cast<PRINTER_INFO_8W*>(block.data())->pDevMode =
      reinterpret_cast<DEVMODEW*>(block.data() + sizeof(PRINTER_INFO_8W));
  ASSERT_TRUE(SetPrinterW(printer(), 8, block.data(), 0));
  // Level 2 must show what level 8 stored, as both levels give access to the same default device
  // mode.
  level2 = get_printer(printer(), 2);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->pDevMode->dmPaperSize, DMPAPER_LETTER);
}

TEST_F(PrinterInfoTest, SetPrinterLevel2KeepsTheDeviceModeWhenNoneIsGiven) {
  auto devmode = make_devmode(u"Office", DMPAPER_A4, 0, 0);
  auto buffer = get_printer(printer(), 2);
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  info->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
  ASSERT_TRUE(SetPrinterW(printer(), 2, buffer.data(), 0));
  buffer = get_printer(printer(), 2);
  info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  // At level 2 a null device mode means "leave it as it is", not "remove it". The comment changes
  // in the same call to prove that the call was carried out and not just ignored.
  info->pDevMode = nullptr;
  info->pComment = const_cast<LPWSTR>(u"ground floor");
  ASSERT_TRUE(SetPrinterW(printer(), 2, buffer.data(), 0));
  buffer = get_printer(printer(), 2);
  info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  EXPECT_EQ(wstr(info->pComment), u"ground floor");
  ASSERT_NE(info->pDevMode, nullptr);
  EXPECT_EQ(info->pDevMode->dmPaperSize, DMPAPER_A4);
}

TEST_F(PrinterInfoTest, SetPrinterChecksAccessAndInput) {
  Printer user;
  ASSERT_TRUE(OpenPrinterW(u"Office", user.out(), nullptr));
  // Reading level 2 works without administration; the same bytes are then refused when written
  // back through this handle.
  auto buffer = get_printer(user.get(), 2);
  auto bad = make_devmode(u"Office", DMPAPER_A4, 0, 0);
  // With 40 the structure would end inside its own device name, which alone takes 32 * 2 = 64
  // bytes.
  reinterpret_cast<DEVMODEW*>(bad.data())->dmSize = 40;
  PRINTER_INFO_9W none{nullptr};
  PRINTER_INFO_7W update{nullptr, DSPRINT_UPDATE};
  // An error of kSentinel marks the rows that succeed: there the call must leave the last error
  // untouched.
  struct Row {
    const char* what;
    HANDLE handle;
    DWORD level;
    BYTE* data;
    DWORD command;
    BOOL result;
    DWORD error;
  } rows[] = {
      {"level 2 needs administration", user.get(), 2, buffer.data(), 0, FALSE, ERROR_ACCESS_DENIED},
      {"level 7 needs administration", user.get(), 7, reinterpret_cast<BYTE*>(&update), 0, FALSE,
       ERROR_ACCESS_DENIED},
      {"pausing needs administration", user.get(), 0, nullptr, PRINTER_CONTROL_PAUSE, FALSE, ERROR_ACCESS_DENIED},
      {"level 9 is the user's own", user.get(), 9, reinterpret_cast<BYTE*>(&none), 0, TRUE, kSentinel},
      {"level 7 update", printer(), 7, reinterpret_cast<BYTE*>(&update), 0, TRUE, kSentinel},
      {"level 0 without a command", printer(), 0, nullptr, 0, FALSE, ERROR_INVALID_PARAMETER},
      {"level 3", printer(), 3, buffer.data(), 0, FALSE, ERROR_INVALID_LEVEL},
      {"level 2 without data", printer(), 2, nullptr, 0, FALSE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_EQ(SetPrinterW(row.handle, row.level, row.data, row.command), row.result) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  // From here the administration handle is used, so a refusal comes from the record's content and
  // not from missing access.
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  info->pDevMode = reinterpret_cast<DEVMODEW*>(bad.data());
  SetLastError(kSentinel);
  EXPECT_FALSE(SetPrinterW(printer(), 2, buffer.data(), 0)) << "a device mode with a bad dmSize";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Takes the bad device mode out again, leaving the unknown port as the reason for the next
  // failure.
  info->pDevMode = nullptr;
  info->pPortName = const_cast<LPWSTR>(u"LPT7:");
  SetLastError(kSentinel);
  EXPECT_FALSE(SetPrinterW(printer(), 2, buffer.data(), 0));
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PORT);
}

TEST_F(PrinterInfoTest, PerUserDeviceModeIsSeparateFromTheDefault) {
  auto level9 = get_printer(printer(), 9);
  ASSERT_FALSE(level9.empty());
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_9W*>(level9.data())->pDevMode, nullptr);

  auto mine = make_devmode(u"Office", DMPAPER_B5, 8, 0x33);
  PRINTER_INFO_9W info{reinterpret_cast<DEVMODEW*>(mine.data())};
  Printer user;
  ASSERT_TRUE(OpenPrinterW(u"Office", user.out(), nullptr));
  // Plain access is enough here because level 9 belongs to the user, not to the printer. It is
  // read back through the other handle, which shows that the setting is not tied to the handle
  // that wrote it.
  ASSERT_TRUE(SetPrinterW(user.get(), 9, reinterpret_cast<BYTE*>(&info), 0));
  level9 = get_printer(printer(), 9);
  auto* dm = reinterpret_cast<PRINTER_INFO_9W*>(level9.data())->pDevMode;
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_B5);
  // The default device mode must stay empty. The temporary buffer lives to the end of the full
  // expression, so reading its pointer here is valid.
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(get_printer(printer(), 2).data())->pDevMode, nullptr);

  // At level 9 null does clear the setting, unlike level 2, where it keeps the stored one.
  info.pDevMode = nullptr;
  ASSERT_TRUE(SetPrinterW(user.get(), 9, reinterpret_cast<BYTE*>(&info), 0));
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_9W*>(get_printer(printer(), 9).data())->pDevMode, nullptr);
}

TEST_F(PrinterInfoTest, Level5And7ReportPortAttributesAndPublishing) {
  auto level5 = get_printer(printer(), 5);
  auto* info5 = reinterpret_cast<PRINTER_INFO_5W*>(level5.data());
  EXPECT_EQ(wstr(info5->pPortName), u"LPT1:");
  EXPECT_TRUE(info5->Attributes & PRINTER_ATTRIBUTE_LOCAL);
  EXPECT_FALSE(info5->Attributes & PRINTER_ATTRIBUTE_NETWORK);

  auto level7 = get_printer(printer(), 7);
  // A printer nobody has published reports DSPRINT_UNPUBLISH, not a zero action.
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_7W*>(level7.data())->dwAction, static_cast<DWORD>(DSPRINT_UNPUBLISH));
  PRINTER_INFO_7W publish{nullptr, DSPRINT_PUBLISH};
  ASSERT_TRUE(SetPrinterW(printer(), 7, reinterpret_cast<BYTE*>(&publish), 0));
  level7 = get_printer(printer(), 7);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_7W*>(level7.data())->dwAction, static_cast<DWORD>(DSPRINT_PUBLISH));
  // Publishing through level 7 also raises an attribute bit at level 5. The record is fetched
  // again since the earlier one is a snapshot.
  level5 = get_printer(printer(), 5);
  EXPECT_TRUE(reinterpret_cast<PRINTER_INFO_5W*>(level5.data())->Attributes & PRINTER_ATTRIBUTE_PUBLISHED);
}

TEST_F(PrinterInfoTest, NetworkAttributeReplacesLocal) {
  Printer network(add_printer(u"Shared", u"LPT2:", nullptr, PRINTER_ATTRIBUTE_NETWORK));
  ASSERT_TRUE(network);
  auto level5 = get_printer(network.get(), 5);
  DWORD attributes = reinterpret_cast<PRINTER_INFO_5W*>(level5.data())->Attributes;
  // The two bits exclude each other: a printer added with NETWORK must not show LOCAL as well.
  EXPECT_EQ(attributes & (PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_NETWORK), PRINTER_ATTRIBUTE_NETWORK);
}

TEST_F(PrinterInfoTest, ServerQualifiedNamesCarryTheServer) {
  std::u16string name = u"\\\\WINPLAT-PC\\Office";
  Printer viaServer;
  ASSERT_TRUE(OpenPrinterW(name.c_str(), viaServer.out(), nullptr));
  auto level2 = get_printer(viaServer.get(), 2);
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(level2.data());
  // The names depend on how the handle was opened: this one reports the server and the full
  // qualified name, while a handle opened as "Office" gets a null server and the short name.
  EXPECT_EQ(wstr(info->pServerName), u"\\\\WINPLAT-PC");
  EXPECT_EQ(wstr(info->pPrinterName), name);
  HANDLE other = nullptr;
  SetLastError(kSentinel);
  EXPECT_FALSE(OpenPrinterW(u"\\\\ELSEWHERE\\Office", &other, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  EXPECT_EQ(other, nullptr);
}

TEST_F(PrinterInfoTest, RenamingKeepsOpenHandles) {
  auto buffer = get_printer(printer(), 2);
  reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPrinterName = const_cast<LPWSTR>(u"Office East");
  ASSERT_TRUE(SetPrinterW(printer(), 2, buffer.data(), 0));
  // This handle was opened under the old name and must follow the printer to its new one.
  EXPECT_EQ(wstr(reinterpret_cast<PRINTER_INFO_2W*>(get_printer(printer(), 2).data())->pPrinterName),
            u"Office East");
  // The old name is gone at once and leaves no alias; the new one is found whatever its case.
  HANDLE old = nullptr;
  EXPECT_FALSE(OpenPrinterW(u"Office", &old, nullptr));
  Printer renamed;
  EXPECT_TRUE(OpenPrinterW(u"office east", renamed.out(), nullptr));
}

TEST_F(PrinterInfoTest, AnsiFormsConvertStringsAndDeviceModes) {
  auto devmode = make_devmode(u"Office", DMPAPER_A4, 16, 0x77);
  auto buffer = get_printer(printer(), 2);
  reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
  ASSERT_TRUE(SetPrinterW(printer(), 2, buffer.data(), 0));

  Printer ansi;
  // Full access is asked for because this handle also writes the record back through SetPrinterA
  // below.
  PRINTER_DEFAULTSA admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterA("Office", ansi.out(), &admin));
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterA(ansi.get(), 2, nullptr, 0, &needed));
  std::vector<BYTE> answer(needed);
  ASSERT_TRUE(GetPrinterA(ansi.get(), 2, answer.data(), needed, &needed));
  auto* info = reinterpret_cast<PRINTER_INFO_2A*>(answer.data());
  EXPECT_STREQ(info->pPrinterName, "Office");
  EXPECT_STREQ(info->pDriverName, "Test XL Driver");
  ASSERT_NE(info->pDevMode, nullptr);
  // The ANSI structure is 156 bytes against 220, as its two 32-character names take one byte per
  // character instead of two. dmSize must say so, since private bytes are located behind it.
  EXPECT_EQ(info->pDevMode->dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(info->pDevMode->dmDriverExtra, 16);
  EXPECT_STREQ(reinterpret_cast<char*>(info->pDevMode->dmDeviceName), "Office");
  EXPECT_STREQ(reinterpret_cast<char*>(info->pDevMode->dmFormName), "Letter");
  EXPECT_EQ(info->pDevMode->dmPaperSize, DMPAPER_A4);
  // The private bytes move from offset 220 to 156 but are not converted; the first and the last of
  // the 16 are checked.
  const BYTE* extra = reinterpret_cast<BYTE*>(info->pDevMode) + sizeof(DEVMODEA);
  EXPECT_EQ(extra[0], 0x77);
  EXPECT_EQ(extra[15], 0x77);

  // And back: an ANSI device mode set through SetPrinterA reads the same
  // through the wide side.
  info->pDevMode->dmPaperSize = DMPAPER_LEGAL;
  ASSERT_TRUE(SetPrinterA(ansi.get(), 2, answer.data(), 0));
  auto wide = get_printer(printer(), 2);
  auto* dm = reinterpret_cast<PRINTER_INFO_2W*>(wide.data())->pDevMode;
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_LEGAL);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(dm->dmFormName)), u"Letter");
  // After the trip to ANSI and back, the private bytes must again sit behind the wide structure,
  // unchanged.
  EXPECT_EQ(std::memcmp(reinterpret_cast<BYTE*>(dm) + sizeof(DEVMODEW), devmode.data() + sizeof(DEVMODEW), 16), 0);
}

// Builds on SpoolerTest rather than OfficePrinterTest because the test installs the driver
// together with its interface module itself, before adding the printer.
class DriverDefaultDevmodeTest : public SpoolerTest {};

TEST_F(DriverDefaultDevmodeTest, PrinterWithoutDeviceModeGetsTheInterfaceDriversDefault) {
  ASSERT_TRUE(install_driver(true));
  Printer printer(add_printer(u"Office"));
  ASSERT_TRUE(printer);
  auto level2 = get_printer(printer.get(), 2);
  ASSERT_FALSE(level2.empty());
  auto* dm = reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->pDevMode;
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(inside(level2, dm));
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(dm->dmDeviceName)), u"TSTSPLUI");
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
  ASSERT_EQ(dm->dmDriverExtra, 8);
  // The 8 private bytes are the tag followed by the dword the driver got from its nested query.
  const BYTE* extra = reinterpret_cast<BYTE*>(dm) + dm->dmSize;
  EXPECT_EQ(std::memcmp(extra, "TSTU", 4), 0);
  DWORD nested = 0;
  std::memcpy(&nested, extra + 4, 4);
  // The driver writes 1 when its nested level 2 answer held a null device mode, 2 when it held one
  // and 3 when the query failed. Asking the driver again for the nested call would risk endless
  // recursion.
  EXPECT_EQ(nested, 1u) << "the driver's own GetPrinter while answering sees no device mode";

  // A stored device mode wins over the driver's.
  auto stored = make_devmode(u"Office", DMPAPER_LETTER, 0, 0);
  // Reuses the level 2 answer, replacing the driver's default by a pointer to stored, which must
  // live through the call. The result is then read at level 8, so the stored mode has to win there
  // too.
  reinterpret_cast<PRINTER_INFO_2W*>(level2.data())->pDevMode = reinterpret_cast<DEVMODEW*>(stored.data());
  ASSERT_TRUE(SetPrinterW(printer.get(), 2, level2.data(), 0));
  auto after = get_printer(printer.get(), 8);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_8W*>(after.data())->pDevMode->dmPaperSize, DMPAPER_LETTER);
}

}  // namespace
