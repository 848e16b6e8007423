// The paper and layout page of the real K9PTUI2K.DLL keeps the device
// mode's "needs the print processor" flag (EmfProcessingFlags bit 0) in
// step with the layout a dialog or radio chose, without waiting for the
// next revision.
#include "layout_dialog_fixture.h"

#include <k9ptuirc/resource_ids.h>

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

namespace uicore::testing {
namespace {

using LayoutProcessorFlagTest = LayoutDialogTest;

DWORD ProcessorFlag(const WorkingDevmode& dm) { return PrivateOf(&dm).EmfProcessingFlags() & 0x1; }

TEST_F(LayoutProcessorFlagTest, ALayoutChosenInItsDialogAsksForTheProcessor) {
  const WorkingDevmode start = Defaults();
  ASSERT_EQ(PrivateOf(&start).LayoutMode(), 0);
  ASSERT_EQ(ProcessorFlag(start), 0u);
  struct Case {
    const char* what;
    int radio;
    WORD mode;
  } cases[] = {
      {"N-up", IDC_LAYOUT_NUP, 1},
      {"poster", IDC_LAYOUT_POSTER, 4},
      {"zoom", IDC_LAYOUT_ZOOM, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DialogRun run = Run(&start, c.radio, [](HWND dialog) { Click(dialog, IDOK); });
    ASSERT_TRUE(run.confirmed);
    ASSERT_EQ(run.dialogResult, IDOK);
    EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), c.mode);
    EXPECT_EQ(ProcessorFlag(run.result), 1u);
  }
}

TEST_F(LayoutProcessorFlagTest, BackToTheNormalLayoutNoLongerAsksForIt) {
  const DialogRun nup = Run(nullptr, IDC_LAYOUT_NUP, [](HWND dialog) { Click(dialog, IDOK); });
  ASSERT_EQ(PrivateOf(&nup.result).LayoutMode(), 1);
  ASSERT_EQ(ProcessorFlag(nup.result), 1u);
  const DialogRun normal = Run(&nup.result, IDC_LAYOUT_NORMAL, nullptr);
  ASSERT_TRUE(normal.confirmed);
  EXPECT_EQ(normal.templateId, 0) << "the normal layout has no dialog";
  EXPECT_EQ(PrivateOf(&normal.result).LayoutMode(), 0);
  EXPECT_EQ(ProcessorFlag(normal.result), 0u);
}

}  // namespace
}  // namespace uicore::testing
