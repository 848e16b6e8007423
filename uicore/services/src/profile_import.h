// The saved settings a driver ships with: when a printer is set up they
// join the user's own saved settings.
#pragma once

#include <uicore/model_context.h>

#include <win/windows.h>

namespace uicore {

// Module-list entries of the two saved-settings files: the user's file
// (in the model's per-user folder) and the shipped one beside K9PTSP. A
// model without the shipped entry ships the file under the user file's
// name.
inline constexpr WORD kUserSavedSettingsEntry = 4;
inline constexpr WORD kShippedSavedSettingsEntry = 5;
inline constexpr char16_t kDefaultSavedSettingsName[] = u"H51DPR.DAT";

// Brings the user's saved-settings file up to the current layout, then
// copies every entry of the shipped file in front of the user's entries,
// in the shipped order (an entry of the same name is replaced). The
// shipped file is only read. The number of entries copied; 0 when nothing
// is shipped or the files cannot be used (a user file of another model is
// left as it is).
int ImportProfiles(HANDLE printer, const ModelContext* context);

}  // namespace uicore
