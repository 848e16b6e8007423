// The job-owner fields: kept for the user who made the settings, cleared
// (or taken from the printer's defaults) for anyone else.
#include "job_owner.h"
#include "model_fixture.h"

#include <modeldata/exports.h>

#include <gtest/gtest.h>

#include <string>

namespace uicore::testing {
namespace {

constexpr DWORD kDefaults = modeldata::kReviseModeDefaults;
constexpr DWORD kRevise = modeldata::kReviseModeRevise;

// Job values as a user left them, made by `user` on `computer`.
std::unique_ptr<WorkingDevmode> UserJob(const char* user, const char* computer) {
  auto dm = EmptyWorkingDevmode();
  const auto p = PrivateOf(dm.get());
  p.SetSignature(modeldata::kPrivateSignature);
  p.SetLogonUserName(user);
  p.SetComputerName(computer);
  p.SetJobType(2);
  p.SetJobTypeHigh(0);
  p.SetMailboxID("box-7");
  p.SetSecureBoxID("safe-3");
  p.SetSecurePassword("4711");
  p.SetJobInformation(0x30003);
  p.SetJobName("Quarterly report");
  p.SetUserName("Ann");
  p.SetDeptCode("1234");
  p.SetJobOptionFlags(0x3);
  return dm;
}

std::string Text(std::string_view text) { return std::string(text); }

class JobOwnerTest : public ModelContextTest {};

TEST_F(JobOwnerTest, DefaultsNameTheCurrentUserAndComputer) {
  auto dm = UserJob("someone", "elsewhere");
  ASSERT_EQ(ReviseJobOwnerFields(&revise_, nullptr, dm.get(), kDefaults), 1);
  const auto p = PrivateOf(dm.get());
  EXPECT_EQ(Text(p.LogonUserName()), "user");
  EXPECT_EQ(Text(p.ComputerName()), "WINPLAT-PC");
  EXPECT_EQ(p.JobTypeHigh(), 0) << "no job type needs a box id without a hard disk";
}

TEST_F(JobOwnerTest, TheSameUserKeepsTheJobValues) {
  auto dm = UserJob("user", "WINPLAT-PC");
  const auto before = *dm;
  ASSERT_EQ(ReviseJobOwnerFields(&revise_, dm.get(), dm.get(), kRevise), 1);
  EXPECT_EQ(std::memcmp(&before, dm.get(), sizeof(before)), 0);
}

TEST_F(JobOwnerTest, AnotherUserOrComputerLosesThem) {
  for (auto [user, computer] : {std::pair{"ann", "WINPLAT-PC"}, std::pair{"user", "OTHER-PC"}}) {
    auto dm = UserJob(user, computer);
    ASSERT_EQ(ReviseJobOwnerFields(&revise_, dm.get(), dm.get(), kRevise), 1);
    const auto p = PrivateOf(dm.get());
    SCOPED_TRACE(std::string(user) + "@" + computer);
    EXPECT_EQ(Text(p.LogonUserName()), "user");
    EXPECT_EQ(Text(p.ComputerName()), "WINPLAT-PC");
    EXPECT_EQ(p.JobType(), 0);
    EXPECT_EQ(Text(p.MailboxID()), "");
    EXPECT_EQ(Text(p.SecureBoxID()), "");
    EXPECT_EQ(Text(p.SecurePassword()), "");
    EXPECT_EQ(Text(p.JobName()), "");
    EXPECT_EQ(Text(p.UserName()), "");
    EXPECT_EQ(Text(p.DeptCode()), "");
    EXPECT_EQ(p.JobInformation(), 0x3u) << "only the ask bits go";
    EXPECT_EQ(p.JobOptionFlags(), 0x7) << "the model counts department codes: ask for one";
  }
}

constexpr char kRegistryModel[] = R"(
item 76 CapabilityFlags
  flag id=3 value=0x21
end
)";

class RegistryJobOwnerTest : public ModelContextTest {
 protected:
  std::string Description() const override { return std::string(kTestModel) + kRegistryModel; }
};

TEST_F(RegistryJobOwnerTest, KeptWhenTheCallerSaysSo) {
  auto dm = UserJob("ann", "OTHER-PC");
  const auto before = *dm;
  ReviseContext keep = revise_;
  keep.optionFlags = kReviseKeepJobOwner;
  ASSERT_EQ(ReviseJobOwnerFields(&keep, dm.get(), dm.get(), kRevise), 1);
  EXPECT_EQ(std::memcmp(&before, dm.get(), sizeof(before)), 0);
}

TEST_F(RegistryJobOwnerTest, OtherwiseTakenFromThePrintersDefaults) {
  auto stored = UserJob("admin", "SERVER");
  PrivateOf(stored.get()).SetMailboxID("front-desk");
  PrivateOf(stored.get()).SetJobName("");
  PRINTER_INFO_8W info{&stored->dm};
  ASSERT_TRUE(SetPrinterW(printer(), 8, reinterpret_cast<BYTE*>(&info), 0)) << GetLastError();

  // The same user on the same computer: in registry mode that is no reason
  // to keep the values.
  auto dm = UserJob("user", "WINPLAT-PC");
  ASSERT_EQ(ReviseJobOwnerFields(&revise_, dm.get(), dm.get(), kRevise), 1);
  const auto p = PrivateOf(dm.get());
  EXPECT_EQ(Text(p.MailboxID()), "front-desk");
  EXPECT_EQ(Text(p.JobName()), "");
  EXPECT_EQ(Text(p.UserName()), "Ann");
  EXPECT_EQ(Text(p.DeptCode()), "1234");
  EXPECT_EQ(Text(p.LogonUserName()), "user") << "the owner is the current user, not the printer's";
}

}  // namespace
}  // namespace uicore::testing
