// Print sections of a read job: where new sections start, side counts and
// duplex padding, cover decisions and the sheet device modes.
#include "impose/print_section.h"
#include "sections/section_list.h"
#include "spool/container_reader.h"
#include "spool/replay_request.h"
#include "tests/support/emf_fixture.h"

#include <gtest/gtest.h>

namespace emfprint_test {
namespace {

using emfprint::PrintSection;
namespace f1 = modeldata::feature1;

using Edit = std::function<void(DEVMODEA&, modeldata::PrivateDevmodeView)>;
constexpr uint32_t kJob = 50100;

class SectionsTest : public EmfTest {
 protected:
  // A job whose page k has the device mode edited by edits[k - 1] (the
  // first one is the container's first device mode too).
  emfprint::EmfContainerReader& read(const DevmodeBytes& base, const std::vector<Edit>& edits) {
    reader_.reset();  // a reader of the same job removes its set first
    std::vector<JobPage> pages;
    DevmodeBytes first;
    for (const Edit& edit : edits) {
      DevmodeBytes dm = base;
      EditDevmode(dm, edit);
      if (first.empty()) first = dm;
      pages.push_back(JobPage{PageEmf(), dm});
    }
    WriteSpoolSet(kFolder, kJob, first, pages);
    reader_ = std::make_unique<emfprint::EmfContainerReader>();
    reader_->BindModel(modelLibrary(), model());
    reader_->LoadPrinterInfo();
    reader_->SetFolder(kFolder);
    EXPECT_TRUE(reader_->Open(kJob, 0x3));
    EXPECT_TRUE(reader_->BuildSections());
    return *reader_;
  }
  std::vector<Edit> same(int pages, const Edit& edit) { return std::vector<Edit>(pages, edit); }

  std::unique_ptr<emfprint::EmfContainerReader> reader_;
};

void nup(modeldata::PrivateDevmodeView p, WORD pages) {
  p.SetLayoutMode(1);
  p.SetNupPages(pages);
}

TEST_F(SectionsTest, OldLayoutPagesSwitchingLayoutStartNewSections) {
  auto& reader = read(Devmode908(), {[](DEVMODEA&, auto p) { nup(p, 2); }, [](DEVMODEA&, auto p) { nup(p, 2); },
                                     [](DEVMODEA&, auto p) { nup(p, 4); }});
  ASSERT_EQ(reader.sections().size(), 2u);
  EXPECT_EQ(reader.sections().at(0).pageCount(), 2u);
  EXPECT_EQ(reader.sections().at(1).firstPage(), 2u);
}

TEST_F(SectionsTest, CurrentLayoutJobsAreOneSectionWhateverThePagesSay) {
  auto& reader = read(DefaultDevmode(), {[](DEVMODEA&, auto p) { nup(p, 2); }, [](DEVMODEA&, auto p) { nup(p, 4); }});
  EXPECT_EQ(reader.sections().size(), 1u);
}

TEST(SectionRules, WhatStartsANewSection) {
  // Two 908-layout device modes, the second edited per case.
  std::vector<uint8_t> base(sizeof(DEVMODEA) + modeldata::kPrivateSize908, 0);
  auto* dm = reinterpret_cast<DEVMODEA*>(base.data());
  dm->dmSize = sizeof(DEVMODEA);
  dm->dmDriverExtra = modeldata::kPrivateSize908;
  dm->dmPaperSize = DMPAPER_LETTER;
  struct Case {
    const char* name;
    Edit both;  // applied to both pages
    Edit second;
    BOOL starts;
  };
  const Edit none = [](DEVMODEA&, modeldata::PrivateDevmodeView) {};
  const Case cases[] = {
      {"identical", none, none, FALSE},
      {"overlay flags differ", none, [](DEVMODEA&, auto p) { p.SetOverlayFlags(2); }, TRUE},
      {"the overlay used differs", [](DEVMODEA&, auto p) { p.SetOverlayFlags(2); },
       [](DEVMODEA&, auto p) { p.SetOverlayUseName("B"); }, TRUE},
      {"the make name is ignored without making", none, [](DEVMODEA&, auto p) { p.SetOverlayMakeName("B"); }, FALSE},
      {"watermark text differs", none, [](DEVMODEA&, auto p) { p.Watermark()[64] = 'X'; }, TRUE},
      {"reverse order differs", none, [](DEVMODEA&, auto p) { p.SetReverseOrder(1); }, TRUE},
      {"N-up border differs", [](DEVMODEA&, auto p) { nup(p, 2); }, [](DEVMODEA&, auto p) { p.SetNupBorder(1); },
       TRUE},
      {"N-up pages without output paper but other paper sizes", [](DEVMODEA&, auto p) { nup(p, 2); },
       [](DEVMODEA& d, auto) { d.dmPaperSize = DMPAPER_A4; }, FALSE},
      {"fit onto another output paper", [](DEVMODEA&, auto p) { p.SetLayoutMode(8); },
       [](DEVMODEA&, auto p) { p.SetOutputPaperSize(DMPAPER_A3); }, TRUE},
      {"plain pages on other papers", none, [](DEVMODEA& d, auto) { d.dmPaperSize = DMPAPER_A4; }, FALSE},
      {"zoom percent differs", [](DEVMODEA&, auto p) { p.SetLayoutMode(16); },
       [](DEVMODEA&, auto p) { p.SetZoomPercent(80); }, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DevmodeBytes a = base, b = base;
    EditDevmode(a, c.both);
    EditDevmode(b, c.both);
    EditDevmode(b, c.second);
    EXPECT_EQ(emfprint::startsNewSection(AsBlock(b).get(), AsBlock(a).get()), c.starts);
  }
  EXPECT_TRUE(emfprint::startsNewSection(AsBlock(base).get(), nullptr));
}

TEST_F(SectionsTest, DuplexPaddingGivesEveryCopyAWholeSheet) {
  // Five duplex pages, two copies collated by the driver: each pass is
  // five sides and an empty one, so the sheet device modes count six.
  auto& reader = read(DefaultDevmode(), same(5, [](DEVMODEA& dm, auto p) {
                        dm.dmDuplex = 2;
                        dm.dmCopies = 2;
                        dm.dmCollate = 1;
                        p.SetFeatureFlags1((p.FeatureFlags1() | f1::kCollateByDriver) & ~f1::kSortMode);
                        p.SetCollateByDriver(1);
                      }));
  PrintSection& s = reader.sections().at(0);
  EXPECT_TRUE(s.padsDuplex());
  EXPECT_EQ(s.CountSides(1), 5u);
  EXPECT_EQ(s.layout().copies, 2);
  ASSERT_TRUE(s.SelectFirstPage());
  const emfprint::DevmodeRef sheet = s.MakeSheetDevmode();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(modeldata::load_u32(sheet->priv().data() + modeldata::pdm::PjlCollateValue.offset1100), 6u);
}

// A device mode asking for a poster grid far beyond what the interface core
// makes (a fuzzed spool set asked for 65535 x 65535 tiles of each page) is
// cut to the largest grid the processor takes.
TEST_F(SectionsTest, AnOversizedPosterGridIsCut) {
  struct Case {
    WORD columns, rows;
    WORD wantColumns, wantRows;
  };
  const Case cases[] = {{3, 3, 3, 3}, {65535, 65535, 16, 16}, {65535, 0, 16, 16}, {2, 17, 2, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columns << " x " << c.rows);
    DevmodeBytes dm = DefaultDevmode();
    EditDevmode(dm, [&](DEVMODEA&, auto p) {
      p.SetLayoutMode(4);
      p.SetPosterColumns(c.columns);
      p.SetPosterRows(c.rows);
    });
    const emfprint::SectionLayout layout = emfprint::DecodeLayout(*AsBlock(dm), query());
    EXPECT_EQ(layout.posterColumns, c.wantColumns);
    EXPECT_EQ(layout.posterRows, c.wantRows);
    const emfprint::SheetOrder order = emfprint::buildSheetOrder(layout, 0, 3, false);
    EXPECT_EQ(order.slots.size(), 3u * c.wantColumns * c.wantRows);
  }
}

TEST_F(SectionsTest, SheetDeviceModesAreMarkedImposedAndTurnedForTwoUp) {
  auto& reader = read(DefaultDevmode(), same(2, [](DEVMODEA&, auto p) {
                        nup(p, 2);
                        p.SetWatermarkFlags(2);
                        p.SetOverlayFlags(2);
                        p.SetReverseOrder(0);
                        p.SetOutputPaperSize(DMPAPER_A4);
                      }));
  PrintSection& s = reader.sections().at(0);
  ASSERT_TRUE(s.SelectFirstPage());
  const emfprint::DevmodeRef sheet = s.MakeSheetDevmode();
  ASSERT_NE(sheet, nullptr);
  const auto p = sheet->priv();
  EXPECT_EQ(p.EmfProcessingFlags(), 4u);
  EXPECT_EQ(p.ExtraGraphicsCaps(), 1);
  EXPECT_EQ(p.WatermarkFlags(), 0u);
  EXPECT_EQ(p.OverlayFlags(), 0u);
  EXPECT_EQ(sheet->dm()->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(sheet->dm()->dmPaperSize, DMPAPER_A4) << "the output paper";
  EXPECT_EQ(sheet->dm()->dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), 0u);
  EXPECT_EQ(modeldata::load_u32(p.data() + modeldata::pdm::PjlCollateValue.offset1100), 1u) << "one side";
}

TEST_F(SectionsTest, AnIdenticalSheetDeviceModeLeavesTheDcAlone) {
  auto& reader = read(DefaultDevmode(), same(1, [](DEVMODEA&, auto) {}));
  PrintSection& s = reader.sections().at(0);
  ASSERT_TRUE(s.SelectFirstPage());
  s.TakeDcDevmode(s.MakeSheetDevmode());
  // A memory DC cannot be reset: only a needless ResetDC would fail.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(s.ApplySheetDevmode(dc), dc);
  DeleteDC(dc);
}

TEST_F(SectionsTest, CoversTakeTheirTrays) {
  const Edit covers = [](DEVMODEA& dm, auto p) {
    dm.dmCopies = 2;
    dm.dmCollate = 1;
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmDuplex = 1;
    dm.dmDefaultSource = 7;
    p.SetFeatureFlags1((p.FeatureFlags1() | f1::kCollateByDriver | f1::kCoverSheets | f1::kFrontCover |
                        f1::kBackCover) &
                       ~f1::kSortMode);
    p.SetCollateByDriver(1);
    p.SetCoverFlags(3);
    p.SetFrontCoverSource(2);
    p.SetBackCoverSource(3);
  };
  {
    auto& reader = read(DefaultDevmode(), same(2, covers));
    PrintSection& s = reader.sections().at(0);
    EXPECT_TRUE(s.blankFrontCover());
    EXPECT_TRUE(s.blankBackCover());
    EXPECT_EQ(s.BlankCoverSides(true), 1u);
    EXPECT_EQ(reader.sections().totalSides(), 4u) << "two pages and two blank covers";
  }
  auto& reader = read(DefaultDevmode(), same(3, [&](DEVMODEA& dm, auto p) {
                        covers(dm, p);
                        p.SetFrontCoverMode(1);
                        p.SetBackCoverMode(1);
                        p.SetFrontCoverMediaType(258);
                      }));
  PrintSection& s = reader.sections().at(0);
  EXPECT_TRUE(s.frontCoverOnFirst());
  EXPECT_TRUE(s.backCoverOnLast());
  ASSERT_TRUE(s.SelectFirstPage());
  const emfprint::DevmodeRef first = s.MakeSheetDevmode();
  EXPECT_EQ(first->dm()->dmDefaultSource, 2) << "the first side comes from the front cover tray";
  EXPECT_EQ(first->dm()->dmMediaType, 258u);
}

}  // namespace
}  // namespace emfprint_test
