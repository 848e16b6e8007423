// LoadStringW and LoadStringA: strings of a module's string tables.
#include "kernel/resources_image.h"
#include "kernel/resources_module.h"

#include <win/kernel.h>

#include <cstring>

using namespace winplat;
using namespace winplat::resources;

namespace {

constexpr WORD kStringType = 6;  // RT_STRING
constexpr unsigned kStringsPerBlock = 16;

// The text of string `id` inside the module's resources, or false with the
// error when there is none.
bool find_string(HINSTANCE instance, UINT id, const char16_t*& text, size_t& length, DWORD& error) {
  if (id > 0xFFFF) {
    error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return false;
  }
  std::shared_ptr<const ResourceImage> image = resources_of(instance, error);
  if (!image) return false;
  auto block = static_cast<WORD>(id / kStringsPerBlock + 1);
  std::vector<WORD> languages = search_languages();
  const ResourceEntry* entry = image->find(ResourceId::from_ordinal(kStringType), ResourceId::from_ordinal(block),
                                           languages, true, error);
  if (entry == nullptr) return false;
  if (!string_in_block(image->data(*entry), entry->size, id % kStringsPerBlock, text, length)) {
    error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return false;
  }
  // The module's image outlives this call: it stays while the module does.
  return true;
}

}  // namespace

WINPLAT_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char16_t* text = nullptr;
  size_t length = 0;
  DWORD error = NO_ERROR;
  bool found = find_string(instance, id, text, length, error);
  if (bufferMax == 0) {
    // The caller gets a pointer into the resource itself, without a
    // terminator, as Windows gives.
    const char16_t* pointer = found ? text : nullptr;
    std::memcpy(buffer, &pointer, sizeof pointer);
    if (!found) SetLastError(error);
    return found ? static_cast<int>(length) : 0;
  }
  if (!found) {
    buffer[0] = 0;
    SetLastError(error);
    return 0;
  }
  size_t copied = std::min(length, static_cast<size_t>(bufferMax) - 1);
  std::memcpy(buffer, text, copied * sizeof(WCHAR));
  buffer[copied] = 0;
  return static_cast<int>(copied);
}
