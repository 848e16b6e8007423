// Which pages of a replayed job get the watermark and the overlay: each
// page rule of the device mode on a job of five pages, decoded from the
// job the graphics driver printed.
#include "tests/support/rect_print.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/spool_copies.h"

#include "overlay/overlay_file.h"

#include <modeldata/le.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace emfprint_test {
namespace {

constexpr uint32_t kJob = 50002;
constexpr int kPages = 5;

using Edit = std::function<void(DEVMODEA&, modeldata::PrivateDevmodeView)>;

struct Rule {
  WORD value;
  const char* what;
  std::vector<bool> pages;  // page 1 first
};
const Rule kRules[] = {
    {0, "every page", {true, true, true, true, true}},
    {1, "all but the first page", {false, true, true, true, true}},
    {2, "the first page only", {true, false, false, false, false}},
    {3, "odd pages", {true, false, true, false, true}},
    {4, "even pages", {false, true, false, true, false}},
};

class PageRules : public ReplayTest {
 protected:
  pclxl::Job replay(const Edit& edit) {
    DevmodeBytes dm = DefaultDevmode();
    EditDevmode(dm, edit);
    std::vector<JobPage> list;
    for (int k = 1; k <= kPages; ++k) list.push_back(JobPage{PageEmf(400, 400, 100 * k, 600), {}});
    WriteSpoolSet(kFolder, kJob, dm, list);
    EXPECT_TRUE(Replay(kJob));
    pclxl::Job job = DecodeLastJob();
    EXPECT_TRUE(job.ok()) << job.dump();
    return job;
  }
  static bool HasText(const pclxl::Job& job, size_t page) {
    for (size_t i = job.pages[page].beginIndex; i <= job.pages[page].endIndex; ++i) {
      const uint8_t code = job.operations[i].code;
      if (code == pclxl::op::Text || code == pclxl::op::ReadImage) return true;
    }
    return false;
  }
};

// A framed, turned watermark as the watermark dialog writes it.
void WriteWatermark(modeldata::PrivateDevmodeView p, WORD rule) {
  p.SetWatermarkFlags(0x2);
  uint8_t* w = p.Watermark();
  std::memset(w, 0, 216);
  modeldata::store_u16(w + 0, 1);
  modeldata::store_u16(w + 2, 216);
  std::memcpy(w + 4, "Conf", 5);
  std::memcpy(w + 68, "CONFIDENTIAL", 13);
  modeldata::store_u32(w + 132 + 8, 300);   // escapement, tenths of a degree
  modeldata::store_u32(w + 132 + 12, 300);  // orientation
  std::memcpy(w + 132 + 28, "Arial", 6);
  modeldata::store_u32(w + 192, 48);        // points
  modeldata::store_u32(w + 196, 0x0000C8);  // red
  modeldata::store_u16(w + 208, 2);         // box
  modeldata::store_u16(w + 212, rule);
  modeldata::store_u16(w + 214, 1);         // in front
}

TEST_F(PageRules, TheWatermarkIsOnThePagesItsRuleNames) {
  for (const Rule& rule : kRules) {
    const pclxl::Job job = replay([&](DEVMODEA&, modeldata::PrivateDevmodeView p) { WriteWatermark(p, rule.value); });
    ASSERT_EQ(job.pages.size(), static_cast<size_t>(kPages)) << rule.what;
    for (size_t page = 0; page < job.pages.size(); ++page) {
      EXPECT_EQ(HasText(job, page), rule.pages[page]) << rule.what << ", page " << page + 1 << "\n" << job.dump();
    }
  }
}

TEST_F(PageRules, TheOverlayIsOnThePagesItsRuleNames) {
  const std::vector<uint8_t> form = PageEmf(100, 100, 3000, 200);
  WriteWindowsFile(std::string(kFolder) + "FORM.POL",
                   emfprint::BuildOverlayFile({DMPAPER_LETTER, 0, 0, 1}, 0x80050001,
                                              emfprint::ByteSpan(form.data(), form.size())));
  for (const Rule& rule : kRules) {
    const pclxl::Job job = replay([&](DEVMODEA&, modeldata::PrivateDevmodeView p) {
      p.SetOverlayFlags(0x2);
      p.SetOverlayUseName("FORM");
      p.SetOverlayPageRule(rule.value);
      p.SetOverlayPageVariant(0);
    });
    ASSERT_EQ(job.pages.size(), static_cast<size_t>(kPages)) << rule.what;
    for (size_t page = 0; page < job.pages.size(); ++page) {
      const auto rects = PageRectangles(job, page);
      const bool overlaid = rects.size() == 2u && rects[0].right - rects[0].left > 2000;
      EXPECT_EQ(overlaid, rule.pages[page]) << rule.what << ", page " << page + 1 << "\n" << job.dump();
    }
  }
  EXPECT_EQ(winplat_message_box_count(), 0u);
}

}  // namespace
}  // namespace emfprint_test
