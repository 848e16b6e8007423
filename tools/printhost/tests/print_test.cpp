// Printing through GDI and the installed driver set, checked with the
// PCL XL decoder: pages, the PJL job header and each page's media.
#include "install.h"
#include "print_job.h"

#include "testing/machine_fixture.h"
#include "testing/pclxl/images.h"
#include "testing/pclxl/job.h"

#include <win/windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace printhost {
namespace {

// The driver set answers a path it has not built yet with one of these.
bool not_built_yet(DWORD error) { return error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED; }

class PrinthostPrint : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    if (!fs::exists(winplat::testing::bin_dir() / "K9PTGC2K.DLL")) {
      GTEST_SKIP() << "K9PTGC2K.DLL is not built yet";
    }
    Status s = install_driver_set(winplat::testing::bin_dir());
    ASSERT_FALSE(s) << s->message();
  }

  // Prints the demo document and decodes the job; skips the test when the
  // driver set reports a step it has not built yet (callers check
  // IsSkipped()).
  void print(const DevmodeSettings& settings, int pages, pclxl::Job& job) {
    PrintRequest request;
    request.document = u"printhost test";
    request.settings = settings;
    PrintResult result;
    Status s = print_document(request, DemoDocument(pages), &result);
    if (s && not_built_yet(s->error)) GTEST_SKIP() << "the driver set cannot print yet: " << s->message();
    ASSERT_FALSE(s) << s->message();
    job = pclxl::decode_file(result.jobFile);
    EXPECT_TRUE(job.ok()) << job.dump();
  }
};

// MediaSize is either the PCL XL enumeration or the paper's name.
void expect_media_size(const pclxl::Job& job, size_t page, int code, const std::string& name) {
  const pclxl::Attribute* a = job.page_attribute(page, pclxl::attr::MediaSize);
  ASSERT_NE(a, nullptr) << "page " << page + 1 << " has no MediaSize\n" << job.dump();
  if (a->value.shape == pclxl::Shape::Array) {
    EXPECT_EQ(a->value.text(), name) << "page " << page + 1;
  } else {
    EXPECT_EQ(a->value.integer(), code) << "page " << page + 1;
  }
}

TEST_F(PrinthostPrint, TheDemoDocumentIsAThreePageJob) {
  pclxl::Job job;
  print({}, 3, job);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(job.pages.size(), 3u) << job.dump();
  EXPECT_EQ(job.streamClass, 2);
  EXPECT_EQ(job.streamRevision, 1);
  EXPECT_NE(job.pjl_command("ENTER"), nullptr) << job.dump();
}

// Every page of the demo document carries drawing, on the vector printer
// and on the printer that renders in bands, and decodes as a whole
// (images included).
TEST_F(PrinthostPrint, TheDemoDocumentDrawsOnEveryPageOfEitherPrinter) {
  for (const char16_t* printer : {u"K9PT 75C PCL XL", u"K9PT 20M PCL XL"}) {
    SCOPED_TRACE(std::string(printer, printer + std::char_traits<char16_t>::length(printer)));
    PrintRequest request;
    request.printer = printer;
    PrintResult result;
    Status s = print_document(request, DemoDocument(2), &result);
    ASSERT_FALSE(s) << s->message();
    const pclxl::Job job = pclxl::decode_file(result.jobFile);
    ASSERT_TRUE(job.ok()) << job.dump();
    ASSERT_EQ(job.pages.size(), 2u);
    const bool bands = printer[5] == u'2';
    for (size_t p = 0; p < job.pages.size(); ++p) {
      std::vector<pclxl::Operation> ops(job.operations.begin() + static_cast<ptrdiff_t>(job.pages[p].beginIndex),
                                        job.operations.begin() + static_cast<ptrdiff_t>(job.pages[p].endIndex));
      size_t text = 0, paths = 0;
      for (const auto& op : ops) {
        text += op.code == pclxl::op::Text;
        paths += op.code == pclxl::op::PaintPath;
      }
      const pclxl::ImageReading images = pclxl::read_images(ops);
      size_t inked = 0;
      for (const pclxl::Image& image : images.images) {
        bool any = false;
        for (int64_t y = 0; y < image.height && !any; y += 3)
          for (int64_t x = 0; x < image.width && !any; x += 3) any = image.rgb(x, y) != 0xFFFFFF;
        inked += any;
      }
      if (bands) {
        EXPECT_GE(images.images.size(), 2u) << "page " << p + 1 << ": band by band";
        EXPECT_GE(inked, 2u) << "page " << p + 1 << ": drawing in the bands";
      } else {
        EXPECT_GT(text, 5u) << "page " << p + 1;
        EXPECT_GT(paths, 5u) << "page " << p + 1;
        EXPECT_GT(inked, 3u) << "page " << p + 1;
      }
    }
  }
}

TEST_F(PrinthostPrint, PageCountFollowsTheDocument) {
  pclxl::Job job;
  print({}, 5, job);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(job.pages.size(), 5u) << job.dump();
}

TEST_F(PrinthostPrint, PaperAndOrientationReachEveryPage) {
  struct Case {
    short paper;
    int code;
    const char* name;
  };
  const Case cases[] = {{DMPAPER_A4, 2, "A4"}, {DMPAPER_LETTER, 0, "LETTER"}, {DMPAPER_A3, 5, "A3"},
                        {DMPAPER_LEGAL, 1, "LEGAL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DevmodeSettings s;
    s.paper = c.paper;
    s.orientation = DMORIENT_LANDSCAPE;
    pclxl::Job job;
    print(s, 2, job);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(job.pages.size(), 2u) << job.dump();
    for (size_t page = 0; page < job.pages.size(); ++page) {
      expect_media_size(job, page, c.code, c.name);
      const pclxl::Attribute* o = job.page_attribute(page, pclxl::attr::Orientation);
      ASSERT_NE(o, nullptr) << job.dump();
      EXPECT_EQ(o->value.integer(), 1) << "landscape on page " << page + 1;
    }
    EXPECT_EQ(job.pjl_set("PAPER"), std::optional<std::string>(c.name));
    EXPECT_EQ(job.pjl_set("ORIENTATION"), std::optional<std::string>("LANDSCAPE"));
  }
}

TEST_F(PrinthostPrint, DuplexModesReachTheJobHeader) {
  struct Case {
    short duplex;
    const char* pjl;
    const char* binding;  // nullptr: no BINDING line
  };
  const Case cases[] = {{DMDUP_SIMPLEX, "OFF", nullptr},
                        {DMDUP_VERTICAL, "ON", "LONGEDGE"},
                        {DMDUP_HORIZONTAL, "ON", "SHORTEDGE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pjl + std::string(" ") + (c.binding ? c.binding : ""));
    DevmodeSettings s;
    s.duplex = c.duplex;
    pclxl::Job job;
    print(s, 2, job);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(job.pjl_set("DUPLEX"), std::optional<std::string>(c.pjl)) << job.dump();
    EXPECT_EQ(job.pjl_set("BINDING"), c.binding ? std::optional<std::string>(c.binding) : std::nullopt);
  }
}

TEST_F(PrinthostPrint, CopiesReachTheJobHeader) {
  for (short collate : {DMCOLLATE_FALSE, DMCOLLATE_TRUE}) {
    SCOPED_TRACE(collate ? "collated" : "not collated");
    DevmodeSettings s;
    s.copies = 4;
    s.collate = collate;
    pclxl::Job job;
    print(s, 2, job);
    if (IsSkipped() || HasFatalFailure()) return;
    // The model asks for copies by COPIES or, when the printer collates,
    // by QTY; uncollated copies the model does not make by job are asked
    // of every page (PageCopies). Either way the job asks for four.
    auto copies = job.pjl_set("COPIES");
    auto qty = job.pjl_set("QTY");
    const pclxl::Attribute* pageCopies =
        job.pages.empty() ? nullptr : job.page_end_attribute(0, pclxl::attr::PageCopies);
    EXPECT_TRUE(copies == std::optional<std::string>("4") || qty == std::optional<std::string>("4") ||
                (pageCopies != nullptr && pageCopies->value.integer() == 4))
        << "COPIES=" << copies.value_or("(none)") << " QTY=" << qty.value_or("(none)") << "\n"
        << job.dump();
  }
}

TEST_F(PrinthostPrint, ResolutionReachesTheJobHeaderAndTheSession) {
  for (short dpi : {600, 1200}) {
    SCOPED_TRACE(dpi);
    DevmodeSettings s;
    s.resolution = dpi;
    pclxl::Job job;
    print(s, 1, job);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(job.pjl_set("RESOLUTION"), std::to_string(dpi)) << job.dump();
    ASSERT_FALSE(job.operations.empty());
    const pclxl::Attribute* units = job.operations[0].find(pclxl::attr::UnitsPerMeasure);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->value.integer(0), dpi);
  }
}

TEST_F(PrinthostPrint, ADamagedModelDataFileFailsThePrintNotJustTheJob) {
  const fs::path data = machine().driver_dir() / "K9PT75C.DAT";
  ASSERT_TRUE(fs::exists(data));
  std::vector<char> good(fs::file_size(data));
  std::ifstream(data, std::ios::binary).read(good.data(), static_cast<std::streamsize>(good.size()));
  ASSERT_GT(good.size(), 4000u);
  struct Case {
    const char* what;
    size_t keep;      // bytes kept (0: the file is removed)
    size_t changeAt;  // a byte changed there (SIZE_MAX: none)
  } cases[] = {
      {"missing", 0, SIZE_MAX},
      {"cut to 10 bytes", 10, SIZE_MAX},
      {"cut to 200 bytes", 200, SIZE_MAX},
      {"cut to 2000 bytes", 2000, SIZE_MAX},
      {"cut to half", good.size() / 2, SIZE_MAX},
      {"signature changed", good.size(), 1},
      {"declared size changed", good.size(), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(c.keep));
    if (c.changeAt < bytes.size()) bytes[c.changeAt] = static_cast<char>(bytes[c.changeAt] ^ 0x21);
    if (c.keep == 0) {
      fs::remove(data);
    } else {
      std::ofstream(data, std::ios::binary | std::ios::trunc)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    PrintRequest request;
    PrintResult result;
    Status s = print_document(request, DemoDocument(3), &result);
    ASSERT_TRUE(s) << "printed although the model data is damaged";
    EXPECT_TRUE(s->error == static_cast<DWORD>(ERROR_INVALID_DATA) ||
                s->error == static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
        << s->message();
    // With the interface driver installed the DC is refused at once; the
    // graphics driver alone refuses the first page.
    const bool refused = s->message().find("CreateDCW") != std::string::npos ||
                         s->message().find("StartPage of page 1") != std::string::npos;
    EXPECT_TRUE(refused) << s->message();
    EXPECT_EQ(s->message().find("printed job"), std::string::npos) << s->message();
  }
  std::ofstream(data, std::ios::binary | std::ios::trunc).write(good.data(), static_cast<std::streamsize>(good.size()));
}

TEST_F(PrinthostPrint, AnOutputPathOfTheMachineIsWrittenByTheSpooler) {
  PrintRequest request;
  request.output = "C:\\job.pxl";
  PrintResult result;
  Status s = print_document(request, DemoDocument(1), &result);
  if (s && not_built_yet(s->error)) GTEST_SKIP() << "the driver set cannot print yet: " << s->message();
  ASSERT_FALSE(s) << s->message();
  pclxl::Job job = pclxl::decode_file(machine().drive_c() / "job.pxl");
  EXPECT_TRUE(job.ok()) << job.dump();
  EXPECT_EQ(job.pages.size(), 1u);
}

}  // namespace
}  // namespace printhost
