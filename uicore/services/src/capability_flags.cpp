#include "capability_flags.h"

#include "model_query.h"

#include <modeldata/model_records.h>

namespace uicore {
namespace {

constexpr WORD kDriverOptionsEntry = 3;
constexpr DWORD kDefaultPlainGraphicsCaps = 0x1;
constexpr DWORD kUserSettingsInRegistry = 0x20;

}  // namespace

bool ReadCapabilityFlag(const ModelContext* context, WORD entry, DWORD* value) {
  modeldata::CapabilityFlagRecord record{};
  if (!ReadFirstRecord(context, modeldata::kCapabilityFlags, entry, 1, &record) || record.id != entry) return false;
  *value = record.value;
  return true;
}

BOOL UsesRegistryForUserSettings(const ModelContext* context) {
  DWORD value = 0;
  return ReadCapabilityFlag(context, kDriverOptionsEntry, &value) && (value & kUserSettingsInRegistry);
}

WORD GetDefaultExtraGraphicsCaps(const ModelContext* context) {
  DWORD value = 0;
  if (!ReadCapabilityFlag(context, kDriverOptionsEntry, &value)) return 0;
  return (value & kDefaultPlainGraphicsCaps) ? 0 : 1;
}

DWORD GetExtraGraphicsCapsChoices(int /*needsEmf*/, int /*localPrinter*/) { return 0x2; }

}  // namespace uicore
