#include "print_fixture.h"

#include "testing/printer_setup.h"

#include <modelgen.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace broker::testing {

namespace fs = std::filesystem;

// From Windows 6.0 on the driver starts the broker as the console user.
void BrokerPrintTest::Configure(WinplatMachineOptions& options) {
  options.majorVersion = 6;
  options.minorVersion = 0;
  options.buildNumber = 6002;
}

void BrokerPrintTest::SetUp() {
  MachineTest::SetUp();
  installFiles({});
}

void BrokerPrintTest::TearDown() {
  if (printer_) ClosePrinter(printer_);
  MachineTest::TearDown();
}

void BrokerPrintTest::installFiles(std::initializer_list<const char*> more) {
  if (more.size() == 0) {
    for (const char* file : {"K9PTGC2K.DLL", "K9PTSP.DLL", "K9PTUI2K.DLL", "K9PTUIRC.DLL", "QVRXIW32.EXE"}) {
      machine().install_driver_file(file);
    }
  }
  for (const char* file : more) machine().install_driver_file(file);
}

void BrokerPrintTest::install(const std::string& description, const char16_t* port) {
  modelgen::Result model = modelgen::compile(description, "prompt model");
  ASSERT_TRUE(model.ok()) << model.error;
  std::ofstream(machine().driver_dir() / "PROMPT.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(model.bytes.data()), static_cast<std::streamsize>(model.bytes.size()));
  printer_ = winplat::testing::add_printer({.driverName = u"Prompt XL",
                                             .printerName = kPrinter,
                                             .dataFile = u"PROMPT.DAT",
                                             .configFile = u"K9PTSP.DLL",
                                             .port = port,
                                             .attributes = 0});
  ASSERT_NE(printer_, nullptr);
}

modeldata::WorkingDevmode BrokerPrintTest::defaults() {
  modeldata::WorkingDevmode dm{};
  HDC dc = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
  EXPECT_NE(dc, nullptr) << GetLastError();
  if (dc == nullptr) return dm;
  EXPECT_EQ(ExtEscape(dc, 0x7FFA, 0, nullptr, sizeof dm, reinterpret_cast<LPSTR>(&dm)), 1);
  DeleteDC(dc);
  return dm;
}

std::vector<uint8_t> BrokerPrintTest::print(const modeldata::WorkingDevmode& dm) {
  HDC dc = CreateDCW(nullptr, kPrinter, nullptr, &dm.dm);
  EXPECT_NE(dc, nullptr) << GetLastError();
  if (dc == nullptr) return {};
  DOCINFOW doc{sizeof(DOCINFOW), u"Prompted", nullptr, nullptr, 0};
  const int job = StartDocW(dc, &doc);
  EXPECT_GT(job, 0) << GetLastError();
  pageResults_.clear();
  for (int page = 0; page < 2; ++page) {
    pageResults_.push_back(StartPage(dc));
    EndPage(dc);
  }
  endDoc_ = EndDoc(dc);
  DeleteDC(dc);
  char path[1024] = {};
  if (!winplat_spooler_job_file(kPrinter, static_cast<DWORD>(job), path, sizeof path)) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> BrokerPrintTest::filesHolding(const std::string& secret) {
  char jobPath[1024] = {};
  winplat_spooler_job_file(kPrinter, winplat_spooler_last_job(kPrinter), jobPath, sizeof jobPath);
  std::u16string wide(secret.begin(), secret.end());
  const std::string wideBytes(reinterpret_cast<const char*>(wide.data()), 2 * wide.size());
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(machine().root()); it != fs::recursive_directory_iterator(); ++it) {
    // The machine's fonts are copies of the host's.
    if (it->is_directory() && it->path().filename() == "Fonts") it.disable_recursion_pending();
    const auto& entry = *it;
    // Nor do the modules of the build hold what a job was given.
    const std::string ext = entry.path().extension().string();
    if (ext == ".DLL" || ext == ".EXE" || ext == ".dll" || ext == ".exe") continue;
    if (!entry.is_regular_file() || entry.path() == fs::path(jobPath)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(secret) != std::string::npos || bytes.find(wideBytes) != std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

std::string BrokerPrintTest::headerListing(const pclxl::Job& job) {
  std::string out;
  for (const auto& line : job.header) out += "  @PJL " + line.text + "\n";
  return out;
}

bool BrokerPrintTest::hasLine(const pclxl::Job& job, const std::string& text) {
  for (const auto& line : job.header) {
    if (line.text == text) return true;
  }
  return false;
}

void BrokerPrintTest::setPromptTimeout(DWORD seconds) {
  winplat::testing::set_machine_dword("SOFTWARE\\Corvane\\SessionBroker", "PromptTimeout", seconds);
}

}  // namespace broker::testing
