/*
 * Keeps an installed driver as one .ini file under drivers_dir(), holding a single "driver"
 * section. find_driver() and save_driver() are the two halves of one format: a key renamed in one
 * must be renamed in the other, or its value is lost on reading back. The environment key is
 * written but not read back here.
 */
#include "spooler/drivers.h"

#include "kernel/text.h"
#include "spooler/record_file.h"
#include "spooler/store.h"

#include <win/errors.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

fs::path driver_file(std::u16string_view name) { return drivers_dir() / (file_name_of(name) + ".ini"); }

}  // namespace

std::u16string driver_file_path(const std::u16string& fileName) {
  if (fileName.empty()) return {};
  return std::u16string(kVersionDirectory) + u"\\" + fileName;
}

bool known_environment(const std::u16string* environment) {
  return environment == nullptr || environment->empty() || text::iequals(*environment, kEnvironment);
}

std::optional<DriverRecord> find_driver(std::u16string_view name) {
  if (name.empty() || root().empty()) return std::nullopt;
  RecordFile file;
  if (!read_records(driver_file(name), file)) return std::nullopt;
  const RecordSection* s = file.find("driver");
  if (s == nullptr) return std::nullopt;
  DriverRecord d;
  d.name = s->text("name");
  // The name inside the record decides, not the file name: a file whose stored name differs from
  // the request by more than case counts as no driver.
  if (!text::iequals(d.name, name)) return std::nullopt;
  d.version = s->number("version", kDriverVersion);
  d.driverFile = s->text("driver");
  d.dataFile = s->text("data");
  d.configFile = s->text("config");
  d.helpFile = s->text("help");
  for (const auto& dependent : s->all("dependent")) d.dependentFiles.push_back(text::from_utf8(dependent));
  d.monitor = s->text("monitor");
  d.defaultDataType = s->text("datatype");
  return d;
}

DWORD save_driver(const DriverRecord& d) {
  DWORD error = 0;
  if (!ensure_dirs(error)) return error;
  RecordFile file;
  RecordSection& s = file.add("driver");
  s.add_text("name", d.name);
  s.add_text("environment", kEnvironment);
  s.add_number("version", d.version);
  s.add_text("driver", d.driverFile);
  s.add_text("data", d.dataFile);
  s.add_text("config", d.configFile);
  s.add_text("help", d.helpFile);
  // One "dependent" line per file, in order; find_driver() gathers the repeated key with all().
  for (const auto& dependent : d.dependentFiles) s.add_text("dependent", dependent);
  s.add_text("monitor", d.monitor);
  s.add_text("datatype", d.defaultDataType);
  return write_records(driver_file(d.name), file);
}

DWORD remove_driver(std::u16string_view name) {
  std::error_code ec;
  // The error_code overload does not throw on a filesystem error; a missing file and a failed
  // removal both end in this one error.
  if (!fs::remove(driver_file(name), ec)) return ERROR_UNKNOWN_PRINTER_DRIVER;
  return ERROR_SUCCESS;
}

}  // namespace winplat::spooler
