// The forms database (built-in forms in 1/1000 mm, user forms) and the
// port monitors' data (XcvData "IPAddress" of standard TCP/IP ports).
#include "spooler/tests/spooler_fixture.h"

using namespace winplat::spooler::testing;

namespace {

class FormsTest : public OfficePrinterTest {
 protected:
  std::vector<FORM_INFO_1W> forms(std::vector<BYTE>& buffer) {
    DWORD needed = 0, returned = kSentinel;
    SetLastError(kSentinel);
    EXPECT_FALSE(EnumFormsW(printer(), 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(returned, 0u);
    buffer.assign(needed, 0);
    EXPECT_TRUE(EnumFormsW(printer(), 1, buffer.data(), needed, &needed, &returned));
    auto* first = reinterpret_cast<FORM_INFO_1W*>(buffer.data());
    return std::vector<FORM_INFO_1W>(first, first + returned);
  }
};

TEST_F(FormsTest, StandardFormsArePresentInPaperOrder) {
  std::vector<BYTE> buffer;
  auto list = forms(buffer);
  ASSERT_EQ(list.size(), 116u) << "DMPAPER 1 to 118 without 48 and 49";
  struct Row {
    size_t index;
    const char16_t* name;
    LONG width;
    LONG height;
  } rows[] = {
      {0, u"Letter", 215900, 279400},  {4, u"Legal", 215900, 355600},       {6, u"Executive", 184150, 266700},
      {7, u"A3", 297000, 420000},      {8, u"A4", 210000, 297000},          {10, u"A5", 148000, 210000},
      {11, u"B4 (JIS)", 257000, 364000}, {12, u"B5 (JIS)", 182000, 257000}, {19, u"Envelope #10", 104775, 241300},
      {26, u"Envelope DL", 110000, 220000}, {27, u"Envelope C5", 162000, 229000},
      {36, u"Envelope Monarch", 98425, 190500}, {67, u"A6", 105000, 148000},
      {74, u"A4 Rotated", 297000, 210000}, {115, u"PRC Envelope #10 Rotated", 458000, 324000},
  };
  for (const auto& row : rows) {
    const auto& f = list[row.index];
    EXPECT_EQ(wstr(f.pName), row.name) << row.index;
    EXPECT_EQ(f.Flags, static_cast<DWORD>(FORM_BUILTIN)) << narrow(row.name);
    EXPECT_EQ(f.Size.cx, row.width) << narrow(row.name);
    EXPECT_EQ(f.Size.cy, row.height) << narrow(row.name);
    EXPECT_EQ(f.ImageableArea.left, 0) << narrow(row.name);
    EXPECT_EQ(f.ImageableArea.right, row.width) << narrow(row.name);
    EXPECT_EQ(f.ImageableArea.bottom, row.height) << narrow(row.name);
    EXPECT_TRUE(inside(buffer, f.pName));
  }
}

TEST_F(FormsTest, UserFormsAreAddedFoundAndDeleted) {
  FORM_INFO_1W form{FORM_USER, const_cast<LPWSTR>(u"Photo 10x15"), {100000, 150000}, {0, 0, 100000, 150000}};
  ASSERT_TRUE(AddFormW(printer(), 1, reinterpret_cast<BYTE*>(&form)));
  DWORD needed = 0;
  EXPECT_FALSE(GetFormW(printer(), u"photo 10X15", 1, nullptr, 0, &needed));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetFormW(printer(), u"photo 10X15", 1, buffer.data(), needed, &needed));
  auto* got = reinterpret_cast<FORM_INFO_1W*>(buffer.data());
  EXPECT_EQ(wstr(got->pName), u"Photo 10x15");
  EXPECT_EQ(got->Flags, static_cast<DWORD>(FORM_USER));
  EXPECT_EQ(got->Size.cy, 150000);
  std::vector<BYTE> all;
  EXPECT_EQ(forms(all).size(), 117u);

  FORM_INFO_1W duplicate = form;
  FORM_INFO_1W empty{FORM_USER, const_cast<LPWSTR>(u"Zero"), {0, 100}, {0, 0, 0, 100}};
  FORM_INFO_1W outside{FORM_USER, const_cast<LPWSTR>(u"Outside"), {1000, 1000}, {0, 0, 2000, 1000}};
  FORM_INFO_1W builtin{FORM_BUILTIN, const_cast<LPWSTR>(u"Mine"), {1000, 1000}, {0, 0, 1000, 1000}};
  struct Row {
    const char* what;
    FORM_INFO_1W* form;
    DWORD error;
  } rows[] = {
      {"duplicate", &duplicate, ERROR_FILE_EXISTS},
      {"zero size", &empty, ERROR_INVALID_FORM_SIZE},
      {"imageable area outside", &outside, ERROR_INVALID_FORM_SIZE},
      {"built-in flag", &builtin, ERROR_INVALID_PARAMETER},
  };
  for (const auto& row : rows) {
    SetLastError(kSentinel);
    EXPECT_FALSE(AddFormW(printer(), 1, reinterpret_cast<BYTE*>(row.form))) << row.what;
    EXPECT_EQ(GetLastError(), row.error) << row.what;
  }
  SetLastError(kSentinel);
  EXPECT_FALSE(DeleteFormW(printer(), u"A4"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << "built-in forms stay";
  EXPECT_TRUE(DeleteFormW(printer(), u"Photo 10x15"));
  SetLastError(kSentinel);
  EXPECT_FALSE(GetFormW(printer(), u"Photo 10x15", 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FORM_NAME);
}

TEST_F(FormsTest, AnsiEnumFormsNamesInTheCodePage) {
  DWORD needed = 0, returned = 0;
  EXPECT_FALSE(EnumFormsA(printer(), 1, nullptr, 0, &needed, &returned));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumFormsA(printer(), 1, buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 116u);
  EXPECT_STREQ(reinterpret_cast<FORM_INFO_1A*>(buffer.data())[8].pName, "A4");
}

class PortsTest : public SpoolerTest {};

TEST_F(PortsTest, XcvDataAnswersTheAddressOfATcpIpPort) {
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_192.168.1.20", u"192.168.1.20"));
  SetLastError(kSentinel);
  EXPECT_FALSE(winplat_spooler_add_tcpip_port(u"ip_192.168.1.20", u"10.0.0.1"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

  Printer xcv;
  ASSERT_TRUE(OpenPrinterW(u",XcvPort IP_192.168.1.20", xcv.out(), nullptr)) << GetLastError();
  BYTE out[520];
  std::memset(out, 0xCC, sizeof out);
  DWORD needed = kSentinel, status = kSentinel;
  ASSERT_TRUE(XcvDataW(xcv.get(), u"IPAddress", nullptr, 0, out, sizeof out, &needed, &status));
  EXPECT_EQ(status, ERROR_SUCCESS);
  EXPECT_EQ(needed, 26u);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(out)), u"192.168.1.20");

  // A small buffer: the call reaches the monitor, the monitor says why.
  std::memset(out, 0xCC, sizeof out);
  ASSERT_TRUE(XcvDataW(xcv.get(), u"IPAddress", nullptr, 0, out, 10, &needed, &status));
  EXPECT_EQ(status, ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(needed, 26u);
  EXPECT_EQ(out[0], 0xCC);
  ASSERT_TRUE(XcvDataW(xcv.get(), u"NoSuchRequest", nullptr, 0, out, sizeof out, &needed, &status));
  EXPECT_EQ(status, ERROR_INVALID_PARAMETER);

  // The monitor's registry key names the address too.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          u"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\"
                          u"IP_192.168.1.20",
                          0, KEY_READ, &key),
            ERROR_SUCCESS);
  WCHAR address[64] = {};
  DWORD type = 0, size = sizeof address;
  EXPECT_EQ(RegQueryValueExW(key, u"IPAddress", nullptr, &type, reinterpret_cast<BYTE*>(address), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(address), u"192.168.1.20");
  RegCloseKey(key);

  // Through the server's name too, as a query of a shared port asks.
  Printer qualified;
  EXPECT_TRUE(OpenPrinterW(u"\\\\WINPLAT-PC\\,XcvPort IP_192.168.1.20", qualified.out(), nullptr));
}

TEST_F(PortsTest, XcvHandlesNeedAKnownPortOrMonitor) {
  HANDLE h = reinterpret_cast<HANDLE>(1);
  SetLastError(kSentinel);
  EXPECT_FALSE(OpenPrinterW(u",XcvPort IP_10.9.9.9", &h, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  EXPECT_EQ(h, nullptr);

  Printer lpt;
  ASSERT_TRUE(OpenPrinterW(u",XcvPort LPT1:", lpt.out(), nullptr));
  DWORD needed = 0, status = 0;
  BYTE out[64];
  ASSERT_TRUE(XcvDataW(lpt.get(), u"IPAddress", nullptr, 0, out, sizeof out, &needed, &status));
  EXPECT_EQ(status, ERROR_INVALID_PARAMETER) << "a local port has no address";

  // The local monitor adds ports by name.
  Printer monitor;
  ASSERT_TRUE(OpenPrinterW(u",XcvMonitor Local Port", monitor.out(), nullptr));
  std::u16string name = u"C:\\out.prn";
  ASSERT_TRUE(XcvDataW(monitor.get(), u"AddPort", reinterpret_cast<BYTE*>(name.data()),
                       static_cast<DWORD>((name.size() + 1) * 2), nullptr, 0, &needed, &status));
  EXPECT_EQ(status, ERROR_SUCCESS);
  Printer added;
  EXPECT_TRUE(OpenPrinterW(u",XcvPort C:\\out.prn", added.out(), nullptr));

  SetLastError(kSentinel);
  EXPECT_FALSE(XcvDataW(reinterpret_cast<HANDLE>(0x77), u"IPAddress", nullptr, 0, out, 64, &needed, &status));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
