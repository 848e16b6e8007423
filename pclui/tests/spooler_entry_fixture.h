// A machine with the whole driver set installed for one printer, K9PTUC2K
// as its configuration file, as the spooler would have it.
//
// A deliverable that this build does not make is represented by a
// placeholder file, because the spooler entry library only asks whether
// it is there; a test that needs it loaded skips.
#pragma once

#include "testing/machine_fixture.h"

#include <win/windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pclui_test {

inline constexpr char16_t kPrinterName[] = u"K9PT Printer";
inline constexpr char16_t kDriverName[] = u"K9PT Driver";
inline constexpr char16_t kDriverDirectory[] = u"C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\3\\";

// The text of a sample model description (resources/models/<name>.txt).
std::string SampleModelText(const std::string& name);
// A model description compiled; the test fails on a compile error.
std::vector<BYTE> CompileModel(const std::string& description);

struct InstallOptions {
  std::vector<BYTE> model;             // the model data file
  std::set<std::string> leaveOut;      // driver files removed after the installation
  std::string graphicsDriver = "K9PTGC2K.DLL";  // the build output installed under that name
  std::u16string port = u"LPT1:";
};

class SpoolerEntryTest : public winplat::testing::MachineTest {
 protected:
  void TearDown() override;

  // Installs the driver set and adds the printer, opened as printer().
  void Install(const InstallOptions& options);
  // The same with a sample model (K9PT75C.DAT or K9PT20M.DAT).
  void InstallSample(const std::string& modelFile);

  HANDLE printer() const { return printer_; }

  // K9PTUC2K.DLL loaded from the driver directory (kept until TearDown).
  HMODULE Entry();
  template <typename F>
  F EntryExport(const char* name) {
    return GetProcAddressAs<F>(Entry(), name);
  }
  // Same for the interface core.
  HMODULE Ui();

  static bool Built(const std::string& name);

 private:
  HANDLE printer_ = nullptr;
  HMODULE entry_ = nullptr;
  HMODULE ui_ = nullptr;
};

// uiEnumMyPrinterInfo of the interface core answers this kind; tests of
// answers built from it skip until it does.
bool KindAnswered(HANDLE printer, HMODULE ui, int kind);

#define SKIP_UNLESS_KIND(kind)                                                                    \
  do {                                                                                            \
    if (!KindAnswered(printer(), Ui(), kind))                                                     \
      GTEST_SKIP() << "the interface core does not answer uiEnumMyPrinterInfo kind " << (kind);   \
  } while (0)

}  // namespace pclui_test
