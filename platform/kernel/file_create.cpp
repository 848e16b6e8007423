// CreateFileW: the exported edge of open_file.
#include "kernel/device_files.h"
#include "kernel/file_open.h"
#include "kernel/handles.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <sys/stat.h>

using namespace winplat;

WINPLAT_API HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                               LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                               DWORD flagsAndAttributes, HANDLE templateFile) {
  (void)security;      // no access control between users of one machine
  (void)templateFile;  // extended attributes do not exist here
  if (fileName != nullptr && devices::is_device_path(text::wview(fileName))) {
    DWORD error = ERROR_FILE_NOT_FOUND;
    auto device = devices::open_device(text::wview(fileName), desiredAccess, shareMode, creationDisposition, error);
    if (!device) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return handles::insert(std::move(device));
  }
  files::Resolved path;
  DWORD error = 0;
  if (!files::resolve(fileName, path, error)) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  // "C:\name\" names a folder: it opens no file and creates none.
  if (files::ends_with_separator(fileName)) {
    struct stat st;
    SetLastError(::stat(path.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_ACCESS_DENIED
                                                                             : ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  files::OpenRequest request{desiredAccess, shareMode, creationDisposition, flagsAndAttributes};
  files::Opened opened = files::open_file(path, request);
  if (!opened.file) {
    SetLastError(opened.error);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = handles::insert(std::move(opened.file));
  // Windows reports an existing file that OPEN_ALWAYS opened or
  // CREATE_ALWAYS replaced through the last error of a successful call.
  bool reported = opened.existed &&
                  (creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS);
  SetLastError(reported ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}
