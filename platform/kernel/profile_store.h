// Where profile files live and how they are read and replaced.
//
// A profile named without a folder lives in the Windows directory (NULL
// is win.ini), as on Windows. Files are read as ANSI (the machine's code
// page) unless they start with a UTF-16LE or UTF-8 byte-order mark, and
// written back in the form they were read. A change never edits the file
// in place: the new text goes to a temporary file in the same folder that
// is then renamed over the old one, so a failed write leaves the old file.
#pragma once

#include "kernel/profile_file.h"

#include <win/types.h>

#include <functional>
#include <string>

namespace winplat::profile {

// Files larger than this are refused rather than read into memory.
constexpr uint64_t kMaxProfileBytes = 16u << 20;

// The Windows path of a profile file name.
std::u16string profile_path(const WCHAR* fileName);

// Reads a profile. 0, or the Win32 error (ERROR_FILE_NOT_FOUND for a
// missing file, ERROR_SHARING_VIOLATION for one held without read
// sharing); the file is empty then.
DWORD load(const WCHAR* fileName, IniFile& file);

// Reads a profile (a missing one is empty), applies `change` and writes the
// file back when `change` says it changed. 0 or the Win32 error.
DWORD update(const WCHAR* fileName, const std::function<bool(IniFile&)>& change);

}  // namespace winplat::profile
