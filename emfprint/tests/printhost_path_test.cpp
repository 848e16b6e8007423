// Recorded jobs end to end through printhost's print path: an EMF written
// by another program (libUEMF's writer) is printed through GDI with a
// layout, the graphics driver records it, K9PTEM replays it as a second
// job, and that job is decoded.
#include "tests/support/rect_print.h"
#include "tests/support/replay_fixture.h"

#include "install.h"
#include "options.h"
#include "print_job.h"

#include "modelgen.h"
#include "testing/message_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace emfprint_test {
namespace {

// The peer draws one rectangle at (1000, 1000)-(3000, 2000) of a Letter
// page's printable area.
constexpr int kWidth = 4900, kLength = 6400;
constexpr int kBoxWidth = 2000;

class PrinthostPath : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* needed : {"K9PTGC2K.DLL", "K9PTEM.DLL", "uemf_page_writer"}) {
      if (!fs::exists(winplat::testing::bin_dir() / needed)) GTEST_SKIP() << needed << " is not built";
    }
    printhost::Status s = printhost::install_driver_set(winplat::testing::bin_dir());
    ASSERT_FALSE(s) << s->message();
    emf_ = machine().root() / "peer.emf";
    const std::string command = (winplat::testing::bin_dir() / "uemf_page_writer").string() + " " + emf_.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Parses printhost's print options and prints the peer's EMF with them.
  pclxl::Job print(std::vector<std::string_view> options, int pages) {
    options.insert(options.begin(), "print");
    auto parsed = printhost::parse_command_line(options);
    const auto* line = std::get_if<printhost::CommandLine>(&parsed);
    EXPECT_NE(line, nullptr) << std::get<printhost::UsageError>(parsed).text;
    if (line == nullptr) return {};
    printhost::PrintRequest request;
    request.settings = line->print.settings;
    printhost::PrintResult result;
    printhost::Status s = printhost::print_emf_file(request, emf_, pages, &result);
    EXPECT_FALSE(s) << s->message();
    if (s) return {};
    pclxl::Job job = pclxl::decode_file(result.jobFile);
    EXPECT_TRUE(job.ok()) << job.dump();
    return job;
  }

  static int orientation(const pclxl::Job& job, size_t page) {
    const pclxl::Attribute* a = job.page_attribute(page, pclxl::attr::Orientation);
    return a != nullptr ? static_cast<int>(a->value.integer()) : -1;
  }
  // The page's rectangles less borders (drawn as outlines 3 dots wide).
  static std::vector<RECT> boxes(const pclxl::Job& job, size_t page, int largest) {
    std::vector<RECT> out;
    for (const RECT& r : PageRectangles(job, page)) {
      if (r.right - r.left <= largest) out.push_back(r);
    }
    return out;
  }

  fs::path emf_;
};

TEST_F(PrinthostPath, AnEmfOfAnotherProgramPrintsAsItWasDrawn) {
  const pclxl::Job job = print({}, 1);
  ASSERT_EQ(job.pages.size(), 1u) << job.dump();
  const auto rects = PageRectangles(job, 0);
  ASSERT_EQ(rects.size(), 1u) << job.dump();
  EXPECT_NEAR(rects[0].left, 1000, 3);
  EXPECT_NEAR(rects[0].top, 1000, 3);
  // The picture is fitted to the recorded page's printable area, which
  // its frame matches to a few dots.
  EXPECT_NEAR(rects[0].right - rects[0].left, kBoxWidth, 6);
}

TEST_F(PrinthostPath, LayoutsGiveTheirSheetCounts) {
  struct Case {
    const char* name;
    std::vector<std::string_view> options;
    int pages;
    size_t sheets;
    int orientation;  // PCL XL: 0 portrait, 1 landscape
  };
  const Case cases[] = {
      {"2-up", {"--nup", "2"}, 3, 2, 1},
      {"4-up", {"--nup", "4"}, 5, 2, 0},
      {"poster 2x2", {"--poster", "2x2"}, 1, 4, 0},
      {"poster 1x2 turns its sheets", {"--poster", "1x2+0"}, 1, 2, 1},
      {"poster 3x3", {"--poster", "3x3"}, 1, 9, 0},
      {"zoom", {"--zoom", "50@4"}, 2, 2, 0},
      {"fit onto A3", {"--fit", "a3"}, 1, 1, 0},
      {"copies made by the printer", {"--copies", "2", "--collate", "on"}, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pclxl::Job job = print(c.options, c.pages);
    ASSERT_EQ(job.pages.size(), c.sheets) << job.dump();
    for (size_t sheet = 0; sheet < job.pages.size(); ++sheet) {
      EXPECT_EQ(orientation(job, sheet), c.orientation) << "sheet " << sheet + 1;
    }
  }
}

// Copies collated by the driver are whole sets one after the other. The
// sample printer collates by itself, so here its model is one whose
// collation needs the hard disk, which the printer is installed without.
TEST_F(PrinthostPath, CopiesCollatedByTheDriverAreWholeSets) {
  std::ifstream in(fs::path(WINPLAT_SOURCE_DIR) / "resources/models/k9pt75c.txt");
  std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string item = "item 38 CollateSupport\n  d0=1 d4=0\nend";
  const size_t at = description.find(item);
  ASSERT_NE(at, std::string::npos) << "the sample's collation item";
  description.replace(at, item.size(), "item 38 CollateSupport\n  d0=1 d4=0x1\nend");
  const modelgen::Result model = modelgen::compile(description, "k9pt75c without its own collation");
  ASSERT_TRUE(model.ok()) << model.error;
  const fs::path data = machine().driver_dir() / "K9PT75C.DAT";
  ASSERT_TRUE(fs::exists(data));
  std::ofstream(data, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(model.bytes.data()), static_cast<std::streamsize>(model.bytes.size()));

  const pclxl::Job job = print({"--copies", "2", "--collate", "on", "--driver-collate", "on"}, 3);
  EXPECT_EQ(job.pages.size(), 6u) << "two whole sets of three\n" << job.dump();
}

// A four-page booklet is one sheet printed on both sides, two pages a side.
TEST_F(PrinthostPath, ABookletOfFourPagesIsOneSheetTwoPagesASide) {
  const pclxl::Job job = print({"--booklet", "left"}, 4);
  ASSERT_EQ(job.pages.size(), 2u) << job.dump();
  for (size_t sheet = 0; sheet < job.pages.size(); ++sheet) {
    EXPECT_EQ(orientation(job, sheet), 1) << "sheet " << sheet + 1;
  }
}

TEST_F(PrinthostPath, TwoUpTurnsScalesAndFramesEachPage) {
  const pclxl::Job job = print({"--nup", "2", "--nup-border", "on"}, 2);
  ASSERT_EQ(job.pages.size(), 1u) << job.dump();
  const double scale = std::min(kLength / 2.0 / kWidth, static_cast<double>(kWidth) / kLength) - 0.04;
  const auto pages = boxes(job, 0, kBoxWidth);
  ASSERT_EQ(pages.size(), 2u) << job.dump();
  const double slotWidth = kLength / 2.0, pageLeft = (slotWidth - kWidth * scale) / 2;
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_NEAR(pages[slot].left, slot * slotWidth + pageLeft + 1000 * scale, 4) << "slot " << slot;
    EXPECT_NEAR(pages[slot].right - pages[slot].left, kBoxWidth * scale, 4);
  }
  const auto all = PageRectangles(job, 0);
  EXPECT_EQ(all.size(), 4u) << "each slot has its border";
}

TEST_F(PrinthostPath, FourUpFillsItsSlotsInOrder) {
  // Down, then across from the right: top right, bottom right, top left;
  // the bottom left slot stays blank.
  const pclxl::Job job = print({"--nup", "4", "--nup-order", "2", "--nup-border", "off"}, 3);
  ASSERT_EQ(job.pages.size(), 1u) << job.dump();
  const auto pages = PageRectangles(job, 0);
  ASSERT_EQ(pages.size(), 3u) << "no borders, one blank slot\n" << job.dump();
  std::set<std::string> quadrants;
  for (const RECT& r : pages) {
    quadrants.insert(std::string(r.top < kLength / 2 ? "top " : "bottom ") + (r.left < kWidth / 2 ? "left" : "right"));
  }
  EXPECT_EQ(quadrants, (std::set<std::string>{"top right", "bottom right", "top left"}));
}

TEST_F(PrinthostPath, AWatermarkIsOnEverySheet) {
  const pclxl::Job job = print({"--nup", "2", "--watermark", "DRAFT"}, 4);
  ASSERT_EQ(job.pages.size(), 2u) << job.dump();
  for (size_t sheet = 0; sheet < 2; ++sheet) {
    size_t marks = 0;
    for (size_t i = job.pages[sheet].beginIndex; i <= job.pages[sheet].endIndex; ++i) {
      const uint8_t code = job.operations[i].code;
      marks += code == pclxl::op::Text || code == pclxl::op::ReadImage;
    }
    EXPECT_GE(marks, 2u) << "sheet " << sheet + 1 << ": a watermark in each slot\n" << job.dump();
  }
}

TEST_F(PrinthostPath, AnOverlayMadeByOneJobIsPrintedBehindTheNext) {
  // The first job keeps its page as the overlay FORM and prints nothing.
  printhost::PrintRequest request;
  auto parsed = printhost::parse_command_line({"print", "--make-overlay", "FORM"});
  request.settings = std::get<printhost::CommandLine>(parsed).print.settings;
  printhost::PrintResult made;
  printhost::Status s = printhost::print_emf_file(request, emf_, 1, &made);
  ASSERT_FALSE(s) << s->message();
  EXPECT_EQ(fs::file_size(made.jobFile), 0u) << "making an overlay prints nothing: only the recorded job is there";

  // A second EMF, drawn elsewhere, printed with that overlay behind it.
  const fs::path other = machine().root() / "other.emf";
  const std::string command =
      (winplat::testing::bin_dir() / "uemf_page_writer").string() + " " + other.string() + " 200 4000 700 4500";
  ASSERT_EQ(std::system(command.c_str()), 0);
  emf_ = other;
  const pclxl::Job job = print({"--nup", "2", "--overlay", "FORM", "--nup-border", "off"}, 2);
  ASSERT_EQ(job.pages.size(), 1u) << job.dump();
  const auto rects = PageRectangles(job, 0);
  ASSERT_EQ(rects.size(), 4u) << "overlay and page in each slot\n" << job.dump();
  EXPECT_GT(rects[0].right - rects[0].left, rects[1].right - rects[1].left) << "the overlay's box comes first";
  for (const auto& box : winplat::testing::recorded_message_boxes()) ADD_FAILURE() << "message: " << std::string(box.text.begin(), box.text.end());
}

}  // namespace
}  // namespace emfprint_test
