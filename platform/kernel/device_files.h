// CreateFile on a device path ("\\.\name", "\\?\usb#..."): the devices of
// the machine are the setupapi area's; this is the seam between the two.
#pragma once

#include "kernel/handles.h"

#include <memory>
#include <string_view>

namespace winplat::devices {

// True for the device namespaces ("\\.\..." and "\\?\..." without a
// drive), which name no file.
bool is_device_path(std::u16string_view path);

// Opens the device a path names. Null with `error` set when there is
// none (ERROR_FILE_NOT_FOUND) or it cannot be opened so
// (ERROR_SHARING_VIOLATION, ERROR_INVALID_PARAMETER ...).
std::shared_ptr<KernelObject> open_device(std::u16string_view path, DWORD desiredAccess, DWORD shareMode,
                                          DWORD creationDisposition, DWORD& error);

}  // namespace winplat::devices
