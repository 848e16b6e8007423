// How printhost reports a step that went wrong: which call or step failed,
// and the Win32 error it left behind (0 when the failure is not a Win32
// one, such as a bad option).
#pragma once

#include <win/types.h>

#include <optional>
#include <string>

namespace printhost {

struct Failure {
  std::string what;  // "OpenPrinterW(\"K9PT 75C PCL XL\")", "--copies"
  DWORD error = 0;   // Win32 error code, 0 for none
  std::string detail;  // what the step expected, when the error alone does not say it

  // One line: "<what> failed: <detail> (Win32 error <n> <NAME>)".
  std::string message() const;
};

// Empty on success.
using Status = std::optional<Failure>;

// A failure of a Win32 call, with the last error it set. Call it right
// after the failing call, before any cleanup can change the last error.
Failure win32_failure(std::string what, std::string detail = {});

// A failure that carries a given error (0: none).
Failure failure(std::string what, std::string detail, DWORD error = 0);

// The symbolic name of a Win32 error code ("ERROR_FILE_NOT_FOUND"), or
// nullptr for one the table does not hold.
const char* win32_error_name(DWORD error);

}  // namespace printhost
