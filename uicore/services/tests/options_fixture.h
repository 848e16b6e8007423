// A printer of a sample model (or of a changed copy of its description)
// with the real K9PTSP and K9PTUI2K, for the installed-option, constraint
// and tray-assignment tests.
#pragma once

#include "driver_set_fixture.h"
#include "testing/sample_models.h"
#include "installed_option_store.h"
#include "working_devmode.h"

#include <uicore/model_context.h>

#include <memory>
#include <string>
#include <vector>

namespace uicore::testing {

using winplat::testing::replace_item;
using winplat::testing::sample_description;

// The colour sample whose primary duplex needs the duplex unit (option 25
// of group 25), with a booklet that needs duplex.
std::string DuplexUnitModel();

struct StoredOption {
  short group;
  short id;
  uint32_t value;
};

class OptionsTest : public DriverSetTest {
 protected:
  void InstallDescription(const std::string& description);
  void InstallSample() { InstallDescription(sample_description()); }

  // Writes the printer's "InstallOption" value with these entries, as the
  // device options page stores them.
  void StoreOptions(const std::vector<StoredOption>& options);
  void StoreValue(const char16_t* name, const std::vector<uint8_t>& bytes, DWORD type = REG_BINARY);
  // The printer data value's bytes; empty when there is none.
  std::vector<uint8_t> ReadValue(const char16_t* name);

  // Adds a paper to the user's paper list of the model and saves the list;
  // the paper's id (0 on failure). RemoveUserPaper deletes one again.
  WORD SaveUserPaper(const char* name, short width, short length);
  void RemoveUserPaper(WORD id);

  const ModelContext* model() const { return &context_; }
  const ModelData* image() const { return image_.get(); }

  // uiReviseDevmodeEx through the export: the defaults, and a revision of
  // `in` whose out starts as a copy of it (as the document event does).
  std::unique_ptr<WorkingDevmode> Defaults();
  std::unique_ptr<WorkingDevmode> Revised(const WorkingDevmode& in);

 private:
  std::vector<uint8_t> bytes_;
  Image image_;
  ModelContext context_{};
};

// The bytes of the two device modes that differ, named by private-part
// field, for a failure message.
std::string DescribeChanges(const WorkingDevmode& before, const WorkingDevmode& after);

}  // namespace uicore::testing
