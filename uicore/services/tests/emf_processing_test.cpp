// When a job needs the EMF print processor.
#include "driver_set_fixture.h"
#include "emf_processing.h"
#include "working_devmode.h"

#include <gtest/gtest.h>

#include <functional>

namespace uicore::testing {
namespace {

namespace f1 = modeldata::feature1;
namespace f2 = modeldata::feature2;
using Setup = std::function<void(WorkingDevmode*, modeldata::PrivateDevmodeView)>;

struct Row {
  const char* what;
  Setup setup;
  int want;
};

const Row kRows[] = {
    {"nothing asks for it", [](WorkingDevmode*, modeldata::PrivateDevmodeView) {}, 0},
    {"collated copies",
     [](WorkingDevmode* dm, modeldata::PrivateDevmodeView) {
       dm->dm.dmFields |= DM_COPIES | DM_COLLATE;
       dm->dm.dmCopies = 2;
       dm->dm.dmCollate = 1;
     },
     1},
    {"collated copies the printer collates",
     [](WorkingDevmode* dm, modeldata::PrivateDevmodeView p) {
       dm->dm.dmFields |= DM_COPIES | DM_COLLATE;
       dm->dm.dmCopies = 2;
       dm->dm.dmCollate = 1;
       p.SetFeatureFlags1(f1::kCollateByDriver);
     },
     0},
    {"one collated copy",
     [](WorkingDevmode* dm, modeldata::PrivateDevmodeView) {
       dm->dm.dmFields |= DM_COPIES | DM_COLLATE;
       dm->dm.dmCopies = 1;
       dm->dm.dmCollate = 1;
     },
     0},
    {"a watermark",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kWatermarks);
       p.SetWatermarkFlags(2);
     },
     1},
    {"a watermark the model does not offer",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) { p.SetWatermarkFlags(2); }, 0},
    {"an overlay",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kOverlays);
       p.SetOverlayFlags(1);
     },
     1},
    {"booklet on short-edge duplex",
     [](WorkingDevmode* dm, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kBooklet);
       p.SetLayoutMode(2);
       dm->dm.dmFields |= DM_DUPLEX;
       dm->dm.dmDuplex = DMDUP_HORIZONTAL;
     },
     1},
    {"booklet without duplex",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kBooklet);
       p.SetLayoutMode(2);
     },
     0},
    {"N-up",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kNup);
       p.SetLayoutMode(1);
     },
     1},
    {"poster",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kPoster);
       p.SetLayoutMode(4);
     },
     1},
    {"fit to an output paper",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kFitToPaper);
       p.SetLayoutMode(8);
       p.SetOutputPaperSize(9);
     },
     1},
    {"zoom",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags2(f2::kZoom);
       p.SetLayoutMode(16);
     },
     1},
    {"reverse order",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags1(f1::kReverseOrder);
       p.SetReverseOrder(1);
     },
     1},
    {"a back cover",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags1(f1::kCoverSheets | f1::kBackCover);
       p.SetCoverFlags(2);
     },
     1},
    {"a front cover the model does not offer",
     [](WorkingDevmode*, modeldata::PrivateDevmodeView p) {
       p.SetFeatureFlags1(f1::kCoverSheets | f1::kBackCover);
       p.SetCoverFlags(1);
     },
     0},
};

TEST(EmfProcessingTest, JobsThatNeedTheProcessor) {
  for (const Row& row : kRows) {
    auto dm = EmptyWorkingDevmode();
    const auto p = PrivateOf(dm.get());
    p.SetEmfProcessingFlags(row.want ? 0x2 : 0x3);
    row.setup(dm.get(), p);
    EXPECT_EQ(NeedsEmfProcessing(&dm->dm, p), row.want) << row.what;
    EXPECT_EQ(p.EmfProcessingFlags(), row.want ? 0x3u : 0x2u) << row.what << ": bit 0 follows, others stay";
  }
}

TEST(EmfProcessingTest, APageTheProcessorImposedNeverNeedsItAgain) {
  for (const Row& row : kRows) {
    auto dm = EmptyWorkingDevmode();
    const auto p = PrivateOf(dm.get());
    p.SetEmfProcessingFlags(0x5);
    row.setup(dm.get(), p);
    EXPECT_EQ(NeedsEmfProcessing(&dm->dm, p), 0) << row.what;
    EXPECT_EQ(p.EmfProcessingFlags(), 0x4u) << row.what;
  }
}

TEST(EmfProcessingTest, UpdateSetsTheOnlyAllowedGraphicsCaps) {
  for (WORD caps : {0, 1, 7}) {
    auto dm = EmptyWorkingDevmode();
    const auto p = PrivateOf(dm.get());
    p.SetExtraGraphicsCaps(caps);
    p.SetFeatureFlags2(f2::kNup);
    p.SetLayoutMode(1);
    EXPECT_EQ(UpdateEmfProcessingFlag(dm.get(), p, 1), 1);
    EXPECT_EQ(p.ExtraGraphicsCaps(), 1) << caps;
  }
}

}  // namespace
}  // namespace uicore::testing
