// The interface core's document events through GDI with the real graphics
// driver: the device mode a DC is made with is this driver's, revised,
// also when the application brings another driver's; a reset between
// pages reaches the next page. And what printer initialisation writes.
#include "spooler_entry_fixture.h"

#include "testing/pclxl/job.h"
#include "testing/pclxl/tables.h"

#include <modeldata/working_devmode.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace pclui_test {
namespace {

class DocumentRevisionTest : public SpoolerEntryTest {
 protected:
  void SetUp() override {
    SpoolerEntryTest::SetUp();
    InstallSample("K9PT75C.DAT");
  }
  // Prints `pages` empty pages on a DC made with `devmode`; the decoded job.
  pclxl::Job Print(const DEVMODEW* devmode, int pages, const std::function<void(HDC, int)>& betweenPages = {}) {
    HDC dc = CreateDCW(nullptr, kPrinterName, nullptr, devmode);
    EXPECT_NE(dc, nullptr) << GetLastError();
    if (dc == nullptr) return {};
    DOCINFOW doc{sizeof(DOCINFOW), u"document", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(dc, &doc), 0) << GetLastError();
    for (int page = 0; page < pages; ++page) {
      if (page > 0 && betweenPages) betweenPages(dc, page);
      EXPECT_GT(StartPage(dc), 0) << GetLastError();
      Rectangle(dc, 100, 100, 400, 400);
      EXPECT_GT(EndPage(dc), 0) << GetLastError();
    }
    EXPECT_GT(EndDoc(dc), 0) << GetLastError();
    DeleteDC(dc);
    char path[1024] = {};
    EXPECT_TRUE(winplat_spooler_job_file(kPrinterName, winplat_spooler_last_job(kPrinterName), path, sizeof path));
    pclxl::Job job = pclxl::decode_file(path);
    EXPECT_TRUE(job.ok()) << job.dump();
    return job;
  }
  static int64_t PageValue(const pclxl::Job& job, size_t page, uint16_t id) {
    const pclxl::Attribute* a = page < job.pages.size() ? job.page_attribute(page, id) : nullptr;
    return a ? a->value.integer() : -1;
  }
  modeldata::WorkingDevmode Defaults() {
    modeldata::WorkingDevmode dm{};
    LONG size = sizeof(dm);
    auto convert = EntryExport<BOOL (*)(LPWSTR, const DEVMODEW*, DEVMODEW*, LONG*, DWORD)>("DrvConvertDevMode");
    EXPECT_TRUE(convert(const_cast<LPWSTR>(kPrinterName), nullptr, &dm.dm, &size, CDM_DRIVER_DEFAULT));
    return dm;
  }
};

// Another driver's device mode: a standard part that asks for landscape
// A4, and a private part this driver does not know.
struct ForeignDevmode {
  DEVMODEW dm;
  BYTE privatePart[64];
};

TEST_F(DocumentRevisionTest, AnotherDriversDevmodeIsConvertedIntoThisDriversOwn) {
  ForeignDevmode foreign{};
  foreign.dm.dmSpecVersion = 0x401;
  foreign.dm.dmDriverVersion = 0x123;
  foreign.dm.dmSize = sizeof(DEVMODEW);
  foreign.dm.dmDriverExtra = sizeof(foreign.privatePart);
  foreign.dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  foreign.dm.dmOrientation = DMORIENT_LANDSCAPE;
  foreign.dm.dmPaperSize = DMPAPER_A4;
  std::memset(foreign.privatePart, 0x5A, sizeof(foreign.privatePart));

  const pclxl::Job job = Print(&foreign.dm, 1);
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(PageValue(job, 0, pclxl::attr::Orientation), 1) << "landscape";
  const pclxl::Job a4 = [&] {
    modeldata::WorkingDevmode own = Defaults();
    own.dm.dmPaperSize = DMPAPER_A4;
    return Print(&own.dm, 1);
  }();
  EXPECT_EQ(PageValue(job, 0, pclxl::attr::MediaSize), PageValue(a4, 0, pclxl::attr::MediaSize)) << "A4";
}

TEST_F(DocumentRevisionTest, AnOwnDevmodeIsRevisedBeforeTheDcUsesIt) {
  modeldata::WorkingDevmode own = Defaults();
  // A paper the model does not have, and an orientation that is no
  // orientation: the revision gives the model's choices instead.
  own.dm.dmPaperSize = 999;
  own.dm.dmOrientation = 7;
  const pclxl::Job job = Print(&own.dm, 1);
  ASSERT_EQ(job.pages.size(), 1u);
  const pclxl::Job plain = Print(nullptr, 1);
  EXPECT_EQ(PageValue(job, 0, pclxl::attr::MediaSize), PageValue(plain, 0, pclxl::attr::MediaSize));
  EXPECT_EQ(PageValue(job, 0, pclxl::attr::Orientation), 0);
}

TEST_F(DocumentRevisionTest, AResetBetweenPagesReachesTheNextPage) {
  modeldata::WorkingDevmode landscape = Defaults();
  landscape.dm.dmOrientation = DMORIENT_LANDSCAPE;
  const pclxl::Job job = Print(nullptr, 2, [&](HDC dc, int) {
    EXPECT_EQ(ResetDCW(dc, &landscape.dm), dc) << GetLastError();
  });
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(PageValue(job, 0, pclxl::attr::Orientation), 0);
  EXPECT_EQ(PageValue(job, 1, pclxl::attr::Orientation), 1);
}

TEST_F(DocumentRevisionTest, InitialisationWritesThePrintersData) {
  auto dword = [&](const char16_t* name) -> int64_t {
    DWORD type = 0, value = 0, needed = 0;
    if (GetPrinterDataW(printer(), name, &type, reinterpret_cast<BYTE*>(&value), sizeof value, &needed) !=
        ERROR_SUCCESS) {
      return -1;
    }
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << "value type";
    return value;
  };
  // The colour model does not publish the printer API; the machine's
  // country (1) measures in inches.
  EXPECT_EQ(dword(u"{1BE9A268-B64B-439C-A97D-34414F19A758}#PrinterAPI"), 0);
  EXPECT_EQ(dword(u"MetricCountry"), 0);
  DWORD type = 0, needed = 0;
  BYTE text[64];
  EXPECT_NE(GetPrinterDataW(printer(), u"{1BE9A268-B64B-439C-A97D-34414F19A758}#API_DevmodeInterface32", &type,
                            text, sizeof text, &needed),
            static_cast<DWORD>(ERROR_SUCCESS));
}

class PublishingModelTest : public SpoolerEntryTest {};

TEST_F(PublishingModelTest, AModelThatPublishesThePrinterApiNamesItsLibraries) {
  std::string model = sample_description("k9pt75c.txt");
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = model.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    model.replace(at, from.size(), to);
  };
  replace("d0=0x4B d4=0 d8=0 d12=0", "d0=0x44B d4=0 d8=0 d12=0");
  replace("  module id=10 kind=1 name=\"K9PTDI32.DLL\"   # device picture\n",
          "  module id=10 kind=1 name=\"K9PTDI32.DLL\"\n  module id=17 kind=1 name=\"K9PTDM.DLL\"\n"
          "  module id=18 kind=5 name=\"K9PT%sDI.DLL\"\n");
  InstallOptions options;
  options.model = CompileModel(model);
  Install(options);
  DWORD value = 0, type = 0, needed = 0;
  ASSERT_EQ(GetPrinterDataW(printer(), u"{1BE9A268-B64B-439C-A97D-34414F19A758}#PrinterAPI", &type,
                            reinterpret_cast<BYTE*>(&value), sizeof value, &needed),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(value, 1u);
  const struct {
    const char16_t* name;
    std::u16string text;
  } rows[] = {{u"{1BE9A268-B64B-439C-A97D-34414F19A758}#API_DevmodeInterface32", u"K9PTDM.DLL"},
              {u"{1BE9A268-B64B-439C-A97D-34414F19A758}#API_DriverInterface32", u"K9PT2KDI.DLL"}};
  for (const auto& row : rows) {
    WCHAR text[64] = {};
    ASSERT_EQ(GetPrinterDataW(printer(), row.name, &type, reinterpret_cast<BYTE*>(text), sizeof text - 2, &needed),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::u16string(text), row.text);
    EXPECT_EQ(needed, 2 * row.text.size()) << "no terminator counted";
  }
}

}  // namespace
}  // namespace pclui_test
