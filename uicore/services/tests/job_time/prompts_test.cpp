// The job-time prompts on the records of a request block: when each asks,
// what its dialog is handed, and what comes back into the records.
#include "driver_set_fixture.h"
#include "job_time_models.h"
#include "job_prompts.h"
#include "scripted_dialogs.h"

#include <broker/job_blocks.h>
#include <modeldata/le.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace uicore::testing {
namespace {

namespace ji = broker::job_input;

// Secure print (mode 5) asks an ID of up to 6 characters and a password of
// up to 4 digits, clearing the stored ones first; department codes are
// asked with 8 digits, `deptFlags` deciding.
std::string promptModel(const std::string& deptFlags, const std::string& mode5Flags = "0x47") {
  return std::string(kJobTimeModelHead) + R"(
item 62 JobMode5
  d0=)" + mode5Flags + R"( d4=0 d8=0x1021 d12=6 s16="-_" d48=0x1001 d52=4 s56=""
end
item 63 DeptCodeSettings
  d0=)" + deptFlags + R"( d4=0 d8=8 d12=4097 s16="#"
end
)";
}

std::array<BYTE, ji::kUserPasswordBytes> userRecord(WORD mode, bool ask, const char* id, const char* password) {
  std::array<BYTE, ji::kUserPasswordBytes> r{};
  modeldata::store_u16(&r[ji::kUserPasswordSizeAt], ji::kUserPasswordBytes);
  modeldata::store_u16(&r[ji::kUserPasswordModeAt], mode);
  modeldata::store_u32(&r[ji::kUserPasswordFlagsAt], ask ? 1 : 0);
  std::strcpy(reinterpret_cast<char*>(&r[ji::kUserIdAt]), id);
  std::strcpy(reinterpret_cast<char*>(&r[ji::kPasswordAt]), password);
  return r;
}

std::array<BYTE, ji::kDeptCodeBytes> deptRecord(DWORD flags, const char* code) {
  std::array<BYTE, ji::kDeptCodeBytes> r{};
  modeldata::store_u32(&r[ji::kDeptSizeAt], ji::kDeptCodeBytes);
  modeldata::store_u32(&r[ji::kDeptFlagsAt], flags);
  std::strcpy(reinterpret_cast<char*>(&r[ji::kDeptCodeAt]), code);
  return r;
}

std::array<BYTE, ji::kJobSpoolExtBytes> extRecord(DWORD flags, const char* job, const char* user) {
  std::array<BYTE, ji::kJobSpoolExtBytes> r{};
  modeldata::store_u32(&r[ji::kExtSizeAt], ji::kJobSpoolExtBytes);
  modeldata::store_u32(&r[ji::kExtFlagsAt], flags);
  std::strcpy(reinterpret_cast<char*>(&r[ji::kExtJobNameAt]), job);
  std::strcpy(reinterpret_cast<char*>(&r[ji::kExtUserNameAt]), user);
  return r;
}

template <size_t N>
std::string text(const std::array<BYTE, N>& r, size_t at) {
  return reinterpret_cast<const char*>(&r[at]);
}

class PromptsTest : public DriverSetTest {
 protected:
  void SetUp() override {
    DriverSetTest::SetUp();
    ResetDialogScript();
  }
  void install(const std::string& description) {
    const auto bytes = CompileModel(description);
    InstallDriverSet(bytes);
    InstallTestResources();
    image_ = MakeImage(bytes);
  }
  const ModelData* image() const { return image_.get(); }

  Image image_;
};

TEST_F(PromptsTest, DepartmentCodeIsAskedWhenTheRecordAndTheModelBothAsk) {
  struct Case {
    const char* what;
    const char* modelFlags;
    DWORD recordFlags;
    INT_PTR answer;
    bool shown;
    std::string code;  // the record's code afterwards
  } cases[] = {
      {"asked and entered", "0x71", 0x5, IDOK, true, "4711"},
      {"asked and cancelled: the stored code stays", "0x71", 0x5, IDCANCEL, true, "0815"},
      {"asked to start empty: cancelled leaves it empty", "0xF1", 0x5, IDCANCEL, true, ""},
      {"the record does not ask", "0x71", 0x1, IDOK, false, "0815"},
      {"the model does not ask (no 0x10)", "0x61", 0x5, IDOK, false, "0815"},
      {"the model's flags lack 0x11 and count for nothing", "0x70", 0x5, IDOK, false, "0815"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install(promptModel(c.modelFlags));
    ResetDialogScript();
    Script().answer = c.answer;
    Script().deptCode = "4711";
    auto record = deptRecord(c.recordFlags, "0815");
    EXPECT_EQ(InputDeptCodeInfo(printer(), image(), record.data()), 1) << "always 1";
    EXPECT_EQ(Script().shown, c.shown ? "dept" : "");
    EXPECT_EQ(text(record, ji::kDeptCodeAt), c.code);
    TearDown();
    SetUp();
  }
}

TEST_F(PromptsTest, DepartmentDialogGetsTheModelsFieldRule) {
  install(promptModel("0x71"));
  auto record = deptRecord(0x5, "12");
  InputDeptCodeInfo(printer(), image(), record.data());
  const DeptCodeSettingsBlock& block = Script().dept;
  EXPECT_EQ(block.flags, 0x71u);
  EXPECT_EQ(block.maxLength, 8u);
  EXPECT_EQ(block.fieldRule, 4097u);
  EXPECT_STREQ(block.allowed, "#");
  EXPECT_STREQ(block.code, "12");
  EXPECT_NE(block.resources, nullptr) << "the dialog comes from the printer's resource module";
}

TEST_F(PromptsTest, IdAndPasswordComeBackOnlyWhenAccepted) {
  install(promptModel("0x71"));
  struct Case {
    const char* what;
    WORD mode;
    bool ask;
    INT_PTR answer;
    int result;
    bool shown;
    std::string id, password;
  } cases[] = {
      {"accepted", 5, true, IDOK, 1, true, "bob", "1234"},
      {"cancelled: 0 and the record as it was (after the rule's clearing)", 5, true, IDCANCEL, 0, true, "", ""},
      {"not asked", 5, false, IDOK, 1, false, "alice", "9999"},
      {"a mode without rules asks nothing", 1, true, IDOK, 1, false, "alice", "9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDialogScript();
    Script().answer = c.answer;
    Script().id = "bob";
    Script().password = "1234";
    auto record = userRecord(c.mode, c.ask, "alice", "9999");
    EXPECT_EQ(InputJobSpoolUserPwdInfo(printer(), image(), record.data()), c.result);
    EXPECT_EQ(Script().shown, c.shown ? "user" : "");
    EXPECT_EQ(text(record, ji::kUserIdAt), c.id);
    EXPECT_EQ(text(record, ji::kPasswordAt), c.password);
  }
  // The dialog is handed the mode's rules, and the stored values are
  // cleared first (the rules' flag 0x40).
  ResetDialogScript();
  auto record = userRecord(5, true, "alice", "9999");
  InputJobSpoolUserPwdInfo(printer(), image(), record.data());
  EXPECT_EQ(Script().user.mode, 5);
  EXPECT_EQ(Script().user.rules.idLength, 6);
  EXPECT_EQ(Script().user.rules.passwordLength, 4);
  EXPECT_STREQ(Script().user.id, "");
  EXPECT_STREQ(Script().user.password, "");
}

TEST_F(PromptsTest, StoredIdAndPasswordAreOfferedWhenTheRulesKeepThem) {
  install(promptModel("0x71", "0x07"));
  auto record = userRecord(5, true, "alice", "9999");
  InputJobSpoolUserPwdInfo(printer(), image(), record.data());
  EXPECT_STREQ(Script().user.id, "alice");
  EXPECT_STREQ(Script().user.password, "9999");
}

TEST_F(PromptsTest, CombinedDialogChangesNoRecordUnlessAccepted) {
  install(promptModel("0x71"));
  auto user = userRecord(5, true, "alice", "9999");
  auto info = extRecord(0x10000, "Report", "al");
  auto dept = deptRecord(0x5, "0815");
  Script().answer = IDCANCEL;
  EXPECT_EQ(InputJobSpoolExt(printer(), image(), user.data(), info.data(), dept.data()), 0);
  EXPECT_EQ(text(user, ji::kUserIdAt), "alice");
  EXPECT_EQ(text(user, ji::kPasswordAt), "9999");
  EXPECT_EQ(text(dept, ji::kDeptCodeAt), "0815");
  EXPECT_EQ(Script().ext.dept.flags & dept_flag::kAsked, dept_flag::kAsked) << "the record asks the code";
  EXPECT_EQ(Script().ext.jobName, u"Report");

  ResetDialogScript();
  Script().answer = IDOK;
  Script().id = "bob";
  Script().password = "1234";
  Script().deptCode = "4711";
  Script().jobName = "Budget";
  Script().userName = "bo";
  EXPECT_EQ(InputJobSpoolExt(printer(), image(), user.data(), info.data(), dept.data()), 1);
  EXPECT_EQ(Script().shown, "ext");
  EXPECT_EQ(text(user, ji::kUserIdAt), "bob");
  EXPECT_EQ(text(user, ji::kPasswordAt), "1234");
  EXPECT_EQ(text(info, ji::kExtJobNameAt), "Budget");
  EXPECT_EQ(text(info, ji::kExtUserNameAt), "bo");
  EXPECT_EQ(text(dept, ji::kDeptCodeAt), "4711");
}

TEST_F(PromptsTest, CombinedDialogGetsRulesThatAskNothingForARecordThatDoesNotAsk) {
  install(promptModel("0x71"));
  auto user = userRecord(5, false, "alice", "9999");
  auto info = extRecord(0, "", "");
  auto dept = deptRecord(0x5, "0815");
  InputJobSpoolExt(printer(), image(), user.data(), info.data(), dept.data());
  EXPECT_EQ(Script().ext.user.rules.idAsked, 0u);
  EXPECT_EQ(Script().ext.user.rules.passwordAsked, 0u);

  ResetDialogScript();
  auto quiet = deptRecord(0x1, "0815");
  EXPECT_EQ(InputJobSpoolExt(printer(), image(), user.data(), info.data(), quiet.data()), 1);
  EXPECT_EQ(Script().shown, "") << "no record asks: no dialog";
}

TEST_F(PromptsTest, JobInformationIsEditedInPlaceAndCutToItsFields) {
  install(promptModel("0x71"));
  auto info = extRecord(0x20000, "Report", "al");
  Script().jobName = std::string(100, 'J');
  Script().userName = "bo";
  EXPECT_EQ(InputUserJobInformation(printer(), image(), info.data()), 1);
  EXPECT_EQ(Script().informationFlags, 0x20000u);
  EXPECT_EQ(text(info, ji::kExtJobNameAt), std::string(83, 'J'));
  EXPECT_EQ(text(info, ji::kExtUserNameAt), "bo");
}

TEST_F(PromptsTest, NothingIsAskedWithoutTheModuleOrTheRecord) {
  install(promptModel("0x71"));
  std::filesystem::remove(machine().driver_dir() / "K9PTUIRC.DLL");
  auto user = userRecord(5, true, "alice", "9999");
  auto dept = deptRecord(0x5, "0815");
  auto info = extRecord(0x10000, "Report", "al");
  EXPECT_EQ(InputJobSpoolUserPwdInfo(printer(), image(), user.data()), 1);
  EXPECT_EQ(InputDeptCodeInfo(printer(), image(), dept.data()), 1);
  EXPECT_EQ(InputUserJobInformation(printer(), image(), info.data()), 1);
  EXPECT_EQ(InputJobSpoolExt(printer(), image(), user.data(), info.data(), nullptr), 1);
  EXPECT_EQ(InputJobSpoolUserPwdInfo(printer(), nullptr, user.data()), 1);
  EXPECT_EQ(InputDeptCodeInfo(printer(), image(), nullptr), 1);
  EXPECT_EQ(Script().shown, "");
}

}  // namespace
}  // namespace uicore::testing
