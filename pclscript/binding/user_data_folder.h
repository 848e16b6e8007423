// The per-user data folder of a printer model: where the driver keeps its
// spool sets, output-file lists and the user's font substitution table.
//
//   <base data folder>\<maker>\<model>\<PDL>\   (every part ends in a backslash)
//
// The base folder depends on the Windows version (see user_data_folder.cpp).
// The folder is not created here.
#pragma once

#include <modeldata/exports.h>

#include <string>

namespace pclscript {

// The base data folder, always ending in a backslash.
std::u16string ProfileDataFolder();

// out (n characters) = the base data folder, then each of the model's maker,
// model and PDL names that is not empty, each followed by a backslash.
// Without the function or the image the names are left out. 1 on success,
// 0 when the result does not fit in n characters (out is then empty).
int userDataFolder(modeldata::MdGetMyPrinterInfoFn mdGetMyPrinterInfo, const ModelData* image, WCHAR* out, size_t n);

}  // namespace pclscript
