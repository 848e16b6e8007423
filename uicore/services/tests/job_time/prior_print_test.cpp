// uiCheckPriorPrint of the installed interface core against net-snmp's
// snmpd playing the printer on 127.0.0.1: the questions put to the user
// for what the printer says, their answers, and a printer that does not
// answer.
#include "driver_set_fixture.h"
#include "job_time_models.h"
#include "prior_print_check.h"

#include "testing/snmpagent/printer_agent.h"

#include <uicore/event_exports.h>

#include <modeldata/private_devmode.h>
#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uicore::testing {
namespace {

// Letter and A4 map to the printer's paper codes 1 and 4, the bypass tray
// (the manual source, code 1) and Tray 1 and Tray 2 to source codes 1 to
// 3; every answer of the printer may become a question (flags 0xF).
constexpr char kCheckItems[] = R"(
item 7 ModuleList
  module id=1 kind=1 name="QVRXAC32.DLL"
  module id=2 kind=1 name="QVRXPC32.DLL"
  module id=3 kind=1 name="QVRXDC32.DLL"
end
item 20 PaperSizes
  value=0 metric_default=9 inch_default=1 resolution=600
  paper id=1 name_id=2001 p=1 width=2159 length=2794
  paper id=9 name_id=2009 p=1 width=2100 length=2970
end
item 24 PaperSources
  default=7
  source id=7 name_id=2507 value=9 value2=1
  source id=1 name_id=2501 value=9 value2=1
  source id=2 name_id=2502 value=9 value2=1
  source id=4 name_id=2504 value=9 value2=1
end
item 63 DeptCodeSettings
  d0=0x71 d4=0 d8=8 d12=4097 s16=""
end
item 71 PriorPrintCheck
  flags=0x1 value=0xF
  list1 id=1 a=1 b=2001 {
    entry key=1 value=1
  }
  list1 id=2 a=4 b=2009 {
    entry key=9 value=1
  }
  list1 id=12 a=4 b=0
  list1 id=13 a=39 b=0
  list2 id=1 a=1 b=0 {
    entry key=4 value=0x8
  }
  list2 id=2 a=2 b=0 {
    entry key=1 value=0x4
  }
  list2 id=3 a=3 b=0 {
    entry key=2 value=0x4
  }
end
)";

std::string checkModel() { return std::string(kJobTimeModelHead) + kCheckItems; }

constexpr char16_t kPort[] = u"IP_127.0.0.1";

// The printer: a manual bypass tray, Tray1 holding A4, an empty Tray2
// loaded with Letter; hrDeviceStatus as given; department codes not
// managed.
std::vector<winplat::testing::FixedObject> printerObjects(const char* deviceStatus) {
  auto objects = winplat::testing::tray_printer_objects(deviceStatus);
  objects.push_back({"1.3.6.1.4.1.32473.402.2.1.7.0", "integer", "0"});
  objects.push_back({"1.3.6.1.4.1.32473.402.3.1.0", "integer", "0"});
  return objects;
}

class PriorPrintTest : public DriverSetTest {
 protected:
  void SetUp() override {
    DriverSetTest::SetUp();
    ASSERT_TRUE(winplat_spooler_add_tcpip_port(kPort, u"127.0.0.1"));
    model_ = CompileModel(checkModel());
    InstallDriverSet(model_, true, kPort);
    for (const char* file : {"K9PTUIRC.DLL", "QVRXAC32.DLL", "QVRXPC32.DLL", "QVRXDC32.DLL"}) {
      machine().install_driver_file(file);
    }
    image_ = MakeImage(model_);
    setSnmpTimeout(300);
    winplat_clear_message_boxes();
  }
  void TearDown() override {
    agent_.stop();
    DriverSetTest::TearDown();
  }

  // The check is handed the image of another description.
  void UseImageOf(const std::string& description) {
    model_ = CompileModel(description);
    image_ = MakeImage(model_);
  }
  static void setSnmpTimeout(DWORD ms) {
    winplat::testing::set_machine_dword("SOFTWARE\\Corvane\\DeviceQuery", "SnmpTimeout", ms);
  }
  void startAgent(const std::vector<winplat::testing::FixedObject>& objects) {
    auto config = winplat::testing::printer_agent_config();
    winplat::testing::add_fixed_objects(config, objects);
    ASSERT_TRUE(winplat::testing::start_printer_agent(agent_, machine().root() / "snmpd", config));
  }

  // A job asking for the check, on `paper` from `source`.
  std::unique_ptr<modeldata::WorkingDevmode> job(short paper, short source) {
    auto dm = EmptyWorkingDevmode();
    dm->dm.dmPaperSize = paper;
    dm->dm.dmDefaultSource = source;
    dm->dm.dmICMMethod = 2;
    auto p = view(*dm);
    p.SetSignature(modeldata::kPrivateSignature);
    p.SetFeatureFlags3(modeldata::feature3::kPriorPrintCheck);
    p.SetPriorPrintCheck(1);
    p.SetColorMode(2);
    return dm;
  }
  static modeldata::PrivateDevmodeView view(modeldata::WorkingDevmode& dm) {
    return {dm.privatePart, modeldata::PrivateLayout::k1100};
  }
  int check(modeldata::WorkingDevmode& dm, int mode = 1) {
    auto f = UiExport<UiCheckPriorPrintFn>(kUiCheckPriorPrint);
    EXPECT_NE(f, nullptr);
    return f ? f(printer(), nullptr, kPort, &dm.dm, dm.privatePart, image_.get(), mode) : -1;
  }
  static std::vector<std::u16string> boxTexts() {
    std::vector<std::u16string> texts;
    for (DWORD i = 0; i < winplat_message_box_count(); ++i) {
      WinplatMessageBox box{};
      if (winplat_message_box_at(i, &box)) texts.push_back(box.text);
    }
    return texts;
  }

  std::vector<uint8_t> model_;
  Image image_;
  winplat::testing::SnmpAgent agent_;
};

TEST_F(PriorPrintTest, WhatThePrinterSaysBecomesAQuestionWhoseAnswerDecides) {
  WINPLAT_REQUIRE_SNMPD();
  startAgent(printerObjects("2"));
  struct Case {
    const char* what;
    short paper, source;
    int answer;  // queued for the question, 0 when none is expected
    int result;
    std::u16string question;
  } cases[] = {
      {"a ready printer whose tray holds the job's paper", DMPAPER_A4, 1, 0, 1, u""},
      {"the tray is empty: printed anyway", DMPAPER_LETTER, 2, IDYES, 1, u"The chosen tray is empty. Print anyway?"},
      {"the tray is empty: the user stops", DMPAPER_LETTER, 2, IDNO, 0, u"The chosen tray is empty. Print anyway?"},
      {"the tray holds another paper", DMPAPER_LETTER, 1, IDNO, 0,
       u"The job needs Letter, but the tray holds A4. Print anyway?"},
      {"the bypass tray is fed by hand", DMPAPER_A4, 4, IDYES, 1, u"Put the paper into the bypass tray. Print now?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    winplat_clear_message_boxes();
    if (c.answer) winplat_queue_message_box_answer(c.answer);
    auto dm = job(c.paper, c.source);
    EXPECT_EQ(check(*dm), c.result);
    EXPECT_EQ(boxTexts(), c.question.empty() ? std::vector<std::u16string>{} : std::vector{c.question});
  }
  WinplatMessageBox box{};
  ASSERT_TRUE(winplat_message_box_at(0, &box));
  EXPECT_EQ(std::u16string(box.caption), u"Printer Check");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.type & (MB_YESNO | MB_ICONWARNING | MB_SERVICE_NOTIFICATION),
            static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_SERVICE_NOTIFICATION))
      << "without Internet Explorer 7 the box is a service notification";
}

TEST_F(PriorPrintTest, APrinterThatIsDownIsAskedAbout) {
  WINPLAT_REQUIRE_SNMPD();
  startAgent(printerObjects("5"));
  winplat_queue_message_box_answer(IDNO);
  auto dm = job(DMPAPER_A4, 1);
  EXPECT_EQ(check(*dm), 0);
  EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"The printer is busy or has a problem. Print anyway?"});
}

TEST_F(PriorPrintTest, APrinterThatDoesNotAnswerIsPutToTheUser) {
  // No agent: the paper check gets no answer.
  for (int answer : {IDYES, IDNO}) {
    winplat_clear_message_boxes();
    winplat_queue_message_box_answer(answer);
    auto dm = job(DMPAPER_A4, 1);
    EXPECT_EQ(check(*dm), answer == IDYES ? 1 : 0);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"The printer did not answer. Try again?"});
  }
}

TEST_F(PriorPrintTest, DepartmentCodesThePrinterCountsMustBeOnAndGiven) {
  WINPLAT_REQUIRE_SNMPD();
  std::vector<winplat::testing::FixedObject> objects = printerObjects("2");
  objects[13].value = "1";  // the printer counts pages by department
  objects.push_back({"1.3.6.1.4.1.32473.402.2.3.1.2.1", "octet_str", "Sales"});
  startAgent(objects);
  struct Case {
    const char* what;
    WORD optionFlags;
    const char* code;
    int result;
    std::u16string error;
  } cases[] = {
      {"a code the printer takes", 0x1, "4711", 1, u""},
      {"department codes switched off for the job", 0x0, "4711", 0,
       u"The printer counts pages by department. Switch the department code on for this job."},
      {"no code given", 0x1, "", 0, u"Enter a department code on the Job Type page before printing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    winplat_clear_message_boxes();
    auto dm = job(DMPAPER_A4, 1);
    view(*dm).SetFeatureFlags1(modeldata::feature1::kDeptCode);
    view(*dm).SetJobOptionFlags(c.optionFlags);
    view(*dm).SetDeptCode(c.code);
    EXPECT_EQ(check(*dm, 0), c.result);
    EXPECT_EQ(boxTexts(), c.error.empty() ? std::vector<std::u16string>{} : std::vector{c.error});
  }
  WinplatMessageBox box{};
  ASSERT_TRUE(winplat_message_box_at(0, &box));
  EXPECT_EQ(std::u16string(box.caption), u"Department Code Check");
  EXPECT_EQ(box.type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(PriorPrintTest, APrinterThatNeverDecidesIsAskedAgainOnlyABoundedNumberOfTimes) {
  // The department-code library of this model never gets a decision.
  std::string model = checkModel();
  model.replace(model.find("QVRXDC32.DLL"), 12, "UNDECDC.DLL");
  UseImageOf(model);
  machine().install_driver_file("UNDECDC.DLL");
  auto dm = job(DMPAPER_A4, 1);
  view(*dm).SetFeatureFlags1(modeldata::feature1::kDeptCode);
  // The user tries once more, then gives up.
  winplat_queue_message_box_answer(IDYES);
  winplat_queue_message_box_answer(IDNO);
  EXPECT_EQ(check(*dm, 0), 0);
  EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"The printer did not answer. Try again?",
                                                     u"The printer did not answer. Try again?"}));
  // Nobody answers: each box takes its default, Yes, and the check stops
  // after its last retry.
  winplat_clear_message_boxes();
  EXPECT_EQ(check(*dm, 0), 0);
  EXPECT_EQ(winplat_message_box_count(), static_cast<DWORD>(kMaxDeviceRetries + 1));
}

TEST_F(PriorPrintTest, NothingIsAskedUnlessTheJobAsksForTheCheck) {
  auto dm = job(DMPAPER_A4, 1);
  view(*dm).SetPriorPrintCheck(0);
  EXPECT_EQ(check(*dm), 1);
  auto off = job(DMPAPER_A4, 1);
  view(*off).SetFeatureFlags3(0);
  EXPECT_EQ(check(*off), 1);
  // Only the department-code part runs in mode 0, and this job uses no
  // department code.
  auto deptOnly = job(DMPAPER_A4, 1);
  EXPECT_EQ(check(*deptOnly, 0), 1);
  // A port the model's mask leaves out is not checked.
  EXPECT_EQ(UiExport<UiCheckPriorPrintFn>(kUiCheckPriorPrint)(printer(), nullptr, u"LPT1:", &dm->dm, dm->privatePart,
                                                              image_.get(), 1),
            1);
  EXPECT_EQ(winplat_message_box_count(), 0u) << "no printer was asked, no box shown";
}

}  // namespace
}  // namespace uicore::testing
