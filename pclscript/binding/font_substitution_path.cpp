#include "binding/font_substitution_path.h"

#include "binding/file_names.h"
#include "binding/text_convert.h"
#include "binding/user_data_folder.h"

#include <win/windows.h>

namespace pclscript {

std::u16string fontSubstitutionPath(modeldata::MdGetMyPrinterInfoFn mdGetMyPrinterInfo, const ModelData* image,
                                    std::u16string_view modelFileName) {
  const std::u16string_view name = modelFileName.empty() ? std::u16string_view(kFontSubstitutionFileName) : modelFileName;
  if (!isPlainFileName(name)) return {};
  WCHAR folder[MAX_PATH] = {};
  if (!userDataFolder(mdGetMyPrinterInfo, image, folder, MAX_PATH)) return {};
  std::u16string path(folder, wideLength(folder));
  path += name;
  if (path.size() >= MAX_PATH) return {};
  return path;
}

}  // namespace pclscript
