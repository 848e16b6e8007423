// Printers as the spooler keeps them: one record per printer, named by a
// stable id so a handle survives a rename, with its default device mode,
// the users' own device modes and its printer data.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace winplat::spooler {

// The key GetPrinterData and SetPrinterData use.
inline constexpr char16_t kDriverDataKey[] = u"PrinterDriverData";

struct DataValue {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> bytes;
};

struct DataKey {
  std::u16string name;
  std::vector<DataValue> values;
};

struct PrinterRecord {
  DWORD id = 0;
  std::u16string name;
  std::u16string share;
  std::u16string port;
  std::u16string driver;
  std::u16string comment;
  std::u16string location;
  std::u16string sepFile;
  std::u16string printProcessor = u"WinPrint";
  std::u16string datatype = u"RAW";
  std::u16string parameters;
  DWORD attributes = 0;
  DWORD priority = 1;
  DWORD defaultPriority = 0;
  DWORD startTime = 0;
  DWORD untilTime = 0;
  DWORD status = 0;
  DWORD notSelectedTimeout = 15000;
  DWORD retryTimeout = 45000;
  std::vector<BYTE> devmode;  // wide form; empty when the printer has none
  std::vector<std::pair<std::u16string, std::vector<BYTE>>> userDevmodes;
  std::vector<DataKey> data;

  // Names of values and keys compare as registry names do.
  const DataValue* find_value(std::u16string_view key, std::u16string_view name) const;
  void set_value(std::u16string_view key, DataValue value);
  bool delete_value(std::u16string_view key, std::u16string_view name);
  const std::vector<BYTE>* user_devmode(std::u16string_view user) const;
  void set_user_devmode(std::u16string_view user, std::vector<BYTE> devmode);
};

// Windows' rule for a printer name: not empty, at most 220 characters,
// no backslash and no comma.
bool valid_printer_name(std::u16string_view name);

std::optional<PrinterRecord> load_printer(DWORD id);
// The text form of a printer file, and back (null for a text that holds
// no printer). Values and device modes that do not parse are dropped.
std::optional<PrinterRecord> printer_from_text(DWORD id, std::string_view text);
std::string printer_to_text(const PrinterRecord& printer);
std::optional<PrinterRecord> find_printer(std::u16string_view name);
std::vector<PrinterRecord> all_printers();  // by id
// Callers hold the StoreLock for these.
DWORD save_printer(const PrinterRecord& printer);
void remove_printer_file(DWORD id);

}  // namespace winplat::spooler
