// Driver capability switches of the model's capability-flag list.
#pragma once

#include <uicore/model_context.h>

#include <win/types.h>

namespace uicore {

// The value of a capability-flag entry; false when the model lacks it.
bool ReadCapabilityFlag(const ModelContext* context, WORD entry, DWORD* value);

// Entry 3 bit 5: the per-user job values live in the registry.
BOOL UsesRegistryForUserSettings(const ModelContext* context);

// The ExtraGraphicsCaps a new device mode starts with: 0 when entry 3 has
// bit 0 or cannot be read, else 1.
WORD GetDefaultExtraGraphicsCaps(const ModelContext* context);

// The ExtraGraphicsCaps values a device mode may hold (bit 0 value 0, bit
// 1 value 1): only 1, whatever the job.
DWORD GetExtraGraphicsCapsChoices(int needsEmf, int localPrinter);

}  // namespace uicore
