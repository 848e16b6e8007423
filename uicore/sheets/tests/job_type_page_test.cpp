// The job type page through the real K9PTUI2K.DLL: the job types a model
// offers, the checks made when the page is left, the department code and
// the name fields, and where the secrets typed into it go.
#include "job_text_checks.h"
#include "model_fixture.h"
#include "page_actions.h"
#include "sheet_fixture.h"
#include "sheet_harness.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uicore::testing {
namespace {

constexpr int kJobTypeTab = 2;
constexpr int kGraphicsTab = 3;
constexpr char kProofPrint[] = "item 60 JobMode1\n  d0=1 d4=0 s16=\"Proof print\" s56=\"Proof\"\nend\n";
constexpr char kStoredJob[] = "item 61 JobMode4\n  d0=1 d4=0x1 s16=\"Stored job\" s56=\"Store\"\nend\n";

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class JobTypePageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleModelBytes("K9PT75C.DAT"));
  }
  // Secure print (type 5) with its box id, and a department code so that
  // the page can be left.
  static void ChooseSecurePrint(HWND page, const char16_t* id) {
    Click(page, IDC_JOB_SPOOL);
    Click(page, IDC_JOB_TYPE5);
    TypeInto(page, IDC_BOX_ID, id);
    TypeInto(page, IDC_DEPT_CODE, u"4711");
  }
  static HWND PasswordEdit(HWND page) {
    HWND pin = GetDlgItem(page, IDC_PASSWORD2);
    return IsWindowVisible(pin) ? pin : GetDlgItem(page, IDC_PASSWORD);
  }
};

TEST_F(JobTypePageTest, APasswordThatBreaksTheRulesKeepsThePageAndIsNeverShown) {
  struct Row {
    const char* what;
    std::u16string typed;         // empty: the document's password stays
    std::string fromDocument;     // the password of the document's device mode
    bool accepted;
  };
  const Row rows[] = {
      {"the rule's length", u"86421357", "", true},
      {"too short", u"1234", "", false},
      {"a document's password the rule refuses", u"", "12ab5678", false},
  };
  WorkingDevmode document{};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    if (!row.fromDocument.empty()) {
      PrivateOf(&document).SetSecurePassword(row.fromDocument);
      options.in = &document;
    }
    ASSERT_TRUE(sheet.Open(options));
    sheet.Run([&](HWND window) {
      HWND page = ShowTab(window, kJobTypeTab);
      if (row.fromDocument.empty()) ChooseSecurePrint(page, u"42");
      HWND password = PasswordEdit(page);
      ASSERT_TRUE(IsWindowEnabled(password));
      EXPECT_NE(GetWindowLongW(password, GWL_STYLE) & ES_PASSWORD, 0) << "typed into a masked edit";
      if (!row.typed.empty()) TypeInto(page, GetDlgCtrlID(password), row.typed.c_str());
      HWND shown = ShowTab(window, kGraphicsTab);
      EXPECT_EQ(shown == page, !row.accepted) << "the page stays while the password is refused";
      PressOk(window);
    });
    const std::vector<std::u16string>& messages = sheet.Messages();
    if (row.accepted) {
      EXPECT_TRUE(sheet.Confirmed());
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(PrivateOf(&sheet.Result()).SecurePassword(), "86421357");
      EXPECT_EQ(PrivateOf(&sheet.Result()).JobType(), 5);
      document = sheet.Result();
    } else {
      EXPECT_FALSE(sheet.Confirmed()) << "OK is refused too";
      ASSERT_FALSE(messages.empty());
      EXPECT_EQ(messages[0], u"Job Type: The password must be 8 characters long and follow the rules of this job type.");
    }
    const std::u16string secret = row.typed.empty() ? std::u16string(row.fromDocument.begin(), row.fromDocument.end())
                                                    : row.typed;
    for (const std::u16string& message : messages) {
      EXPECT_EQ(message.find(secret), std::u16string::npos) << "a message names the password";
    }
  }
}

TEST_F(JobTypePageTest, TheDepartmentCodeCanBeSwitchedOffAndOnAndAnEmptyCodeIsAskedAbout) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kJobTypeTab);
    ASSERT_EQ(IsDlgButtonChecked(page, IDC_DEPT_CODE_ON), BST_CHECKED) << "the model's default";
    EXPECT_NE(GetWindowLongW(GetDlgItem(page, IDC_DEPT_CODE), GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_EQ(ShowTab(window, kGraphicsTab), page) << "an empty code is asked about, and No keeps the page";
    Click(page, IDC_DEPT_CODE_ON);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DEPT_CODE)));
    Click(page, IDC_DEPT_CODE_ON);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_DEPT_CODE))) << "the switch works both ways";
    TypeInto(page, IDC_DEPT_CODE, u"4711");
    TypeInto(page, IDC_USER_NAME, u"Ann");
    TypeInto(page, IDC_JOB_NAME, u"Report");
    EXPECT_NE(ShowTab(window, kGraphicsTab), page);
    PressOk(window);
  });
  ASSERT_EQ(sheet.Messages().size(), 1u);
  EXPECT_EQ(sheet.Messages()[0], u"Department Code: Enter a valid department code.");
  const auto p = PrivateOf(&sheet.Result());
  EXPECT_EQ(p.JobOptionFlags() & 0x1, 1);
  EXPECT_EQ(p.DeptCode(), "4711");
  EXPECT_EQ(p.UserName(), "Ann");
  EXPECT_EQ(p.JobName(), "Report");
}

TEST_F(JobTypePageTest, NamesAreLimitedInBytesAndNeverSplitACharacter) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kJobTypeTab);
    const std::u16string nineteen(19, u'a');
    TypeInto(page, IDC_USER_NAME, (nineteen + u"\u65E5").c_str());
    EXPECT_EQ(TextOf(page, IDC_USER_NAME), nineteen) << "a two-byte character does not fit in the last byte";
    TypeInto(page, IDC_USER_NAME, (std::u16string(18, u'b') + u"\u65E5x").c_str());
    EXPECT_EQ(TextOf(page, IDC_USER_NAME), std::u16string(18, u'b') + u"\u65E5");
    TypeInto(page, IDC_JOB_NAME, std::u16string(90, u'j').c_str());
    EXPECT_EQ(TextOf(page, IDC_JOB_NAME).size(), 80u);
    Click(page, IDC_DEPT_CODE_ON);
    PressOk(window);
  });
  EXPECT_EQ(PrivateOf(&sheet.Result()).JobName(), std::string(80, 'j'));
}

TEST_F(JobTypePageTest, TypingANameCountsAsAChangeOfTheSettings) {
  // A changed setting is no longer the saved setting the document's
  // device mode was made from.
  WorkingDevmode document{};
  {
    SheetHarness first(Ui(), printer());
    ASSERT_TRUE(first.Open());
    first.Run([](HWND window) { PressOk(window); });
    document = first.Result();
  }
  PrivateOf(&document).SetSavedSettingName("Office");
  PrivateOf(&document).SetJobOptionFlags(0);  // no department code to ask about
  struct Row {
    int field;  // 0: nothing is typed
    const char* marker;
  };
  for (const Row& row : {Row{0, "Office"}, Row{IDC_USER_NAME, ""}, Row{IDC_JOB_NAME, ""}}) {
    SheetHarness sheet(Ui(), printer());
    SheetHarness::Options options;
    options.in = &document;
    ASSERT_TRUE(sheet.Open(options));
    sheet.Run([&](HWND window) {
      HWND page = ShowTab(window, kJobTypeTab);
      if (row.field != 0) TypeInto(page, row.field, u"Ann");
      PressOk(window);
    });
    EXPECT_TRUE(sheet.Confirmed());
    EXPECT_EQ(PrivateOf(&sheet.Result()).SavedSettingName(), row.marker) << row.field;
  }
}

TEST_F(JobTypePageTest, NamesWithCharactersAJobHeaderCannotCarryAreRefused) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kJobTypeTab);
    Click(page, IDC_DEPT_CODE_ON);
    TypeInto(page, IDC_JOB_NAME, u"a|b");
    EXPECT_EQ(ShowTab(window, kGraphicsTab), page);
    TypeInto(page, IDC_JOB_NAME, u"ab");
    EXPECT_NE(ShowTab(window, kGraphicsTab), page);
    PressOk(window);
  });
  ASSERT_EQ(sheet.Messages().size(), 1u);
  EXPECT_EQ(sheet.Messages()[0], u"Job Information: The job name holds characters that cannot be used.");
}

class OneJobTypeTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    InstallDriverSet(SampleVariant({{kProofPrint, ""}, {kStoredJob, ""}}));
  }
};

TEST_F(OneJobTypeTest, ItsButtonTakesTheFirstPlaceAndTheJobCanBeStored) {
  SheetHarness sheet(Ui(), printer());
  ASSERT_TRUE(sheet.Open());
  sheet.Run([&](HWND window) {
    HWND page = ShowTab(window, kJobTypeTab);
    for (int id : {IDC_JOB_TYPE1, IDC_JOB_TYPE2, IDC_JOB_TYPE3, IDC_JOB_TYPE4}) {
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
    }
    HWND only = GetDlgItem(page, IDC_JOB_TYPE5);
    ASSERT_TRUE(IsWindowVisible(only));
    RECT place{};
    GetWindowRect(only, &place);
    POINT corner{place.left, place.top};
    ScreenToClient(page, &corner);
    EXPECT_LT(corner.x, 320) << "not pushed off to where the fifth of five buttons stands";
    Click(page, IDC_JOB_SPOOL);
    EXPECT_TRUE(IsWindowEnabled(only));
    TypeInto(page, IDC_BOX_ID, u"7");
    TypeInto(page, GetDlgCtrlID(IsWindowVisible(GetDlgItem(page, IDC_PASSWORD2)) ? GetDlgItem(page, IDC_PASSWORD2)
                                                                                 : GetDlgItem(page, IDC_PASSWORD)),
             u"24681357");
    TypeInto(page, IDC_DEPT_CODE, u"12");
    PressOk(window);
  });
  EXPECT_TRUE(sheet.Confirmed());
  EXPECT_EQ(PrivateOf(&sheet.Result()).JobType(), 5);
  EXPECT_EQ(PrivateOf(&sheet.Result()).MailboxID(), "7");
}

TEST(JobTextChecks, TextsAreCheckedAgainstTheModelsRules) {
  struct Row {
    std::u16string text;
    JobTextRule rule;
    JobTextCheck expected;
  };
  const JobTextRule digits{0x1001, 4, nullptr, false, false};
  const JobTextRule exact{0x1001, 4, nullptr, true, true};
  const JobTextRule lettersAndDash{0x1023, 6, "-", false, false};
  const JobTextRule none{0, 8, nullptr, false, false};
  const Row rows[] = {
      {u"", digits, JobTextCheck::kEmpty},       {u"12", digits, JobTextCheck::kOk},
      {u"12a", digits, JobTextCheck::kBroken},   {u"12345", digits, JobTextCheck::kBroken},
      {u"123", exact, JobTextCheck::kBroken},    {u"1234", exact, JobTextCheck::kOk},
      {u"ab-1", lettersAndDash, JobTextCheck::kOk}, {u"ab_1", lettersAndDash, JobTextCheck::kBroken},
      {u"any?", none, JobTextCheck::kOk},
  };
  for (const Row& row : rows) EXPECT_EQ(CheckJobText(row.text, row.rule), row.expected) << Narrow(row.text);
  EXPECT_TRUE(IsPlainJobName(u"Quarterly report 3"));
  for (const char16_t* name : {u"a/b", u"a:b", u"a\"b", u"tab\there"}) EXPECT_FALSE(IsPlainJobName(name)) << Narrow(name);
}

}  // namespace
}  // namespace uicore::testing

namespace uicore::testing {
namespace {

TEST_F(JobTypePageTest, TheUsersDefaultSettingsKeepNoSecretInTheirDeviceMode) {
  SheetHarness defaults(Ui(), printer());
  SheetHarness::Options options;
  options.modeFlags = sheet_mode::kDocumentUserDefault;
  ASSERT_TRUE(defaults.Open(options));
  defaults.Run([&](HWND window) {
    HWND page = ShowTab(window, kJobTypeTab);
    ChooseSecurePrint(page, u"42");
    TypeInto(page, GetDlgCtrlID(PasswordEdit(page)), u"86421357");
    Click(page, IDC_SAVE_JOB_FIELDS);
    PressOk(window);
  });
  ASSERT_TRUE(defaults.Confirmed());
  const auto kept = PrivateOf(&defaults.Result());
  EXPECT_EQ(kept.JobType(), 5);
  EXPECT_EQ(kept.MailboxID(), "42");
  EXPECT_EQ(kept.SecurePassword(), "") << "the defaults are stored in the clear";
  EXPECT_EQ(kept.DeptCode(), "");
  // The job's own sheet keeps them (the password test above).
}

}  // namespace
}  // namespace uicore::testing
