// Whether a job's settings need the EMF print processor: layouts,
// watermarks, overlays, driver-side collation, reverse order and covers
// can only be made by replaying the recorded pages.
#pragma once

#include <modeldata/private_devmode.h>
#include <win/devmode.h>

namespace pclui {

// Bit 0 of EmfProcessingFlags asks for the print processor; bit 2 says
// the pages were imposed already (a replayed job), which always prints
// directly.
inline constexpr uint32_t kEmfReplayWanted = 0x1;
inline constexpr uint32_t kEmfAlreadyImposed = 0x4;

// 1 when a setting of the device mode needs the print processor, else 0;
// sets or clears bit 0 of the private part's EmfProcessingFlags to match.
int HasSettingConflict(const DEVMODEW* standard, modeldata::PrivateDevmodeView privatePart);

}  // namespace pclui
