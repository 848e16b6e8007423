// Which settings send a job through the EMF print processor.
#include "setting_conflict.h"

#include <modeldata/working_devmode.h>

#include <gtest/gtest.h>

#include <functional>

namespace pclui_test {
namespace {

namespace f1 = modeldata::feature1;
namespace f2 = modeldata::feature2;
using modeldata::PrivateDevmodeView;
using modeldata::WorkingDevmode;

struct Job {
  WorkingDevmode dm{};
  PrivateDevmodeView p{dm.privatePart, modeldata::PrivateLayout::k1100};
  Job() {
    dm.dm.dmSize = sizeof(DEVMODEW);
    dm.dm.dmDriverExtra = 1100;
    dm.dm.dmFields = DM_COPIES | DM_COLLATE | DM_DUPLEX;
    dm.dm.dmCopies = 1;
    dm.dm.dmDuplex = DMDUP_SIMPLEX;
  }
  int Check() { return pclui::HasSettingConflict(&dm.dm, p); }
};

TEST(SettingConflict, EachSettingThatNeedsReplayingAsksForTheProcessor) {
  struct Row {
    const char* what;
    std::function<void(Job&)> set;
    int expected;
  };
  const Row rows[] = {
      {"a plain job", [](Job&) {}, 0},
      {"two collated copies", [](Job& j) { j.dm.dm.dmCopies = 2; j.dm.dm.dmCollate = DMCOLLATE_TRUE; }, 1},
      {"two copies not collated", [](Job& j) { j.dm.dm.dmCopies = 2; }, 0},
      {"collated copies without DM_COLLATE",
       [](Job& j) { j.dm.dm.dmCopies = 2; j.dm.dm.dmCollate = DMCOLLATE_TRUE; j.dm.dm.dmFields &= ~DM_COLLATE; }, 0},
      {"collated copies a driver-collating model was not asked to collate",
       [](Job& j) {
         j.dm.dm.dmCopies = 2;
         j.dm.dm.dmCollate = DMCOLLATE_TRUE;
         j.p.SetFeatureFlags1(f1::kCollateByDriver);
       },
       0},
      {"collated copies the driver was asked to collate",
       [](Job& j) {
         j.dm.dm.dmCopies = 2;
         j.dm.dm.dmCollate = DMCOLLATE_TRUE;
         j.p.SetFeatureFlags1(f1::kCollateByDriver);
         j.p.SetCollateByDriver(1);
       },
       1},
      {"a watermark", [](Job& j) { j.p.SetFeatureFlags2(f2::kWatermarks); j.p.SetWatermarkFlags(0x2); }, 1},
      {"a watermark the model has no feature for", [](Job& j) { j.p.SetWatermarkFlags(0x1); }, 0},
      {"an overlay", [](Job& j) { j.p.SetFeatureFlags2(f2::kOverlays); j.p.SetOverlayFlags(0x1); }, 1},
      {"a short-edge booklet",
       [](Job& j) { j.p.SetFeatureFlags2(f2::kBooklet); j.p.SetLayoutMode(2); j.dm.dm.dmDuplex = DMDUP_HORIZONTAL; },
       1},
      {"a simplex booklet", [](Job& j) { j.p.SetFeatureFlags2(f2::kBooklet); j.p.SetLayoutMode(2); }, 0},
      {"N-up", [](Job& j) { j.p.SetFeatureFlags2(f2::kNup); j.p.SetLayoutMode(1); }, 1},
      {"N-up on a model without it", [](Job& j) { j.p.SetLayoutMode(1); }, 0},
      {"a poster", [](Job& j) { j.p.SetFeatureFlags2(f2::kPoster); j.p.SetLayoutMode(4); }, 1},
      {"fit to an output paper",
       [](Job& j) { j.p.SetFeatureFlags2(f2::kFitToPaper); j.p.SetLayoutMode(8); j.p.SetOutputPaperSize(8); }, 1},
      {"fit without an output paper", [](Job& j) { j.p.SetFeatureFlags2(f2::kFitToPaper); j.p.SetLayoutMode(8); }, 0},
      {"reverse order", [](Job& j) { j.p.SetFeatureFlags1(f1::kReverseOrder); j.p.SetReverseOrder(1); }, 1},
      {"zoom", [](Job& j) { j.p.SetFeatureFlags2(f2::kZoom); j.p.SetLayoutMode(16); }, 1},
      {"a front cover",
       [](Job& j) { j.p.SetFeatureFlags1(f1::kCoverSheets | f1::kFrontCover); j.p.SetCoverFlags(0x1); }, 1},
      {"a back cover", [](Job& j) { j.p.SetFeatureFlags1(f1::kCoverSheets | f1::kBackCover); j.p.SetCoverFlags(0x2); },
       1},
      {"a back cover on a model with front covers only",
       [](Job& j) { j.p.SetFeatureFlags1(f1::kCoverSheets | f1::kFrontCover); j.p.SetCoverFlags(0x2); }, 0},
      {"covers without the cover feature",
       [](Job& j) { j.p.SetFeatureFlags1(f1::kFrontCover | f1::kBackCover); j.p.SetCoverFlags(0x3); }, 0},
  };
  for (const Row& row : rows) {
    for (uint32_t before : {0u, 1u}) {
      Job job;
      job.p.SetEmfProcessingFlags(before | 0x100);  // other bits stay as they are
      row.set(job);
      EXPECT_EQ(job.Check(), row.expected) << row.what;
      EXPECT_EQ(job.p.EmfProcessingFlags(), 0x100u | static_cast<uint32_t>(row.expected))
          << row.what << ", bit 0 before " << before;
    }
  }
}

TEST(SettingConflict, PagesImposedAlreadyPrintDirectly) {
  Job job;
  job.p.SetFeatureFlags2(f2::kNup | f2::kWatermarks);
  job.p.SetLayoutMode(1);
  job.p.SetWatermarkFlags(0x1);
  job.p.SetEmfProcessingFlags(0x4 | 0x1);
  EXPECT_EQ(job.Check(), 0);
  EXPECT_EQ(job.p.EmfProcessingFlags(), 0x4u);
}

}  // namespace
}  // namespace pclui_test
