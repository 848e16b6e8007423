#include "module_list.h"

#include "model_query.h"
#include "text_convert.h"

#include <modeldata/model_records.h>

#include <cstring>
#include <string>

namespace uicore {
namespace {

constexpr int kMaxPath = 260;

bool HasPathParts(LPCWSTR name) {
  for (LPCWSTR c = name; *c != 0; ++c) {
    if (*c == u'\\' || *c == u'/' || *c == u':') return true;
  }
  return name[0] == 0;
}

}  // namespace

int GetModelFileName(LPWSTR out, int characters, const ModelContext* context, WORD entry) {
  if (out == nullptr || characters < 1) return 0;
  out[0] = 0;
  modeldata::ModuleListRecord record{};
  if (!ReadFirstRecord(context, modeldata::kModuleList, entry, 1, &record) || record.id != entry) return 0;
  std::string name(record.name, BoundedLength(record.name, sizeof(record.name)));
  switch (record.fileKind) {
    case 1:
    case 4: break;
    case 2: name += "2k.Dll"; break;
    case 5: {
      const size_t at = name.find("%s");
      if (at == std::string::npos) return 0;
      name.replace(at, 2, "2K");
      break;
    }
    default: return 0;
  }
  if (name.empty() || name.size() >= static_cast<size_t>(characters)) return 0;
  AnsiToWide(out, name.c_str(), characters);
  return 1;
}

HMODULE LoadLibraryBesideModule(HMODULE module, LPCWSTR fileName) {
  if (module == nullptr || fileName == nullptr || HasPathParts(fileName)) return nullptr;
  WCHAR path[kMaxPath] = {};
  const DWORD length = GetModuleFileNameW(module, path, kMaxPath);
  if (length == 0 || length >= kMaxPath) return nullptr;
  DWORD folder = length;
  while (folder > 0 && path[folder - 1] != u'\\') --folder;
  if (folder == 0) return nullptr;
  size_t nameLength = 0;
  while (fileName[nameLength] != 0) ++nameLength;
  if (folder + nameLength >= static_cast<size_t>(kMaxPath)) return nullptr;
  std::memcpy(path + folder, fileName, nameLength * sizeof(WCHAR));
  path[folder + nameLength] = 0;
  return LoadLibraryW(path);
}

}  // namespace uicore
