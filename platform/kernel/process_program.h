// Finding the program file a CreateProcess call names.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace winplat::process {

struct Program {
  std::filesystem::path host;  // the ELF file
  std::u16string windows;      // its full Windows path
};

// The program of an application name (taken as it stands, relative to the
// current directory) or, without one, of the command line's first token
// (with Windows' search and default extension). ERROR_SUCCESS or the
// Win32 error: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_INVALID_NAME, ERROR_BAD_EXE_FORMAT (a file that is no executable
// of this machine), ERROR_ACCESS_DENIED (a folder).
DWORD find_program(const WCHAR* applicationName, std::u16string_view commandLine, Program& out);

}  // namespace winplat::process
