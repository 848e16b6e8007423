// Print jobs through a machine with the driver set and the session broker
// installed: the graphics driver fills the broker's blocks, starts
// QVRXIW32.EXE as the console user (the machine is Windows 6.0), waits for
// it and prints what it answered.
#pragma once

#include "testing/machine_fixture.h"
#include "testing/sample_models.h"

#include <modeldata/private_devmode.h>
#include <modeldata/working_devmode.h>
#include <testing/pclxl/job.h>
#include <win/windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace broker::testing {

inline constexpr char16_t kPrinter[] = u"Prompt Printer";

class BrokerPrintTest : public winplat::testing::MachineTest {
 protected:
  void Configure(WinplatMachineOptions& options) override;
  void SetUp() override;
  void TearDown() override;

  // Installs these build outputs into the driver directory besides the
  // graphics driver, K9PTSP, the interface core, its resource module and
  // the broker.
  void installFiles(std::initializer_list<const char*> more);
  // The driver with the model of the description and the printer on `port`.
  void install(const std::string& description, const char16_t* port = u"LPT1:");

  // The driver's default device mode for the printer.
  modeldata::WorkingDevmode defaults();
  static modeldata::PrivateDevmodeView privateOf(modeldata::WorkingDevmode& dm) {
    return modeldata::PrivateDevmodeView(dm.privatePart, modeldata::PrivateLayout::k1100);
  }
  // Prints two pages; what reached the spooler as this job (empty when
  // nothing did). The page calls' results are kept in pageResults_ and
  // endDoc_.
  std::vector<uint8_t> print(const modeldata::WorkingDevmode& dm);

  // Host files of the machine that hold `secret` (as ANSI or UTF-16),
  // except the last job's own spool file.
  std::vector<std::string> filesHolding(const std::string& secret);

  static std::string headerListing(const pclxl::Job& job);
  static bool hasLine(const pclxl::Job& job, const std::string& text);

  // The driver's wait for the broker, in seconds.
  static void setPromptTimeout(DWORD seconds);

  HANDLE printer_ = nullptr;
  std::vector<int> pageResults_;
  int endDoc_ = 0;
};

}  // namespace broker::testing
