// A job printed through GDI and the real graphics driver on the sample
// model: the driver revises the application's device mode through the
// interface core, so a setting the model's rules forbid never reaches the
// printer.
#include "options_fixture.h"

#include "testing/pclxl/job.h"
#include "testing/printer_setup.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace uicore::testing {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kPrintDriver[] = u"K9PT Print Driver";
constexpr char16_t kPrintPrinter[] = u"K9PT Print Printer";

class ConstraintPrintTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* file : {"K9PTGC2K.DLL", "K9PTSP.DLL", "K9PTUI2K.DLL"}) machine().install_driver_file(file);
    const std::vector<uint8_t> model = CompileModel(sample_description());
    std::ofstream(machine().driver_dir() / "K9PT75C.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(model.data()), static_cast<std::streamsize>(model.size()));
    std::ofstream(machine().driver_dir() / "K9PTUC2K.DLL") << "not built";
    HANDLE printer = winplat::testing::add_printer({.driverName = kPrintDriver,
                                                    .printerName = kPrintPrinter,
                                                    .dataFile = u"K9PT75C.DAT",
                                                    .configFile = u"K9PTUC2K.DLL"});
    ASSERT_NE(printer, nullptr);
    ClosePrinter(printer);
  }

  pclxl::Job Print(const DEVMODEW& devmode) {
    HDC dc = CreateDCW(nullptr, kPrintPrinter, nullptr, &devmode);
    EXPECT_NE(dc, nullptr) << GetLastError();
    if (dc == nullptr) return {};
    DOCINFOW doc{sizeof(DOCINFOW), u"constraint test", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(dc, &doc), 0) << GetLastError();
    EXPECT_GT(StartPage(dc), 0) << GetLastError();
    EXPECT_GT(EndPage(dc), 0) << GetLastError();
    EXPECT_GT(EndDoc(dc), 0) << GetLastError();
    DeleteDC(dc);
    char path[1024] = {};
    const DWORD job = winplat_spooler_last_job(kPrintPrinter);
    EXPECT_NE(job, 0u);
    EXPECT_TRUE(winplat_spooler_job_file(nullptr, job, path, sizeof(path)));
    std::ifstream in(path, std::ios::binary);
    return pclxl::decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
};

TEST_F(ConstraintPrintTest, AnEnvelopeAskedForDuplexIsPrintedOnOneSide) {
  // An application's own device mode without the driver's private part:
  // the driver merges it onto the model's defaults through the interface
  // core's revision, which applies the model's rules.
  DEVMODEW dm{};
  dm.dmSpecVersion = 0x401;
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERSIZE | DM_DUPLEX;
  dm.dmDuplex = DMDUP_VERTICAL;

  dm.dmPaperSize = 1;
  const pclxl::Job letter = Print(dm);
  ASSERT_TRUE(letter.ok()) << letter.dump();
  EXPECT_EQ(letter.pjl_set("DUPLEX"), std::optional<std::string>("ON")) << "Letter may be printed on both sides";

  dm.dmPaperSize = 20;
  const pclxl::Job envelope = Print(dm);
  ASSERT_TRUE(envelope.ok()) << envelope.dump();
  ASSERT_EQ(envelope.pages.size(), 1u);
  EXPECT_EQ(envelope.pjl_set("DUPLEX"), std::optional<std::string>("OFF"))
      << "the envelope's record allows one side only";
  const pclxl::Attribute* size = envelope.page_attribute(0, pclxl::attr::MediaSize);
  ASSERT_NE(size, nullptr) << envelope.dump();
  EXPECT_EQ(size->value.integer(), 6) << "the envelope itself is printed (its PCL XL size code)";
}

}  // namespace
}  // namespace uicore::testing
