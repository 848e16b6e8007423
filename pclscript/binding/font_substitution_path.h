// Where the user's font substitution table lies: the per-user folder of
// the printer model (userDataFolder) and the file name the model gives
// (entry 9 of its module list) or the standard one. The graphics driver
// reads the file there and the property sheets write it there, so both
// ask this one function.
#pragma once

#include <modeldata/exports.h>

#include <string>
#include <string_view>

namespace pclscript {

inline constexpr char16_t kFontSubstitutionFileName[] = u"QVRXFN.DAT";

// The file's path: the model's per-user folder followed by `modelFileName`
// (empty: the standard name). Empty when the folder cannot be had, the
// name is no plain file name (it could lead out of the folder) or the
// path would not fit in MAX_PATH characters.
std::u16string fontSubstitutionPath(modeldata::MdGetMyPrinterInfoFn mdGetMyPrinterInfo, const ModelData* image,
                                    std::u16string_view modelFileName);

}  // namespace pclscript
