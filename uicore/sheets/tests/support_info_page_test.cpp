// The support page of the document sheet through the real K9PTUI2K.DLL:
// the driver's identity and files, and which links it opens (the
// stand-in records each ShellExecute and never starts anything).
#include "support_info_page.h"

#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace uicore::testing {
namespace {

std::u16string Text(HWND window) {
  std::vector<WCHAR> text(4096);
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string SampleWithLinks(const std::string& first, const std::string& second) {
  std::ifstream in(std::string(WINPLAT_SOURCE_DIR) + "/resources/models/k9pt75c.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string d = text.str();
  const size_t from = d.find("item 18 LinkTexts");
  const size_t to = d.find("end", from);
  EXPECT_NE(from, std::string::npos);
  d.replace(from, to - from,
            "item 18 LinkTexts\n  link id=1 text=\"" + first + "\"\n  link id=2 text=\"" + second + "\"\n");
  return d;
}

class SupportInfoPageTest : public SheetTest {
 protected:
  // Opens the document sheet on the support page; `user` gets the page.
  void RunSupportPage(const std::function<void(HWND page)>& user) {
    SheetHarness sheet(Ui(), printer());
    ASSERT_TRUE(sheet.Open());
    sheet.Run([&](HWND window) {
      const int pages = static_cast<int>(SendMessageW(
          reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0)), TCM_GETITEMCOUNT, 0, 0));
      // The support page is the last one: straight there from the first.
      for (int i = pages - 1; i >= 0; --i) {
        SendMessageW(window, PSM_SETCURSEL, i, 0);
        HWND page = SheetHarness::CurrentPage(window);
        if (winplat_dialog_template_id(page) == IDD_SUPPORT_INFO) {
          user(page);
          return;
        }
      }
      ADD_FAILURE() << "no support page";
    });
  }
  std::vector<WinplatShellExecute> Opened() {
    std::vector<WinplatShellExecute> records;
    for (DWORD i = 0; i < winplat_shell_execute_count(); ++i) {
      WinplatShellExecute r{};
      if (winplat_shell_execute_at(i, &r)) records.push_back(r);
    }
    return records;
  }
};

TEST_F(SupportInfoPageTest, ShowsTheDriverAndOpensTheModelsWebLinks) {
  InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  winplat_clear_shell_executes();
  RunSupportPage([](HWND page) {
    const std::u16string identity = Text(GetDlgItem(page, IDC_SUPPORT_IDENTITY));
    EXPECT_NE(identity.find(u"K9PT 75C PCL XL"), std::u16string::npos);
    EXPECT_NE(identity.find(u"Copyright (C) K9PT Systems"), std::u16string::npos);
    EXPECT_NE(identity.find(u"version 5.1.5.1.113"), std::u16string::npos) << "no INF file: the built-in version";
    const std::u16string files = Text(GetDlgItem(page, IDC_SUPPORT_FILES));
    EXPECT_EQ(files.rfind(u"Driver folder: C:\\", 0), 0u);
    for (const char16_t* file : {u"\r\nK9PTUIRC.DLL\t", u"\r\nK9PTSP.DLL\t", u"\r\nK9PTHELP.CHM\t"}) {
      EXPECT_NE(files.find(file), std::u16string::npos);
    }
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SUPPORT_WEB_PAGE))) << "a local port has no web page";
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_SUPPORT_PICTURE)));
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_SUPPORT_LINK2)));
  });
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(std::u16string(opened[0].file), u"https://support.example.com/k9pt/75c");
  EXPECT_EQ(std::u16string(opened[0].operation), u"open");
  EXPECT_EQ(opened[0].show, SW_SHOWNORMAL) << "never hidden";
  EXPECT_EQ(std::u16string(opened[1].file), u"https://www.example.com/k9pt");
}

TEST_F(SupportInfoPageTest, LinksOtherThanWebAndMailAreNotOpened) {
  InstallDriverSet(CompiledModel(SampleWithLinks("file:///C:/WINDOWS/system32/calc.exe", "C:\\\\evil.bat")));
  winplat_clear_shell_executes();
  RunSupportPage([](HWND page) {
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_SUPPORT_PICTURE)));
    ASSERT_TRUE(winplat_user_click(GetDlgItem(page, IDC_SUPPORT_LINK2)));
  });
  EXPECT_TRUE(Opened().empty());
}

TEST_F(SupportInfoPageTest, ANetworkPortOpensThePrintersWebPage) {
  ASSERT_TRUE(winplat_spooler_add_tcpip_port(u"IP_192.0.2.7", u"192.0.2.7"));
  machine().install_driver_file("QVRXAC32.DLL");
  InstallDriverSet(SampleModelBytes("K9PT75C.DAT"), u"IP_192.0.2.7");
  winplat_clear_shell_executes();
  RunSupportPage([](HWND page) {
    HWND web = GetDlgItem(page, IDC_SUPPORT_WEB_PAGE);
    EXPECT_TRUE(IsWindowVisible(web));
    ASSERT_TRUE(winplat_user_click(web));
  });
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::u16string(opened[0].file), u"http://192.0.2.7");
}

TEST(SupportLinkTest, OnlyWebAndMailTargets) {
  struct Case {
    const char16_t* link;
    bool open;
  };
  const Case cases[] = {{u"http://example.com", true},   {u"HTTPS://example.com/x", true},
                        {u"mailto:help@example.com", true}, {u"http://", false},
                        {u"file:///etc/passwd", false},   {u"C:\\WINDOWS\\calc.exe", false},
                        {u"javascript:alert(1)", false},  {u"http://a\r\nb", false},
                        {u"", false},                     {u" http://example.com", false}};
  for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(c.link), c.open) << static_cast<int>(c.link[0]);
}

TEST(SupportIdentityTest, TheModelsNoticeIsTextNotAFormat) {
  const std::u16string format = u"%s|%s|%s|%s|%s|%s";
  EXPECT_EQ(SupportIdentityText(format, u"M", u"D", u"P", u"V", u"(C) %s", u"H"), u"M|D|P|V|(C) H| ");
  // A notice with formats of its own shows them as they stand.
  EXPECT_EQ(SupportIdentityText(format, u"M", u"D", u"P", u"V", u"%n%x %s %s", u"H"), u"M|D|P|V|%n%x H %s| ");
  EXPECT_EQ(SupportIdentityText(format, u"M", u"D", u"P", u"V", u"Notice", u"H"), u"M|D|P|V|Notice|H");
}

}  // namespace
}  // namespace uicore::testing
