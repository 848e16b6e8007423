#include "job_fixture.h"

#include <tools/modelgen/modelgen.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pclscript::testing {

namespace fs = std::filesystem;

std::string sampleModelDescription() {
  std::ifstream in(fs::path(WINPLAT_SOURCE_DIR) / "resources" / "models" / "k9pt75c.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceItem(std::string description, int id, std::string_view item) {
  const std::string head = "\nitem " + std::to_string(id) + " ";
  size_t begin = description.find(head);
  if (begin == std::string::npos) {
    description += "\n";
    description += item;
    description += "\n";
    return description;
  }
  ++begin;
  size_t end = description.find("\nend", begin);
  end = end == std::string::npos ? description.size() : end + 4;
  description.replace(begin, end - begin, item);
  return description;
}

bool interfaceCoreBuilt() { return fs::exists(winplat::testing::bin_dir() / "K9PTUI2K.DLL"); }

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void PrinterTest::TearDown() {
  if (printer_ != nullptr) ClosePrinter(printer_);
  printer_ = nullptr;
  MachineTest::TearDown();
}

void PrinterTest::installPrinter(const std::string& description) {
  modelgen::Result model = modelgen::compile(description, "model");
  ASSERT_TRUE(model.ok()) << model.error;
  {
    std::ofstream out(machine().driver_dir() / kModelFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(model.bytes.data()), static_cast<std::streamsize>(model.bytes.size()));
  }
  for (const char* file : {"K9PTGC2K.DLL", "K9PTSP.DLL", "K9PTUI2K.DLL", "K9PTUC2K.DLL", "K9PTEM.DLL"}) {
    if (fs::exists(winplat::testing::bin_dir() / file)) machine().install_driver_file(file);
  }

  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(kDriverName);
  driver.pDriverPath = const_cast<LPWSTR>(u"K9PTGC2K.DLL");
  driver.pDataFile = const_cast<LPWSTR>(u"K9PT75C.DAT");
  driver.pConfigFile = const_cast<LPWSTR>(u"K9PTGC2K.DLL");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) << GetLastError();

  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(kPrinterName);
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(kDriverName);
  info.pPrintProcessor = const_cast<LPWSTR>(u"WinPrint");
  info.pDatatype = const_cast<LPWSTR>(u"RAW");
  HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_NE(added, nullptr) << GetLastError();
  ClosePrinter(added);
}

HANDLE PrinterTest::printer() {
  if (printer_ == nullptr) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    EXPECT_TRUE(OpenPrinterW(kPrinterName, &printer_, &defaults)) << GetLastError();
  }
  return printer_;
}

DWORD PrinterTest::startDocument(const char16_t* name) {
  DOC_INFO_1W doc{const_cast<LPWSTR>(name), nullptr, nullptr};
  const DWORD job = StartDocPrinterW(printer(), 1, reinterpret_cast<LPBYTE>(&doc));
  EXPECT_NE(job, 0u) << GetLastError();
  return job;
}

std::vector<uint8_t> PrinterTest::endDocument(DWORD jobId) {
  EXPECT_TRUE(EndDocPrinter(printer())) << GetLastError();
  return jobBytes(jobId);
}

std::vector<uint8_t> PrinterTest::jobBytes(DWORD jobId) {
  char path[1024];
  if (!winplat_spooler_job_file(nullptr, jobId, path, sizeof(path))) {
    ADD_FAILURE() << "no job file for job " << jobId;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pclscript::testing
