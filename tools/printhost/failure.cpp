#include "failure.h"

#include <win/windows.h>

#include <iterator>

namespace printhost {
namespace {

struct ErrorName {
  DWORD code;
  const char* name;
};

// The errors the spooler, GDI and the loader give a printing application;
// others are shown by number only.
constexpr ErrorName kErrorNames[] = {
    {ERROR_INVALID_FUNCTION, "ERROR_INVALID_FUNCTION"},
    {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND"},
    {ERROR_PATH_NOT_FOUND, "ERROR_PATH_NOT_FOUND"},
    {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"},
    {ERROR_INVALID_HANDLE, "ERROR_INVALID_HANDLE"},
    {ERROR_NOT_ENOUGH_MEMORY, "ERROR_NOT_ENOUGH_MEMORY"},
    {ERROR_BAD_FORMAT, "ERROR_BAD_FORMAT"},
    {ERROR_INVALID_DATA, "ERROR_INVALID_DATA"},
    {ERROR_OUTOFMEMORY, "ERROR_OUTOFMEMORY"},
    {ERROR_WRITE_FAULT, "ERROR_WRITE_FAULT"},
    {ERROR_READ_FAULT, "ERROR_READ_FAULT"},
    {ERROR_GEN_FAILURE, "ERROR_GEN_FAILURE"},
    {ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION"},
    {ERROR_NOT_SUPPORTED, "ERROR_NOT_SUPPORTED"},
    {ERROR_NO_SPOOL_SPACE, "ERROR_NO_SPOOL_SPACE"},
    {ERROR_PRINT_CANCELLED, "ERROR_PRINT_CANCELLED"},
    {ERROR_FILE_EXISTS, "ERROR_FILE_EXISTS"},
    {ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER"},
    {ERROR_DISK_FULL, "ERROR_DISK_FULL"},
    {ERROR_CALL_NOT_IMPLEMENTED, "ERROR_CALL_NOT_IMPLEMENTED"},
    {ERROR_INSUFFICIENT_BUFFER, "ERROR_INSUFFICIENT_BUFFER"},
    {ERROR_INVALID_NAME, "ERROR_INVALID_NAME"},
    {ERROR_INVALID_LEVEL, "ERROR_INVALID_LEVEL"},
    {ERROR_MOD_NOT_FOUND, "ERROR_MOD_NOT_FOUND"},
    {ERROR_PROC_NOT_FOUND, "ERROR_PROC_NOT_FOUND"},
    {ERROR_ALREADY_EXISTS, "ERROR_ALREADY_EXISTS"},
    {ERROR_BAD_EXE_FORMAT, "ERROR_BAD_EXE_FORMAT"},
    {ERROR_MORE_DATA, "ERROR_MORE_DATA"},
    {ERROR_DLL_INIT_FAILED, "ERROR_DLL_INIT_FAILED"},
    {ERROR_NOT_FOUND, "ERROR_NOT_FOUND"},
    {ERROR_CANCELLED, "ERROR_CANCELLED"},
    {ERROR_CANTWRITE, "ERROR_CANTWRITE"},
    {ERROR_UNKNOWN_PORT, "ERROR_UNKNOWN_PORT"},
    {ERROR_UNKNOWN_PRINTER_DRIVER, "ERROR_UNKNOWN_PRINTER_DRIVER"},
    {ERROR_UNKNOWN_PRINTPROCESSOR, "ERROR_UNKNOWN_PRINTPROCESSOR"},
    {ERROR_INVALID_PRINTER_NAME, "ERROR_INVALID_PRINTER_NAME"},
    {ERROR_PRINTER_ALREADY_EXISTS, "ERROR_PRINTER_ALREADY_EXISTS"},
    {ERROR_INVALID_DATATYPE, "ERROR_INVALID_DATATYPE"},
    {ERROR_INVALID_ENVIRONMENT, "ERROR_INVALID_ENVIRONMENT"},
    {ERROR_INVALID_PRINTER_STATE, "ERROR_INVALID_PRINTER_STATE"},
    {ERROR_PRINTER_DRIVER_ALREADY_INSTALLED, "ERROR_PRINTER_DRIVER_ALREADY_INSTALLED"},
    {ERROR_PRINTER_DRIVER_IN_USE, "ERROR_PRINTER_DRIVER_IN_USE"},
    {ERROR_SPOOL_FILE_NOT_FOUND, "ERROR_SPOOL_FILE_NOT_FOUND"},
    {ERROR_SPL_NO_STARTDOC, "ERROR_SPL_NO_STARTDOC"},
};

}  // namespace

const char* win32_error_name(DWORD error) {
  for (const ErrorName& e : kErrorNames) {
    if (e.code == error) return e.name;
  }
  return nullptr;
}

std::string Failure::message() const {
  std::string out = what + " failed";
  if (!detail.empty()) out += ": " + detail;
  if (error != 0) {
    out += " (Win32 error " + std::to_string(error);
    if (const char* name = win32_error_name(error)) out += std::string(" ") + name;
    out += ")";
  }
  return out;
}

Failure win32_failure(std::string what, std::string detail) {
  DWORD error = GetLastError();
  return Failure{std::move(what), error, std::move(detail)};
}

Failure failure(std::string what, std::string detail, DWORD error) {
  return Failure{std::move(what), error, std::move(detail)};
}

}  // namespace printhost
