// Print jobs whose prompts go through the session broker process. The
// interface library that answers (FAKEUI2K.DLL) takes its answers from the
// environment the broker inherits; everything else it hands to the real
// interface core.
#include "print_fixture.h"

#include <broker/console_answers.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace broker {
namespace {

using winplat::testing::replace_item;
using winplat::testing::sample_description;

constexpr char kSecret[] = "Pw-83917";
constexpr char kDeptCode[] = "4711";

// The sample model whose interface library is FAKEUI2K.DLL and whose
// secure print (type 5) asks for the ID and password.
std::string promptModel() {
  std::string m = replace_item(sample_description(), 2, "item 2 UiLibraryBaseName\n  text=\"FAKEUI\"\nend");
  return replace_item(m, 62, "item 62 JobMode5\n  d0=0x87 d4=0 s16=\"Secure print\" s56=\"Secure\"\nend");
}

class PromptJobTest : public testing::BrokerPrintTest {
 protected:
  void SetUp() override {
    BrokerPrintTest::SetUp();
    installFiles({"FAKEUI2K.DLL"});
  }
  void TearDown() override {
    for (const char* name : {"FAKEUI_PROMPT", "FAKEUI_ID", "FAKEUI_PASSWORD", "FAKEUI_DEPT", "FAKEUI_LOG"}) {
      unsetenv(name);
    }
    BrokerPrintTest::TearDown();
  }

  // The prompts the answering library was asked, in order.
  std::vector<std::string> promptsAsked() {
    std::ifstream in(machine().root() / "prompts.log");
    std::vector<std::string> asked;
    for (std::string line; std::getline(in, line);) asked.push_back(line);
    return asked;
  }
  void logPrompts() { setenv("FAKEUI_LOG", (machine().root() / "prompts.log").c_str(), 1); }
};

TEST_F(PromptJobTest, SecurePrintAnsweredInTheBrokerReachesTheJobHeaderOnly) {
  install(promptModel());
  auto dm = defaults();
  privateOf(dm).SetJobType(5);
  setenv("FAKEUI_PROMPT", "answer", 1);
  setenv("FAKEUI_ID", "alice", 1);
  setenv("FAKEUI_PASSWORD", kSecret, 1);
  const std::vector<uint8_t> bytes = print(dm);
  ASSERT_FALSE(bytes.empty()) << "the answered job prints";
  const pclxl::Job job = pclxl::decode(bytes);
  ASSERT_TRUE(job.ok()) << job.dump();
  EXPECT_TRUE(hasLine(job, std::string("SET HOLDKEY=\"") + kSecret + "\"")) << headerListing(job);
  EXPECT_EQ(job.pages.size(), 2u);
  EXPECT_TRUE(filesHolding(kSecret).empty())
      << "the password is on disk outside the job: " << ::testing::PrintToString(filesHolding(kSecret));
}

TEST_F(PromptJobTest, DepartmentCodeAnsweredInTheBrokerReachesTheJobHeaderOnly) {
  install(promptModel());
  auto dm = defaults();
  // Department codes used for this job and asked when it starts.
  privateOf(dm).SetJobOptionFlags(0x1 | modeldata::job_option::kAskDeptCode);
  setenv("FAKEUI_PROMPT", "answer", 1);
  setenv("FAKEUI_DEPT", kDeptCode, 1);
  const std::vector<uint8_t> bytes = print(dm);
  ASSERT_FALSE(bytes.empty());
  const pclxl::Job job = pclxl::decode(bytes);
  ASSERT_TRUE(job.ok()) << job.dump();
  EXPECT_TRUE(hasLine(job, std::string("SET JOBATTR=\"@DPTC=") + kDeptCode + "\"")) << headerListing(job);
  EXPECT_TRUE(filesHolding(kDeptCode).empty())
      << "the code is on disk outside the job: " << ::testing::PrintToString(filesHolding(kDeptCode));
}

TEST_F(PromptJobTest, CancellingTheFirstOfTwoPromptsCancelsTheJobWithoutTheSecond) {
  install(promptModel());
  auto dm = defaults();
  privateOf(dm).SetJobType(5);
  privateOf(dm).SetJobOptionFlags(0x1 | modeldata::job_option::kAskDeptCode);
  setenv("FAKEUI_PROMPT", "cancel", 1);
  logPrompts();
  const std::vector<uint8_t> bytes = print(dm);
  EXPECT_TRUE(bytes.empty()) << "a cancelled job sends nothing";
  EXPECT_EQ(pageResults_, (std::vector<int>{1, 1})) << "its pages still count as started";
  EXPECT_GT(endDoc_, 0) << "a job the user cancelled ends without an error";
  EXPECT_EQ(promptsAsked(), std::vector<std::string>{"uiInputJobSpoolUserPwdInfo"});

  // Answered, the same job asks both prompts in turn, each in its own
  // broker run.
  setenv("FAKEUI_PROMPT", "answer", 1);
  setenv("FAKEUI_ID", "bob", 1);
  setenv("FAKEUI_PASSWORD", kSecret, 1);
  setenv("FAKEUI_DEPT", kDeptCode, 1);
  std::filesystem::remove(machine().root() / "prompts.log");
  const pclxl::Job job = pclxl::decode(print(dm));
  EXPECT_EQ(promptsAsked(), (std::vector<std::string>{"uiInputJobSpoolUserPwdInfo", "uiInputDeptCodeInfo"}));
  EXPECT_TRUE(hasLine(job, std::string("SET HOLDKEY=\"") + kSecret + "\"")) << headerListing(job);
  EXPECT_TRUE(hasLine(job, std::string("SET JOBATTR=\"@DPTC=") + kDeptCode + "\"")) << headerListing(job);
}

TEST_F(PromptJobTest, TheCombinedDialogAsksOnceForEverything) {
  install(replace_item(promptModel(), 76, "item 76 CapabilityFlags\n  flag id=3 value=0x41\nend"));
  auto dm = defaults();
  privateOf(dm).SetJobOptionFlags(0x1 | modeldata::job_option::kAskDeptCode);
  setenv("FAKEUI_PROMPT", "answer", 1);
  setenv("FAKEUI_DEPT", kDeptCode, 1);
  logPrompts();
  const pclxl::Job job = pclxl::decode(print(dm));
  EXPECT_EQ(promptsAsked(), std::vector<std::string>{"uiInputJobSpoolExt"});
  EXPECT_TRUE(hasLine(job, std::string("SET JOBATTR=\"@DPTC=") + kDeptCode + "\"")) << headerListing(job);
}

TEST_F(PromptJobTest, APromptNobodyAnswersTimesOutAndCancelsTheJob) {
  install(promptModel());
  setPromptTimeout(2);
  auto dm = defaults();
  privateOf(dm).SetJobType(5);
  setenv("FAKEUI_PROMPT", "hang", 1);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<uint8_t> bytes = print(dm);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(bytes.empty()) << "the job is cancelled";
  EXPECT_EQ(pageResults_, (std::vector<int>{1, 1}));
  EXPECT_GT(endDoc_, 0);
  EXPECT_LT(waited, std::chrono::seconds(30)) << "the driver waited for the broker without bound";
}

// The model's own interface core answers the broker: its dialogs, filled
// by the console user's answers (printhost writes them the same way).
class OwnDialogJobTest : public testing::BrokerPrintTest {
 protected:
  void answer(const std::string& lines) {
    const auto folder = machine().root() / console_answers::kFolder;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / console_answers::kFileName) << lines;
  }
  // Secure print asks its ID and password; department codes are asked
  // with up to 8 digits.
  static std::string ownModel() {
    return replace_item(sample_description(), 63,
                    "item 63 DeptCodeSettings\n  d0=0x15 d4=0 d8=8 d12=4097 s16=\"Department code\"\nend");
  }
};

TEST_F(OwnDialogJobTest, TheConsoleUsersAnswersFillTheInterfaceCoresDialogs) {
  install(ownModel());
  answer(std::string("id=7\npassword=") + kDeptCode + "9\ndept-code=" + kDeptCode + "\n");
  auto dm = defaults();
  privateOf(dm).SetJobType(5);
  privateOf(dm).SetJobOptionFlags(0x1 | modeldata::job_option::kAskDeptCode);
  const pclxl::Job job = pclxl::decode(print(dm));
  ASSERT_TRUE(job.ok()) << job.dump();
  EXPECT_TRUE(hasLine(job, std::string("SET HOLDKEY=\"") + kDeptCode + "9\"")) << headerListing(job);
  EXPECT_TRUE(hasLine(job, std::string("SET JOBATTR=\"@DPTC=") + kDeptCode + "\"")) << headerListing(job);
}

TEST_F(OwnDialogJobTest, WithoutAnswersNobodyIsThereAndTheJobIsCancelled) {
  install(ownModel());
  auto dm = defaults();
  privateOf(dm).SetJobType(5);
  EXPECT_TRUE(print(dm).empty()) << "a prompt nobody answered prints nothing";
  EXPECT_EQ(pageResults_, (std::vector<int>{1, 1}));
  EXPECT_GT(endDoc_, 0);
}

}  // namespace
}  // namespace broker
