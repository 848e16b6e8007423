// The A entry points on a double-byte machine (code page 932): names and
// device-mode fields converted through the ANSI code page, and the
// winspool exports found by name as the device queries look them up.
#include "spooler/tests/spooler_fixture.h"

using namespace winplat::spooler::testing;

namespace {

// Runs its tests with ANSI code page 932, where the Japanese characters used here take two bytes
// each, so byte counts and character counts differ.
class AnsiSpoolerTest : public SpoolerTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }

  // The length is passed explicitly, so no terminator is counted; the first call returns the size
  // in bytes and the second fills the string.
  static std::string ansi(std::u16string_view text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
  }
};

// Twenty katakana: 40 bytes in code page 932, more than a device name holds.
const std::u16string kLongName(20, u'\u30D7');

TEST_F(AnsiSpoolerTest, PrinterNamesAndDeviceModesUseTheCodePage) {
  ASSERT_TRUE(install_driver(false));
  std::string name = ansi(u"\u30D7\u30EA\u30F3\u30BF");
  ASSERT_EQ(name.size(), 8u);
  // The wide device name field has room for 32 characters, so all twenty fit there; only the A
  // form has to cut the name.
  auto devmode = make_devmode(kLongName.c_str(), DMPAPER_A4, 4, 0x10);

  // Added through the A form, read through both.
  std::string driver = narrow(kDriver);
  PRINTER_INFO_2A info{};
  info.pPrinterName = name.data();
  info.pPortName = const_cast<LPSTR>("LPT1:");
  info.pDriverName = driver.data();
  HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  ASSERT_NE(added, nullptr) << GetLastError();
  Printer printer(added);
  auto wide = get_printer(printer.get(), 2);
  EXPECT_EQ(wstr(reinterpret_cast<PRINTER_INFO_2W*>(wide.data())->pPrinterName), u"\u30D7\u30EA\u30F3\u30BF");
  // The buffer just read goes back to SetPrinterW with only pDevMode replaced, so the other fields
  // keep the printer's present values. devmode has to live until that call returns.
  reinterpret_cast<PRINTER_INFO_2W*>(wide.data())->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
  ASSERT_TRUE(SetPrinterW(printer.get(), 2, wide.data(), 0));

  DWORD needed = 0;
  // With no buffer the call fails but sets needed to the size in bytes for the second call. The
  // strings and device mode then point into buffer.
  EXPECT_FALSE(GetPrinterA(printer.get(), 2, nullptr, 0, &needed));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetPrinterA(printer.get(), 2, buffer.data(), needed, &needed));
  auto* a = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
  EXPECT_EQ(std::string(a->pPrinterName), name);
  ASSERT_NE(a->pDevMode, nullptr);
  // The device name is cut before a character that would not fit in its
  // 32 bytes with the terminator: 15 double-byte characters.
  std::string deviceName(reinterpret_cast<char*>(a->pDevMode->dmDeviceName));
  EXPECT_EQ(deviceName, ansi(kLongName.substr(0, 15)));
  // 15 characters take bytes 0 to 29, so the terminator is at 30; a sixteenth would fill bytes 30
  // and 31 and leave no room for it.
  EXPECT_EQ(a->pDevMode->dmDeviceName[30], 0);

  // A document started through the A form keeps its converted name.
  std::string document = ansi(u"\u6587\u66F8");
  DOC_INFO_1A doc{document.data(), nullptr, nullptr};
  DWORD job = StartDocPrinterA(printer.get(), 1, reinterpret_cast<BYTE*>(&doc));
  ASSERT_NE(job, 0u);
  EXPECT_TRUE(EndDocPrinter(printer.get()));
  EXPECT_FALSE(GetJobW(printer.get(), job, 1, nullptr, 0, &needed));
  std::vector<BYTE> jobInfo(needed);
  ASSERT_TRUE(GetJobW(printer.get(), job, 1, jobInfo.data(), needed, &needed));
  // Reading through the W form shows that the four bytes were decoded as two characters, not
  // widened one by one.
  EXPECT_EQ(wstr(reinterpret_cast<JOB_INFO_1W*>(jobInfo.data())->pDocument), u"\u6587\u66F8");
}

TEST_F(AnsiSpoolerTest, DriverInfoListsConvertToo) {
  ASSERT_TRUE(install_driver(false));
  Printer printer(add_printer(u"Office"));
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterDriverA(printer.get(), nullptr, 3, nullptr, 0, &needed));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetPrinterDriverA(printer.get(), nullptr, 3, buffer.data(), needed, &needed));
  auto* info = reinterpret_cast<DRIVER_INFO_3A*>(buffer.data());
  EXPECT_STREQ(info->pConfigFile, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\TSTUI.DLL");
  // The dependent files are strings laid end to end, each with its own terminator, closed by an
  // empty one. Each step of strlen + 1 passes one name and its terminator, so the last step lands
  // on the closing zero.
  const char* dependent = info->pDependentFiles;
  ASSERT_NE(dependent, nullptr);
  EXPECT_STREQ(dependent, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\TSTRES.DLL");
  dependent += std::strlen(dependent) + 1;
  EXPECT_STREQ(dependent, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\TSTHELP.HLP");
  dependent += std::strlen(dependent) + 1;
  EXPECT_EQ(*dependent, 0);
}

TEST_F(AnsiSpoolerTest, XcvDataIsFoundInWinspoolByName) {
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_10.1.2.3", u"10.1.2.3"));
  HMODULE winspool = LoadLibraryW(u"winspool.drv");
  ASSERT_NE(winspool, nullptr);
  using XcvData = BOOL (*)(HANDLE, LPCWSTR, PBYTE, DWORD, PBYTE, DWORD, PDWORD, PDWORD);
  auto xcv = GetProcAddressAs<XcvData>(winspool, "XcvDataW");
  ASSERT_NE(xcv, nullptr);
  Printer port;
  ASSERT_TRUE(OpenPrinterW(u",XcvPort IP_10.1.2.3", port.out(), nullptr));
  WCHAR address[64] = {};
  // status starts from kSentinel so that the ERROR_SUCCESS checked below has to come from the
  // call. The return value tells whether the call got through; status carries the port monitor's
  // own result.
  DWORD needed = 0, status = kSentinel;
  EXPECT_TRUE(xcv(port.get(), u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(address), sizeof address, &needed,
                  &status));
  EXPECT_EQ(status, ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(address), u"10.1.2.3");
  // xcv points into the library, so the library is released only after the last call through it.
  FreeLibrary(winspool);
}

}  // namespace
