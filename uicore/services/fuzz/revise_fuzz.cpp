// libFuzzer target: the revision of any device mode a caller may hand the
// interface core, against the colour sample model and the real K9PTSP.
// The input is the incoming WorkingDevmode (its shape forced to the one
// the export accepts); the revision must neither crash nor read or write
// outside the two device modes, and its result must convert to the ANSI
// form and back.
#include "devmode_forms.h"
#include "revise_devmode.h"
#include "working_devmode.h"

#include <win/windows.h>
#include <win/winplat.h>

#include <modeldata/exports.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Setup {
  HMODULE modelLibrary = nullptr;
  ModelData* image = nullptr;
};



std::filesystem::path& MachineFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(MachineFolder(), ignored);
}

Setup MakeSetup() {
  namespace fs = std::filesystem;
  const fs::path bin = WINPLAT_BIN_DIR;
  const fs::path machine = fs::temp_directory_path() / ("uicore-revise-fuzz-" + std::to_string(getpid()));
  MachineFolder() = machine;
  std::atexit(RemoveMachine);
  WinplatMachineOptions options;
  winplat_default_machine_options(&options);
  if (!winplat_create_machine(machine.string().c_str(), &options)) std::abort();
  setenv("WINPLAT_MACHINE", machine.string().c_str(), 1);
  const fs::path library = machine / "drive_c" / "K9PTSP.DLL";
  fs::copy_file(bin / "K9PTSP.DLL", library, fs::copy_options::overwrite_existing);
  Setup setup;
  setup.modelLibrary = LoadLibraryW(u"C:\\K9PTSP.DLL");
  std::ifstream file(bin / "models" / "K9PT75C.DAT", std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
  setup.image = static_cast<ModelData*>(GlobalAlloc(GPTR, bytes.size()));
  if (setup.modelLibrary == nullptr || setup.image == nullptr || bytes.empty()) std::abort();
  std::memcpy(setup.image, bytes.data(), bytes.size());
  return setup;
}

const Setup& TheSetup() {
  static const Setup setup = MakeSetup();
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Setup& setup = TheSetup();
  uicore::WorkingDevmode in{};
  std::memcpy(&in, data, size < sizeof(in) ? size : sizeof(in));
  in.dm.dmSize = sizeof(DEVMODEW);
  in.dm.dmDriverExtra = modeldata::kPrivateSize1100;
  uicore::WorkingDevmode out = in;
  const ModelContext model{setup.modelLibrary, setup.image};
  uicore::ReviseContext context;
  context.model = &model;
  context.portName = u"LPT1:";
  uicore::ReviseDevmode(&context, &in, &out, modeldata::kReviseModeRevise);

  modeldata::AnsiWorkingDevmode ansi{};
  uicore::WorkingDevmode back{};
  if (!uicore::DevmodeWToA(&out.dm, &ansi.dm) || !uicore::DevmodeAToW(&ansi.dm, &back.dm)) std::abort();
  return 0;
}
