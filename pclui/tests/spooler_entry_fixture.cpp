#include "spooler_entry_fixture.h"

#include "testing/printer_setup.h"

#include <modelgen.h>
#include <modeldata/model_data.h>

#include "binding/driver_files.h"

#include <uicore/exports.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace pclui_test {
namespace {

// Every file of the driver set; the ones this build does not make are
// written as placeholders.
const char* const kDriverSetFiles[] = {
    "K9PTSP.DLL",   "K9PTUI2K.DLL", "K9PTUC2K.DLL", "K9PTUIRC.DLL", "K9PTEM.DLL",
    "QVRXIW32.EXE", "QVRXAC32.DLL", "QVRXPC32.DLL", "QVRXDC32.DLL",
};

}  // namespace

std::vector<BYTE> CompileModel(const std::string& description) {
  modelgen::Result result = modelgen::compile(description, "test model");
  EXPECT_TRUE(result.ok()) << result.error;
  return std::vector<BYTE>(result.bytes.begin(), result.bytes.end());
}

bool SpoolerEntryTest::Built(const std::string& name) { return fs::exists(winplat::testing::bin_dir() / name); }

void SpoolerEntryTest::InstallSample(const std::string& modelFile) {
  std::ifstream file(winplat::testing::bin_dir() / "models" / modelFile, std::ios::binary);
  ASSERT_TRUE(file) << "sample model " << modelFile << " is not built";
  InstallOptions options;
  options.model.assign(std::istreambuf_iterator<char>(file), {});
  Install(options);
}

void SpoolerEntryTest::Install(const InstallOptions& options) {
  const fs::path dir = machine().driver_dir();
  fs::create_directories(dir);
  fs::copy_file(winplat::testing::bin_dir() / options.graphicsDriver, dir / "K9PTGC2K.DLL",
                fs::copy_options::overwrite_existing);
  for (const char* name : kDriverSetFiles) {
    if (Built(name)) {
      machine().install_driver_file(name);
    } else {
      std::ofstream(dir / name) << "placeholder: not built yet";
    }
  }
  {
    std::ofstream data(dir / "K9PTMD.DAT", std::ios::binary);
    data.write(reinterpret_cast<const char*>(options.model.data()),
               static_cast<std::streamsize>(options.model.size()));
  }

  printer_ = winplat::testing::add_printer({.driverName = kDriverName,
                                             .printerName = kPrinterName,
                                             .dataFile = u"K9PTMD.DAT",
                                             .configFile = u"K9PTUC2K.DLL",
                                             .port = options.port.c_str()});
  ASSERT_NE(printer_, nullptr);
  // Files lost after the installation, as a broken installation loses them.
  for (const std::string& name : options.leaveOut) fs::remove(dir / name);
}

void SpoolerEntryTest::TearDown() {
  if (entry_) FreeLibrary(entry_);
  if (ui_) FreeLibrary(ui_);
  if (printer_) ClosePrinter(printer_);
  entry_ = ui_ = nullptr;
  printer_ = nullptr;
  MachineTest::TearDown();
}

HMODULE SpoolerEntryTest::Entry() {
  if (!entry_) entry_ = LoadLibraryW((std::u16string(kDriverDirectory) + u"K9PTUC2K.DLL").c_str());
  EXPECT_NE(entry_, nullptr) << "K9PTUC2K.DLL does not load: " << GetLastError();
  return entry_;
}

HMODULE SpoolerEntryTest::Ui() {
  if (!ui_) ui_ = LoadLibraryW((std::u16string(kDriverDirectory) + u"K9PTUI2K.DLL").c_str());
  EXPECT_NE(ui_, nullptr) << "K9PTUI2K.DLL does not load: " << GetLastError();
  return ui_;
}

bool KindAnswered(HANDLE printer, HMODULE ui, int kind) {
  auto enumInfo = GetProcAddressAs<uicore::UiEnumMyPrinterInfoFn>(ui, uicore::kUiEnumMyPrinterInfo);
  ModelData* image = pclscript::LoadModelData(printer);
  if (enumInfo == nullptr || image == nullptr) {
    pclscript::FreeModelData(image);
    return false;
  }
  DWORD needed = 0;
  DWORD count = 0;
  const DWORD result = enumInfo(printer, image, static_cast<DWORD>(kind), nullptr, &needed, &count);
  pclscript::FreeModelData(image);
  return result == ERROR_SUCCESS && needed > 0;
}

}  // namespace pclui_test
