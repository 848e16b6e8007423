// Installing drivers and asking for them: AddPrinterDriver(Ex),
// DeletePrinterDriver, GetPrinterDriver, GetPrinterDriverDirectory.
#include "kernel/file_host.h"
#include "kernel/machine.h"
#include "kernel/text.h"
#include "spooler/drivers.h"
#include "spooler/fail.h"
#include "spooler/pack.h"
#include "spooler/printer_handles.h"
#include "spooler/printers.h"
#include "spooler/store.h"
#include "spooler/text_args.h"

#include <win/kernel.h>
#include <win/spooler.h>

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

// A driver file as the caller names it: a file of the driver folders, a
// Windows path of the machine, or (beginning with '/') a host path.
struct DriverInput {
  OptText server, environment, name;
  DWORD version = 0;
  OptText driverPath, dataFile, configFile, helpFile, monitor, defaultDataType;
  std::vector<std::u16string> dependentFiles;
};

template <typename Info2>
void read_info2(const Info2& in, DriverInput& out) {
  out.version = in.cVersion;
  out.name = arg(in.pName);
  out.environment = arg(in.pEnvironment);
  out.driverPath = arg(in.pDriverPath);
  out.dataFile = arg(in.pDataFile);
  out.configFile = arg(in.pConfigFile);
}

// Level 3 begins with the fields of level 2.
template <typename Info3>
void read_info3(const Info3& in, DriverInput& out) {
  read_info2(in, out);
  out.helpFile = arg(in.pHelpFile);
  out.dependentFiles = arg_list(in.pDependentFiles);
  out.monitor = arg(in.pMonitorName);
  out.defaultDataType = arg(in.pDefaultDataType);
}

bool has_separator(std::u16string_view name) {
  return name.find_first_of(u"\\/:") != std::u16string_view::npos;
}

std::u16string base_name(std::u16string_view path) {
  size_t cut = path.find_last_of(u"\\/:");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

// The host file to install from; empty with the error when there is none.
fs::path source_of(const std::u16string& name, DWORD& error) {
  std::error_code ec;
  if (!name.empty() && name[0] == u'/') {
    fs::path host(text::to_utf8(name));
    if (fs::is_regular_file(host, ec)) return host;
  }
  std::vector<std::u16string> candidates;
  if (has_separator(name)) {
    candidates.push_back(name);
  } else {
    candidates.push_back(std::u16string(kVersionDirectory) + u"\\" + name);
    candidates.push_back(std::u16string(kDriverDirectory) + u"\\" + name);
  }
  for (const auto& candidate : candidates) {
    fs::path host = machine::to_host(candidate);
    if (!host.empty() && fs::is_regular_file(host, ec)) return host;
  }
  error = ERROR_FILE_NOT_FOUND;
  return {};
}

// Copies one file into the version directory unless it is there already;
// its file name is what the driver record keeps.
DWORD install_file(const std::u16string& name, std::u16string& installed) {
  installed.clear();
  if (name.empty()) return ERROR_SUCCESS;
  DWORD error = ERROR_SUCCESS;
  fs::path source = source_of(name, error);
  if (source.empty()) return error;
  std::u16string file = base_name(name);
  if (file.empty() || file == u"." || file == u"..") return ERROR_INVALID_NAME;
  fs::path target = machine::to_host(std::u16string(kVersionDirectory) + u"\\" + file, &error);
  if (target.empty()) return error;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (!fs::exists(target, ec) || !fs::equivalent(source, target, ec)) {
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return files::error_from_errno(ec.value());
  }
  installed = file;
  return ERROR_SUCCESS;
}

DWORD install(const DriverInput& in) {
  if (in.server && !is_local_server(*in.server)) return ERROR_INVALID_NAME;
  if (!known_environment(in.environment ? &*in.environment : nullptr)) return ERROR_INVALID_ENVIRONMENT;
  if (in.version != kDriverVersion) return ERROR_INVALID_PARAMETER;
  if (!in.name || in.name->empty() || !in.driverPath || in.driverPath->empty() || !in.dataFile ||
      in.dataFile->empty() || !in.configFile || in.configFile->empty()) {
    return ERROR_INVALID_PARAMETER;
  }
  DriverRecord d;
  d.name = *in.name;
  d.monitor = in.monitor.value_or(u"");
  d.defaultDataType = in.defaultDataType.value_or(u"");
  if (DWORD e = install_file(*in.driverPath, d.driverFile)) return e;
  if (DWORD e = install_file(*in.dataFile, d.dataFile)) return e;
  if (DWORD e = install_file(*in.configFile, d.configFile)) return e;
  if (DWORD e = install_file(in.helpFile.value_or(u""), d.helpFile)) return e;
  for (const auto& dependent : in.dependentFiles) {
    std::u16string installed;
    if (DWORD e = install_file(dependent, installed)) return e;
    d.dependentFiles.push_back(installed);
  }
  StoreLock lock;
  return save_driver(d);
}

DriverInput input_for(OptText server) {
  DriverInput in;
  in.server = std::move(server);
  return in;
}

BOOL add_driver(DriverInput in, DWORD level, LPBYTE info, bool wide) {
  if (level != 2 && level != 3) return fail(ERROR_INVALID_LEVEL);
  if (info == nullptr) return fail(ERROR_INVALID_PARAMETER);
  if (level == 2) {
    wide ? read_info2(*reinterpret_cast<DRIVER_INFO_2W*>(info), in)
         : read_info2(*reinterpret_cast<DRIVER_INFO_2A*>(info), in);
  } else {
    wide ? read_info3(*reinterpret_cast<DRIVER_INFO_3W*>(info), in)
         : read_info3(*reinterpret_cast<DRIVER_INFO_3A*>(info), in);
  }
  if (DWORD error = install(in)) return fail(error);
  return TRUE;
}

BOOL delete_driver(const OptText& server, const OptText& environment, const OptText& name) {
  if (server && !is_local_server(*server)) return fail(ERROR_INVALID_NAME);
  if (!known_environment(environment ? &*environment : nullptr)) return fail(ERROR_INVALID_ENVIRONMENT);
  if (!name || name->empty()) return fail(ERROR_INVALID_PARAMETER);
  StoreLock lock;
  if (!find_driver(*name)) return fail(ERROR_UNKNOWN_PRINTER_DRIVER);
  for (const auto& printer : all_printers()) {
    if (text::iequals(printer.driver, *name)) return fail(ERROR_PRINTER_DRIVER_IN_USE);
  }
  if (DWORD error = remove_driver(*name)) return fail(error);
  return TRUE;
}

OptText path_or_none(const std::u16string& file) {
  if (file.empty()) return std::nullopt;
  return driver_file_path(file);
}

template <typename Info2, typename Info3, typename Info1, typename Text>
void pack_driver(Packer& p, DWORD level, const DriverRecord& d, Text (*text)(Packer&, const OptText&),
                 Text (*list)(Packer&, const std::vector<std::u16string>&)) {
  if (level == 1) {
    Info1 info{};
    info.pName = text(p, d.name);
    p.record(0, info);
    return;
  }
  Info3 info{};
  info.cVersion = d.version;
  info.pName = text(p, d.name);
  info.pEnvironment = text(p, std::u16string(kEnvironment));
  info.pDriverPath = text(p, driver_file_path(d.driverFile));
  info.pDataFile = text(p, driver_file_path(d.dataFile));
  info.pConfigFile = text(p, driver_file_path(d.configFile));
  if (level == 2) {
    Info2 info2{};
    std::memcpy(&info2, &info, sizeof info2);
    p.record(0, info2);
    return;
  }
  info.pHelpFile = text(p, path_or_none(d.helpFile));
  std::vector<std::u16string> dependent;
  for (const auto& file : d.dependentFiles) dependent.push_back(driver_file_path(file));
  info.pDependentFiles = list(p, dependent);
  info.pMonitorName = text(p, unless_empty(d.monitor));
  info.pDefaultDataType = text(p, unless_empty(d.defaultDataType));
  p.record(0, info);
}

LPWSTR wide_list(Packer& p, const std::vector<std::u16string>& l) { return p.wide_list(l); }
LPSTR ansi_list(Packer& p, const std::vector<std::u16string>& l) { return p.ansi_list(l); }

size_t driver_record_size(DWORD level, bool wide) {
  switch (level) {
    case 1: return wide ? sizeof(DRIVER_INFO_1W) : sizeof(DRIVER_INFO_1A);
    case 2: return wide ? sizeof(DRIVER_INFO_2W) : sizeof(DRIVER_INFO_2A);
    case 3: return wide ? sizeof(DRIVER_INFO_3W) : sizeof(DRIVER_INFO_3A);
    default: return 0;
  }
}

BOOL get_driver(HANDLE hPrinter, const OptText& environment, DWORD level, LPBYTE buffer, DWORD cbBuf,
                LPDWORD pcbNeeded, bool wide) {
  auto handle = handle_of(hPrinter, HandleKind::Printer);
  if (!handle) return FALSE;
  size_t size = driver_record_size(level, wide);
  if (size == 0) return fail(ERROR_INVALID_LEVEL);
  auto printer = load_printer(handle->printerId);
  if (!printer) return fail(ERROR_INVALID_HANDLE);
  auto driver = find_driver(printer->driver);
  if (!driver || !known_environment(environment ? &*environment : nullptr)) {
    return fail(ERROR_UNKNOWN_PRINTER_DRIVER);
  }
  return answer(buffer, cbBuf, pcbNeeded, size, 1, [&](Packer& p) {
    if (wide) {
      pack_driver<DRIVER_INFO_2W, DRIVER_INFO_3W, DRIVER_INFO_1W>(p, level, *driver, wide_text, wide_list);
    } else {
      pack_driver<DRIVER_INFO_2A, DRIVER_INFO_3A, DRIVER_INFO_1A>(p, level, *driver, ansi_text, ansi_list);
    }
  });
}

BOOL get_driver_directory(const OptText& server, const OptText& environment, DWORD level, LPBYTE buffer,
                          DWORD cbBuf, LPDWORD pcbNeeded, bool wide) {
  if (server && !is_local_server(*server)) return fail(ERROR_INVALID_NAME);
  if (level != 1) return fail(ERROR_INVALID_LEVEL);
  if (!known_environment(environment ? &*environment : nullptr)) return fail(ERROR_INVALID_ENVIRONMENT);
  OptText directory = std::u16string(kDriverDirectory);
  // The answer is a bare string: no fixed record before it.
  return answer(buffer, cbBuf, pcbNeeded, 0, 0, [&](Packer& p) {
    if (wide) {
      p.wide(directory);
    } else {
      p.ansi(directory);
    }
  });
}

}  // namespace
}  // namespace winplat::spooler

using namespace winplat::spooler;

WINPLAT_API BOOL AddPrinterDriverW(LPCWSTR pName, DWORD Level, LPBYTE pDriverInfo) {
  return add_driver(input_for(arg(pName)), Level, pDriverInfo, true);
}

WINPLAT_API BOOL AddPrinterDriverA(LPCSTR pName, DWORD Level, LPBYTE pDriverInfo) {
  return add_driver(input_for(arg(pName)), Level, pDriverInfo, false);
}

// The copy flags choose among versions of the same files; with one
// machine and one version every file is copied when it is not in place.
WINPLAT_API BOOL AddPrinterDriverExW(LPCWSTR pName, DWORD Level, LPBYTE pDriverInfo, DWORD dwFileCopyFlags) {
  (void)dwFileCopyFlags;
  return add_driver(input_for(arg(pName)), Level, pDriverInfo, true);
}

WINPLAT_API BOOL AddPrinterDriverExA(LPCSTR pName, DWORD Level, LPBYTE pDriverInfo, DWORD dwFileCopyFlags) {
  (void)dwFileCopyFlags;
  return add_driver(input_for(arg(pName)), Level, pDriverInfo, false);
}

WINPLAT_API BOOL DeletePrinterDriverW(LPCWSTR pName, LPCWSTR pEnvironment, LPCWSTR pDriverName) {
  return delete_driver(arg(pName), arg(pEnvironment), arg(pDriverName));
}

WINPLAT_API BOOL DeletePrinterDriverA(LPCSTR pName, LPCSTR pEnvironment, LPCSTR pDriverName) {
  return delete_driver(arg(pName), arg(pEnvironment), arg(pDriverName));
}

WINPLAT_API BOOL GetPrinterDriverW(HANDLE hPrinter, LPCWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                                   DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_driver(hPrinter, arg(pEnvironment), Level, pDriverInfo, cbBuf, pcbNeeded, true);
}

WINPLAT_API BOOL GetPrinterDriverA(HANDLE hPrinter, LPCSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                   LPDWORD pcbNeeded) {
  return get_driver(hPrinter, arg(pEnvironment), Level, pDriverInfo, cbBuf, pcbNeeded, false);
}

WINPLAT_API BOOL GetPrinterDriverDirectoryW(LPCWSTR pName, LPCWSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory,
                                            DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_driver_directory(arg(pName), arg(pEnvironment), Level, pDriverDirectory, cbBuf, pcbNeeded, true);
}

WINPLAT_API BOOL GetPrinterDriverDirectoryA(LPCSTR pName, LPCSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory,
                                            DWORD cbBuf, LPDWORD pcbNeeded) {
  return get_driver_directory(arg(pName), arg(pEnvironment), Level, pDriverDirectory, cbBuf, pcbNeeded, false);
}
