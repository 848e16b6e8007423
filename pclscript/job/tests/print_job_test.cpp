// Whole jobs printed through a printer DC of the sample model (or a
// variant of it), read back with the PCL XL job decoder: the PJL envelope,
// the stream header, each page's media attributes and the page origin.
#include "tests/support/job_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace pclscript {
namespace {

using testing::replaceItem;
using testing::sampleModelDescription;
using Origin = std::pair<int64_t, int64_t>;

class PrintJobFrameTest : public testing::PrintJobTest {
 protected:
  pclxl::Job print(const modeldata::WorkingDevmode& dm, int pages, const char16_t* name = u"Test document",
                   const std::function<void(HDC, int)>& betweenPages = {}) {
    bytes_ = printPages(&dm, pages, name, betweenPages);
    EXPECT_FALSE(bytes_.empty()) << "no job reached the spooler";
    pclxl::Job job = pclxl::decode(bytes_);
    EXPECT_TRUE(job.ok()) << job.dump();
    return job;
  }
  static std::vector<std::string> headerTexts(const pclxl::Job& job) {
    std::vector<std::string> texts;
    for (const auto& line : job.header) texts.push_back(line.text);
    return texts;
  }
  static bool hasLine(const pclxl::Job& job, const std::string& text) {
    const auto texts = headerTexts(job);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static std::string listing(const pclxl::Job& job) {
    std::string s;
    for (const auto& line : job.header) s += "  @PJL " + line.text + "\n";
    return s;
  }
  static int64_t pageValue(const pclxl::Job& job, size_t page, uint16_t id) {
    const pclxl::Attribute* a = job.page_attribute(page, id);
    return a ? a->value.integer() : -1;
  }
  // The PageOrigin of a page (SetPageOrigin after its BeginPage).
  static std::pair<int64_t, int64_t> pageOrigin(const pclxl::Job& job, size_t page) {
    for (size_t i = job.pages[page].beginIndex; i < job.pages[page].endIndex; ++i) {
      const auto& op = job.operations[i];
      if (op.code != pclxl::op::SetPageOrigin) continue;
      const pclxl::Attribute* a = op.find(pclxl::attr::PageOrigin);
      if (a) return {a->value.integer(0), a->value.integer(1)};
    }
    return {-1, -1};
  }

  std::vector<uint8_t> bytes_;
};

TEST_F(PrintJobFrameTest, JobHeaderCarriesCopiesCollateDuplexJobTypeAndNames) {
  installSampleModel();
  struct Case {
    const char* what;
    short copies;
    short collate;
    short duplex;
    WORD jobType;
    std::vector<std::string> lines;
    int64_t pageCopies;
  } cases[] = {
      {"three uncollated copies made by the printer", 3, 0, DMDUP_SIMPLEX, 0,
       {"SET HOLD=OFF", "SET DUPLEX=OFF", "SET JOBATTR=\"@CLT=OFF\"", "SET COPIES=3", "SET QTY=1"}, 3},
      {"a proof print of three collated copies in long-edge duplex", 3, 1, DMDUP_VERTICAL, 1,
       {"SET HOLD=PROOF", "SET JOBATTR=\"@MBOX=DEFAULT\"", "SET DUPLEX=ON", "SET BINDING=LONGEDGE",
        "SET COPIES=1", "SET QTY=3"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dm = defaultDevmode();
    dm.dm.dmCopies = c.copies;
    dm.dm.dmCollate = c.collate;
    dm.dm.dmDuplex = c.duplex;
    privateOf(dm).SetJobType(c.jobType);
    const pclxl::Job job = print(dm, 1, u"Quarterly report");
    for (const auto& line : c.lines) EXPECT_TRUE(hasLine(job, line)) << line << " in\n" << listing(job);
    EXPECT_TRUE(hasLine(job, "SET JOBATTR=\"@JNAM=Quarterly report\"")) << listing(job);
    EXPECT_TRUE(hasLine(job, "SET JOBATTR=\"@USER=user\"")) << listing(job);
    EXPECT_TRUE(hasLine(job, "SET JOBATTR=\"@HOST=WINPLAT-PC\"")) << listing(job);
    EXPECT_EQ(job.header.back().text, "ENTER LANGUAGE=PCLXL");
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.page_end_attribute(0, pclxl::attr::PageCopies)->value.integer(), c.pageCopies);
    ASSERT_FALSE(job.trailer.empty());
    EXPECT_EQ(job.trailer.front().text, "EOJ NAME=\"Quarterly report\"");
    EXPECT_EQ(job.uelCount, 3);
  }
}

TEST_F(PrintJobFrameTest, RenderModeLineFollowsTheColourModeOfTheJob) {
  installSampleModel();
  struct Case {
    const char* what;
    WORD colorMode;
    const char* line;
  } cases[] = {
      {"black and white", 1, "SET RENDERMODE=GRAYSCALE"},
      {"colour", 2, "SET RENDERMODE=COLOR"},
      {"automatic colour", 3, "SET RENDERMODE=AUTO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dm = defaultDevmode();
    privateOf(dm).SetColorMode(c.colorMode);
    const pclxl::Job job = print(dm, 1);
    const auto texts = headerTexts(job);
    const auto renderLines = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
      return t.rfind("SET RENDERMODE=", 0) == 0;
    });
    EXPECT_EQ(renderLines, 1) << listing(job);
    EXPECT_TRUE(hasLine(job, c.line)) << listing(job);
  }
}

TEST_F(PrintJobFrameTest, ItemLinesEndInCrLfAndTheCommentLinesInLf) {
  installSampleModel();
  const pclxl::Job job = print(defaultDevmode(), 1);
  ASSERT_FALSE(job.header.empty());
  for (const auto& line : job.header) {
    EXPECT_EQ(line.ending, line.command == "COMMENT" && line.text.rfind("COMMENT MODEL", 0) != 0 ? "\n" : "\r\n")
        << line.text;
  }
  // The system COMMENT line comes just before the first item with an id above 10 (the date).
  const auto texts = headerTexts(job);
  const auto os = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.rfind("COMMENT OSVersion=\"Windows XP;Build 2600", 0) == 0;
  });
  const auto date = std::find_if(texts.begin(), texts.end(),
                                 [](const std::string& t) { return t.rfind("SET JOBATTR=\"@DATE=", 0) == 0; });
  ASSERT_NE(os, texts.end()) << listing(job);
  ASSERT_NE(date, texts.end()) << listing(job);
  EXPECT_EQ(os + 1, date);
}

TEST_F(PrintJobFrameTest, DriverVersionCommentsComeFromTheVersionFile) {
  installSampleModel();
  std::ofstream(machine().driver_dir() / "K9PT2K.INF") << "[Version]\r\nDriverVersion=5.01.111.001\r\n"
                                                        << "[OriginalVersion]\r\nDriverVersion=5.00.\"1\"\r\n";
  const pclxl::Job job = print(defaultDevmode(), 1);
  EXPECT_TRUE(hasLine(job, "COMMENT DriverVersion=\"5.01.111.001\"")) << listing(job);
  EXPECT_TRUE(hasLine(job, "COMMENT DriverOrgVer=\"5.00. 1 \"")) << listing(job);
}

TEST_F(PrintJobFrameTest, VersionFileNamedOutsideTheDriverFolderIsNotRead) {
  // The model names the version file one folder up; a file is there.
  std::string description = sampleModelDescription();
  const std::string entry = "module id=7 kind=5 name=\"K9PT%s.INF\"";
  const size_t at = description.find(entry);
  ASSERT_NE(at, std::string::npos);
  description.replace(at, entry.size(), "module id=7 kind=5 name=\"..\\\\K9PT%s.INF\"");
  installModel(description);
  std::ofstream(machine().driver_dir().parent_path() / "K9PT2K.INF") << "[Version]\r\nDriverVersion=6.66\r\n";
  const pclxl::Job job = print(defaultDevmode(), 1);
  for (const auto& line : job.header) EXPECT_EQ(line.text.find("6.66"), std::string::npos) << listing(job);
}

// An application's resolution takes the quality mode that prints it, so
// the job header and the session agree with the drawing; a resolution the
// model has no mode for leaves the quality mode's.
TEST_F(PrintJobFrameTest, AskedResolutionIsTheJobsResolution) {
  installSampleModel();
  const struct {
    short asked;
    const char* pjl;
    int64_t units;
  } cases[] = {{1200, "1200", 1200}, {600, "600", 600}, {300, "600", 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    auto dm = defaultDevmode();
    dm.dm.dmPrintQuality = dm.dm.dmYResolution = c.asked;
    dm.dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    const pclxl::Job job = print(dm, 1);
    EXPECT_EQ(job.pjl_set("RESOLUTION"), c.pjl) << listing(job);
    ASSERT_FALSE(job.operations.empty());
    const pclxl::Attribute* units = job.operations[0].find(pclxl::attr::UnitsPerMeasure);
    ASSERT_NE(units, nullptr) << job.dump();
    EXPECT_EQ(units->value.integer(0), c.units);
    // The drawing is at that resolution too: an inch square one inch in.
    int dpi = 0;
    const pclxl::Job drawn = pclxl::decode(printDrawing(&dm, [&](HDC dc) {
      dpi = GetDeviceCaps(dc, LOGPIXELSX);
      RECT r{dpi, dpi, 2 * dpi, 2 * dpi};
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }));
    EXPECT_EQ(dpi, c.units);
    const pclxl::Attribute* box = nullptr;
    for (const auto& op : drawn.operations)
      if (op.code == pclxl::op::RectanglePath) box = op.find(pclxl::attr::BoundingBox);
    ASSERT_NE(box, nullptr) << drawn.dump();
    EXPECT_EQ(box->value.items, (std::vector<double>{static_cast<double>(c.units), static_cast<double>(c.units),
                                                     static_cast<double>(2 * c.units), static_cast<double>(2 * c.units)}));
  }
}

TEST_F(PrintJobFrameTest, ModelWithoutFormatsGetsOnlyTheLanguageLine) {
  installModel(replaceItem(sampleModelDescription(), 65, "item 65 PjlItems\n  flags=0 value=0\nend"));
  const pclxl::Job job = print(defaultDevmode(), 1);
  ASSERT_EQ(job.header.size(), 1u) << listing(job);
  EXPECT_EQ(job.header[0].text, "ENTER LANGUAGE=PCLXL");
  EXPECT_EQ(job.header[0].ending, "\n");
  EXPECT_TRUE(job.trailer.empty()) << "no end group without its format";
  EXPECT_EQ(job.uelCount, 3);
}

TEST_F(PrintJobFrameTest, PagePatternOfTheModelIsPaintedBeforeEndPage) {
  installModel(replaceItem(sampleModelDescription(), 46,
                           "item 46 Option46\n  value=1 values=[0, 1] extra=1 name=\"OFF\" name2=\"ON\"\nend"));
  auto dm = defaultDevmode();
  privateOf(dm).SetFeatureFlags2(privateOf(dm).FeatureFlags2() | 0x4000);
  privateOf(dm).SetItem46Option(1);
  const pclxl::Job job = print(dm, 1);
  ASSERT_EQ(job.pages.size(), 1u);
  std::vector<uint8_t> codes;
  for (size_t i = job.pages[0].beginIndex; i <= job.pages[0].endIndex; ++i) codes.push_back(job.operations[i].code);
  const std::vector<uint8_t> tail = {pclxl::op::BeginRastPattern, pclxl::op::ReadRastPattern,
                                     pclxl::op::EndRastPattern, pclxl::op::SetBrushSource,
                                     pclxl::op::Rectangle, pclxl::op::EndPage};
  ASSERT_GE(codes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), codes.end() - static_cast<long>(tail.size()))) << job.dump();
}

TEST_F(PrintJobFrameTest, DocumentNameCannotAddPjlCommands) {
  installSampleModel();
  const pclxl::Job job = print(defaultDevmode(), 1, u"Memo\r\n@PJL SET HOLD=ON\x1B%-12345X\"x");
  EXPECT_TRUE(hasLine(job, "SET JOBATTR=\"@JNAM=Memo  @PJL SET HOLD=ON %-12345X x\"")) << listing(job);
  EXPECT_FALSE(hasLine(job, "SET HOLD=ON")) << listing(job);
  EXPECT_EQ(job.uelCount, 3);
  ASSERT_EQ(job.trailer.size(), 1u);
  EXPECT_EQ(job.trailer[0].text, "EOJ NAME=\"Memo  @PJL SET HOLD=ON %-12345X x\"");
}

TEST_F(PrintJobFrameTest, StreamHeaderClassAndRevisionFromTheModel) {
  struct Case {
    const char* what;
    std::string description;
    int protocolClass;
    int revision;
    bool bareLineFeed;
  } cases[] = {
      {"the sample (2.1, with the notice)", sampleModelDescription(), 2, 1, false},
      {"class 3.0", replaceItem(sampleModelDescription(), 19, "item 19 PclXlVersion\n  d0=0x30000 d4=1\nend"), 3, 0,
       false},
      {"neither version nor notice", replaceItem(replaceItem(sampleModelDescription(), 19, ""), 10, ""), 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    installModel(c.description);
    const pclxl::Job job = print(defaultDevmode(), 1);
    EXPECT_EQ(job.streamClass, c.protocolClass);
    EXPECT_EQ(job.streamRevision, c.revision);
    const std::string text = testing::asText(bytes_);
    const std::string line = ") HP-PCL XL;" + std::to_string(c.protocolClass) + ";" + std::to_string(c.revision);
    ASSERT_NE(text.find(line), std::string::npos);
    if (c.bareLineFeed) {
      EXPECT_NE(text.find(line + "\n"), std::string::npos);
    } else {
      EXPECT_NE(text.find(line + ";Comment Copyright (C) K9PT Systems\n"), std::string::npos);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(PrintJobFrameTest, PagesCarryTheirMediaAttributes) {
  installSampleModel();
  struct Case {
    const char* what;
    short paper;
    short source;
    DWORD media;
    short orientation;
    short duplex;
    std::map<uint16_t, int64_t> attributes;  // -1: absent
  } cases[] = {
      {"A4 from the automatic tray", 9, 7, 1, DMORIENT_PORTRAIT, DMDUP_SIMPLEX,
       {{pclxl::attr::MediaSize, 2}, {pclxl::attr::MediaSource, 1}, {pclxl::attr::Orientation, 0},
        {pclxl::attr::SimplexPageMode, 0}, {pclxl::attr::DuplexPageMode, -1}}},
      {"A3 from Tray 2, landscape, long edge", 8, 2, 3, DMORIENT_LANDSCAPE, DMDUP_VERTICAL,
       {{pclxl::attr::MediaSize, 5}, {pclxl::attr::MediaSource, 5}, {pclxl::attr::Orientation, 1},
        {pclxl::attr::DuplexPageMode, 1}, {pclxl::attr::SimplexPageMode, -1}}},
      {"Legal from the bypass, short edge", 5, 4, 257, DMORIENT_PORTRAIT, DMDUP_HORIZONTAL,
       {{pclxl::attr::MediaSize, 1}, {pclxl::attr::MediaSource, 3}, {pclxl::attr::DuplexPageMode, 0}}},
      {"Tray 4 of the paper feed cabinet", 9, 258, 1, DMORIENT_PORTRAIT, DMDUP_SIMPLEX,
       {{pclxl::attr::MediaSource, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dm = defaultDevmode();
    dm.dm.dmPaperSize = c.paper;
    dm.dm.dmDefaultSource = c.source;
    dm.dm.dmMediaType = c.media;
    dm.dm.dmOrientation = c.orientation;
    dm.dm.dmDuplex = c.duplex;
    privateOf(dm).SetInstalledOption768(2);  // the paper feed cabinet
    const pclxl::Job job = print(dm, 1);
    ASSERT_EQ(job.pages.size(), 1u) << job.dump();
    for (const auto& [id, value] : c.attributes) {
      EXPECT_EQ(pageValue(job, 0, id), value) << pclxl::attribute_name(id) << "\n" << job.dump();
    }
  }
}

// Duplex records without the printer's page mode, or with one the
// protocol does not define: each page says a mode the printer knows.
TEST_F(PrintJobFrameTest, PageModesTheModelCannotNameAreTheProtocolsOwn) {
  installModel(replaceItem(sampleModelDescription(), 25,
                           "item 25 DuplexUnit\n  flags=0x2 option=1\n"
                           "  mode id=1 x1=2701 x2=0x4 x3=0 x4=0x3 name=\"OFF\"\n"
                           "  mode id=2 x1=2702 x2=0x5 x3=200 x4=0x3 name=\"ON%rLONGEDGE\"\n"
                           "  mode id=3 x1=2703 x2=0x4 x3=0 x4=0x3 name=\"ON%rSHORTEDGE\"\nend"));
  const struct {
    short duplex;
    uint16_t attribute, absent;
    int64_t value;
  } cases[] = {{DMDUP_SIMPLEX, pclxl::attr::SimplexPageMode, pclxl::attr::DuplexPageMode, 0},
               {DMDUP_VERTICAL, pclxl::attr::DuplexPageMode, pclxl::attr::SimplexPageMode, 1},
               {DMDUP_HORIZONTAL, pclxl::attr::DuplexPageMode, pclxl::attr::SimplexPageMode, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duplex);
    auto dm = defaultDevmode();
    dm.dm.dmDuplex = c.duplex;
    dm.dm.dmFields |= DM_DUPLEX;
    const pclxl::Job job = print(dm, 1);
    ASSERT_TRUE(job.ok()) << job.dump();
    ASSERT_EQ(job.pages.size(), 1u) << job.dump();
    EXPECT_EQ(pageValue(job, 0, c.attribute), c.value) << job.dump();
    EXPECT_EQ(pageValue(job, 0, c.absent), -1) << job.dump();
  }
}

TEST_F(PrintJobFrameTest, MediaTypeGoesByNameAndCustomSizesInTenthsOfAMillimetre) {
  installSampleModel();
  auto dm = defaultDevmode();
  dm.dm.dmPaperSize = DMPAPER_USER;
  dm.dm.dmPaperWidth = 2100;
  dm.dm.dmPaperLength = 2970;
  dm.dm.dmMediaType = 3;
  const pclxl::Job job = print(dm, 1);
  ASSERT_EQ(job.pages.size(), 1u);
  const pclxl::Attribute* type = job.page_attribute(0, pclxl::attr::MediaType);
  ASSERT_NE(type, nullptr) << job.dump();
  EXPECT_EQ(type->value.text(), "Glossy");
  EXPECT_EQ(pageValue(job, 0, pclxl::attr::CustomMediaSizeUnits), 2);
  const pclxl::Attribute* size = job.page_attribute(0, pclxl::attr::CustomMediaSize);
  ASSERT_NE(size, nullptr) << job.dump();
  EXPECT_FLOAT_EQ(size->value.number(0), 2100.0f);
  EXPECT_FLOAT_EQ(size->value.number(1), 2970.0f);
  EXPECT_EQ(job.page_attribute(0, pclxl::attr::MediaSize), nullptr);
}

TEST_F(PrintJobFrameTest, GutterShiftsTheFrontAwayFromTheBindingAndTheBackTheOtherWay) {
  installSampleModel();
  auto dm = defaultDevmode();
  dm.dm.dmPaperSize = 9;
  dm.dm.dmDuplex = DMDUP_VERTICAL;
  privateOf(dm).SetDuplexMargin(120);
  privateOf(dm).SetDuplexStateFlags(1);
  const pclxl::Job job = print(dm, 3);
  ASSERT_EQ(job.pages.size(), 3u);
  EXPECT_EQ(pageOrigin(job, 0), Origin(220, 100)) << "front: +120 dots along x";
  EXPECT_EQ(pageOrigin(job, 1), Origin(-20, 100)) << "back: -120 dots";
  EXPECT_EQ(pageOrigin(job, 2), Origin(220, 100));

  // Short-edge binding of a portrait page shifts along y.
  dm.dm.dmDuplex = DMDUP_HORIZONTAL;
  const pclxl::Job shortEdge = print(dm, 2);
  ASSERT_EQ(shortEdge.pages.size(), 2u);
  EXPECT_EQ(pageOrigin(shortEdge, 0), Origin(100, 220));
  EXPECT_EQ(pageOrigin(shortEdge, 1), Origin(100, -20));

  // Simplex has no gutter.
  dm.dm.dmDuplex = DMDUP_SIMPLEX;
  const pclxl::Job simplex = print(dm, 2);
  ASSERT_EQ(simplex.pages.size(), 2u);
  EXPECT_EQ(pageOrigin(simplex, 1), Origin(100, 100));
}

TEST_F(PrintJobFrameTest, PaperChangeInDuplexStartsANewSheetAcrossAResetDC) {
  installSampleModel();
  auto dm = defaultDevmode();
  dm.dm.dmPaperSize = 9;
  dm.dm.dmDuplex = DMDUP_VERTICAL;
  privateOf(dm).SetDuplexMargin(120);
  privateOf(dm).SetDuplexStateFlags(1);
  auto a3 = dm;
  a3.dm.dmPaperSize = 8;
  const pclxl::Job job = print(dm, 3, u"Mixed papers", [&](HDC dc, int page) {
    if (page == 2) {
      EXPECT_NE(ResetDCW(dc, &a3.dm), nullptr) << GetLastError();
    }
  });
  ASSERT_EQ(job.pages.size(), 3u) << "the driver never adds a blank page";
  int sessions = 0;
  for (const auto& op : job.operations) sessions += op.code == pclxl::op::BeginSession;
  EXPECT_EQ(sessions, 1) << "the job goes on in its session after the reset";
  EXPECT_EQ(pageValue(job, 0, pclxl::attr::MediaSize), 2);
  EXPECT_EQ(pageValue(job, 1, pclxl::attr::MediaSize), 5);
  // Page 2 starts a sheet: it is a front (+120), and page 3 its back.
  EXPECT_EQ(pageOrigin(job, 1).first, 220);
  EXPECT_EQ(pageOrigin(job, 2).first, -20);
  // The job's header was sent once, and its trailer names the document.
  EXPECT_EQ(job.uelCount, 3);
  ASSERT_FALSE(job.trailer.empty());
  EXPECT_EQ(job.trailer[0].text, "EOJ NAME=\"Mixed papers\"");
}

}  // namespace
}  // namespace pclscript
