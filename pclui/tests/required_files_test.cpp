// The required-files check: which files each mode asks for, what a model
// that names fewer files asks for, and what the user is told.
#include "spooler_entry_fixture.h"

#include "module_state.h"
#include "pclui_strings.h"
#include "required_files.h"

#include "testing/message_boxes.h"

#include <fstream>
#include <string>

namespace pclui_test {
namespace {

using winplat::testing::recorded_message_boxes;

class RequiredFilesTest : public SpoolerEntryTest {
 protected:
  void SetUp() override {
    SpoolerEntryTest::SetUp();
    winplat_clear_message_boxes();
  }
  void TearDown() override {
    pclui::SetModuleInstance(nullptr);
    SpoolerEntryTest::TearDown();
  }
  // The check as the library runs it, with the library's own strings.
  BOOL Check(int mode) {
    pclui::SetModuleInstance(Entry());
    return pclui::CheckRequiredFiles(printer(), mode);
  }
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the sample model no longer holds: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(RequiredFilesTest, EachModeAsksForItsFiles) {
  struct Row {
    const char* missing;  // nullptr: the complete set
    bool basic;           // modes 1 and 6
    bool full;            // modes 4 and 8
  };
  const Row rows[] = {
      {nullptr, true, true},
      {"K9PTGC2K.DLL", false, false},
      {"K9PTSP.DLL", false, false},
      {"K9PTUI2K.DLL", false, false},
      {"K9PTUIRC.DLL", false, false},
      {"K9PTEM.DLL", true, false},
      {"QVRXAC32.DLL", true, false},
      {"QVRXPC32.DLL", true, false},
      {"QVRXDC32.DLL", true, false},
      {"QVRXIW32.EXE", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.missing ? row.missing : "complete");
    InstallOptions options;
    options.model = CompileModel(sample_description("k9pt75c.txt"));
    if (row.missing) options.leaveOut.insert(row.missing);
    Install(options);
    for (int mode : {1, 6}) EXPECT_EQ(Check(mode), row.basic ? TRUE : FALSE) << "mode " << mode;
    for (int mode : {4, 8}) EXPECT_EQ(Check(mode), row.full ? TRUE : FALSE) << "mode " << mode;
    TearDown();
    SetUp();
  }
}

TEST_F(RequiredFilesTest, TellsTheUserWhatToDo) {
  InstallOptions options;
  options.model = CompileModel(sample_description("k9pt75c.txt"));
  options.leaveOut.insert("K9PTEM.DLL");
  Install(options);
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(Check(8));
  auto boxes = recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Error");
  EXPECT_EQ(boxes[0].text, u"Cannot find the necessary files.\r\nInstall the printer driver again.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_SERVICE_NOTIFICATION | MB_ICONERROR));
  EXPECT_EQ(boxes[0].owner, nullptr);
  // A passing check says nothing.
  EXPECT_TRUE(Check(1));
  EXPECT_EQ(recorded_message_boxes().size(), 1u);
}

TEST_F(RequiredFilesTest, AModelThatNamesNoResourceModuleDoesNotNeedOne) {
  InstallOptions options;
  options.model = CompileModel(Replace(sample_description("k9pt75c.txt"), "item 4 ResourceModuleName\n  text=\"K9PTUIRC.DLL\"\nend\n", ""));
  options.leaveOut.insert("K9PTUIRC.DLL");
  Install(options);
  EXPECT_TRUE(Check(1));
  EXPECT_TRUE(Check(8));
}

TEST_F(RequiredFilesTest, TheReplayProgramIsNeededOnlyWhenTheModelSaysSo) {
  const std::string model = sample_description("k9pt75c.txt");
  const std::string flagged = Replace(model, "flag id=3 value=0x1", "flag id=3 value=0x9");
  struct Row {
    const std::string* description;
    bool programThere;
    bool full;
  };
  const Row rows[] = {{&model, false, true}, {&flagged, false, false}, {&flagged, true, true}};
  for (const Row& row : rows) {
    InstallOptions options;
    options.model = CompileModel(*row.description);
    Install(options);
    if (row.programThere) std::ofstream(machine().driver_dir() / "K9PTEM.EXE") << "program";
    EXPECT_EQ(Check(8), row.full ? TRUE : FALSE) << "flagged " << (row.description == &flagged)
                                                 << " program " << row.programThere;
    // The basic check never looks for the replay library or program.
    EXPECT_TRUE(Check(6));
    TearDown();
    SetUp();
  }
}

TEST_F(RequiredFilesTest, NoModelDataFailsEveryMode) {
  InstallOptions options;
  options.model = {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'};
  Install(options);
  for (int mode : {1, 4, 6, 8}) EXPECT_FALSE(Check(mode)) << "mode " << mode;
}

}  // namespace
}  // namespace pclui_test
