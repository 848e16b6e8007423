// Opening a file the way CreateFileW does, for CreateFileW itself and for
// the functions that open files inside the platform (copy, temporary
// names, profile writes), so that all of them obey the same share modes.
#pragma once

#include "kernel/file_host.h"
#include "kernel/file_object.h"

#include <memory>

namespace winplat::files {

struct OpenRequest {
  DWORD access = 0;          // GENERIC_* / FILE_* rights
  DWORD share = 0;           // FILE_SHARE_*
  DWORD disposition = 0;     // CREATE_NEW ... TRUNCATE_EXISTING
  DWORD flagsAndAttributes = 0;
};

struct Opened {
  std::shared_ptr<FileObject> file;  // null on failure
  DWORD error = 0;                   // the Win32 error when file is null
  bool existed = false;              // the file was there before the call
};

// Opens or creates a resolved path. Failures, as on Windows:
// ERROR_INVALID_PARAMETER (bad disposition, TRUNCATE_EXISTING without
// write access), ERROR_FILE_EXISTS (CREATE_NEW), ERROR_FILE_NOT_FOUND /
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED (a directory; writing or
// truncating a read-only file), ERROR_SHARING_VIOLATION.
Opened open_file(const Resolved& path, const OpenRequest& request);

}  // namespace winplat::files
