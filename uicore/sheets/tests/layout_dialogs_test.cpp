// What every dialog of the paper page shares, through the real
// K9PTUI2K.DLL: Cancel gives the device mode back byte for byte, opening
// and confirming changes only what the dialog itself sets, and a layout
// dialog confirmed with its copy changed by nothing else writes what it
// showed.
#include "layout_dialog_fixture.h"

#include "working_devmode.h"

#include <k9ptuirc/resource_ids.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace uicore::testing {
namespace {

class LayoutDialogsTest : public LayoutDialogTest {};

struct DialogRow {
  const char* what;
  int button;
  WORD templateId;
  int edit;                       // a control the cancel script changes
  std::set<std::string> changes;  // the fields an OK may change
};

// A layout the print processor makes also sets its flag at once.
const DialogRow kDialogs[] = {
    {"N-up", IDC_LAYOUT_NUP, IDD_NUP, IDC_NUP_16, {"LayoutMode", "EmfProcessingFlags"}},
    // A booklet is printed on both sides: the constraints force duplex.
    {"booklet", IDC_LAYOUT_BOOKLET, IDD_BOOKLET, IDC_BOOKLET_BINDING1,
     {"LayoutMode", "dmDuplex", "EmfProcessingFlags"}},
    {"fit", IDC_LAYOUT_FIT, IDD_FIT_TO_PAPER, IDC_FIT_OPTION,
     {"LayoutMode", "OutputPaperSize", "OutputPaperWidth", "OutputPaperLength", "EmfProcessingFlags"}},
    {"zoom", IDC_LAYOUT_ZOOM, IDD_ZOOM, IDC_ZOOM_ANCHOR0, {"LayoutMode", "EmfProcessingFlags"}},
    {"poster", IDC_LAYOUT_POSTER, IDD_POSTER, IDC_POSTER_4X4, {"LayoutMode", "EmfProcessingFlags"}},
    {"cover sheets", IDC_COVER_SHEETS, IDD_COVER_SHEETS, IDC_CS_FRONT_ON, {}},
};

TEST_F(LayoutDialogsTest, CancelGivesTheDeviceModeBackByteForByte) {
  const WorkingDevmode untouched = Defaults();
  for (const DialogRow& row : kDialogs) {
    const DialogRun run = Run(nullptr, row.button, [&](HWND dialog) {
      Click(dialog, row.edit);
      Choose(dialog, row.button == IDC_COVER_SHEETS ? IDC_CS_BODY_SOURCE : IDC_OUTPUT_PAPER,
             row.button == IDC_COVER_SHEETS ? 1 : DMPAPER_A3);
      Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(run.templateId, row.templateId) << row.what;
    EXPECT_EQ(run.dialogResult, IDCANCEL) << row.what;
    const std::vector<std::string> changed = Differences(untouched, run.result);
    EXPECT_TRUE(changed.empty()) << row.what << ": " << changed.size() << " fields changed, first " << changed.front();
    EXPECT_EQ(std::memcmp(&untouched, &run.result, sizeof(untouched)), 0) << row.what;
  }
}

TEST_F(LayoutDialogsTest, OpeningAndConfirmingChangesOnlyWhatTheDialogSets) {
  const WorkingDevmode untouched = Defaults();
  for (const DialogRow& row : kDialogs) {
    const DialogRun run = Run(nullptr, row.button, [](HWND dialog) { Click(dialog, IDOK); });
    ASSERT_EQ(run.templateId, row.templateId) << row.what;
    EXPECT_EQ(run.dialogResult, IDOK) << row.what;
    for (const std::string& field : Differences(untouched, run.result)) {
      EXPECT_TRUE(row.changes.count(field)) << row.what << " changed " << field;
    }
  }
}

TEST_F(LayoutDialogsTest, EachLayoutDialogSetsItsOwnMode) {
  const struct {
    int button;
    WORD mode;
  } rows[] = {{IDC_LAYOUT_NUP, 1}, {IDC_LAYOUT_BOOKLET, 2}, {IDC_LAYOUT_POSTER, 4}, {IDC_LAYOUT_FIT, 8}, {IDC_LAYOUT_ZOOM, 16}};
  for (const auto& row : rows) {
    const DialogRun run = Run(nullptr, row.button, [](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_EQ(PrivateOf(&run.result).LayoutMode(), row.mode) << row.button;
    EXPECT_TRUE(run.confirmed) << row.button;
  }
}

TEST_F(LayoutDialogsTest, TheHelpButtonOpensTheDialogsTopic) {
  for (const DialogRow& row : kDialogs) {
    winplat_clear_help_requests();
    Run(nullptr, row.button, [](HWND dialog) { Click(dialog, IDC_DIALOG_HELP); });
    ASSERT_EQ(winplat_help_request_count(), 1u) << row.what;
    WinplatHelpRequest request{};
    ASSERT_TRUE(winplat_help_request_at(0, &request));
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT)) << row.what;
    EXPECT_EQ(request.data, row.templateId) << row.what;
  }
}

}  // namespace
}  // namespace uicore::testing
