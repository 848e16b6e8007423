// A machine with the driver set installed and one printer for a model, for
// tests that print: the printer's spooler handle, documents started on it,
// and the bytes of finished jobs.
#pragma once

#include <testing/machine_fixture.h>
#include <win/windows.h>
#include <win/winplat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pclscript::testing {

inline constexpr char16_t kPrinterName[] = u"K9PT 75C";
inline constexpr char16_t kDriverName[] = u"K9PT 75C PCL XL";
inline constexpr char kModelFile[] = "K9PT75C.DAT";

// The description of the sample colour model (resources/models/k9pt75c.txt).
std::string sampleModelDescription();

// The description with item `id` replaced by `item` (the whole "item ...
// end" block), or added when the description has no such item; an empty
// `item` removes it.
std::string replaceItem(std::string description, int id, std::string_view item);

// The interface core and the model data library are bound at run time; a
// test that needs them skips (with the reason) where they are not built.
bool interfaceCoreBuilt();

class PrinterTest : public winplat::testing::MachineTest {
 protected:
  void TearDown() override;

  // Installs the driver set (whatever of it is built) with the model data
  // compiled from `description` and adds the printer on LPT1:.
  void installPrinter(const std::string& description);
  void installSamplePrinter() { installPrinter(sampleModelDescription()); }

  // A handle with full access, owned by the fixture.
  HANDLE printer();

  // A document on the fixture's handle; returns the spooler's job id.
  DWORD startDocument(const char16_t* name = u"Test document");
  // Ends the document and returns the job's bytes.
  std::vector<uint8_t> endDocument(DWORD jobId);
  std::vector<uint8_t> jobBytes(DWORD jobId);

 private:
  HANDLE printer_ = nullptr;
};

std::string asText(const std::vector<uint8_t>& bytes);

}  // namespace pclscript::testing
