// What the model says about its optional units, in the form the device
// options page, the device picture and the reading of the device's answers
// share: the trays by tray group, and the memory totals the model's
// modules can make with the exact modules of each.
#pragma once

#include "installed_option_store.h"

#include <uicore/model_context.h>

#include <win/windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace uicore {

struct TrayLayout {
  WORD standard = 0;                   // paper sources other than manual feed and automatic selection
  std::vector<WORD> countedTrays;      // the optional trays of tray groups 1 and 2, in model order
  WORD allOptional = 0;                // trays of every optional tray group
  std::vector<WORD> group5Trays;       // the trays of tray group 5 (the large-capacity tray)
  // The highest number of trays the page lets the user type (the up-down
  // range): standard + every optional tray but those of group 5.
  WORD SpinUpper() const;
  // The range the typed number is clamped to and the device's count is
  // read into: standard .. standard + trays of groups 1 and 2.
  WORD MostTrays() const { return static_cast<WORD>(standard + countedTrays.size()); }
};

TrayLayout ReadTrayLayout(const ModelContext* context);

// Standard trays + the counted optional trays that are installed.
WORD InstalledTrayCount(const TrayLayout& layout, const CInstalledOptionStore& store);
// The first `optional` counted trays installed, the others not (trays
// without an entry are passed over). The count is clamped to the layout.
void InstallCountedTrays(const TrayLayout& layout, CInstalledOptionStore* store, int optional);

// One memory total the model can have, and the optional modules it takes.
struct MemoryTotal {
  DWORD megabytes = 0;
  std::vector<WORD> modules;
};

// Every reachable total, ascending, each once (the first module set
// found for it). The base is the model's standard memory with its fixed
// modules; each fixed module takes one of the two slots.
std::vector<MemoryTotal> ReachableMemoryTotals(const ModelContext* context);
// The total the installed modules make: the base and every installed
// optional module. The same sum the list above is made of.
DWORD InstalledMemoryTotal(const ModelContext* context, const CInstalledOptionStore& store);
// Installs exactly the modules of the total (every other optional module
// out). False when no reachable total has that size.
bool InstallMemoryTotal(const ModelContext* context, CInstalledOptionStore* store, DWORD megabytes);

// Whether `name` holds `word` as a whole token: the characters around the
// match are neither letters nor digits.
bool HoldsToken(std::u16string_view name, std::u16string_view word, bool ignoreCase);

}  // namespace uicore
