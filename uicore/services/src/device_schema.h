// The units installed on the device, as the spooler's bidirectional schema
// tells them from Windows Vista on, taken into the installed-option store.
//
// A schema reader library of the model (module list entry 251) answers
// option paths; the schema file (entry 250) names, as its INI section
// names, every path to read when a printer is set up. Both lie beside the
// model library in the printer's driver folder. Nothing here saves the
// store: the caller does.
#pragma once

#include "installed_option_store.h"
#include "installed_options_map.h"

#include <uicore/model_context.h>

#include <win/windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uicore {

// One option as the reader gave it.
struct SchemaOption {
  DWORD type = 0;
  std::optional<std::u16string> text;  // string options that were read
  int32_t value = 0;
  uint32_t size = 0;  // by type: a count, or the bytes of a string, or 0
};

// The size the store's rules read for an option of this type and count.
uint32_t SchemaSizeOf(DWORD type, DWORD count);

// The installed-option group an option type belongs to; 0 for none.
short OptionGroupOfSchemaType(DWORD type);

// Option types that say what they are.
namespace schema_type {
inline constexpr DWORD kMemory1 = 1;
inline constexpr DWORD kDuplex = 2;
inline constexpr DWORD kHardDisk3 = 3;
inline constexpr DWORD kStaple = 4;
inline constexpr DWORD kPunch = 5;
inline constexpr DWORD kOutputBin = 6;
inline constexpr DWORD kFinisherName = 7;
inline constexpr DWORD kTrayCount = 8;
inline constexpr DWORD kMemory9 = 9;
inline constexpr DWORD kHardDisk10 = 10;
inline constexpr DWORD kBasicFinisher = 11;
inline constexpr DWORD kMemory12 = 12;
inline constexpr DWORD kHardDisk13 = 13;
inline constexpr DWORD kHardDisk14 = 14;
inline constexpr DWORD kTray5Kind = 21;
inline constexpr DWORD kFirstTray = 22;  // 22 to 25: trays 2 to 5
inline constexpr DWORD kLastTray = 25;
inline constexpr DWORD kFirstFinisher = 41;  // 41 to 44: finishers 1 to 4
inline constexpr DWORD kLastFinisher = 44;
inline constexpr DWORD kDeviceName = 255;
}  // namespace schema_type

// The rules that turn options into the store's values.
class CSchemaOptionRules {
 public:
  CSchemaOptionRules(const ModelContext* context, CInstalledOptionStore* store)
      : context_(context), store_(store), map_(context, store) {}

  // Every option of a list, the tray and finisher options together.
  void ApplyList(const std::vector<SchemaOption>& options);
  // One option by itself.
  void ApplySingle(const SchemaOption& option);
  // Trays 2 to 5 (types 22 to 25) of a list.
  void ApplyTrays(const std::vector<SchemaOption>& options);
  // The unit's memory in megabytes, in modules of the model.
  void FitMemoryModules(DWORD megabytes);
  // The finisher of a name, with the stapler and punch options the
  // device reported (NULL: none at hand).
  void ApplyFinisherName(std::u16string_view name, const SchemaOption* staple, const SchemaOption* punch);
  void ApplyBasicFinisher(int32_t value);
  void ApplyNoFinisher();

  bool Configurable(short group) const { return map_.IsOptionGroupConfigurable(group); }
  const ModelContext* Context() const { return context_; }
  CInstalledOptionStore* Store() const { return store_; }
  // The id and store entry of the basic finisher (one the model builds
  // with no punch and no stapler words); nullopt when it has none.
  std::optional<short> BasicFinisherId() const;

 private:
  void InstallTrays(int mode, int count);

  const ModelContext* context_;
  CInstalledOptionStore* store_;
  CInstalledOptionsMap map_;
};

// Printer initialisation: every option the schema file lists, when the
// device is of the model. 0 when the options were read and applied, -1
// otherwise (no reader, another model's device).
int UpdateFromDeviceSchema(const ModelContext* context, LPCWSTR printerName, CInstalledOptionStore* store,
                           LPCWSTR port);

// A configuration update of one option path. 1 when the reader answered
// the path, 0 otherwise.
int UpdateFromDeviceConfig(HANDLE printer, LPCWSTR changedOptionPath, const ModelContext* context,
                           LPCWSTR printerName, CInstalledOptionStore* store, LPCWSTR port);

}  // namespace uicore
