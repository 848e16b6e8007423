// FindResource*, LoadResource, LockResource, SizeofResource, FreeResource.
#include "kernel/resources_image.h"
#include "kernel/resources_module.h"
#include "kernel/text.h"

#include <win/kernel.h>

using namespace winplat;
using namespace winplat::resources;

namespace {

ResourceId id_of(LPCWSTR value) {
  if (IS_INTRESOURCE(value)) {
    return ResourceId::from_ordinal(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value)));
  }
  return ResourceId::from_text(text::wview(value));
}

// One exit for the Find calls: the entry as HRSRC, or null with the error.
HRSRC find(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  DWORD error = NO_ERROR;
  std::shared_ptr<const ResourceImage> image = resources_of(module, error);
  const ResourceEntry* entry = nullptr;
  if (image) {
    if (type == nullptr || name == nullptr) {
      error = ERROR_INVALID_PARAMETER;
    } else if (language == 0) {
      std::vector<WORD> languages = search_languages();
      entry = image->find(id_of(type), id_of(name), languages, true, error);
    } else {
      entry = image->find(id_of(type), id_of(name), std::span<const WORD>(&language, 1), false, error);
    }
  }
  if (entry == nullptr) {
    SetLastError(error);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

// The entry an HRSRC names when it belongs to the module's image.
const ResourceEntry* entry_of(const ResourceImage& image, HRSRC resource) {
  if (!image.owns(resource)) return nullptr;
  return reinterpret_cast<const ResourceEntry*>(resource);
}

}  // namespace

WINPLAT_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  return find(module, type, name, 0);
}

WINPLAT_API HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  return find(module, type, name, language);
}

WINPLAT_API HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  DWORD error = NO_ERROR;
  std::shared_ptr<const ResourceImage> image = resources_of(module, error);
  const ResourceEntry* entry = image ? entry_of(*image, resource) : nullptr;
  if (entry == nullptr) {
    SetLastError(image ? static_cast<DWORD>(ERROR_INVALID_HANDLE) : error);
    return nullptr;
  }
  // The image lives as long as the module; the data is read-only.
  return const_cast<uint8_t*>(image->data(*entry));
}

WINPLAT_API LPVOID LockResource(HGLOBAL data) { return data; }

WINPLAT_API DWORD SizeofResource(HMODULE module, HRSRC resource) {
  DWORD error = NO_ERROR;
  std::shared_ptr<const ResourceImage> image = resources_of(module, error);
  const ResourceEntry* entry = image ? entry_of(*image, resource) : nullptr;
  if (entry == nullptr) {
    SetLastError(image ? static_cast<DWORD>(ERROR_INVALID_HANDLE) : error);
    return 0;
  }
  return entry->size;
}

WINPLAT_API BOOL FreeResource(HGLOBAL data) {
  (void)data;
  return FALSE;
}
