// Answers for the job-time prompts: from the command line (never a
// secret), from a file or standard input, and the machine's answers file
// the broker reads while the job prints.
#include "install.h"
#include "options.h"
#include "print_job.h"
#include "prompt_answers.h"

#include "machine_files.h"
#include "testing/machine_fixture.h"
#include "testing/pclxl/job.h"

#include <win/errors.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace printhost {
namespace {

namespace ca = broker::console_answers;
namespace fs = std::filesystem;

// Follows prompt answers from the command line and an answer stream, through the file
// ConsoleAnswerFile writes, to a printed job. A Status is empty on success and holds the error
// otherwise, so ASSERT_FALSE means the step worked and ASSERT_TRUE means it failed as intended.
// The first tests need only parsing and streams, the file test needs a machine, and the job tests
// also install the driver set and skip when the session broker is absent.
std::string parse_error(std::vector<std::string_view> args) {
  auto parsed = parse_command_line(args);
  if (auto* e = std::get_if<UsageError>(&parsed)) return e->text;
  return "(parsed)";
}

TEST(PrinthostPromptAnswers, CommandLineTakesNoSecretAndNeverRepeatsOne) {
  const std::string refused = parse_error({"print", "--prompt", "password=Hunter2"});
  EXPECT_NE(refused.find("cannot take the password"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Hunter2"), std::string::npos) << "the refusal repeats the secret: " << refused;
  // The department code is refused on the command line like the password, and the message has to
  // point to --answers instead.
  EXPECT_NE(parse_error({"print", "--prompt=dept-code=4711"}).find("--answers"), std::string::npos);
  EXPECT_NE(parse_error({"print", "--prompt", "colour=red"}).find("knows the keys"), std::string::npos);
  EXPECT_NE(parse_error({"print", "--prompt", "prompt=maybe"}).find("ok or cancel"), std::string::npos);

  // Covers both spellings of the option. In "--prompt=prompt=cancel" only the first equals sign
  // separates the option from its value, leaving "prompt=cancel" as the answer.
  auto parsed = parse_command_line({"print", "--prompt", "id=alice", "--prompt=prompt=cancel", "--answers", "-"});
  // The streamed std::get runs only when the assertion fails, which is when the variant holds a
  // UsageError; otherwise it would throw.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<UsageError>(parsed).text;
  const PromptAnswerOptions& p = std::get<CommandLine>(parsed).print.prompts;
  EXPECT_EQ(p.answers, (std::vector<std::string>{"id=alice", "prompt=cancel"}));
  EXPECT_EQ(p.answersFile, "-");
}

TEST(PrinthostPromptAnswers, StandardInputGivesTheSecretsAndTheCommandLineTheRest) {
  // The first line ends in CR LF and the others in LF. The expected password has no trailing
  // carriage return, so the reader must strip it.
  std::istringstream input("password=Hunter2\r\ndept-code=4711\nid=bob\n");
  PromptAnswerOptions options{"-", {"id=alice"}};
  ca::Answers answers;
  ASSERT_FALSE(collect_prompt_answers(options, input, answers));
  EXPECT_EQ(answers, (ca::Answers{{"password", "Hunter2"}, {"dept-code", "4711"}, {"id", "alice"}}))
      << "a --prompt value wins over the file's";

  // The oversized text is one byte over the limit and has no equals sign, so the size has to be
  // reported ahead of any complaint about its contents.
  struct Bad {
    const char* what;
    std::string text;
    const char* says;
  } bad[] = {
      {"an unknown key", "pin=1\n", "unknown key 'pin'"},
      {"a value a key does not take", "prior-check=later\n", "yes or no"},
      {"more than the file may hold", std::string(ca::kMaxFileBytes + 1, 'x'), "larger than 4096"},
  };
  for (const Bad& b : bad) {
    std::istringstream in(b.text);
    const Status s = collect_prompt_answers({"-", {}}, in, answers);
    ASSERT_TRUE(s) << b.what;
    EXPECT_NE(s->message().find(b.says), std::string::npos) << b.what << ": " << s->message();
  }
  std::istringstream none;
  const Status missing = collect_prompt_answers({"/no/such/answers", {}}, none, answers);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

class PrinthostAnswerFile : public winplat::testing::MachineTest {};

TEST_F(PrinthostAnswerFile, IsOwnerOnlyWhileItLivesAndGoneAfterwards) {
  const fs::path file = machine().root() / ca::kFolder / ca::kFileName;
  {
    // The inner scope ends the object's life, and its destructor is what removes the file; the
    // check after the brace depends on that.
    ConsoleAnswerFile answers;
    ASSERT_FALSE(answers.write({{"password", "Hunter2"}, {"id", "alice"}}));
    EXPECT_EQ(answers.path(), file);
    struct stat fileStat {}, folderStat {};
    ASSERT_EQ(::stat(file.c_str(), &fileStat), 0);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &folderStat), 0);
    // st_mode also carries the file type, so the mask leaves just the permission bits to compare.
    EXPECT_EQ(fileStat.st_mode & 0777, 0600u);
    EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing the text back compares the answers themselves, so the test does not depend on how
    // the file lays them out.
    EXPECT_EQ(ca::ParseAnswers(text.str()), (ca::Answers{{"password", "Hunter2"}, {"id", "alice"}}));
  }
  EXPECT_FALSE(fs::exists(file)) << "the answers stay on disk after the job";
  {
    ConsoleAnswerFile nothing;
    ASSERT_FALSE(nothing.write({}));
    // Checked while the object is still alive, so the missing file cannot be put down to the
    // destructor's cleanup.
    EXPECT_FALSE(fs::exists(file)) << "no answers, no file";
  }
}

// A secure job of the sample model asks its ID and password when it
// starts; the session broker shows the interface core's dialog, which the
// machine's answers fill in.
class PrinthostPromptedJob : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // A skip or a failed assertion in SetUp keeps the test body from running, so the tests below
    // can count on an installed driver set.
    if (!fs::exists(winplat::testing::bin_dir() / "QVRXIW32.EXE")) GTEST_SKIP() << "the session broker is not built";
    Status installed = install_driver_set(winplat::testing::bin_dir());
    ASSERT_FALSE(installed) << installed->message();
  }
  Status printSecure(const ca::Answers& answers, PrintResult* result) {
    PrintRequest request;
    request.settings.jobType = 5;
    // The answers must be on disk for as long as the job prints. This local is destroyed only
    // after print_document has returned, which keeps the file there until then.
    ConsoleAnswerFile file;
    if (Status s = file.write(answers)) return s;
    return print_document(request, DemoDocument(2), result);
  }
  std::vector<fs::path> filesHolding(const std::string& text, const fs::path& except) {
    return testing::files_holding(machine().root(), text, except);
  }
};

TEST_F(PrinthostPromptedJob, TheAnsweredPasswordReachesTheJobHeaderAndNothingElse) {
  PrintResult result;
  const Status s = printSecure({{"id", "42"}, {"password", "86421357"}}, &result);
  ASSERT_FALSE(s) << s->message();
  const pclxl::Job job = pclxl::decode_file(result.jobFile);
  EXPECT_EQ(job.pjl_set("HOLDKEY"), std::optional<std::string>("86421357")) << job.dump();
  EXPECT_EQ(job.pages.size(), 2u);
  // The search runs after the answer file is gone, so the job file is the one place where the
  // password may still be found.
  EXPECT_EQ(filesHolding("86421357", result.jobFile), std::vector<fs::path>{})
      << "the password is on disk outside the job";
  EXPECT_FALSE(fs::exists(machine().root() / ca::kFolder / ca::kFileName)) << "the answers were removed";
}

TEST_F(PrinthostPromptedJob, ACancelledPromptIsReportedAndPrintsNothing) {
  // The password goes along with the cancel so that the search below would have something to find
  // if it leaked. No job file is expected, so no result is asked for.
  const Status s = printSecure({{"prompt", "cancel"}, {"password", "86421357"}}, nullptr);
  ASSERT_TRUE(s) << "a job that printed nothing is not reported as printed";
  EXPECT_EQ(s->error, static_cast<DWORD>(ERROR_CANCELLED)) << s->message();
  EXPECT_EQ(filesHolding("86421357", {}), std::vector<fs::path>{});
}

}  // namespace
}  // namespace printhost
